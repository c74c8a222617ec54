// Every screen's picture, pixel for pixel: the reference pictures under tests/pictures/
// against what `render` draws now (the built-in draws, no data file).

#include <gtest/gtest.h>

#include "tests/cli/ProgramRun.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include "screens/ScreenRegistry.h"

namespace {

using namespace keno::test;

// Holds the program to a list of pictures from both sides. One test goes from the list to the
// program: it renders each listed line into a temporary folder and compares the result with the
// stored picture of the same file name. The other goes from the screen catalog to the list, so a
// screen with a command-line name but no line fails, and it runs report on that screen as well.
struct Picture {
    QString file;
    QStringList args;
};

std::vector<Picture> ListedPictures() {
    std::vector<Picture> pictures;
    QFile list(KENO_PICTURES_DIR "/pictures.txt");
    EXPECT_TRUE(list.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&list);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#')) {
            continue;
        }
        // The first word is the file name, the rest are arguments for render: `a.png main --screen
        // 5` gives a.png and three arguments. The split is at spaces with no quoting, so an
        // argument cannot contain one.
        QStringList words = line.split(' ', Qt::SkipEmptyParts);
        const QString file = words.takeFirst();
        pictures.push_back({file, words});
    }
    return pictures;
}

// The first pixel that differs, as text, or empty when the pictures are the same.
std::string FirstDifference(const QImage& a, const QImage& b) {
    // Sizes are settled first, so the loop below never asks b for a pixel outside it.
    if (a.size() != b.size()) {
        return "size differs";
    }
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") differs";
            }
        }
    }
    return {};
}

TEST(PicturesTest, EveryScreenLooksLikeItsReferencePicture) {
    const std::vector<Picture> pictures = ListedPictures();
    // A list that could not be opened comes back empty, and the loop would then pass without
    // comparing anything.
    ASSERT_FALSE(pictures.empty());
    QTemporaryDir dir;
    for (const Picture& picture : pictures) {
        SCOPED_TRACE(picture.file.toStdString());
        const QString out = dir.filePath(picture.file);
        const ProgramRun run = RunProgram(QStringList{"render"} << picture.args << "--out" << out);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        // Written as indexes into the picture's few colours.
        EXPECT_EQ(QImageReader(out).imageFormat(), QImage::Format_Indexed8);
        const QImage reference(KENO_PICTURES_DIR "/" + picture.file);
        ASSERT_FALSE(reference.isNull())
            << "missing reference picture; see scripts/update-pictures";
        // Both sides go to RGB32, so colours are compared and not the palette or format of either
        // file.
        EXPECT_EQ(FirstDifference(QImage(out).convertToFormat(QImage::Format_RGB32),
                                  reference.convertToFormat(QImage::Format_RGB32)),
                  "")
            << "after an intended change run scripts/update-pictures";
    }
}

TEST(PicturesTest, EveryNamedScreenHasAReferencePictureAndRendersAndReports) {
    const std::vector<Picture> pictures = ListedPictures();
    for (const keno::ScreenEntry& entry : keno::Screens().Entries()) {
        if (entry.cliName.empty()) {
            continue;
        }
        const QString name = QString::fromStdString(entry.cliName);
        SCOPED_TRACE(name.toStdString() + " " + std::to_string(entry.definition.code));
        QStringList args{name};
        // Entries may share a name. The code then tells them apart, and a listed line must begin
        // with the name, --screen and that code, in this order.
        if (keno::Screens().Named(entry.cliName).size() > 1) {
            args << "--screen" << QString::number(entry.definition.code);
        }
        bool listed = false;
        for (const Picture& picture : pictures) {
            listed = listed || picture.args.mid(0, args.size()) == args ||
                     (picture.args.value(0) == name && args.size() == 1);
        }
        EXPECT_TRUE(listed) << "add a line for it to tests/pictures/pictures.txt";

        // The same arguments go to report, whose ScreenCode shows that the intended entry was
        // opened.
        const ProgramRun report = RunProgram(QStringList{"report"} << args);
        ASSERT_EQ(report.status, 0) << report.err.toStdString();
        EXPECT_TRUE(report.out.startsWith("{\"")) << report.out.toStdString();
        EXPECT_TRUE(
            report.out.contains("\"ScreenCode\":" + QByteArray::number(entry.definition.code)))
            << report.out.toStdString();
    }
}

}  // namespace
