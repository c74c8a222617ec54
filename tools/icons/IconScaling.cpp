#include "tools/icons/IconScaling.h"

#include <array>

namespace keno {

namespace {

// Each pixel of source as a factor x factor block.
QImage Enlarge(const QImage& source, int factor) {
    QImage out(source.width() * factor, source.height() * factor, QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            out.setPixel(x, y, source.pixel(x / factor, y / factor));
        }
    }
    return out;
}

// Half size: of each 2 x 2 block the colour seen most often, the first one on a tie
// (reading order). Plain decimation would drop whole one-pixel outlines.
QImage Halve(const QImage& source) {
    QImage out(source.width() / 2, source.height() / 2, QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            const std::array<QRgb, 4> block{
                source.pixel(2 * x, 2 * y), source.pixel(2 * x + 1, 2 * y),
                source.pixel(2 * x, 2 * y + 1), source.pixel(2 * x + 1, 2 * y + 1)};
            QRgb best = block[0];
            int bestCount = 0;
            for (QRgb candidate : block) {
                int count = 0;
                for (QRgb other : block) {
                    count += other == candidate ? 1 : 0;
                }
                if (count > bestCount) {
                    best = candidate;
                    bestCount = count;
                }
            }
            out.setPixel(x, y, best);
        }
    }
    return out;
}

}  // namespace

QImage IconAtSize(const QImage& art, int size) {
    const QImage source = art.convertToFormat(QImage::Format_ARGB32);
    if (size == source.width()) {
        return source;
    }
    if (size < source.width()) {
        return Halve(source);
    }
    if (size % source.width() != 0) {
        return Enlarge(Halve(source), size / (source.width() / 2));
    }
    return Enlarge(source, size / source.width());
}

}  // namespace keno
