/*
 * Tests the installed files, not the build tree. The suite's set-up installs once into a temporary
 * directory that all tests share, and the tear-down removes it. Tests find their files through
 * Installed or InstalledIcon and start programs through RunTool, which returns the exit status
 * with the combined output. The checks compare the installed program's picture, icons and README
 * with the source's own and have the desktop entry validated by an outside tool.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include "data/DrawStore.h"
#include "framework/window/ImageDeviceContext.h"

// Installs the build into a fresh prefix with `cmake --install` and checks what a desktop
// needs: the program, a valid desktop entry, the icon at every theme size made of the
// art's own pixels, and the README.
namespace {

struct ToolRun {
    // Stays -1 when there is no exit code to report: the tool did not start, did not finish in
    // time, or crashed.
    int status = -1;
    QString output;
};

ToolRun RunTool(const QString& program, const QStringList& args) {
    QProcess process;
    // Has to be set before the start. Error output then arrives in the same text, so failure
    // messages show it and a check for empty output covers both channels.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    // Waits up to two minutes. The wait also returns false when the program cannot be started, so
    // a missing tool ends here as well.
    if (!process.waitForFinished(120000)) {
        return {-1, "did not finish: " + program};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAll())};
}

class InstallTest : public ::testing::Test {
  protected:
    // Runs once before the first test of the suite, without a fixture object, which is why prefix_
    // is static. Tests may add files of their own to the prefix, but must not change the installed
    // ones, since the others read them.
    static void SetUpTestSuite() {
        prefix_ = new QTemporaryDir;
        ASSERT_TRUE(prefix_->isValid());
        const ToolRun run =
            RunTool(KENO_CMAKE, {"--install", KENO_BUILD_DIR, "--prefix", prefix_->path()});
        ASSERT_EQ(run.status, 0) << run.output.toStdString();
    }
    static void TearDownTestSuite() {
        // Deleting the QTemporaryDir also removes the directory with everything in it.
        delete prefix_;
        prefix_ = nullptr;
    }
    static QString Installed(const QString& relative) { return prefix_->path() + "/" + relative; }

    static QTemporaryDir* prefix_;
};

QTemporaryDir* InstallTest::prefix_ = nullptr;

TEST_F(InstallTest, ProgramRunsFromThePrefix) {
    const QString program = Installed("bin/tarlowen-keno");
    ASSERT_TRUE(QFileInfo(program).isExecutable());
    // The window program's module, found from the installed command line: its --help and a
    // picture of the main window, as the build draws it.
    const QFileInfo module(Installed("lib/tarlowen-keno/modules/tarlowen-keno-window.so"));
    ASSERT_TRUE(module.isFile());
    EXPECT_FALSE(module.isExecutable());
    const ToolRun run = RunTool(program, {"--help"});
    EXPECT_EQ(run.status, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains("Tarlowen 'Keno' Lottery Analyzer"));
    // The built-in draws are written to a file and passed with --data, so the picture is made from
    // known draws.
    const QString data = prefix_->filePath("draws.bin");
    QFile file(data);
    const auto bytes = keno::DrawStore::BuiltInBytes();
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())),
        static_cast<qint64>(bytes.size()));
    // QFile buffers its writes; closing it puts the bytes on disk before the program reads them.
    file.close();
    const QString picture = prefix_->filePath("main.png");
    const ToolRun render = RunTool(program, {"render", "main", "--out", picture, "--data", data});
    EXPECT_EQ(render.status, 0) << render.output.toStdString();
    // Both sides are brought to the same format, so only the colours count and not how each PNG
    // stores them.
    EXPECT_EQ(
        QImage(picture).convertToFormat(QImage::Format_RGB32),
        QImage(KENO_SOURCE_DIR "/tests/pictures/main.png").convertToFormat(QImage::Format_RGB32));
}

TEST_F(InstallTest, DesktopEntryIsValidAndNamesProgramAndIcon) {
    const QString entry = Installed("share/applications/tarlowen-keno.desktop");
    ASSERT_TRUE(QFile::exists(entry));
    const ToolRun run = RunTool("desktop-file-validate", {entry});
    EXPECT_EQ(run.status, 0) << "desktop-file-validate: " << run.output.toStdString();
    EXPECT_TRUE(run.output.trimmed().isEmpty()) << run.output.toStdString();  // no hints either

    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    // contains compares whole lines, so an entry with anything before or after the expected text
    // does not pass.
    for (const char* line :
         {"Type=Application", "Name=Tarlowen 'Keno' Lottery Analyzer", "Exec=tarlowen-keno",
          "Icon=tarlowen-keno", "Categories=Education;Math;"}) {
        EXPECT_TRUE(lines.contains(line)) << line;
    }
}

// A missing or unreadable file gives a null image of size 0 x 0, which the size checks in the test
// then report. One common format makes the pixel values comparable.
QImage InstalledIcon(const QString& prefix, int size) {
    return QImage(
               QString("%1/share/icons/hicolor/%2x%2/apps/tarlowen-keno.png").arg(prefix).arg(size))
        .convertToFormat(QImage::Format_ARGB32);
}

TEST_F(InstallTest, IconsAreTheArtScaledByWholePixels) {
    const QImage art = keno::IconImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(art.size(), QSize(32, 32));
    QSet<QRgb> artColours;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            artColours.insert(art.pixel(x, y));
        }
    }

    // 32 and its multiples: every art pixel as a whole block.
    for (int size : {32, 64, 128, 256}) {
        const QImage icon = InstalledIcon(prefix_->path(), size);
        ASSERT_EQ(icon.size(), QSize(size, size)) << size;
        // Integer division maps a block back to its art pixel: at size 128 the factor is 4, and
        // icon pixel (5, 9) belongs to art pixel (1, 2).
        const int factor = size / 32;
        // Counting gives one message per size; a check on each pixel could give 65536 of them at
        // size 256.
        int wrong = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                wrong += icon.pixel(x, y) != art.pixel(x / factor, y / factor) ? 1 : 0;
            }
        }
        EXPECT_EQ(wrong, 0) << size;
    }

    // 16: each pixel is one of the four art pixels it stands for, so no colour is mixed.
    const QImage small = InstalledIcon(prefix_->path(), 16);
    ASSERT_EQ(small.size(), QSize(16, 16));
    int mixed = 0;
    QSet<QRgb> smallColours;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const QRgb p = small.pixel(x, y);
            smallColours.insert(p);
            // Small pixel (3, 5) stands for the art's columns 6 and 7 and rows 10 and 11, and must
            // equal one of those four.
            const bool fromBlock =
                p == art.pixel(2 * x, 2 * y) || p == art.pixel(2 * x + 1, 2 * y) ||
                p == art.pixel(2 * x, 2 * y + 1) || p == art.pixel(2 * x + 1, 2 * y + 1);
            mixed += fromBlock ? 0 : 1;
        }
    }
    EXPECT_EQ(mixed, 0);
    EXPECT_GE(smallColours.size(), 5);  // the flower keeps its petals, centre, leaves, stem

    // 48: the 16 one with every pixel as a 3 x 3 block.
    const QImage medium = InstalledIcon(prefix_->path(), 48);
    ASSERT_EQ(medium.size(), QSize(48, 48));
    int wrong = 0;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            wrong += medium.pixel(x, y) != small.pixel(x / 3, y / 3) ? 1 : 0;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(InstallTest, ReadmeIsInstalled) {
    QFile installed(Installed("share/doc/tarlowen-keno/README.md"));
    QFile source(KENO_SOURCE_DIR "/README.md");
    // Both files are opened without the Text flag, so the comparison is byte for byte, line ends
    // included.
    ASSERT_TRUE(installed.open(QIODevice::ReadOnly));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    EXPECT_EQ(installed.readAll(), source.readAll());
}

}  // namespace
