// Draws the logo and the icon and writes them as a C++ source of one character a pixel
// (run at build time; see artwork.cmake), so the program starts without drawing them.
//   keno_artwork OUTPUT.cpp
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <optional>
#include <string>

#include "data/AtomicFile.h"
#include "framework/window/ArtworkPalette.h"
#include "tools/artwork/ArtworkDrawing.h"

namespace {

// The pixel's character, or nothing for a colour off the palette.
std::optional<char> PixelCharacter(QRgb pixel) {
    if (qAlpha(pixel) == 0) {
        return keno::ClearPixel;
    }
    for (std::size_t i = 0; i < keno::ArtworkPalette.size(); ++i) {
        const keno::Rgb c = keno::ArtworkPalette[i];
        if (pixel == qRgb(c.r, c.g, c.b)) {
            return keno::PixelDigits[i];
        }
    }
    return std::nullopt;
}

// The picture as a C++ string, one line of source a row.
bool WritePixels(std::string& out, const char* name, const QImage& image) {
    out += "extern const char " + std::string(name) + "[] =\n";
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x) {
            const std::optional<char> c = PixelCharacter(image.pixel(x, y));
            if (!c) {
                std::fprintf(stderr, "keno_artwork: %s has a colour off the palette at %d,%d\n",
                             name, x, y);
                return false;
            }
            row += *c;
        }
        out += "    \"" + row + "\"" + (y + 1 == image.height() ? ";\n" : "\n");
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: keno_artwork OUTPUT.cpp\n", stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QImage logo;
    try {
        logo = keno::DrawLogo();
    } catch (const keno::MissingFont& missing) {
        std::fprintf(stderr,
                     "keno_artwork: the logo's font %s is not there (Debian packages "
                     "fonts-dejavu-core and fonts-dejavu-extra)\n",
                     missing.path.c_str());
        return 1;
    }
    std::string out =
        "// Made by keno_artwork (tools/artwork) at build time: the logo and the icon, each\n"
        "// pixel the index of its colour in ArtworkPalette as a hexadecimal digit, '.' "
        "clear.\n"
        "#include \"framework/window/ArtworkPalette.h\"\n\n"
        "namespace keno {\n\n";
    const bool drawn =
        WritePixels(out, "LogoPixels", logo) && WritePixels(out, "IconPixels", keno::DrawIcon());
    out += "\n}  // namespace keno\n";
    std::string error;
    if (!drawn || !keno::WriteFileAtomically(QString::fromLocal8Bit(argv[1]),
                                             QByteArray::fromStdString(out), &error)) {
        std::fprintf(stderr, "keno_artwork: cannot write %s%s%s\n", argv[1],
                     error.empty() ? "" : ": ", error.c_str());
        return 1;
    }
    return 0;
}
