// The window program's tickets: their file's one write path, and the new draws' wins.
#include "app/TicketWatch.h"

#include "data/DataFileWriter.h"
#include "stats/TicketLedgerReport.h"

namespace keno {

std::optional<TicketBook> ReadTickets(const History& history, QString* error) {
    const QString path = history.TicketsPath();
    if (path.isEmpty()) {
        return TicketBook{};  // no data file, no tickets beside it
    }
    std::string why;
    std::optional<TicketBook> book = ReadTicketsFile(path, &why);
    // The message is passed on without a closing period, because the callers set it inside
    // sentences of their own. A caller that wants no message passes null.
    if (!book && error != nullptr) {
        *error = QString::fromStdString(why);
    }
    return book;
}

QString ChangeTickets(History& history,
                      const std::function<std::optional<QString>(TicketBook&)>& change) {
    DataFileWriter* writer = history.Writer();
    if (writer == nullptr) {
        return QString::fromStdString(history.ReadOnlyText()) + ": the tickets are not changed.";
    }
    const QString path = history.TicketsPath();
    if (path.isEmpty()) {
        return "No data file is set, so there is no tickets file beside it.";
    }
    // The lock comes before the read, so reading, changing and writing are one step to other
    // programs that take it. Read first, a ticket saved elsewhere in between would be lost by the
    // write below.
    if (const std::optional<SaveError> locked =
            writer->TakeLock(DataFileLock::CommandWait, DataFileWriter::LockUse::FilesBeside)) {
        return QString::fromStdString(SaveErrorText(*locked));
    }
    QString error;
    std::optional<TicketBook> book = ReadTickets(history, &error);
    if (!book) {
        return error + ".";
    }
    // The change works on a copy in memory, so a refusal may come after it has altered the book:
    // the copy is dropped and the file stays as it was.
    if (const std::optional<QString> refused = change(*book)) {
        return *refused;
    }
    std::string why;
    if (!WriteTicketsFile(path, *book, *writer, &why)) {
        return QString::fromStdString(why) + ". Nothing was written.";
    }
    return {};
}

TicketWatch::TicketWatch(const History& history, QObject* parent)
    : QObject(parent), history_(history) {}

QString TicketWatch::NewDraws(int first, int last) {
    // Cleared before the read, so that after a failed read Latest() does not offer the wins of
    // earlier draws as new.
    latest_ = NewDrawWins{};
    QString error;
    const std::optional<TicketBook> book = ReadTickets(history_, &error);
    if (!book) {
        return "The tickets were not checked on the new draws: " + error + ".";
    }
    latest_ = WinsOnDraws(history_.store, *book, first, last);
    return QString::fromStdString(WinsNotice(latest_));
}

}  // namespace keno
