// The logo and the window icon, from the pixels drawn at build time.
#include <QImage>

#include "framework/core/DeviceContext.h"
#include "framework/window/ArtworkPalette.h"
#include "framework/window/ImageDeviceContext.h"

namespace keno {

namespace {

QImage FromPixels(const char* pixels, PictureSize size, QImage::Format format) {
    std::array<QRgb, 16> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        colours[i] = qRgb(ArtworkPalette[i].r, ArtworkPalette[i].g, ArtworkPalette[i].b);
    }
    QImage image(size.width, size.height, format);
    for (int y = 0; y < size.height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const char* from = pixels + static_cast<std::ptrdiff_t>(y) * size.width;
        for (int x = 0; x < size.width; ++x) {
            const char c = from[x];
            row[x] = c == ClearPixel
                         ? 0
                         : colours[static_cast<std::size_t>(c <= '9' ? c - '0' : c - 'a' + 10)];
        }
    }
    return image;
}

}  // namespace

const QImage& LogoImage() {
    static const QImage logo = FromPixels(LogoPixels, SizeOf(Picture::Logo), QImage::Format_RGB32);
    return logo;
}

const QImage& IconImage() {
    static const QImage icon = FromPixels(IconPixels, SizeOf(Picture::Icon), QImage::Format_ARGB32);
    return icon;
}

}  // namespace keno
