#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <optional>
#include <string>

#include "data/DataFileWriter.h"
#include "data/DrawStore.h"
#include "data/FileStamp.h"
#include "data/PublishedResults.h"

namespace keno {

// Bringing draws in from a file of published results and the history out as CSV: what the
// command line and the window program both do, in one place.

// Far more than the most draws the history holds, written out at length; a bigger file is
// not a file of results.
inline constexpr qint64 MaxResultsBytes = 64 * 1024 * 1024;

// Reads the results whole from an open file (standard input too); name is how an error
// names it. Refuses more than MaxResultsBytes without reading further.
std::optional<QByteArray> ReadResults(QFile& input, const QString& name, std::string* error);
// The same from the file at path.
std::optional<QByteArray> ReadResultsFile(const QString& path, std::string* error);

// Commits the store that a clean report makes through the data file's writer (keep: the
// results file, never removed), and only then adopts it. On any failure the store and the
// file stay as they were and the error says why.
std::optional<SaveError> CommitImport(DataFileWriter& writer, DrawStore& store,
                                      const ImportReport& report, const QString& keep = {});

// Writes HistoryCsv(store) to out, whole or not at all. Only a regular file is replaced or
// a missing one made, and never the data file. The error reads "cannot write <file>...".
bool ExportHistoryCsv(const DrawStore& store, const QString& out, const QString& dataPath,
                      std::string* error);

}  // namespace keno
