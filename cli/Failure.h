// How a subcommand fails: its message and status.
#pragma once

#include <QString>

namespace keno {

// A failure: "tarlowen-keno: message" on standard error, and the status (1 refused, 2 bad
// arguments).
struct Failure {
    int status = 2;
    QString message;
};

// Prints the message and returns the status to end with.
int Fail(int status, const QString& message);
inline int Fail(const Failure& failure) {
    return Fail(failure.status, failure.message);
}

}  // namespace keno
