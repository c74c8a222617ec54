// The history written out as CSV, and read back as a whole history.
#include "data/HistoryCsv.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "data/PublishedResults.h"
#include "tests/TestHistory.h"
#include "tests/data/ResultsFiles.h"

namespace keno {
namespace {

using test::MakeBlock;
using test::ResultLine;

TEST(HistoryCsv, ExportReadBackGivesTheSameBytes) {
    const DrawStore& builtIn = DrawStore::BuiltIn();
    const std::string csv = HistoryCsv(builtIn);
    EXPECT_EQ(csv.substr(0, 89),
              "date,n1,n2,n3,n4,n5,n6,n7,n8,n9,n10,n11,n12,n13,n14,n15,n16,n17,n18,n19,n20\n"
              "1996-04-29,1,");
    // Draw 215 is stored out of order (its eleventh number 47 before 40); the export keeps
    // the stored order.
    ASSERT_EQ(builtIn.History(215)[10], 47);
    EXPECT_NE(csv.find("\n" + ResultLine(215, builtIn.History(215))), std::string::npos);
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 249);
    const ImportOptions replace{DateOrder::Iso, 0, true};
    for (const DrawStore& store : {builtIn, *DrawStore::FromBytes(MakeBlock(1000), nullptr)}) {
        const ImportReport report = ReadPublishedResults(HistoryCsv(store), store, replace);
        ASSERT_TRUE(report.Clean()) << ImportReportText(report, false);
        EXPECT_EQ(report.added, store.DrawCount());
        StoreError error;
        const std::optional<DrawStore> back = ImportedStore(DrawStore::BuiltIn(), report, &error);
        ASSERT_TRUE(back) << error.message;
        EXPECT_EQ(back->ToBytes(), store.ToBytes());
    }
}

}  // namespace
}  // namespace keno
