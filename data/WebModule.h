// Downloads run in a module of their own, loaded at the first download, so that the window
// program starts without the network libraries (Qt Network and what it brings along).
#pragma once

#include "data/WebResults.h"

namespace keno {

// DownloadResults in the downloads' module (KENO_WEB_MODULE), which lies beside the module
// this code was loaded from. When the module cannot be loaded, a failure that says why.
WebDownload DownloadInModule(const WebRequest& request, const DownloadProgress& progress = {});

}  // namespace keno
