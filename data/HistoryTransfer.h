// Draws in from a file of results and the history out as CSV, for both interfaces.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "data/DataFileWriter.h"
#include "data/DrawStore.h"
#include "data/FileStamp.h"
#include "data/PublishedResults.h"

namespace keno {

// Far more than the longest history written out at length: a bigger file is no results.
inline constexpr qint64 MaxResultsBytes = 64 * 1024 * 1024;
// What input past that bound is, read from a file or downloaded.
inline constexpr std::string_view TooManyResults =
    "more than 64 MiB, too big for a file of results";

// Reads the results whole from an open file, pipe or FIFO (standard input among them;
// name: how an error names it) as ReadWhole does, refusing more than MaxResultsBytes.
std::optional<QByteArray> ReadResults(int fd, const QString& name, std::string* error);
// The same from the file at path.
std::optional<QByteArray> ReadResultsFile(const QString& path, std::string* error);

// Commits the store a clean report makes through the data file's writer (keep: the results
// file, never removed), and only then adopts it; on failure both stay as they were.
std::optional<SaveError> CommitImport(DataFileWriter& writer, DrawStore& store,
                                      const ImportReport& report, const QString& keep = {});

// Writes HistoryCsv(store) to out whole or not at all: only over a regular file, never the
// data file. The error reads "cannot write <file>...".
bool ExportHistoryCsv(const DrawStore& store, const QString& out, const QString& dataPath,
                      std::string* error);

}  // namespace keno
