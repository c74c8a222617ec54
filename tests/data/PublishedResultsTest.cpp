// Files of published results read whole against a stored history, as the import sees them.
#include "data/PublishedResults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <numeric>
#include <sstream>
#include <vector>

#include "data/HistoryBuild.h"
#include "tests/TestHistory.h"
#include "tests/data/ResultsFiles.h"

namespace keno {
namespace {

using test::MakeBlock;
using test::ResultLine;
using test::Store200;
using test::TestRecord;

// Opened in binary so the bytes arrive as they stand in the file: line ends are not translated and
// text that is not UTF-8 keeps its own bytes, which the encoding checks rely on. The check on the
// stream is an EXPECT because gtest's ASSERT macros need a function returning void. A file that
// cannot be opened therefore fails the test by name, and the caller goes on with an empty string.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(KENO_FIXTURES) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << name;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Works on its own copy, so the caller's record keeps its order. The order matters to the
// comparisons: TestRecord does not run low to high (draw 198 is stored as 65 68 1 4 7 ...), while
// the fixtures write ascending or descending numbers and the reader hands them back in the order
// of the file.
DrawRecord Sorted(DrawRecord record) {
    std::sort(record.begin(), record.end());
    return record;
}

// Searches by line number because the position in report.lines is not the line: headers are not
// listed, and faults past the listing limit are left out. Null means that nothing was listed for
// that line. The pointer leads into the report, so it must not be used after the report is gone.
const ImportLine* FindLine(const ImportReport& report, int line) {
    for (const ImportLine& l : report.lines) {
        if (l.line == line) {
            return &l;
        }
    }
    return nullptr;
}

// Every fixture here holds the same four days: draw 199, which Store200 already has, and the new
// draws 200 to 202. One set of expectations thus fits all the rows, and a row states only what
// differs in its file. A new fixture for this table needs the same four draws.
TEST(PublishedResults, EachShapeOfFileReadsTheSameDraws) {
    // Lines count from 1, so a headerLine of 0 means that no header was found. In the options a
    // delimiter of 0 leaves it to be found from the text, and an absent date order does the same
    // for dates; the last field, false here, is the switch that replaces the whole history.
    const struct {
        const char* file;
        ImportOptions options;
        char delimiter;
        int headerLine;
        int presentLine;  // the line of the stored draw 199
        bool descending;  // numbers written high to low
    } cases[] = {
        {"comma_fields.csv", {}, ',', 1, 2, false},
        {"semicolon_dmy.csv", {DateOrder::Dmy, 0, false}, ';', 0, 1, false},
        {"tab_quoted.tsv", {}, '\t', 0, 4, true},
        {"spaces_mdy.txt", {DateOrder::Mdy, 0, false}, ' ', 0, 1, false},
        {"published_multiplier.csv", {DateOrder::Mdy, 0, false}, ',', 1, 5, false},
        {"bonus_column.csv", {}, ',', 1, 2, false},
        {"dashes.csv", {}, ',', 0, 1, false},
        // The date order found instead of given.
        {"semicolon_dmy.csv", {}, ';', 0, 1, false},
        {"spaces_mdy.txt", {}, ' ', 0, 1, false},
        {"published_multiplier.csv", {}, ',', 1, 5, false},
        // The delimiter given instead of found.
        {"semicolon_dmy.csv", {DateOrder::Dmy, ';', false}, ';', 0, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const ImportReport report = ReadPublishedResults(Fixture(c.file), Store200(), c.options);
        EXPECT_TRUE(report.Clean()) << ImportReportText(report, false);
        EXPECT_EQ(report.delimiter, c.delimiter);
        EXPECT_EQ(report.headerLine, c.headerLine);
        EXPECT_EQ(report.added, 3);
        EXPECT_EQ(report.present, 1);
        // Fatal, unlike the checks around it, because the loop below indexes three draws and would
        // read past the end of a shorter list.
        ASSERT_EQ(report.draws.size(), 3u);
        for (int d = 0; d < 3; ++d) {
            DrawRecord expected = Sorted(TestRecord(200 + d));
            // The reader keeps the numbers of a line as written and does not sort them, so a file
            // written high to low is expected back high to low.
            if (c.descending) {
                std::reverse(expected.begin(), expected.end());
            }
            EXPECT_EQ(report.draws[static_cast<std::size_t>(d)], expected) << "draw " << 200 + d;
        }
        const ImportLine* present = FindLine(report, c.presentLine);
        ASSERT_NE(present, nullptr);
        EXPECT_EQ(present->status, LineStatus::Present);
        EXPECT_EQ(present->date, "1996-11-14");
        // The index counts days from the first draw, 1996-04-29, which is draw 0. Two days are
        // left in April, then come 31, 30, 31, 31, 30 and 31 days to the end of October, and 14 in
        // November; less the first day itself, that makes 199.
        EXPECT_EQ(present->index, 199);
    }

    const ImportReport published = ReadPublishedResults(Fixture("published_multiplier.csv"),
                                                        Store200(), {DateOrder::Mdy, 0, false});
    EXPECT_EQ(published.ignoredColumns, std::vector<std::string>{"Multiplier"});
    // Where the header puts the date and the numbers: one column of numbers, or twenty.
    EXPECT_EQ(published.headerColumns,
              (std::vector<std::string>{"Draw Date", "Winning Numbers", "Multiplier"}));
    // Columns in the report count from 0, while its messages to the user count from 1. The twenty
    // numbers of this file share one field, so numberColumns holds the single entry 1.
    EXPECT_EQ(published.dateColumn, 0);
    EXPECT_EQ(published.numberColumns, std::vector<int>{1});
    const ImportReport bonus = ReadPublishedResults(Fixture("bonus_column.csv"), Store200(), {});
    // One date, twenty numbers and the bonus make 22 names, so the bonus has index 21 and the
    // numbers take 1 to 20, which the iota below spells out.
    ASSERT_EQ(bonus.headerColumns.size(), 22u);
    EXPECT_EQ(bonus.headerColumns[21], "bonus");
    std::vector<int> twenty(20);
    std::iota(twenty.begin(), twenty.end(), 1);
    EXPECT_EQ(bonus.numberColumns, twenty);
    // Without a header the values place the columns all the same.
    const ImportReport headless = ReadPublishedResults(Fixture("dashes.csv"), Store200(), {});
    EXPECT_TRUE(headless.headerColumns.empty());
    EXPECT_EQ(headless.dateColumn, 0);
    EXPECT_EQ(headless.numberColumns, std::vector<int>{1});
    // Newest first: one run of lines whose dates step back a day at a time.
    EXPECT_NE(
        ImportReportText(published, true)
            .find("added: 3 draws\n  lines 2..4: 1996-11-17 .. 1996-11-15 (draws 202..200)\n"),
        std::string::npos)
        << ImportReportText(published, true);
}

TEST(PublishedResults, EachBadLineIsNamedWithItsLineAndDate) {
    const ImportReport report = ReadPublishedResults(Fixture("bad_lines.csv"), Store200(), {});
    const struct {
        int line;
        LineStatus status;
        const char* date;
        const char* words;
    } cases[] = {
        {2, LineStatus::Added, "1996-11-15", ""},
        {3, LineStatus::Error, "1996-11-16", "20 columns, the header line names 21"},
        {4, LineStatus::Error, "1996-11-17", "\"x\" is not a number"},
        {5, LineStatus::Error, "1996-11-18", "number 71 is outside 1..70"},
        {6, LineStatus::Error, "1996-11-19", "number 7 appears twice"},
        {7, LineStatus::Error, "1996-13-01", "is not a date written YYYY-MM-DD"},
        {8, LineStatus::Error, "1996-11-15", "the date is also on line 2"},
        {9, LineStatus::Error, "1996-04-28", "before the first draw, 1996-04-29"},
        {10, LineStatus::Error, "2090-01-01", "past the last day the history can hold, 2085-12-"},
        {11, LineStatus::Error, "1996-11-20", "a quote is not closed"},
        {12, LineStatus::Error, "1996-11-21", "column 22 (\"9\") has no name in the header line"},
        {13, LineStatus::Error, "1996-11-22", "\"\" is not a number"},
        {14, LineStatus::Conflict, "1996-11-13", "stored as "},
        {15, LineStatus::Error, "1996-11-25", "no draw in the file for 1996-11-23 .. 1996-11-24"},
    };
    ASSERT_EQ(report.lines.size(), std::size(cases)) << ImportReportText(report, false);
    for (const auto& c : cases) {
        const ImportLine* line = FindLine(report, c.line);
        ASSERT_NE(line, nullptr) << c.line;
        EXPECT_EQ(line->status, c.status) << c.line << ": " << line->message;
        EXPECT_EQ(line->date, c.date) << c.line;
        // The words need only occur somewhere in the message. An empty string is found in any
        // text, so a row with "" checks the status and the date and leaves the message open.
        EXPECT_NE(line->message.find(c.words), std::string::npos)
            << c.line << ": " << line->message;
    }
    EXPECT_FALSE(report.Clean());
    EXPECT_EQ(report.added, 1);
    EXPECT_EQ(report.conflicts, 1);
    EXPECT_EQ(report.errors, 12);
    EXPECT_TRUE(report.draws.empty());
    StoreError error;
    EXPECT_FALSE(ImportedStore(Store200(), report, &error));

    const std::string text = ImportReportText(report, false);
    // With false as its second argument the report speaks of what is "to add"; with true it says
    // "added", as the newest-first check of the multiplier file shows.
    EXPECT_NE(text.find("to add: 1 draw\n  line 2: 1996-11-15 (draw 200)\n"), std::string::npos)
        << text;
    // The stored numbers are shown in their stored order, with 65 and 68 in front, not sorted.
    EXPECT_NE(text.find("conflicts: 1\n  line 14 (1996-11-13): stored as " +
                        std::string("65 68 1 4 7 10 13 16 19 22 25 28 31 34 37 40 43 46 59 62, ") +
                        "the file has 1 2 3 4"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("errors: 12\n  line 3 (1996-11-16): "), std::string::npos) << text;
    EXPECT_NE(text.find("  line 5 (1996-11-18): number 71 is outside 1..70\n"), std::string::npos);
}

// Without a header the fields themselves must show which is the date and which are the numbers.
// Each row is a file of a single line, so a line with a fault must be reported as that fault and
// not swallowed as a header.
TEST(PublishedResults, LinesWithoutAHeaderArePlacedByTheirShape) {
    std::string numbers;
    // Each number brings its comma in front, so the text can be put straight after a date:
    // "1996-11-15" and ",1,2, ... ,20". Put at the start of a line, it leaves the first field
    // empty, which is how the row expecting "no date" is made.
    for (int n = 1; n <= 20; ++n) {
        numbers += "," + std::to_string(n);
    }
    const struct {
        std::string line;
        LineStatus status;
        const char* words;
    } cases[] = {
        {"1996-11-15" + numbers, LineStatus::Added, ""},
        {"1996-11-15" + numbers + ",",  // a delimiter at the end holds nothing
         LineStatus::Added, ""},
        // A column after the numbers (a bonus number, a multiplier) is skipped.
        {"1996-11-15" + numbers + ",4", LineStatus::Added, ""},
        {"1996-11-15,\"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20\",3", LineStatus::Added,
         ""},
        {"1996-11-15,1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19", LineStatus::Error,
         "19 numbers, a draw has 20"},
        {"1996-11-15,1,2,3", LineStatus::Error, "3 numbers, a draw has 20"},
        {"1996-11-15", LineStatus::Error, "no numbers after the date"},
        {"12345" + numbers, LineStatus::Error, "\"12345\" is not a date written YYYY-MM-DD"},
        {"1996-11-32" + numbers, LineStatus::Error,
         "\"1996-11-32\" is not a date written YYYY-MM-DD"},
        {"," + numbers.substr(1), LineStatus::Error, "no date"},
        {"15/11/96" + numbers, LineStatus::Error,
         "\"15/11/96\" has a year of two digits: write the year in full"},
    };
    for (const auto& c : cases) {
        // The text is passed without a line end, so this also checks that a last line that is not
        // terminated is read. The extra values 4 and 3 in the rows are already among the numbers 1
        // to 20; since they are skipped as a column of their own, they do not count as a number
        // appearing twice.
        const ImportReport report = ReadPublishedResults(c.line, Store200(), {});
        ASSERT_EQ(report.lines.size(), 1u) << c.line;
        EXPECT_EQ(report.lines[0].line, 1);
        EXPECT_EQ(report.lines[0].status, c.status) << c.line << ": " << report.lines[0].message;
        EXPECT_NE(report.lines[0].message.find(c.words), std::string::npos)
            << c.line << ": " << report.lines[0].message;
    }
}

// Numbers and dates as lotteries publish them, each the first line of its file, so none is
// taken for a header.
TEST(PublishedResults, NumbersAndDatesReadAsPublished) {
    std::string spaced, dashed;
    for (int n = 1; n <= 20; ++n) {
        spaced += (n == 1 ? "" : " ") + std::to_string(n);
        dashed += (n == 1 ? "" : "-") + std::to_string(n);
    }
    // Here all twenty numbers make one field, unlike the twenty fields of the test before. A line
    // has just two fields, and splitting the second is a step of its own, which the rows with
    // dashes and signs try out.
    const std::string numbers = "," + spaced;
    // No value means that the reader works out the order of the dates itself. Giving Iso is
    // stricter: 15/11/1996 is then refused, although its 15 can only be a day.
    const std::optional<DateOrder> any;
    const struct {
        std::string line;
        std::optional<DateOrder> order;
        LineStatus status;
        const char* words;  // in the message, for an error
    } cases[] = {
        // One field of numbers: spaces, commas, dashes between digits.
        {"1996-11-15," + dashed, any, LineStatus::Added, ""},
        {"1996-11-15,\"1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20\"",
         any, LineStatus::Added, ""},
        {"1996-11-15,1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 -1 17 18 19 20", any, LineStatus::Error,
         "\"-1\" is not a number"},
        {"1996-11-15,1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20-", any, LineStatus::Error,
         "\"20-\" is not a number"},
        {"1996-11-15,1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 -20", any, LineStatus::Error,
         "\"-20\" is not a number"},
        // A time of day after the date: that day.
        {"1996-11-15 00:00:00" + numbers, any, LineStatus::Added, ""},
        {"1996-11-15T00:00:00.000Z" + numbers, any, LineStatus::Added, ""},
        {"11/15/1996 12:00:00 AM" + numbers, DateOrder::Mdy, LineStatus::Added, ""},
        {"15.11.1996 20:30" + numbers, DateOrder::Dmy, LineStatus::Added, ""},
        {"1996-11-15 25:00" + numbers, any, LineStatus::Error, "is not a date"},
        {"1996-11-15 noon" + numbers, any, LineStatus::Error, "is not a date"},
        // Month names, in any order whatever the order of numeric dates.
        {"Nov 15 1996" + numbers, any, LineStatus::Added, ""},
        {"15-Nov-1996" + numbers, any, LineStatus::Added, ""},
        {"\"November 15, 1996\"" + numbers, any, LineStatus::Added, ""},
        {"\"Nov 15, 1996 12:00 AM\"" + numbers, any, LineStatus::Added, ""},
        {"1996-Nov-15" + numbers, any, LineStatus::Added, ""},
        {"15-Nov-1996" + numbers, DateOrder::Dmy, LineStatus::Added, ""},
        {"Nov 15 1996" + numbers, DateOrder::Mdy, LineStatus::Added, ""},
        {"Nov 15 1996" + numbers, DateOrder::Dmy, LineStatus::Added, ""},
        {"15-Nov-1996" + numbers, DateOrder::Mdy, LineStatus::Added, ""},
        {"15/11/1996" + numbers, DateOrder::Iso, LineStatus::Error,
         "\"15/11/1996\" is not a date written YYYY-MM-DD"},
        {"Nox 15 1996" + numbers, any, LineStatus::Error, "\"Nox 15 1996\" is not a date"},
        // Fields separated by spaces: the date takes as many as it needs.
        {"Nov 15 1996 " + spaced, any, LineStatus::Added, ""},
        {"11/15/1996 12:00:00 AM " + spaced, DateOrder::Mdy, LineStatus::Added, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const ImportReport report =
            ReadPublishedResults(c.line + "\n", Store200(), {c.order, 0, false});
        EXPECT_EQ(report.headerLine, 0);
        ASSERT_EQ(report.lines.size(), 1u) << ImportReportText(report, false);
        const ImportLine& line = report.lines[0];
        EXPECT_EQ(line.status, c.status) << line.message;
        EXPECT_NE(line.message.find(c.words), std::string::npos) << line.message;
        // One date and one last number fit all the rows, because each accepted row spells
        // 1996-11-15 and ends its numbers with 20. In the rows separated by spaces this shows
        // where the date ends: had "Nov 15 1996" given up a part of itself to the numbers, the
        // twentieth would not be 20. The at() throws on an empty list, so a missing draw fails the
        // test instead of reading outside it.
        if (c.status == LineStatus::Added) {
            EXPECT_EQ(line.date, "1996-11-15");
            EXPECT_EQ(report.draws.at(0)[19], 20);
        }
    }
}

// A header is known by its column names; the date column is the one named "Date" or
// "Draw Date", not any name holding those letters. The delimiter is the one most lines
// hold, so an odd line is reported as itself and the others read.
TEST(PublishedResults, HeadersByNameAndTheDelimiterOfMostLines) {
    const std::string numbers = "\"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20\"";
    // Draws 200 and 201, the two days right after the stored history, so they add no gap of their
    // own and a row's only fault is the one it puts in.
    const std::string draws = "1996-11-15," + numbers + "\n1996-11-16," + numbers + "\n";
    const struct {
        std::string text;
        int headerLine;
        int added;
        int faultLine;  // 0: none
        const char* words;
    } cases[] = {
        {"Last Update,Draw Date,Winning Numbers\n2024-01-01,1996-11-15," + numbers + "\n", 1, 1, 0,
         ""},
        {"draw_date,winning_numbers\n" + draws, 1, 2, 0, ""},
        // The date is the column of dates, whatever the header calls it.
        {"Last Update,Winning Numbers\n2024-01-01," + numbers + "\n", 1, 0, 2,
         "no draw for 1996-11-15 .. 2023-12-31"},
        {"# published results\n" + draws, 0, 2, 1, "\"# published results\" is not a date"},
        {"1996-11-15\n" + draws.substr(draws.find('\n') + 1) + "1996-11-17," + numbers + "\n", 0, 2,
         1, "no numbers after the date"},
        {"Date,Winning Numbers\n# a comment; with a semicolon\n" + draws, 1, 2, 2, "is not a date"},
        // A title alone is no header.
        {"Keno results\n" + draws, 0, 2, 1, "\"Keno results\" is not a date"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ImportReport report = ReadPublishedResults(c.text, Store200(), {});
        // The comma must win even where an odd line holds something else. In the row with a
        // comment, one line has a semicolon and three have commas, so the comment is reported as a
        // bad line and both draws still count.
        EXPECT_EQ(report.delimiter, ',');
        EXPECT_EQ(report.headerLine, c.headerLine);
        EXPECT_EQ(report.added, c.added) << ImportReportText(report, false);
        EXPECT_EQ(report.errors, c.faultLine == 0 ? 0 : 1) << ImportReportText(report, false);
        if (c.faultLine != 0) {
            const ImportLine* fault = FindLine(report, c.faultLine);
            ASSERT_NE(fault, nullptr) << ImportReportText(report, false);
            EXPECT_NE(fault->message.find(c.words), std::string::npos) << fault->message;
        }
    }
    // Both columns of the first row hold dates, but 2024-01-01 stands under "Last Update". That it
    // is listed as ignored shows that the name "Draw Date" decided between them.
    const ImportReport skipped = ReadPublishedResults(cases[0].text, Store200(), {});
    EXPECT_EQ(skipped.ignoredColumns, std::vector<std::string>{"Last Update"});
}

// The report lists the first faults of each kind and counts the rest; a line too long to be
// one of results is a fault of its own and the lines around it still read.
TEST(PublishedResults, TheReportListsTheFirstFaultsOfEachKind) {
    std::string text;
    for (int k = 0; k < 1000; ++k) {
        text += "x\n";
    }
    for (int k = 0; k < 150; ++k) {
        // This line has more wrong with it: two numbers instead of twenty, and a date repeated 150
        // times. It must be filed under OffDays alone, so each line counts once, by its date.
        text += "1990-01-01,1,2\n";
    }
    // One byte over the limit, the shortest line that is refused: 65,536 + 1 gives the 65,537 in
    // the message.
    text += std::string(MaxLineBytes + 1, '7') + "\n";
    // 150 stored draws given other numbers: conflicts, listed the same way.
    for (int d = 0; d < 150; ++d) {
        // Each day gets the record of the day after it, which is a valid draw but not the stored
        // one, so the line is a conflict and not an error.
        text += ResultLine(d, TestRecord(d + 1));
    }
    text += ResultLine(200, TestRecord(200));
    // The delimiter is given, because 1000 of the 1302 lines hold no comma at all and finding it
    // is not what is tested here.
    const ImportReport report = ReadPublishedResults(text, Store200(), {std::nullopt, ',', false});
    // 1000 without a date, 150 off the days and 1 too long. The 150 conflicts are not part of the
    // errors.
    EXPECT_EQ(report.errors, 1151);
    EXPECT_EQ(report.conflicts, 150);
    EXPECT_EQ(report.added, 1);
    // At most 100 lines of a kind are listed: 1000 - 100 = 900 and 150 - 100 = 50. A kind with
    // nothing left over has no entry at all, so TooLong is missing from the map instead of
    // standing there with 0.
    const std::map<FaultKind, int> unlisted{
        {FaultKind::Date, 900}, {FaultKind::OffDays, 50}, {FaultKind::Conflict, 50}};
    EXPECT_EQ(report.unlisted, unlisted);
    std::map<FaultKind, int> listed;
    for (const ImportLine& line : report.lines) {
        ++listed[line.kind];
    }
    const std::map<FaultKind, int> expected{{FaultKind::None, 1},
                                            {FaultKind::Date, 100},
                                            {FaultKind::OffDays, 100},
                                            {FaultKind::TooLong, 1},
                                            {FaultKind::Conflict, 100}};
    EXPECT_EQ(listed, expected);
    // The first of each kind, in line order.
    EXPECT_EQ(report.lines.front().line, 1);
    EXPECT_EQ(FindLine(report, 1001)->kind, FaultKind::OffDays);
    EXPECT_EQ(FindLine(report, 1101), nullptr);
    EXPECT_NE(FindLine(report, 1151)->message.find("65,537 bytes long, more than 64 KiB"),
              std::string::npos);
    const std::string shown = ImportReportText(report, false);
    for (const char* words : {"  line 100 (x): \"x\" is not a date",
                              "  ... and 900 more lines whose date cannot be read",
                              "  ... and 50 more lines dated outside the days the history can hold",
                              "  ... and 50 more lines that give a stored draw other numbers"}) {
        EXPECT_NE(shown.find(words), std::string::npos) << words;
    }
    EXPECT_EQ(shown.find("line 101 (x)"), std::string::npos);
}

// Names alone do not make a column a date or a set of numbers. In the first row the dates stand
// under "Draw" and are still taken as dates. In the second the only value after the date stands
// under "Multiplier"; it is read as the numbers, so the user learns that nineteen are missing.
TEST(PublishedResults, HeaderNamesPlaceNothingTheValuesDoNot) {
    const struct {
        const char* text;
        const char* words;
    } cases[] = {
        {"Draw,Winning Numbers\n1996-11-15,1 2 3\n", "3 numbers, a draw has 20"},
        {"Draw Date,Multiplier\n1996-11-15,3\n", "1 number, a draw has 20"},
    };
    for (const auto& c : cases) {
        const ImportReport report = ReadPublishedResults(c.text, Store200(), {});
        ASSERT_FALSE(report.lines.empty()) << c.text;
        EXPECT_EQ(report.lines[0].line, 2);
        EXPECT_EQ(report.lines[0].status, LineStatus::Error);
        EXPECT_NE(report.lines[0].message.find(c.words), std::string::npos)
            << report.lines[0].message;
    }
    // Numbered columns in any order, with a column between them.
    std::string header = "Bonus";
    std::string line = "5";
    // Builds the columns backwards: Bonus, Ball 20 down to Ball 10, Draw Date, Ball 9 down to Ball
    // 1. Ball k holds k + 40, so the values are 41 to 60 and each tells which column it came from.
    for (int k = 20; k >= 1; --k) {
        header += ",Ball " + std::to_string(k);
        line += "," + std::to_string(k + 40);
        if (k == 10) {
            header += ",Draw Date";
            line += ",1996-11-15";
        }
    }
    const ImportReport report = ReadPublishedResults(header + "\n" + line + "\n", Store200(), {});
    ASSERT_TRUE(report.Clean()) << ImportReportText(report, false);
    ASSERT_EQ(report.draws.size(), 1u);
    // Ball 1 is the last column of the file and must still come first, with 1 + 40 = 41. Taken
    // from left to right, the first number would be 60. The bonus of 5 is within 1..70 too, and
    // its name keeps it out.
    EXPECT_EQ(report.draws[0][0], 41);
    EXPECT_EQ(report.draws[0][19], 60);
    EXPECT_EQ(report.ignoredColumns, std::vector<std::string>{"Bonus"});
}

// The store keeps one draw for each day and finds the day by position, so a new draw must join on
// to the last stored one. A gap is an error only where it would leave a hole after the import.
TEST(PublishedResults, DrawsMustFollowTheStoredHistoryWithoutAGap) {
    // Stored history ends with draw 199; the file starts at 201.
    const ImportReport gap = ReadPublishedResults(
        ResultLine(201, TestRecord(201)) + ResultLine(202, TestRecord(202)), Store200(), {});
    // One error for one gap. Draw 202 directly follows 201 in the file, so its line is good and
    // counts as added, while the list of draws is still held back.
    ASSERT_EQ(gap.errors, 1);
    EXPECT_EQ(gap.lines[0].message,
              "no draw for 1996-11-15 between the stored history (last draw 1996-11-14) and "
              "this one");
    EXPECT_EQ(gap.lines[1].status, LineStatus::Added);
    EXPECT_TRUE(gap.draws.empty());

    // Days missing among draws already stored leave no hole in the history.
    const ImportReport old =
        ReadPublishedResults(ResultLine(190, TestRecord(190)) + ResultLine(199, TestRecord(199)) +
                                 ResultLine(200, TestRecord(200)),
                             Store200(), {});
    EXPECT_TRUE(old.Clean()) << ImportReportText(old, false);
    EXPECT_EQ(old.present, 2);
    EXPECT_EQ(old.added, 1);

    // Only already stored draws: nothing to add, nothing wrong.
    const ImportReport none = ReadPublishedResults(ResultLine(10, TestRecord(10)), Store200(), {});
    EXPECT_TRUE(none.Clean());
    EXPECT_EQ(none.present, 1);
    EXPECT_TRUE(none.draws.empty());

    // A file that holds nothing.
    for (const char* empty : {"", "\n \n", "\xEF\xBB\xBF", "Draw Date,Winning Numbers\n"}) {
        // Nothing at all, blank lines, a UTF-8 byte order mark alone and a header alone must each
        // give the same one fault, not a report without errors that could pass for a successful
        // import of nothing.
        const ImportReport nothing = ReadPublishedResults(empty, Store200(), {});
        ASSERT_EQ(nothing.errors, 1) << empty;
        EXPECT_NE(nothing.lines[0].message.find("no draws"), std::string::npos)
            << nothing.lines[0].message;
    }
    // FF FE is the byte order mark that little-endian UTF-16 text starts with. The encoding is
    // named in the message because the user can save the file in another one.
    const ImportReport utf16 = ReadPublishedResults("\xFF\xFE\x31\x00", Store200(), {});
    EXPECT_NE(utf16.lines[0].message.find("UTF-16"), std::string::npos);
    // The length is given because the text holds zero bytes: built from the literal alone, the
    // string would end before the first of them, and the zeros are part of what is tested.
    const ImportReport binary = ReadPublishedResults(std::string("B\x01\0\0", 4), Store200(), {});
    EXPECT_NE(binary.lines[0].message.find("not a text file"), std::string::npos);
}

// Tries both sides of the limit. The history is filled up to one draw short of MaxDrawCount, so
// the next draw must fit and the one after it must not.
TEST(PublishedResults, TheLastDrawTheStoreCanHoldIsTheLimit) {
    std::vector<DrawRecord> history;
    for (int d = 0; d < MaxDrawCount - 1; ++d) {
        history.push_back(TestRecord(d));
    }
    const DrawStore nearlyFull = *StoreFromHistory(history, DrawStore::BuiltIn(), nullptr);
    // Draws count from 0, so the last one a full store holds has the index MaxDrawCount - 1, dated
    // 2085-12-15. The store above ends one before it, which makes this draw the next in line.
    const int last = MaxDrawCount - 1;
    const ImportReport fits =
        ReadPublishedResults(ResultLine(last, TestRecord(last)), nearlyFull, {});
    ASSERT_TRUE(fits.Clean()) << ImportReportText(fits, false);
    StoreError error;
    const std::optional<DrawStore> full = ImportedStore(nearlyFull, fits, &error);
    ASSERT_TRUE(full) << error.message;
    EXPECT_EQ(full->DrawCount(), MaxDrawCount);

    const ImportReport past = ReadPublishedResults(
        ResultLine(last, TestRecord(last)) + ResultLine(last + 1, TestRecord(last + 1)), nearlyFull,
        {});
    // The first line still fits, so the only error belongs to the second, dated one day past the
    // limit.
    EXPECT_EQ(past.errors, 1);
    EXPECT_EQ(past.lines[1].date, "2085-12-16");
    EXPECT_NE(past.lines[1].message.find("past the last day the history can hold, 2085-12-15"),
              std::string::npos)
        << past.lines[1].message;
}

TEST(PublishedResults, ReplaceTakesAWholeHistoryFromTheFirstDraw) {
    std::string file = "date";  // the header the export writes
    for (int k = 1; k <= 20; ++k) {
        file += ",n" + std::to_string(k);
    }
    file += "\n";
    // The file runs backwards so that the comparison of bytes below also proves that the draws are
    // put in order before they are stored.
    for (int d = 299; d >= 0; --d) {  // newest first
        file += ResultLine(d, TestRecord(d));
    }
    // With replace set, the file stands for the whole history. It must then start at draw 0 and
    // meet the smallest size of a store, instead of joining on to what is stored.
    const ImportOptions replace{DateOrder::Iso, 0, true};
    const ImportReport report = ReadPublishedResults(file, DrawStore::BuiltIn(), replace);
    ASSERT_TRUE(report.Clean()) << ImportReportText(report, false);
    EXPECT_EQ(report.added, 300);
    EXPECT_EQ(report.present, 0);  // the built-in draws are not compared
    StoreError error;
    const std::optional<DrawStore> store = ImportedStore(DrawStore::BuiltIn(), report, &error);
    ASSERT_TRUE(store) << error.message;
    // Compares whole stores byte by byte, so a draw out of place or numbers in another order would
    // show, not just a wrong count.
    EXPECT_EQ(store->ToBytes(), MakeBlock(300));

    // Not from the first draw, or too short for a full ring.
    std::string late, shortFile;
    for (int d = 1; d < 300; ++d) {
        late += ResultLine(d, TestRecord(d));
    }
    // Draws 0 to 180 make 181, one below the 182 that a new history needs. They start on the right
    // day and have no gap, so the length is the only thing wrong.
    for (int d = 0; d < 181; ++d) {
        shortFile += ResultLine(d, TestRecord(d));
    }
    const ImportReport lateReport = ReadPublishedResults(late, DrawStore::BuiltIn(), replace);
    ASSERT_EQ(lateReport.errors, 1);
    EXPECT_EQ(lateReport.lines[0].message,
              "a new history must start on 1996-04-29; no draw for 1996-04-29");
    const ImportReport shortReport = ReadPublishedResults(shortFile, DrawStore::BuiltIn(), replace);
    ASSERT_EQ(shortReport.errors, 1);
    EXPECT_EQ(shortReport.lines[0].line, 0);
    EXPECT_EQ(shortReport.lines[0].message,
              "a new history needs at least 182 draws; the file holds 181");
}

}  // namespace
}  // namespace keno

namespace keno {
namespace {

// Layouts as lotteries and open-data sites publish them, each read draw by draw: the stored
// draw 199 (1996-11-14) present, 200..202 added, numbers in ascending order; the evening draw
// of each day in the file of two draws a day.
TEST(PublishedResults, EveryPublishedLayoutReadsItsDraws) {
    // The draw of the day counts from 1, and 0 means that none was chosen. The fixture has two
    // draws a day, so 2 and LastDrawOfDay must pick the same ones and both rows expect the same
    // result.
    ImportOptions evening;
    evening.drawOfDay = 2;
    ImportOptions last;
    last.drawOfDay = LastDrawOfDay;
    ImportOptions paris;
    paris.timeZone = "Europe/Paris";
    const struct {
        const char* file;
        ImportOptions options;
        TextEncoding encoding;
        bool json;
        std::vector<std::string> skipped;  // columns
        int footer;                        // lines after the last draw
    } cases[] = {
        {"german_latin1.csv", {}, TextEncoding::Windows1252, false, {"Plus 5", "Spieleinsatz"}, 1},
        {"french_claim_date.csv",
         {},
         TextEncoding::Utf8,
         false,
         {"annee_numero_de_tirage", "heure_de_tirage", "date_de_forclusion", "multiplicateur",
          "numero_jokerplus", "devise"},
         0},
        {"spreadsheet_wrapped.csv", {}, TextEncoding::Utf8, false, {}, 1},
        {"two_draws_a_day.csv", evening, TextEncoding::Utf8, false, {"Draw", "Time"}, 0},
        {"two_draws_a_day.csv", last, TextEncoding::Utf8, false, {"Draw", "Time"}, 0},
        {"records.json", {}, TextEncoding::Utf8, true, {"drawNumber", "bonus"}, 0},
        {"content_wrapped.json", {}, TextEncoding::Utf8, true, {"jackpot"}, 0},
        {"items_epoch.json", paris, TextEncoding::Utf8, true, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const ImportReport report = ReadPublishedResults(Fixture(c.file), Store200(), c.options);
        ASSERT_TRUE(report.Clean()) << ImportReportText(report, false);
        EXPECT_EQ(report.encoding, c.encoding);
        EXPECT_EQ(report.json, c.json);
        EXPECT_EQ(report.ignoredColumns, c.skipped);
        EXPECT_EQ(report.footerCount, c.footer);
        EXPECT_EQ(report.present, 1);
        ASSERT_EQ(report.draws.size(), 3u);
        for (int d = 0; d < 3; ++d) {
            EXPECT_EQ(report.draws[static_cast<std::size_t>(d)], Sorted(TestRecord(200 + d)))
                << "draw " << 200 + d;
        }
        // The four days of that file hold two draws each and one of each is kept, which leaves 4
        // others. They are counted so that the report can account for draws it passed over without
        // a fault.
        EXPECT_EQ(report.otherDraws, c.options.drawOfDay != 0 ? 4 : 0);
    }
    // Latin-1 shown as UTF-8; the report says how the bytes were read.
    const ImportReport german = ReadPublishedResults(Fixture("german_latin1.csv"), Store200(), {});
    ASSERT_EQ(german.footer.size(), 1u);
    EXPECT_EQ(german.footer[0].second, "Alle Angaben ohne Gew\xC3\xA4hr");
    EXPECT_EQ(german.dateColumn, 0);
    // Indexes 1 to 20 here are the "columns 2 .. 21" of the text below, which counts from 1 for
    // the reader.
    EXPECT_EQ(german.numberColumns.front(), 1);
    EXPECT_EQ(german.numberColumns.back(), 20);
    const std::string text = ImportReportText(german, false);
    EXPECT_NE(text.find("read as text in Windows-1252 (it is not UTF-8), fields separated by "
                        "semicolons; the date in column 1 (\"Datum\"), the numbers in columns 2 "
                        "(\"Gewinnzahlen\") .. 21\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("skipped after the last draw: 1 line\n  line 7: \"Alle Angaben ohne "
                        "Gew\xC3\xA4hr\"\n"),
              std::string::npos)
        << text;
    // The draw's date is the earlier of two columns of dates (the claim date comes later).
    const ImportReport french =
        ReadPublishedResults(Fixture("french_claim_date.csv"), Store200(), {});
    EXPECT_EQ(french.dateColumn, 1);
    // The midday draws are the first of each day.
    ImportOptions midday;
    midday.drawOfDay = 1;
    const ImportReport first =
        ReadPublishedResults(Fixture("two_draws_a_day.csv"), Store200(), midday);
    // The midday draw of 1996-11-14 is not the one stored for that day, which is the evening draw,
    // so choosing the wrong draw shows up as a conflict. That single conflict is enough to hold
    // back the other three days as well.
    ASSERT_EQ(first.conflicts, 1) << ImportReportText(first, false);
    EXPECT_EQ(first.draws.size(), 0u);
}

// Where the values leave two readings and the header does not settle them, the import is
// refused naming the columns and the option that settles it; the option then does.
TEST(PublishedResults, ALayoutTheValuesLeaveOpenIsRefusedNamingTheColumns) {
    std::string bonus;     // a 21st number drawn from 1..70 after the 20
    std::string crossing;  // two columns of dates, neither always the earlier
    for (int d = 200; d < 203; ++d) {
        DrawRecord numbers = Sorted(TestRecord(d));
        std::string line = IsoDateOfDraw(d);
        for (std::uint8_t n : numbers) {
            line += "," + std::to_string(n);
        }
        // Takes the smallest number the draw does not have. With twenty numbers taken, it is found
        // by 21 at the latest, so it lies within 1..70. As it repeats none of the twenty, no line
        // is faulty whichever twenty columns are tried, and the values leave the question open.
        int extra = 1;
        while (std::find(numbers.begin(), numbers.end(), extra) != numbers.end()) {
            ++extra;
        }
        bonus += line + "," + std::to_string(extra) + "\n";
        // The second date is that of draw 250, 150 and 250 beside 200, 201 and 202: later,
        // earlier, later. Neither column is the earliest on every line, so the rule that the
        // draw's date comes before a claim date cannot decide.
        crossing += IsoDateOfDraw(d) + "," + IsoDateOfDraw(d == 201 ? 150 : 250) + ",\"" +
                    "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20\"\n";
    }
    ImportOptions numbers;
    // The option counts columns from 0 like the report, so 1 to 20 here is what the command line
    // writes as 2-21.
    for (int c = 1; c <= 20; ++c) {
        numbers.numberColumns.push_back(c);
    }
    ImportOptions first;
    first.dateColumn = 0;
    const struct {
        std::string text;
        ImportOptions settled;
        const char* words;
    } cases[] = {
        {bonus, numbers,
         "columns 2 .. 22 all hold numbers of 1..70: which 20 are the draw's is not plain; name "
         "them with --number-columns 2-21"},
        {crossing, first,
         "column 1 and column 2 all hold dates, and none is always the earliest; name the "
         "draw's date with --date-column"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ImportReport refused = ReadPublishedResults(c.text, Store200(), {});
        ASSERT_FALSE(refused.Clean());
        // The fault concerns the file and not a line, so the text shows it under "file:" with the
        // option to use.
        ASSERT_EQ(refused.lines.front().kind, FaultKind::File);
        EXPECT_NE(ImportReportText(refused, false).find("file: " + std::string(c.words)),
                  std::string::npos)
            << ImportReportText(refused, false);
        const ImportReport settled = ReadPublishedResults(c.text, Store200(), c.settled);
        EXPECT_TRUE(settled.Clean()) << ImportReportText(settled, false);
        EXPECT_EQ(settled.added, 3);
    }
    // Named in the header, the 20 numbered columns settle it.
    std::string header = "date";
    for (int k = 1; k <= 20; ++k) {
        header += ",n" + std::to_string(k);
    }
    // The same lines that were refused above, now under 22 names. The numbered names n1 to n20
    // mark the draw's columns, and "plus" is left over.
    const ImportReport named = ReadPublishedResults(header + ",plus\n" + bonus, Store200(), {});
    EXPECT_TRUE(named.Clean()) << ImportReportText(named, false);
    EXPECT_EQ(named.ignoredColumns, std::vector<std::string>{"plus"});
}

// A file of two draws a day is refused until the draw to keep is named; a day without it is
// an error of its own; epoch times want their zone.
TEST(PublishedResults, DrawsOfADayAndEpochTimesAskWhatTheFileCannotSay) {
    const ImportReport asked = ReadPublishedResults(Fixture("two_draws_a_day.csv"), Store200(), {});
    ASSERT_EQ(asked.errors, 1);
    EXPECT_EQ(asked.drawsPerDay, 2);
    EXPECT_NE(ImportReportText(asked, false)
                  .find("file: the file holds up to 2 draws a day, told apart by the time in "
                        "column 3 (\"Time\"); this history keeps one a day: say which with "
                        "--draw-of-day 1..2"),
              std::string::npos)
        << ImportReportText(asked, false);
    ImportOptions third;
    third.drawOfDay = 3;
    const ImportReport missing =
        ReadPublishedResults(Fixture("two_draws_a_day.csv"), Store200(), third);
    // One error for each of the four days, since none of them has a third draw.
    EXPECT_EQ(missing.errors, 4);
    EXPECT_NE(ImportReportText(missing, false)
                  .find("the day holds 2 draws, --draw-of-day 3 takes the 3rd"),
              std::string::npos)
        << ImportReportText(missing, false);
    // Draw numbers order the draws of a day as well as times do.
    std::string numbered;
    for (int d = 201; d >= 200; --d) {  // newest first, as the draw numbers run down
        for (int k : {2, 1}) {
            // The first column is a running number: 404 and 403 for draw 201, then 402 and 401 for
            // draw 200. The second draw of a day (k = 2) carries TestRecord(d), the first one
            // TestRecord(d + 10), so the record tells which was taken.
            numbered +=
                std::to_string(2 * d + k) + "," + test::ResultLine(d, TestRecord(d + 10 * (2 - k)));
        }
    }
    ImportOptions second;
    second.drawOfDay = 2;
    const ImportReport byNumber = ReadPublishedResults(numbered, Store200(), second);
    ASSERT_TRUE(byNumber.Clean()) << ImportReportText(byNumber, false);
    // On each day the second draw is written first. Counting by place in the file would give
    // TestRecord(210) here; only ordering by the draw numbers, 401 before 402, gives
    // TestRecord(200).
    EXPECT_EQ(byNumber.draws[0], TestRecord(200));

    const ImportReport epoch = ReadPublishedResults(Fixture("items_epoch.json"), Store200(), {});
    ASSERT_EQ(epoch.errors, 1);
    EXPECT_NE(epoch.lines[0].message.find("field \"drawTime\" holds epoch times"),
              std::string::npos);
    // The fault names its remedy twice: as an option of the command line, and as words for the
    // control that sets the same thing.
    EXPECT_NE(epoch.lines[0].option.find("--time-zone"), std::string::npos);
    EXPECT_EQ(epoch.lines[0].control, "choose the zone of the draws under Time zone");
    // The draws at 18:00 UTC fall on the next day in Tokyo: none is the stored 1996-11-14.
    ImportOptions tokyo;
    // Tokyo is nine hours ahead of UTC, so 18:00 becomes 03:00 on the next day and the four draws
    // move to 1996-11-15 .. 1996-11-18. All four are new, where Paris, one hour ahead in November,
    // keeps the dates and finds the first already stored.
    tokyo.timeZone = "Asia/Tokyo";
    const ImportReport east = ReadPublishedResults(Fixture("items_epoch.json"), Store200(), tokyo);
    EXPECT_TRUE(east.Clean()) << ImportReportText(east, false);
    EXPECT_EQ(east.present, 0);
    EXPECT_EQ(east.added, 4);
    EXPECT_EQ(east.lines.front().date, "1996-11-15");
}

// JSON that is no list of records says why, with its line.
TEST(PublishedResults, JsonThatHoldsNoRecordsSaysWhy) {
    const struct {
        const char* text;
        const char* words;
    } cases[] = {
        {"[]", "the JSON array holds no records"},
        {"{\"count\": 3}", "the JSON holds no array of records"},
        {"[\n{\"date\": \"1996-11-15\",\n \"numbers\": [1, 2,]}\n]",
         "the JSON is not valid at line 3: a value was expected"},
        {"{\"a\": \"\\q\"}", "the JSON is not valid at line 1: \\q is no escape of JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ImportReport report = ReadPublishedResults(c.text, Store200(), {});
        ASSERT_EQ(report.errors, 1);
        EXPECT_NE(report.lines[0].message.find(c.words), std::string::npos)
            << report.lines[0].message;
        EXPECT_EQ(report.lines[0].line, 0);
    }
    // Escapes and a record whose numbers are text, in an object inside an object.
    const ImportReport nested = ReadPublishedResults(
        "{\"data\": {\"meta\": [1, 2], \"items\": [{\"d\\u0061te\": \"1996-11-15\", \"n\": "
        "\"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20\"}]}}",
        Store200(), {});
    EXPECT_TRUE(nested.Clean()) << ImportReportText(nested, false);
    // The key was written with an escape for its "a" and must come out decoded as "date". The list
    // under "meta" holds plain numbers, not records, and is passed over on the way to "items".
    EXPECT_EQ(nested.headerColumns, (std::vector<std::string>{"date", "n"}));
    // Records are counted as records, wherever their lines are.
    const ImportReport records =
        ReadPublishedResults(Fixture("content_wrapped.json"), Store200(), {});
    EXPECT_NE(
        ImportReportText(records, false)
            .find("to add: 3 draws\n  records 1..3: 1996-11-17 .. 1996-11-15 (draws 202..200)\n"),
        std::string::npos)
        << ImportReportText(records, false);
}

}  // namespace
}  // namespace keno
