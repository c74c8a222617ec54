// The pictures the subcommands write: indexed where their colours allow, the same pixels.

#include "cli/OutputFile.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>

namespace keno {
namespace {

// An opaque width x height picture of `colours` colours (none of them grey, which the
// encoder would write as a grey picture) in stripes and runs.
QImage Striped(int width, int height, int colours) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int c = (x / 3 + y * 7) % colours;
            image.setPixel(x, y, qRgb(c % 256, (c * 37 + 50) % 256, c / 256));
        }
    }
    return image;
}

TEST(OutputFileTest, AFewColoursBecomeIndexesToTheSamePixels) {
    struct Case {
        int colours;
        bool indexed;
    };
    for (const Case c : {Case{1, true}, Case{40, true}, Case{256, true}, Case{257, false}}) {
        SCOPED_TRACE(c.colours);
        const QImage image = Striped(640, 440, c.colours);
        const QImage written = IndexedWhereFewColours(image);
        EXPECT_EQ(written.format() == QImage::Format_Indexed8, c.indexed);
        if (c.indexed) {
            EXPECT_EQ(written.colorCount(), c.colours);
        }
        EXPECT_TRUE(written.convertToFormat(QImage::Format_RGB32) == image);

        // Through the PNG encoder and back: a palette file where indexed, the same pixels.
        QByteArray png;
        QBuffer buffer(&png);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        ASSERT_TRUE(written.save(&buffer, "PNG", 80));
        buffer.close();
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        QImageReader reader(&buffer, "PNG");
        EXPECT_EQ(reader.imageFormat() == QImage::Format_Indexed8, c.indexed);
        EXPECT_TRUE(reader.read().convertToFormat(QImage::Format_RGB32) == image);
    }
}

TEST(OutputFileTest, TransparencyAndEmptyPicturesStayAsTheyAre) {
    QImage translucent(20, 10, QImage::Format_ARGB32);
    translucent.fill(qRgba(10, 20, 30, 128));
    EXPECT_EQ(IndexedWhereFewColours(translucent).format(), QImage::Format_ARGB32);
    EXPECT_TRUE(IndexedWhereFewColours(QImage()).isNull());
}

}  // namespace
}  // namespace keno
