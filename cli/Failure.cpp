// The one way every subcommand reports a failure.
#include "cli/Failure.h"

#include <cstdio>

namespace keno {

int Fail(int status, const QString& message) {
    std::fprintf(stderr, "tarlowen-keno: %s\n", qPrintable(message));
    return status;
}

}  // namespace keno
