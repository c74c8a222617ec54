// Files of published results split into rows: fields, dates, the header, the date order.
#include "data/ResultRows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/PublishedResults.h"
#include "tests/data/ResultsFiles.h"

namespace keno {
namespace {

using test::Store200;

// "#" in a test's text stands for the 20 numbers of a draw in one field.
std::string Expand(std::string text) {
    std::string numbers;
    for (int n = 1; n <= 20; ++n) {
        numbers += (n == 1 ? "" : " ") + std::to_string(n);
    }
    for (std::size_t at = text.find('#'); at != std::string::npos; at = text.find('#')) {
        text.replace(at, 1, numbers);
    }
    return text;
}

// Every reading rule, one row each: the text of a file (its last line is the one looked
// at), the fields of that line, and the date it names (as YYYY-MM-DD) or words of the
// error. Each date is 1996-11-15, a Friday, the draw after the stored ones.
TEST(ResultRows, EachLineGivesItsFieldsAndDate) {
    const std::optional<DateOrder> found;
    const struct {
        const char* text;
        std::optional<DateOrder> order;
        std::vector<const char*> fields;
        const char* date;
    } cases[] = {
        // Fields: quotes, spaces around fields, the delimiter most lines hold.
        {"1996-11-15,#", found, {"1996-11-15", "#"}, "1996-11-15"},
        {"\"1996-11-15\" , \"#\"", found, {"1996-11-15", "#"}, "1996-11-15"},
        {"1996-11-15;\"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20\"",
         found,
         {"1996-11-15", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20"},
         "1996-11-15"},
        {"1996-11-15\t#", found, {"1996-11-15", "#"}, "1996-11-15"},
        {"\"say \"\"hi\"\"\",#", found, {"say \"hi\"", "#"}, "is not a date"},
        // Year first: dashes, slashes, dots, a dot at the end; a time after it.
        {"1996/11/15,#", found, {"1996/11/15", "#"}, "1996-11-15"},
        {"1996.11.15,#", found, {"1996.11.15", "#"}, "1996-11-15"},
        {"1996.11.15.,#", found, {"1996.11.15.", "#"}, "1996-11-15"},
        {"1996-11-15T00:00:00.000Z,#", found, {"1996-11-15T00:00:00.000Z", "#"}, "1996-11-15"},
        {"1996-11-15 25:00,#", found, {"1996-11-15 25:00", "#"}, "is not a date"},
        // Day or month first: the order the file's dates settle, or the one given.
        {"15.11.1996.,#", found, {"15.11.1996.", "#"}, "1996-11-15"},
        {"15/11/1996,#", found, {"15/11/1996", "#"}, "1996-11-15"},
        {"11-15-1996,#", found, {"11-15-1996", "#"}, "1996-11-15"},
        {"11/15/1996 12:00:00 AM,#", found, {"11/15/1996 12:00:00 AM", "#"}, "1996-11-15"},
        {"15/11/1996,#", DateOrder::Dmy, {"15/11/1996", "#"}, "1996-11-15"},
        {"15/11/1996,#", DateOrder::Mdy, {"15/11/1996", "#"}, "is not a date written MM/DD/YYYY"},
        {"15/11/1996,#", DateOrder::Iso, {"15/11/1996", "#"}, "is not a date written YYYY-MM-DD"},
        {"15/11-1996,#", found, {"15/11-1996", "#"}, "is not a date"},
        // Month names, in any order whatever the order of numeric dates.
        {"Nov 15 1996,#", DateOrder::Dmy, {"Nov 15 1996", "#"}, "1996-11-15"},
        {"15 November 1996,#", DateOrder::Mdy, {"15 November 1996", "#"}, "1996-11-15"},
        {"\"November 15, 1996\",#", found, {"November 15, 1996", "#"}, "1996-11-15"},
        {"15-Nov-1996,#", found, {"15-Nov-1996", "#"}, "1996-11-15"},
        {"1996-Nov-15,#", found, {"1996-Nov-15", "#"}, "1996-11-15"},
        {"Nox 15 1996,#", found, {"Nox 15 1996", "#"}, "\"Nox 15 1996\" is not a date"},
        // A weekday in front, which must be the date's own.
        {"\"Friday, November 15, 1996\",#",
         found,
         {"Friday, November 15, 1996", "#"},
         "1996-11-15"},
        {"\"Fri, 15 Nov 1996\",#", found, {"Fri, 15 Nov 1996", "#"}, "1996-11-15"},
        {"Fri 1996-11-15,#", found, {"Fri 1996-11-15", "#"}, "1996-11-15"},
        {"Fri. 15.11.1996.,#", found, {"Fri. 15.11.1996.", "#"}, "1996-11-15"},
        {"\"Thursday, November 15, 1996\",#",
         found,
         {"Thursday, November 15, 1996", "#"},
         "\"Thursday, November 15, 1996\": 1996-11-15 is a Friday, not a Thursday"},
        // The year in full, and YYYYMMDD only in a column named as the date.
        {"15/11/96,#",
         found,
         {"15/11/96", "#"},
         "\"15/11/96\" has a year of two digits: write the year in full"},
        {"Nov 15 96,#", found, {"Nov 15 96", "#"}, "write the year in full"},
        {"Draw Date,Winning Numbers\n19961115,#", found, {"19961115", "#"}, "1996-11-15"},
        {"19961115,#", found, {"19961115", "#"}, "is not a date"},
        {"Draw Date,Winning Numbers\n,#", found, {"", "#"}, "no date"},
        // Runs of spaces: the date takes the fields it needs, and is one field.
        {"Nov 15 1996  1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20",
         found,
         {"Nov 15 1996", "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9", "10",
          "11",          "12", "13", "14", "15", "16", "17", "18", "19", "20"},
         "1996-11-15"},
    };
    for (const auto& c : cases) {
        const std::string text = Expand(c.text);
        SCOPED_TRACE(text);
        const ResultRows rows = ReadResultRows(text, {});
        const std::string last = text.substr(text.rfind('\n') + 1);
        std::vector<std::string> fields;
        for (const char* field : c.fields) {
            fields.push_back(Expand(field));
        }
        EXPECT_EQ(LineFields(last, rows.delimiter), fields);

        ImportOptions options;
        options.dateOrder = c.order;
        const ImportReport report =
            CheckResultRows(rows, Store200(), options, ChooseDateOrder(rows, c.order));
        ASSERT_FALSE(report.lines.empty()) << ImportReportText(report, false);
        const ImportLine& line = report.lines.back();
        const std::string date = c.date;
        if (date.size() == 10 && date[4] == '-') {
            EXPECT_EQ(line.status, LineStatus::Added) << line.message;
            EXPECT_EQ(line.date, date);
            EXPECT_EQ(line.index, 200);
        } else {
            EXPECT_EQ(line.status, LineStatus::Error);
            EXPECT_EQ(line.kind, FaultKind::Date);
            EXPECT_NE(line.message.find(date), std::string::npos) << line.message;
        }
    }
}

// The header is found among the first lines; what stands above it is skipped and listed,
// blank lines after it are passed over, and a line without a date is an error.
TEST(ResultRows, TheHeaderIsFoundBelowATitleAndBlankLines) {
    const std::string text = Expand(
        "Tarlowen Keno - Official Results\n"
        "\n"
        "Results as of 1996-11-17\n"
        "Draw Date,Winning Numbers\n"
        "1996-11-15,#\n"
        "\n"
        "  \n"
        "1996-11-16,#\n"
        ",#\n");
    const ImportReport report = ReadPublishedResults(text, Store200(), {});
    EXPECT_EQ(report.headerLine, 4);
    const std::vector<std::pair<int, std::string>> skipped{
        {1, "Tarlowen Keno - Official Results"}, {2, ""}, {3, "Results as of 1996-11-17"}};
    EXPECT_EQ(report.skipped, skipped);
    EXPECT_EQ(report.added, 2);
    ASSERT_EQ(report.errors, 1) << ImportReportText(report, false);
    EXPECT_EQ(report.lines.back().line, 9);
    EXPECT_EQ(report.lines.back().message, "no date");
    const std::string shown = ImportReportText(report, false);
    EXPECT_NE(shown.find("skipped before the header line: 3 lines\n"
                         "  line 1: \"Tarlowen Keno - Official Results\"\n"
                         "  line 2: blank\n"
                         "  line 3: \"Results as of 1996-11-17\"\n"),
              std::string::npos)
        << shown;

    // A title that seems to name columns gives way to the header below it.
    const ImportReport titled = ReadPublishedResults(
        Expand("Keno, official results\nDraw Date,Winning Numbers\n1996-11-15,#\n"), Store200(),
        {});
    EXPECT_TRUE(titled.Clean()) << ImportReportText(titled, false);
    EXPECT_EQ(titled.headerLine, 2);
    EXPECT_EQ(titled.skipped.size(), 1u);

    // No header among the first lines: nothing is skipped, a title is an error.
    const ImportReport headless =
        ReadPublishedResults(Expand("Keno results\n1996-11-15,#\n"), Store200(), {});
    EXPECT_EQ(headless.headerLine, 0);
    EXPECT_TRUE(headless.skipped.empty());
    ASSERT_EQ(headless.errors, 1);
    EXPECT_EQ(headless.lines[0].line, 1);
    // Nor is a header looked for below the first draw.
    const ImportReport late = ReadPublishedResults(
        Expand("1996-11-15,#\nDraw Date,Winning Numbers\n1996-11-16,#\n"), Store200(), {});
    EXPECT_EQ(late.headerLine, 0);
    EXPECT_EQ(late.errors, 1);
}

// Dates with day and month as numbers are read in the order under which every one reads
// and they run one way; when both orders do, the file cannot say.
TEST(ResultRows, TheDateOrderIsTheOneThatReadsEveryDateInOrder) {
    const struct {
        const char* dates;  // one line each
        bool numeric;
        DateOrder order;
        bool bothFit;
        const char* reportLine;
        bool clean;  // the dates are the draws after the stored ones
    } cases[] = {
        {"1996-11-15 1996-11-16", false, DateOrder::Iso, false,
         "dates read as written (year first, or with the month's name)\n", true},
        {"15/11/1996 16/11/1996", true, DateOrder::Dmy, false, "dates read as day/month/year\n",
         true},
        {"11/15/1996 11/16/1996", true, DateOrder::Mdy, false, "dates read as month/day/year\n",
         true},
        {"Nov_15_1996 11/16/1996", true, DateOrder::Mdy, false, "dates read as month/day/year\n",
         true},
        // Month first reads them as 1996-11-11, 1996-12-11, 1996-01-12: back in time.
        {"11/11/1996 12/11/1996 01/12/1996", true, DateOrder::Dmy, false,
         "dates read as day/month/year\n", false},
        // In order both ways, oldest or newest first.
        {"10/11/1996 11/11/1996 12/11/1996", true, DateOrder::Dmy, true,
         "dates read both as day/month/year and as month/day/year: name the order with "
         "--date-format DMY or MDY\n",
         false},
        {"12/11/1996 11/11/1996 10/11/1996", true, DateOrder::Dmy, true, "both", false},
        // Only the weekday tells: 1996-11-10 was a Sunday, 1996-10-11 a Friday.
        {"Sun_11/10/1996 11/11/1996", true, DateOrder::Mdy, false, "dates read as month/day/year\n",
         false},
        // Neither reads all: the one that reads more, its misfits errors.
        {"15/11/1996 16/11/1996 11/17/1996", true, DateOrder::Dmy, false,
         "dates read as day/month/year\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dates);
        std::string text;
        std::string dates = c.dates;
        for (char& ch : dates) {
            ch = ch == ' ' ? '\n' : ch == '_' ? ' ' : ch;
        }
        dates += '\n';
        for (std::size_t at = 0, end; (end = dates.find('\n', at)) != std::string::npos;
             at = end + 1) {
            text += dates.substr(at, end - at) + ",#\n";
        }
        const ResultRows rows = ReadResultRows(Expand(text), {});
        const DateOrderChoice choice = ChooseDateOrder(rows, std::nullopt);
        EXPECT_EQ(choice.numeric, c.numeric);
        EXPECT_EQ(choice.order, c.order);
        EXPECT_EQ(choice.bothFit, c.bothFit);
        EXPECT_FALSE(choice.given);
        const ImportReport report = CheckResultRows(rows, Store200(), {}, choice);
        EXPECT_NE(ImportReportText(report, false).find(c.reportLine), std::string::npos)
            << ImportReportText(report, false);
        // Undecided, nothing is imported; decided, the lines that fit are clean.
        EXPECT_EQ(report.Clean(), c.clean) << ImportReportText(report, false);
        // A given order is taken as it is.
        const DateOrderChoice given = ChooseDateOrder(rows, DateOrder::Mdy);
        EXPECT_TRUE(given.given);
        EXPECT_EQ(given.order, DateOrder::Mdy);
        EXPECT_FALSE(given.bothFit);
    }
}

}  // namespace
}  // namespace keno
