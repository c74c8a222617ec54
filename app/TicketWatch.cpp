// The window program's tickets: their file, its one write path, and the new draws' wins.
#include "app/TicketWatch.h"

#include "data/DataFileWriter.h"
#include "data/DataPath.h"
#include "stats/TicketLedgerReport.h"

namespace keno {

QString TicketsPathOf(const AppState& state) {
    if (!state.ticketsFilePath.empty()) {
        return PathFromNative(state.ticketsFilePath);
    }
    return state.dataFilePath.empty() ? QString()
                                      : DefaultTicketsPath(PathFromNative(state.dataFilePath));
}

std::optional<TicketBook> ReadTickets(const AppState& state, QString* error) {
    if (TicketsPathOf(state).isEmpty()) {
        return TicketBook{};  // no data file, no tickets beside it
    }
    std::string why;
    std::optional<TicketBook> book = ReadTicketsFile(TicketsPathOf(state), &why);
    if (!book && error != nullptr) {
        *error = QString::fromStdString(why);
    }
    return book;
}

QString ChangeTickets(AppState& state,
                      const std::function<std::optional<QString>(TicketBook&)>& change) {
    if (!state.asOfDate.empty()) {
        return "The history is read only as of " + QString::fromStdString(state.asOfDate) +
               ": the tickets are not changed.";
    }
    if (TicketsPathOf(state).isEmpty()) {
        return "No data file is set, so there is no tickets file beside it.";
    }
    DataFileWriter& writer =
        DataFileWriter::For(state.dataFile, PathFromNative(state.dataFilePath), state.store);
    if (const std::optional<SaveError> locked =
            writer.TakeLock(DataFileLock::CommandWait, DataFileWriter::LockUse::FilesBeside)) {
        return QString::fromStdString(SaveErrorText(*locked));
    }
    QString error;
    std::optional<TicketBook> book = ReadTickets(state, &error);
    if (!book) {
        return error + ".";
    }
    if (const std::optional<QString> refused = change(*book)) {
        return *refused;
    }
    std::string why;
    if (!WriteTicketsFile(TicketsPathOf(state), *book, writer, &why)) {
        return QString::fromStdString(why) + ". Nothing was written.";
    }
    return {};
}

TicketWatch::TicketWatch(const AppState& state, QObject* parent) : QObject(parent), state_(state) {}

QString TicketWatch::NewDraws(int first, int last) {
    latest_ = NewDrawWins{};
    QString error;
    const std::optional<TicketBook> book = ReadTickets(state_, &error);
    if (!book) {
        return "The tickets were not checked on the new draws: " + error + ".";
    }
    latest_ = WinsOnDraws(state_.store, *book, first, last);
    return QString::fromStdString(WinsNotice(latest_));
}

}  // namespace keno
