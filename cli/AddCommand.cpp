// The add command: one new draw appended to the data file.
#include <algorithm>

#include "cli/HistoryCommands.h"
#include "data/DataFileWriter.h"
#include "data/DrawDays.h"

namespace keno::history {

namespace {

// Appends one draw, typed on the command line, to the data file. RunAdd first checks what it can
// without the file (the options, how many numbers there are, the form of the date), then takes the
// writer's lock, loads the store, compares the day with it and commits. The lock has to come
// before the load, so that the index worked out from the loaded store still fits when the draw is
// committed. Status 2 reports bad input, and 1 a failure or a wrong day found from the lock
// onwards.
const char* const Usage =
    "Usage: tarlowen-keno add N1 ... N20 [--date YYYY-MM-DD] [--data FILE]\n"
    "Appends the next draw: 20 different numbers from 1 to 70, saved in ascending order.\n"
    "--date, when given, must be the day after the last stored draw. Waits a few seconds\n"
    "for another import or add, and refuses while a window program has the data file.";

}  // namespace

int RunAdd(const QStringList& arguments, StandardOutput& out) {
    QCommandLineParser parser;
    parser.addPositionalArgument("add", "The subcommand.");
    parser.addPositionalArgument("N1 ... N20", "The 20 numbers of the draw.");
    parser.addOption(
        {"date", "The day of the draw, which must be the next draw day.", "YYYY-MM-DD"});
    if (const std::optional<int> status = Parse(parser, arguments, Usage, out)) {
        return *status;
    }
    QString error;
    // The first positional argument is the word add itself, so the numbers start at the second.
    const std::optional<std::vector<int>> numbers =
        Numbers(parser.positionalArguments().mid(1), &error);
    if (!numbers) {
        return Fail(2, error);
    }
    if (numbers->size() != NumbersPerDraw) {
        return Fail(2, QString("a draw has 20 numbers, not %1").arg(numbers->size()));
    }
    std::optional<std::chrono::year_month_day> date;
    if (parser.isSet("date")) {
        std::string why;
        date = keno::DayOption("date", parser.value("date").toStdString(), &why);
        if (!date) {
            return Fail(2, QString::fromStdString(why));
        }
    }

    const QString path = DataPath(parser);
    DataFileWriter writer(path, DataFileLock::Holder::Command, "tarlowen-keno add");
    if (const std::optional<SaveError> locked = writer.TakeLock()) {
        return Fail(1, QString::fromStdString(SaveErrorText(*locked)));
    }
    StoreError loadError;
    std::optional<LoadedStore> loaded = writer.Load(MissingDataFile::UseBuiltIn, &loadError);
    if (!loaded) {
        return Fail(1, QString::fromStdString(loadError.message));
    }
    DrawStore& store = loaded->store;
    // Draws are indexed from 0, so the count is also the index the new draw gets: with draws 0 to
    // 2 stored it is 3.
    const int index = store.DrawCount();
    // Without --date there is nothing to compare, and the draw takes the next day.
    if (date && DrawIndexOfDay(*date) != index) {
        return Fail(1, QString("%1 is not the next draw day: the history ends on %2, so the "
                               "next draw is draw %3 of %4")
                           .arg(QString::fromStdString(IsoDate(*date)))
                           .arg(QString::fromStdString(IsoDateOfDraw(index - 1)))
                           .arg(index)
                           .arg(QString::fromStdString(IsoDateOfDraw(index))));
    }

    DrawRecord record{};
    std::vector<int> sorted = *numbers;
    std::sort(sorted.begin(), sorted.end());
    // The count check above bounds j to 0..19.
    for (std::size_t j = 0; j < sorted.size(); ++j) {
        record[j] = static_cast<std::uint8_t>(sorted[j]);
    }
    if (const std::optional<SaveError> failed = writer.CommitDraw(store, NewDrawPosition, record)) {
        return Fail(1, QString::fromStdString(SaveErrorText(*failed)));
    }
    // Built after the commit has succeeded, so a draw that was not saved is never reported as
    // added.
    std::string added = "Added draw " + std::to_string(index) + " of " + IsoDateOfDraw(index) +
                        " to " + NativePathBytes(path).toStdString() + ":";
    for (int n : sorted) {
        added += " " + std::to_string(n);
    }
    out.Write(added + "\n");
    return 0;
}

}  // namespace keno::history
