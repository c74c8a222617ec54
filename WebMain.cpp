#include "data/WebResults.h"

// The downloads' module, which the window program's module loads at the first download
// (data/WebModule.cpp): the one part of the program that links Qt Network.
extern "C" __attribute__((visibility("default"))) void KenoDownloadResults(
    const keno::WebRequest& request, const keno::DownloadProgress& progress,
    keno::WebDownload& download) {
    download = keno::DownloadResults(request, progress);
}
