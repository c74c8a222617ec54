// Draws in from a file of results and the history out as CSV, for both interfaces.
#include "data/HistoryTransfer.h"

#include "data/AtomicFile.h"
#include "data/DataFile.h"
#include "data/DataPath.h"
#include "data/WholeFile.h"

namespace keno {

// Brings a file of results in under one size limit, saves the store made from a checked report,
// and writes the history out as CSV. Reading hands back raw bytes only; checking them into a
// report happens between ReadResults and CommitImport. Each function tells its failure through its
// result and a message.
std::optional<QByteArray> ReadResults(int fd, const QString& name, std::string* error) {
    return ReadWhole(fd, name, MaxResultsBytes, TooManyResults, error);
}

std::optional<QByteArray> ReadResultsFile(const QString& path, std::string* error) {
    return ReadWholeFile(path, MaxResultsBytes, TooManyResults, error);
}

std::optional<SaveError> CommitImport(DataFileWriter& writer, DrawStore& store,
                                      const ImportReport& report, const QString& keep) {
    StoreError invalid;
    // Appended draws get their days from their place after the last stored one, so store has to be
    // the same history the report was checked against.
    std::optional<DrawStore> imported = ImportedStore(store, report, &invalid);
    if (!imported) {
        return SaveError{SaveError::Kind::Refused, writer.Path().toStdString(), invalid.message};
    }
    // The commit comes before the store in memory changes, so a failed save cannot leave the
    // program showing draws the file lacks.
    if (std::optional<SaveError> failed = writer.Commit(*imported, keep)) {
        return failed;
    }
    store = std::move(*imported);
    return std::nullopt;
}

bool ExportHistoryCsv(const DrawStore& store, const QString& out, const QString& dataPath,
                      std::string* error) {
    // Asked before the path check and before any CSV is made, so nothing has been written when the
    // data file is named.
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
