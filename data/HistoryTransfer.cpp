// Draws in from a file of results and the history out as CSV, for both interfaces.
#include "data/HistoryTransfer.h"

#include "data/AtomicFile.h"
#include "data/DataFile.h"
#include "data/DataPath.h"

#include <algorithm>

namespace keno {

// Moves draws between files and a store. ReadResults gathers the raw bytes under a size cap,
// CommitImport turns a checked report into a new store and has the writer save it, and
// ExportHistoryCsv vets its target before it builds and writes the text. The functions that take
// an error string write to it directly on failure, so it must not be null.
std::optional<QByteArray> ReadResults(QFile& input, const QString& name, std::string* error) {
    // A pipe gives what its writer has written so far: read to its end, so a pause loses
    // nothing.
    QByteArray bytes;
    constexpr qint64 Chunk = 1024 * 1024;
    while (bytes.size() <= MaxResultsBytes) {
        // Asks for at most one byte past the limit. At exactly 64 MiB want is 1: a file that ends
        // there reads 0 and is accepted, a longer one is refused below.
        const qint64 want = std::min(Chunk, MaxResultsBytes + 1 - bytes.size());
        const qsizetype before = bytes.size();
        bytes.resize(before + want);
        const qint64 got = input.read(bytes.data() + before, want);
        // Tested before the resize, because got may be -1. A read that returned bytes but also
        // raised an error is refused too, so a partial file is not taken for a whole one.
        if (got < 0 || input.error() != QFileDevice::NoError) {
            *error = (name + ": cannot be read: " + input.errorString()).toStdString();
            return std::nullopt;
        }
        bytes.resize(before + got);
        if (got == 0) {
            break;  // the end: a blocking read of a pipe returns nothing only there
        }
    }
    if (bytes.size() > MaxResultsBytes) {
        *error = (name + ": more than 64 MiB, too big for a file of results").toStdString();
        return std::nullopt;
    }
    return bytes;
}

std::optional<QByteArray> ReadResultsFile(const QString& path, std::string* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = (path + ": cannot be read: " + file.errorString()).toStdString();
        return std::nullopt;
    }
    return ReadResults(file, path, error);
}

std::optional<SaveError> CommitImport(DataFileWriter& writer, DrawStore& store,
                                      const ImportReport& report, const QString& keep) {
    StoreError invalid;
    std::optional<DrawStore> imported = ImportedStore(store, report, &invalid);
    if (!imported) {
        return SaveError{SaveError::Kind::Refused, writer.Path().toStdString(), invalid.message};
    }
    // The store is replaced after this commit succeeds, so a failed save leaves the draws in
    // memory as they were.
    if (std::optional<SaveError> failed = writer.Commit(*imported, keep)) {
        return failed;
    }
    store = std::move(*imported);
    return std::nullopt;
}

bool ExportHistoryCsv(const DrawStore& store, const QString& out, const QString& dataPath,
                      std::string* error) {
    // Compares the files rather than the path texts, and comes first so that the data file gets
    // its own message.
    if (IsSameFile(out, dataPath)) {
        *error = ("cannot write " + out + ": it is the data file " + dataPath +
                  "; the history is exported elsewhere, never over the data file")
                     .toStdString();
        return false;
    }
    StoreError pathError;
    if (!CheckFilePath(out, &pathError)) {
        *error = "cannot write " + pathError.message;
        return false;
    }
    const std::string csv = HistoryCsv(store);
    std::string reason;
    if (!WriteFileAtomically(out, QByteArray(csv.data(), static_cast<qsizetype>(csv.size())),
                             &reason)) {
        *error = "cannot write " + out.toStdString() + ": " + reason;
        return false;
    }
    return true;
}

}  // namespace keno
