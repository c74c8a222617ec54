// The draws the program works on and their writer.
#include "data/History.h"

#include <utility>

#include "data/Calendar.h"
#include "data/Tickets.h"

namespace keno {

History::History()
    : writer_(std::make_unique<DataFileWriter>(QString(), DataFileLock::Holder::Command,
                                               "a save of draws")) {}

History::History(DrawStore draws, std::unique_ptr<DataFileWriter> writer)
    : store(std::move(draws)), writer_(std::move(writer)) {}

History History::ReadOnly(DrawStore draws, QString dataPath) {
    // With a null writer there is nothing to save through; the given path is kept in readFrom_
    // instead.
    History history(std::move(draws), nullptr);
    history.readFrom_ = std::move(dataPath);
    return history;
}

History History::AsOf(DrawStore draws, QString dataPath) {
    History history = ReadOnly(std::move(draws), std::move(dataPath));
    // Only this flag sets the result apart from that of ReadOnly; it has no writer either.
    history.asOf_ = true;
    return history;
}

std::string History::LastDate() const {
    // Indices start at 0, so a store of 248 draws gives the date of draw 247.
    return LongDateText(DateOfDraw(store.DrawCount() - 1));
}

std::string History::ReadOnlyText() const {
    return "The history is read only as of " + LastDate();
}

// A path set in ticketsPath_ wins; otherwise the place follows from the data path, and with
// neither the result is empty.
QString History::TicketsPath() const {
    if (!ticketsPath_.isEmpty()) {
        return ticketsPath_;
    }
    const QString data = DataPath();
    return data.isEmpty() ? QString() : DefaultTicketsPath(data);
}

}  // namespace keno
