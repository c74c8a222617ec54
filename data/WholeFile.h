// Reading input whole within a bound: files, pipes, FIFOs and standard input alike.
#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace keno {

// How long a FIFO that no program has opened for writing is waited for.
inline constexpr std::chrono::seconds FifoWriterWait{10};

// Reads what fd gives up to its end, so a writer that pauses loses nothing, and never more
// than most bytes: a regular file that holds more is refused from its size, unread; any
// other input once one byte past the bound was read. A descriptor opened non-blocking is
// waited on; a FIFO that no program opens for writing within FifoWriterWait is refused.
// Errors start with name: "<name>: <tooBig>" for too much input (tooBig: "more than 64
// MiB, too big for a file of results"), "<name>: holds N bytes, <tooBig>" for a file
// refused from its size, "<name>: cannot be read: <reason>".
std::optional<QByteArray> ReadWhole(int fd, const QString& name, qint64 most,
                                    std::string_view tooBig, std::string* error);

// The same for the file at path, opened so that a FIFO or device cannot block the open.
std::optional<QByteArray> ReadWholeFile(const QString& path, qint64 most, std::string_view tooBig,
                                        std::string* error);

}  // namespace keno
