// Standard output written one checked way, and standard streams that were closed.
#pragma once

#include <QByteArray>
#include <QString>
#include <string_view>

namespace keno {

// Standard output as every subcommand and --help and --version write it: a write that
// fails keeps the system's reason, and Finish flushes at the end, so that output that did
// not reach its file (a full disk, /dev/full, a closed pipe) never passes for done.
class StandardOutput {
  public:
    StandardOutput() = default;
    StandardOutput(const StandardOutput&) = delete;
    StandardOutput& operator=(const StandardOutput&) = delete;

    void Write(std::string_view text);
    void Write(const QByteArray& bytes) {
        Write(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    }
    void Write(const QString& text) { Write(text.toUtf8()); }
    void Write(const char* text) { Write(std::string_view(text)); }

    // Flushes. Whatever failed since the start ends the program with status 1 (or the
    // status given, when it already says a failure) and "tarlowen-keno: cannot write
    // standard output: <reason>" on standard error.
    int Finish(int status);

  private:
    int error_ = 0;  // the reason of the first write that failed
};

// Standard input, output or error that the program was started without is opened on
// /dev/null the other way round (input for writing only, output for reading only), so
// the number is not taken by a file the program opens next and each use of it fails
// plainly ("Bad file descriptor") rather than reading or writing something else. Called
// first thing.
void HoldClosedStandardStreams();

}  // namespace keno
