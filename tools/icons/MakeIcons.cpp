// Writes the program icon for the desktop's icon theme: OUTDIR/NxN/apps/tarlowen-keno.png
// for every size given (run at build time; see icons.cmake).
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <optional>

#include "data/Text.h"
#include "framework/window/ImageDeviceContext.h"
#include "tools/icons/IconScaling.h"

// Exit status 2 means bad arguments, 1 a file that could not be written, and 0 that each requested
// size was saved.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: keno_icons OUTDIR SIZE...\n");
        return 2;
    }
    // Qt picks its platform plugin while QGuiApplication is constructed, so this must come first;
    // offscreen lets the build run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        // Sizes are checked one at a time, so a bad one ends the run with the icons before it
        // already written.
        const std::optional<int> parsed = keno::ParseWholeNumber(argv[i], 1, 1024);
        if (!parsed) {
            std::fprintf(stderr, "keno_icons: '%s' is not a size of 1 to 1024 pixels\n", argv[i]);
            return 2;
        }
        const int size = *parsed;
        // One arg(size) fills both %2 places: 48 gives OUTDIR/48x48/apps.
        const QString dir = QString("%1/%2x%2/apps").arg(outDir).arg(size);
        // save() does not create directories, so the path has to exist before it.
        QDir().mkpath(dir);
        const QString file = dir + "/tarlowen-keno.png";
        if (!keno::IconAtSize(keno::IconImage(), size).save(file, "PNG")) {
            std::fprintf(stderr, "keno_icons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
