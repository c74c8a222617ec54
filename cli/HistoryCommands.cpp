// What the history commands share: loading, day options and number lists.
#include "cli/HistoryCommands.h"

#include "data/DataFile.h"
#include "data/DataPath.h"
#include "data/DrawDays.h"
#include "data/DrawStore.h"
#include "data/Text.h"

namespace keno {

namespace history {

// Gives the history commands one way to read arguments, find the data file and turn days and
// numbers into values. A command adds its own options, then calls Parse, which adds --help and
// --data; DataPath, MissingData and LoadStore rely on that. Failures print at once in Parse and
// LoadStore, while DayOption and Numbers hand their text back through error.
std::optional<int> Parse(QCommandLineParser& parser, const QStringList& arguments,
                         const QString& usage, StandardOutput& out) {
    parser.setApplicationDescription(usage);
    parser.addHelpOption();
    parser.addOption(QCommandLineOption("data", "The data file (default: the user's).", "FILE"));
    if (!parser.parse(arguments)) {
        return Fail(2, parser.errorText() + " (see --help)");
    }
    if (parser.isSet("help")) {
        // The description starts with the usage line; Qt's own, which comes first, goes.
        QString help = parser.helpText();
        // If the text held no line break, indexOf would give -1 and nothing would be removed.
        help.remove(0, help.indexOf('\n') + 1);
        out.Write(help);
        return 0;
    }
    return std::nullopt;
}

QString DataPath(const QCommandLineParser& parser) {
    return parser.isSet("data") ? parser.value("data") : DefaultDataFilePath();
}

// A reading command refuses only when --data is set: export without --data may start from the
// built-in draws, export --data x may not.
MissingDataFile MissingData(const QCommandLineParser& parser, bool writes) {
    return writes || !parser.isSet("data") ? MissingDataFile::UseBuiltIn : MissingDataFile::Refuse;
}

std::optional<LoadedStore> LoadStore(const QCommandLineParser& parser, int* status) {
    StoreError error;
    std::optional<LoadedStore> loaded =
        LoadDataFile(DataPath(parser), MissingData(parser, false), &error);
    if (!loaded) {
        *status = Fail(1, QString::fromStdString(error.message));
    }
    return loaded;
}

std::optional<int> DayOption(const QCommandLineParser& parser, const QString& name, int fallback,
                             QString* error) {
    if (!parser.isSet(name)) {
        return fallback;
    }
    std::string why;
    // The keno:: prefix is needed: the plain name would find this namespace's own DayOption first.
    const std::optional<std::chrono::year_month_day> day =
        keno::DayOption(name.toStdString(), parser.value(name).toStdString(), &why);
    if (!day) {
        *error = QString::fromStdString(why);
        return std::nullopt;
    }
    // The index is not held to the stored draws; RunCheck clamps it.
    return DrawIndexOfDay(*day);
}

// Keeps the order given and stops at the first bad or repeated number. No texts give an empty
// vector, so a caller that needs numbers must test for that.
std::optional<std::vector<int>> Numbers(const QStringList& texts, QString* error) {
    std::vector<int> numbers;
    for (const QString& text : texts) {
        const std::optional<int> number = ParseWholeNumber(text.toStdString(), 1, HighestNumber);
        if (!number) {
            *error = "'" + text + "' is not a number from 1 to 70";
            return std::nullopt;
        }
        const int n = *number;
        for (int seen : numbers) {
            if (seen == n) {
                *error = QString("%1 is given twice").arg(n);
                return std::nullopt;
            }
        }
        numbers.push_back(n);
    }
    return numbers;
}

}  // namespace history

}  // namespace keno
