// Every window says in words the figures its report gives: each screen is opened as the
// command line opens it, on a history of random draws, and its words are held against its
// report, figure by figure.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "data/Calendar.h"
#include "data/Text.h"
#include "framework/core/HeadlessWindows.h"
#include "framework/core/Ids.h"
#include "screens/ScreenRegistry.h"
#include "screens/dates/trend/TrendGraph.h"
#include "screens/random/RandomGenerator.h"
#include "tests/TestHistory.h"
#include "tests/framework/core/FakeScreenHandle.h"

namespace keno {
namespace {

// Returns the first field with this key, as a reference into the report, so the report has to
// outlive the use of the result. A missing key is recorded as a failure without stopping the
// check: the caller gets an empty static value, whose address stays valid after the return, and
// the remaining figures are still compared.
const ReportValue& Field(const Report& report, const std::string& key) {
    for (const ReportField& field : report.Fields()) {
        if (field.key == key) {
            return field.value;
        }
    }
    ADD_FAILURE() << "the report has no " << key;
    static const ReportValue none;
    return none;
}

int IntOf(const Report& report, const std::string& key) {
    return Field(report, key).integer;
}

// Flattens a list of the report to plain integers. A boolean item becomes 0 or 1, so a caller can
// test flags and counts alike against zero.
std::vector<int> IntsOf(const ReportValue& value) {
    std::vector<int> ints;
    for (const ReportValue& item : value.items) {
        ints.push_back(item.kind == ReportValue::Kind::Bool ? item.boolean : item.integer);
    }
    return ints;
}

// Finds a fact by its exact name; the first match wins. A missing one fails the test and gives an
// empty string, so that the checks after it still run.
std::string Fact(const ScreenWords& words, const std::string& name) {
    for (const WordsFact& fact : words.facts) {
        if (fact.name == name) {
            return fact.value;
        }
    }
    ADD_FAILURE() << "no fact " << name;
    return {};
}

// EXPECT and not ASSERT, since ASSERT returns without a value and this function has to return one.
// With no table the caller gets an empty static one, and with several the first, after the failure
// is recorded. The reference points into the words, which must stay alive while it is used.
const WordsTable& OnlyTable(const ScreenWords& words) {
    EXPECT_EQ(words.tables.size(), 1U);
    static const WordsTable none;
    return words.tables.empty() ? none : words.tables.front();
}

// The cells of one column, by row header.
std::map<std::string, std::string> Column(const WordsTable& table, std::size_t column) {
    std::map<std::string, std::string> cells;
    // Rows with the same header overwrite each other here, so a doubled row leaves fewer entries
    // in the map than the table has rows.
    for (const WordsTable::Row& row : table.rows) {
        EXPECT_EQ(row.cells.size(), table.columns.size()) << row.header;
        // A row too short for this column gives an empty text instead of a read past its end; the
        // line above has already recorded the wrong width.
        cells[row.header] = column < row.cells.size() ? row.cells[column] : "";
    }
    return cells;
}

// The counts of a report, number by number, against a table of one row a number.
void ExpectCounts(const ReportValue& counts, const WordsTable& table, int skipped = 0) {
    const std::map<std::string, std::string> cells = Column(table, 0);
    // Numbers start at 1, so a skipped number of 0 means that none is left out. This size together
    // with the lookup of each number below shows that the table has neither extra nor missing
    // rows.
    EXPECT_EQ(cells.size(), skipped == 0 ? 70U : 69U);
    for (int n = 1; n <= HighestNumber; ++n) {
        if (n == skipped) {
            EXPECT_EQ(cells.count(std::to_string(n)), 0U) << n;
            continue;
        }
        // The report's list starts with number 1 at index 0, so number 17 is compared with item
        // 16. A number without a row makes at() throw, which ends the test.
        EXPECT_EQ(cells.at(std::to_string(n)),
                  std::to_string(counts.items[static_cast<std::size_t>(n - 1)].integer))
            << "number " << n;
    }
}

// Takes its own copy, drops the empty places, which hold 0, and keeps the order of the rest.
std::vector<int> NonZero(std::vector<int> numbers) {
    std::erase(numbers, 0);
    return numbers;
}

using Check = std::function<void(const Report& report, const ScreenWords& words)>;

// Shared by the three calendar windows, 5, 7 and 8. The report counts draws from 0 and the words
// from 1, so SelectedDraw 100 must be said as 101. A day whose numbers are all 0 has no draw yet
// and must be said as "none yet" instead of an empty list.
void ExpectCalendar(const Report& r, const ScreenWords& w) {
    EXPECT_EQ(Fact(w, "Date"), Spoken(Field(r, "DateText").text));
    EXPECT_EQ(Fact(w, "Draw number"), std::to_string(IntOf(r, "SelectedDraw") + 1));
    const std::vector<int> numbers = NonZero(IntsOf(Field(r, "numbers")));
    EXPECT_EQ(Fact(w, "Numbers drawn"), numbers.empty() ? "none yet" : NumberList(numbers));
}

// What each window's words must hold of its report.
const std::map<WindowCode, Check>& Checks() {
    // Built once, at the first call, and keyed by window code. The test below asks for exactly one
    // check for each screen, so a new screen needs an entry here. An ASSERT inside a check leaves
    // only that check; the test goes on with the next lines.
    static const std::map<WindowCode, Check> checks{
        {0,
         [](const Report& r, const ScreenWords& w) {
             EXPECT_EQ(Fact(w, "Draws"), std::to_string(IntOf(r, "DrawCount")));
             EXPECT_EQ(Fact(w, "Tested number"), std::to_string(IntOf(r, "TestedNumber")));
         }},
        {1,
         [](const Report& r, const ScreenWords& w) {
             EXPECT_EQ(Fact(w, "Period"), Field(r, "label").text);
             EXPECT_EQ(Fact(w, "Greatest count"), std::to_string(IntOf(r, "G")));
             EXPECT_EQ(Fact(w, "Least count"), std::to_string(IntOf(r, "L")));
             ExpectCounts(Field(r, "counts"), OnlyTable(w));
         }},
        {2,
         [](const Report& r, const ScreenWords& w) {
             EXPECT_EQ(Fact(w, "Tested number"), std::to_string(IntOf(r, "TestedNumber")));
             const std::vector<int> flags = IntsOf(Field(r, "flags"));
             std::vector<int> ago;
             // The last slot is the newest draw, so walking down from it lists the distances in
             // rising order: the flag at index RingSlots - 1 gives 0 draws ago, the one at index 0
             // gives RingSlots - 1.
             for (int p = RingSlots; p >= 1; --p) {
                 if (flags[static_cast<std::size_t>(p - 1)] != 0) {
                     ago.push_back(RingSlots - p);
                 }
             }
             EXPECT_EQ(Fact(w, "Draws ago (0 is the last draw)"), NumberList(ago));
             EXPECT_EQ(Fact(w, "Drawn"), std::to_string(ago.size()) + " of the last 182 draws");
             const WordsTable& table = OnlyTable(w);
             const ReportValue& periods = Field(r, "periods");
             ASSERT_EQ(table.rows.size(), periods.items.size());
             for (std::size_t k = 0; k < table.rows.size(); ++k) {
                 // Each period is a nested value with fields of its own. Copying them into a
                 // Report lets Field look them up and name a missing key.
                 Report period;
                 for (const ReportField& f : periods.items[k].fields) {
                     period.Set(f.key, f.value);
                 }
                 const WordsTable::Row& row = table.rows[k];
                 EXPECT_EQ(row.header, Field(period, "label").text);
                 EXPECT_EQ(row.cells[0], Spoken(Field(period, "factor_text").text));
                 // As drawn, without the brackets; "--.---" where there is no correlation.
                 const auto shown = [](std::string text, bool percent) {
                     std::erase(text, '{');
                     std::erase(text, '}');
                     text = Spoken(text);
                     // Returns before the percent sign is added, so a missing figure reads "none"
                     // and not "none%".
                     if (text.find("--") != std::string::npos) {
                         return std::string("none");
                     }
                     // The sign is added only where the drawn text lacks it, so a text that
                     // already ends in one does not get a second.
                     return percent && !text.ends_with('%') ? text + "%" : text;
                 };
                 EXPECT_EQ(row.cells[1], shown(Field(period, "correlation_text").text, false));
                 EXPECT_EQ(row.cells[2], shown(Field(period, "percent_text").text, true));
                 EXPECT_EQ(row.cells[3], shown(Field(period, "frequency_text").text, true));
                 // The same in every row, as it depends on no history: 20 of 70 numbers are drawn,
                 // and 20 / 70 = 0.2857.
                 EXPECT_EQ(row.cells[4], "28.57%");
             }
         }},
        {3,
         [](const Report& r, const ScreenWords& w) {
             const int tested = IntOf(r, "TestedNumber");
             EXPECT_EQ(Fact(w, "Tested number"), std::to_string(tested));
             // Only the count in front of the first space is compared; the wording after it is
             // left open.
             EXPECT_EQ(Fact(w, "Drawn").substr(0, Fact(w, "Drawn").find(' ')),
                       std::to_string(IntOf(r, "drawn")));
             EXPECT_EQ(Fact(w, "Greatest count"), std::to_string(IntOf(r, "max")));
             EXPECT_EQ(Fact(w, "Least count"), std::to_string(IntOf(r, "min")));
             // The tested number gets no row against itself, so the table has 69 rows and not 70.
             ExpectCounts(Field(r, "counts"), OnlyTable(w), tested);
         }},
        {4,
         [](const Report& r, const ScreenWords& w) {
             EXPECT_EQ(Fact(w, "Lowest rating"), FixedText(Field(r, "lo").real, 2));
             EXPECT_EQ(Fact(w, "Highest rating"), FixedText(Field(r, "hi").real, 2));
             const std::map<std::string, std::string> cells = Column(OnlyTable(w), 0);
             const ReportValue& ratings = Field(r, "ratings");
             // Stops this check before the loop would index a shorter list.
             ASSERT_EQ(ratings.items.size(), 70U);
             for (int n = 1; n <= HighestNumber; ++n) {
                 EXPECT_EQ(cells.at(std::to_string(n)),
                           FixedText(ratings.items[static_cast<std::size_t>(n - 1)].real, 2));
             }
         }},
        {5, ExpectCalendar},
        {6,
         [](const Report& r, const ScreenWords& w) {
             const int tested = IntOf(r, "TestedNumber");
             EXPECT_EQ(Fact(w, "Indicated number"), std::to_string(tested));
             const WordsTable& table = OnlyTable(w);
             const ReportValue& ticks = Field(r, "ticks");
             ASSERT_EQ(table.rows.size(), ticks.items.size());
             // Counted anew from the report's ticks, so the yes or no of each row and the total in
             // the "Drawn" fact are held against the same source.
             int holding = 0;
             for (std::size_t i = 0; i < table.rows.size(); ++i) {
                 const std::vector<int> draw = IntsOf(ticks.items[i]);
                 const bool holds = std::find(draw.begin(), draw.end(), tested) != draw.end();
                 holding += holds ? 1 : 0;
                 EXPECT_EQ(table.rows[i].cells[0], NumberList(draw)) << "column " << i + 1;
                 EXPECT_EQ(table.rows[i].cells[1], holds ? "yes" : "no") << "column " << i + 1;
             }
             EXPECT_EQ(Fact(w, "Drawn"), std::to_string(holding) + " of the last 182 draws");
         }},
        {7,
         [](const Report& r, const ScreenWords& w) {
             ExpectCalendar(r, w);
             // Unlike the draw number, the position is said just as the report holds it, without
             // adding 1.
             EXPECT_EQ(Fact(w, "Position"),
                       std::to_string(IntOf(r, "RecentPosition")) + " of the last 182 draws");
         }},
        {8, ExpectCalendar},
        {9,
         [](const Report& r, const ScreenWords& w) {
             EXPECT_EQ(Fact(w, "Tested number"), std::to_string(IntOf(r, "TestedNumber")));
             EXPECT_EQ(Fact(w, "Period"), Spoken(Field(r, "label").text));
             const WordsTable& table = OnlyTable(w);
             const std::vector<int> counters = IntsOf(Field(r, "counters"));
             ASSERT_EQ(table.rows.size(), 10U);
             ASSERT_EQ(table.columns.size(), 10U);
             // The counters lie in one flat list and the table cuts it into tens: row 3, headed
             // "30", and column 7 hold counter 37.
             for (std::size_t row = 0; row < 10; ++row) {
                 EXPECT_EQ(table.rows[row].header, std::to_string(10 * row));
                 for (std::size_t column = 0; column < 10; ++column) {
                     EXPECT_EQ(table.rows[row].cells[column],
                               std::to_string(counters[10 * row + column]))
                         << "skips of " << 10 * row + column;
                 }
             }
         }},
        {10,
         [](const Report& r, const ScreenWords& w) {
             // Neither sorted nor filtered: the words must list the numbers in the order the
             // report shows them.
             const std::vector<int> shown = IntsOf(Field(r, "shown"));
             EXPECT_EQ(Fact(w, "Random numbers"), NumberList(shown));
             EXPECT_EQ(Fact(w, "How many"), std::to_string(shown.size()));
         }},
        {11,
         [](const Report& r, const ScreenWords& w) {
             EXPECT_EQ(Fact(w, "To"), Spoken(Field(r, "DateDrawsText").text));
             EXPECT_EQ(Fact(w, "Greatest count"), std::to_string(IntOf(r, "Max")));
             EXPECT_EQ(Fact(w, "Least count"), std::to_string(IntOf(r, "Min")));
             ExpectCounts(Field(r, "counts"), OnlyTable(w));
         }},
        {12,
         [](const Report& r, const ScreenWords& w) {
             EXPECT_EQ(Fact(w, "Tested number"), std::to_string(IntOf(r, "TestedNumber")));
             EXPECT_EQ(Fact(w, "From"), Spoken(Field(r, "start_text").text));
             EXPECT_EQ(Fact(w, "To"), Spoken(Field(r, "end_text").text));
             EXPECT_EQ(Fact(w, "Draws"), Spoken(Field(r, "span_label").text));
             const WordsTable& table = OnlyTable(w);
             const ReportValue& points = Field(r, "points");
             // The first point is where the line starts, before any draw, so there is one point
             // more than rows: row k - 1 tells of the step from point k - 1 to point k.
             ASSERT_EQ(table.rows.size() + 1, points.items.size());
             for (std::size_t k = 1; k < points.items.size(); ++k) {
                 const int y = points.items[k].items[1].integer;
                 const double level = trend::GridLevel(y);
                 // Only a level above zero gets a plus; a negative one brings its own minus, and
                 // zero stands without a sign.
                 EXPECT_EQ(table.rows[k - 1].cells[1], (level > 0 ? "+" : "") + FixedText(level, 2))
                     << "draw " << k;
                 // A draw with the number lifts the line, one without lowers it.
                 const int before = points.items[k - 1].items[1].integer;
                 // Screen y grows downward, so a line that rises has the smaller y.
                 EXPECT_EQ(table.rows[k - 1].cells[0], y < before ? "yes" : "no") << "draw " << k;
             }
         }},
        {13,
         [](const Report& r, const ScreenWords& w) {
             EXPECT_EQ(Fact(w, "Enter New Data for"), Spoken(Field(r, "DateText").text));
             std::vector<int> chosen = NonZero(IntsOf(Field(r, "EditSlots")));
             // The slots need not be in rising order, while the words list the chosen numbers
             // sorted. With none chosen the text ends at "0 of 20", without a colon.
             std::sort(chosen.begin(), chosen.end());
             EXPECT_EQ(Fact(w, "Numbers chosen"),
                       std::to_string(chosen.size()) + " of 20" +
                           (chosen.empty() ? "" : ": " + NumberList(chosen)));
             // Holds in both directions: the status must say INVALID when the report calls the
             // data not valid, and must not say it otherwise.
             EXPECT_EQ(Fact(w, "Status").find("INVALID") == std::string::npos,
                       Field(r, "DataValid").boolean);
         }},
    };
    return checks;
}

// A program on a history of 400 random draws, testing 17.
struct Program {
    // Declared before the windows because members are built in this order and the windows are
    // constructed from it.
    AppState state;
    HeadlessWindows windows{state, Screens()};

    Program() {
        state.history.store = test::MakeStore(400, 11);
        random_numbers::SeedEverySet(state, 5);
        windows.CreateMainWindow();
        state.selection.TestedNumber = 17;
    }

    // Opens the window as the command line does: a launch button, or the selection under it
    // and its button 1023.
    void Open(const ScreenEntry& entry) {
        const ScreenEntry* selection = Screens().SelectionUnder(entry.definition.code);
        const ScreenEntry* first = selection != nullptr ? selection : &entry;
        // An entry without a launch button is not pressed open: the main window already stands
        // from the constructor, and the last line here confirms that the wanted screen is in
        // front.
        if (first->launch) {
            ASSERT_TRUE(windows.Handle(Event{EventKind::Button, first->launch->button.id}));
        }
        if (selection != nullptr) {
            // Off the selection's first day, so that its words follow a move.
            windows.Handle(Event{EventKind::Button, 1024});
            ASSERT_TRUE(windows.Handle(Event{EventKind::Button, ids::OpenSecondStageButton}));
        }
        ASSERT_EQ(state.navigation.ScreenCode(), entry.definition.code);
    }
};

// Each screen is opened in a program of its own, then its words and its report are taken from the
// same unchanged state and handed to the check of its code. Words that lag behind the state or
// round differently from the report therefore show up under the title of their window.
TEST(ScreenWordsTest, EveryWindowSaysTheFiguresOfItsReport) {
    std::set<WindowCode> checked;
    for (const ScreenEntry& entry : Screens().Entries()) {
        SCOPED_TRACE(entry.definition.title);
        ASSERT_TRUE(entry.definition.words) << "a window without words";
        ASSERT_EQ(Checks().count(entry.definition.code), 1U) << "no check for this window";
        // Two periods, so that words fixed to one of them fail in the other round. A new program
        // each time keeps the first round from leaving anything behind for the second.
        for (const int period : {1, 3}) {
            Program program;
            program.Open(entry);
            // Set after the window is open, so that whatever opening does to the period cannot
            // replace it.
            if (entry.stage != Stage::Main) {
                program.state.selection.SelectedPeriod = period;
            }
            const ScreenWords words = entry.definition.words(program.state);
            // A report returned as a temporary lives until this call ends, which keeps the
            // references that Field hands out valid throughout the check.
            Checks().at(entry.definition.code)(entry.report(program.state), words);
            // Copy Figures holds every fact and every cell.
            const std::string text = TabSeparated(words);
            for (const WordsFact& fact : words.facts) {
                EXPECT_NE(text.find(fact.name + "\t" + fact.value + "\n"), std::string::npos);
            }
        }
        checked.insert(entry.definition.code);
    }
    // Every code in the set has a check, as asserted above, so equal sizes also mean that no check
    // is left without a screen.
    EXPECT_EQ(checked.size(), Checks().size());
}

// The keyboard's cursor is part of what the screens say, where they have one.
TEST(ScreenWordsTest, TheCursorIsSaidOnceAKeyShowsIt) {
    // The Conjunction Analyzer and Patterns, the two screens where the keys move a cursor over the
    // numbers.
    for (const int code : {3, 6}) {
        Program program;
        const ScreenEntry& entry = *Screens().Find(code);
        program.Open(entry);
        const ScreenDefinition& screen = entry.definition;
        EXPECT_EQ(screen.words(program.state).cursor, "");
        test::FakeScreenHandle window;
        screen.onKey(program.state, window, {Key::Right});  // shows the cursor on 17
        // The first key only showed the cursor; this one moves it from 17 to 18.
        screen.onKey(program.state, window, {Key::Right});
        const ScreenWords words = screen.words(program.state);
        // The comma is part of the comparison, so the number must end after 18.
        EXPECT_EQ(words.cursor.substr(0, 3), "18,") << code;
        EXPECT_EQ(FactsSentence(words).substr(0, 12), "Cursor: 18, ") << code;
        // A place of the keyboard, not a figure: the copied figures leave it out.
        EXPECT_EQ(TabSeparated(words).find("Cursor"), std::string::npos) << code;
        ASSERT_TRUE(screen.keyMark(program.state).has_value());
    }
}

}  // namespace
}  // namespace keno
