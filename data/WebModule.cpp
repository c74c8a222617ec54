#include "data/WebModule.h"

#include <dlfcn.h>

#include <string>

namespace keno {

namespace {

// What the module gives (WebMain.cpp).
using DownloadEntry = void (*)(const WebRequest& request, const DownloadProgress& progress,
                               WebDownload& download);
constexpr const char* EntryName = "KenoDownloadResults";

WebDownload Failure(const WebRequest& request, const std::string& reason) {
    WebDownload failed;
    failed.error = request.url.toDisplayString().toStdString() + ": " + reason;
    return failed;
}

}  // namespace

WebDownload DownloadInModule(const WebRequest& request, const DownloadProgress& progress) {
    // The folder of the object that holds this code: the window program's module.
    Dl_info self{};
    if (dladdr(reinterpret_cast<void*>(&DownloadInModule), &self) == 0 ||
        self.dli_fname == nullptr) {
        return Failure(request, "the downloads' module cannot be found");
    }
    std::string path = self.dli_fname;
    path.erase(path.rfind('/') + 1);
    path += KENO_WEB_MODULE;
    // Kept loaded to the end, as the window program's module is: a second download finds
    // it loaded.
    void* module = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (module == nullptr) {
        return Failure(request, std::string("cannot load the downloads' module: ") + dlerror());
    }
    const auto download = reinterpret_cast<DownloadEntry>(dlsym(module, EntryName));
    if (download == nullptr) {
        return Failure(request, path + " has no " + EntryName);
    }
    WebDownload received;
    download(request, progress, received);
    return received;
}

}  // namespace keno
