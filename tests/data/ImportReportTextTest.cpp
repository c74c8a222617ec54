// The command line's report of an import, as it prints it.
#include "data/ImportReportText.h"

#include <gtest/gtest.h>

#include "data/PublishedResults.h"
#include "tests/TestHistory.h"
#include "tests/data/ResultsFiles.h"

namespace keno {
namespace {

using test::Store200;

// Starts with a comma, so the result can follow a date or another column directly.
std::string Numbers(int d) {
    std::string text;
    for (std::uint8_t n : test::TestRecord(d)) {
        text += "," + std::to_string(n);
    }
    return text;
}

TEST(ImportReportText, SaysHowTheDatesWereReadAndWhatWasSkipped) {
    // Store200 ends at draw 199, so these are the next two draws. There is no month 15, so the
    // dates can only be month first, and the order can be found without being named.
    const std::string us = "11/15/1996" + Numbers(200) + "\n11/16/1996" + Numbers(201) + "\n";
    // Two lines come before the header, and the Bonus column sits between the date and the
    // numbers. Its 7 must be skipped, not taken as one of the twenty.
    const std::string titled =
        "Keno results\n\nDate,Bonus,n1,n2,n3,n4,n5,n6,n7,n8,n9,n10,n11,"
        "n12,n13,n14,n15,n16,n17,n18,n19,n20\n1996-11-15,7" +
        Numbers(200) + "\n";
    // An empty order leaves the reader to work it out from the dates. 10/11/1996 is a valid date
    // both ways, so that case must ask for the order. The written flag chooses between "added" and
    // "to add".
    const struct {
        std::string text;
        std::optional<DateOrder> order;
        bool written;
        const char* expected;
    } cases[] = {
        {us, std::nullopt, true,
         "dates read as month/day/year\nadded: 2 draws\n  lines 1..2: 1996-11-15 .. 1996-11-16 "
         "(draws 200..201)\nalready present: 0 draws\nconflicts: 0\nerrors: 0\n"},
        {us, DateOrder::Mdy, false, "dates read as month/day/year (--date-format MDY)\nto add: 2"},
        {us, DateOrder::Iso, false,
         "errors: 2\n  line 1 (11/15/1996): \"11/15/1996\" is not a date written YYYY-MM-DD "
         "(--date-format MDY reads it)\n"},
        {"Fri 15/11/1996" + Numbers(200) + "\n", DateOrder::Mdy, false,
         "(--date-format DMY reads it)"},
        {"10/11/1996" + Numbers(200) + "\n", std::nullopt, false,
         "dates read both as day/month/year and as month/day/year: name the order with "
         "--date-format DMY or MDY\n"},
        {titled, std::nullopt, false,
         "dates read as written (year first, or with the month's name)\nto add: 1 draw\n"},
        {titled, std::nullopt, false,
         "skipped before the header line: 2 lines\n  line 1: \"Keno results\"\n  line 2: "
         "blank\nskipped columns: \"Bonus\"\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ImportOptions options;
        options.dateOrder = c.order;
        const std::string text =
            ImportReportText(ReadPublishedResults(c.text, Store200(), options), c.written);
        // Expected texts are fragments of the report, which is why the titled input appears twice,
        // once for each part checked.
        EXPECT_NE(text.find(c.expected), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace keno
