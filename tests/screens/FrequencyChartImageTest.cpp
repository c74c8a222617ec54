#include <QImage>

#include <gtest/gtest.h>

#include "framework/ImageDeviceContext.h"
#include "framework/TextFormat.h"
#include "screens/dates/FrequencyChart.h"

namespace keno {
namespace {

// The chart draws the number labels as two rows of digits. Drawing each digit as a text
// of its own at (8n + 50, 363) and (8n + 50, 376) over the finished chart must change no
// pixel: the rows put every digit in its number's column with the system font.
TEST(FrequencyChartImageTest, LabelRowsMatchOneTextPerDigit) {
    const DrawStore& store = DrawStore::BuiltIn();
    const std::span<const DrawRecord> history(&store.History(0),
                                              static_cast<std::size_t>(store.DrawCount()));
    const FrequencyChartFigures f = ComputeFrequencyChart(history, 247, "text");

    QImage rows(640, 440, QImage::Format_RGB32);
    rows.fill(Qt::white);
    {
        ImageDeviceContext dc(rows);
        PaintFrequencyChart(f, dc);
    }
    QImage digits = rows.copy();
    {
        ImageDeviceContext dc(digits);
        dc.SetBkColor(colour::LightGrey);
        dc.SetTextColor(colour::Yellow);
        for (int n = 1; n <= HighestNumber; ++n) {
            const std::string text = RightAligned(n, 2);
            dc.TextOut(8 * n + 50, 363, text.substr(0, 1));
            dc.TextOut(8 * n + 50, 376, text.substr(1, 1));
        }
    }
    int differing = 0;
    for (int y = 0; y < rows.height(); ++y) {
        for (int x = 0; x < rows.width(); ++x) {
            differing += rows.pixel(x, y) != digits.pixel(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);

    // And the labels are there: the units digit of number 1 is yellow.
    bool yellow = false;
    for (int y = 376; y < 391; ++y) {
        for (int x = 58; x < 66; ++x) {
            yellow = yellow || rows.pixel(x, y) == qRgb(255, 255, 0);
        }
    }
    EXPECT_TRUE(yellow);
}

}  // namespace
}  // namespace keno
