// Checking the file a subcommand writes, before anything is done.
#include "cli/OutputPath.h"

#include "data/DataPath.h"

namespace keno {

bool CheckOutputPath(const QString& path, const QString& dataFilePath, QString* error) {
    if (path.isEmpty()) {
        *error = "--out names no file (the name is empty)";
        return false;
    }
    if (IsSameFile(path, dataFilePath)) {
        *error = "--out '" + path + "' is the data file " + dataFilePath +
                 "; the subcommands never write the data file";
        return false;
    }
    return true;
}

}  // namespace keno
