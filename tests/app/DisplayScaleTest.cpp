#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "data/DataFile.h"
#include "framework/core/AppState.h"
#include "framework/window/DisplayScale.h"
#include "framework/window/ScreenWindow.h"
#include "framework/window/WindowStack.h"
#include "screens/ScreenRegistry.h"

// Dense displays: windows forced to a whole factor show their 1x picture with every pixel
// as a block (no smoothing), render --scale writes such blocks, and bad factors are refused;
// what the start notices (a scale lowered, a data file that cannot be written) is said.
namespace {

using namespace keno;

struct ProgramRun {
    int status = -1;
    QByteArray err;
};

// A program still running after waitMs is ended: status -1, with what it wrote so far. It
// is the window program, or program given the window program's path after its arguments.
ProgramRun RunProgram(const QStringList& args, int waitMs = 60000,
                      const QString& platform = "offscreen", const QString& program = {}) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    static QTemporaryDir home;
    static QTemporaryDir runtime;
    env.insert("XDG_DATA_HOME", home.path());
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    env.insert("QT_QPA_PLATFORM", platform);
    process.setProcessEnvironment(env);
    if (program.isEmpty()) {
        process.start(KENO_BINARY, args);
    } else {
        process.start(program, args);
    }
    if (!process.waitForFinished(waitMs)) {
        process.kill();
        process.waitForFinished();
        return {-1, process.readAllStandardError()};
    }
    return {process.exitCode(), process.readAllStandardError()};
}

// The offscreen platform with one screen of this size in device pixels.
QString VirtualScreen(const QTemporaryDir& dir, int width, int height) {
    const QString path = dir.filePath(QString("screen-%1x%2.json").arg(width).arg(height));
    QFile file(path);
    const QByteArray json = QString(R"({"screens": [{"name": "virtual", "x": 0, "y": 0, )"
                                    R"("width": %1, "height": %2, "logicalDpi": 96, )"
                                    R"("logicalBaseDpi": 96, "dpr": 1}]})")
                                .arg(width)
                                .arg(height)
                                .toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size()) {
        return {};
    }
    return "offscreen:configfile=" + path;
}

// Pixels of the client area that are not under one of its push buttons.
std::vector<QPoint> PicturePoints(const ScreenWindow& window) {
    std::vector<QPoint> points;
    const QList<QPushButton*> buttons = window.Client()->findChildren<QPushButton*>();
    for (int y = 0; y < ScreenWindow::ClientHeight; ++y) {
        for (int x = 0; x < ScreenWindow::ClientWidth; ++x) {
            bool covered = false;
            for (const QPushButton* button : buttons) {
                covered = covered || button->geometry().contains(x, y);
            }
            if (!covered) {
                points.emplace_back(x, y);
            }
        }
    }
    return points;
}

// Counts the picture pixels whose factor x factor block on screen is not all that pixel.
int BlockMismatches(ScreenWindow& window, int factor) {
    const QImage shown = window.Client()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.size(), QSize(ScreenWindow::ClientWidth, ScreenWindow::ClientHeight) * factor);
    if (shown.size() != QSize(ScreenWindow::ClientWidth, ScreenWindow::ClientHeight) * factor) {
        return -1;
    }
    const QImage& picture = window.BackingImage();
    int wrong = 0;
    for (const QPoint& p : PicturePoints(window)) {
        for (int dy = 0; dy < factor; ++dy) {
            for (int dx = 0; dx < factor; ++dx) {
                wrong += shown.pixel(p.x() * factor + dx, p.y() * factor + dy) != picture.pixel(p)
                             ? 1
                             : 0;
            }
        }
    }
    return wrong;
}

TEST(DisplayScale, WindowsShowTheirPictureInWholeBlocks) {
    EXPECT_DOUBLE_EQ(qApp->devicePixelRatio(), 3.0);
    AppState state;
    WindowStack windows(state, Screens());
    windows.SetShowWindows(false);
    ScreenWindow& main = windows.CreateMainWindow();
    EXPECT_EQ(BlockMismatches(main, 3), 0);                // the logo
    QTest::mouseClick(main.Button(1001), Qt::LeftButton);  // Regression Analyzer: lines and texts
    ASSERT_NE(windows.Top(), &main);
    EXPECT_EQ(BlockMismatches(*windows.Top(), 3), 0);
}

TEST(DisplayScale, RenderWritesEachPixelAsABlock) {
    QTemporaryDir dir;
    const QString plain = dir.path() + "/plain.png";
    const QString scaled = dir.path() + "/scaled.png";
    ASSERT_EQ(RunProgram({"render", "regression", "--out", plain}).status, 0);
    for (int factor : {1, 2, 4}) {
        const ProgramRun run = RunProgram(
            {"render", "regression", "--scale", QString::number(factor), "--out", scaled});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        const QImage small = QImage(plain).convertToFormat(QImage::Format_RGB32);
        const QImage big = QImage(scaled).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(big.size(), small.size() * factor);
        int wrong = 0;
        for (int y = 0; y < big.height(); ++y) {
            for (int x = 0; x < big.width(); ++x) {
                wrong += big.pixel(x, y) != small.pixel(x / factor, y / factor) ? 1 : 0;
            }
        }
        EXPECT_EQ(wrong, 0) << factor;
    }
}

TEST(DisplayScale, FactorsOutsideOneToFourAreRefused) {
    QTemporaryDir dir;
    for (const char* bad : {"0", "5", "-1", "2.5", "x", ""}) {
        const ProgramRun window = RunProgram({"--scale", bad});
        EXPECT_EQ(window.status, 2) << bad;
        EXPECT_TRUE(window.err.contains("--scale")) << window.err.toStdString();
        const ProgramRun render =
            RunProgram({"render", "main", "--scale", bad, "--out", dir.path() + "/x.png"});
        EXPECT_EQ(render.status, 2) << bad;
        EXPECT_TRUE(render.err.contains("--scale")) << render.err.toStdString();
    }
    // --scale applies to the window and to render, not to report.
    EXPECT_EQ(RunProgram({"report", "frequency", "--scale", "2"}).status, 2);
    // A good factor starts the window program (it keeps running until it is closed).
    EXPECT_EQ(RunProgram({"--scale", "4"}, 1500).status, -1);
}

// The main window at factor 1 is 656 x 524 with its caption and frame.
TEST(DisplayScale, TheLargestFactorThatFitsIsChosen) {
    struct Case {
        int wanted, width, height, expected;
    };
    for (const Case& c : {Case{2, 1024, 768, 1}, Case{2, 1920, 1080, 2}, Case{4, 1920, 1080, 2},
                          Case{3, 1968, 1572, 3}, Case{3, 1967, 1572, 2}, Case{3, 1968, 1571, 2},
                          Case{4, 3840, 2160, 4}, Case{1, 800, 600, 1}, Case{2, 640, 480, 1}}) {
        EXPECT_EQ(FittingScale(c.wanted, c.width, c.height), c.expected)
            << c.wanted << " on " << c.width << " x " << c.height;
    }
}

// A --scale that does not fit the screen is lowered to the largest that does, saying so;
// one that fits says nothing.
TEST(DisplayScale, AScaleThatDoesNotFitIsLoweredOnASmallScreen) {
    QTemporaryDir dir;
    const QString data = dir.filePath("none.bin");
    const ProgramRun small =
        RunProgram({"--scale", "2", "--data", data}, 1500, VirtualScreen(dir, 1024, 768));
    EXPECT_EQ(small.status, -1) << small.err.toStdString();  // it runs on at factor 1
    EXPECT_TRUE(
        small.err.contains("--scale 2 does not fit the screen's 1024 x 768 available "
                           "pixels; showing the windows at 1"))
        << small.err.toStdString();
    const ProgramRun large =
        RunProgram({"--scale", "2", "--data", data}, 1500, VirtualScreen(dir, 2560, 1600));
    EXPECT_EQ(large.status, -1);
    EXPECT_FALSE(large.err.contains("does not fit")) << large.err.toStdString();
}

// A data file that cannot be written is said at the start (on standard error, and in the
// status line, which keeps what the start noticed), not only at the first save. On a
// read-only mount, which binds root too; it needs a mount namespace of its own.
TEST(DisplayScale, AReadOnlyDataFileIsSaidAtTheStart) {
    QTemporaryDir dir;
    const QString mount = dir.filePath("mount");
    ASSERT_TRUE(QDir().mkdir(mount));
    StoreError error;
    ASSERT_TRUE(SaveDataFile(dir.filePath("draws.bin"), DrawStore::BuiltIn(), &error));
    const QString script =
        "mount -t tmpfs none \"$1\" && cp \"$2\" \"$1/draws.bin\" && mount -o remount,ro "
        "\"$1\" || exit 97; shift 2; exec \"$@\"";
    const ProgramRun run =
        RunProgram({"-m", "-r", "sh", "-c", script, "sh", mount, dir.filePath("draws.bin"),
                    KENO_BINARY, "--data", mount + "/draws.bin"},
                   3000, "offscreen", "unshare");
    if (run.status == 97 || run.err.contains("unshare")) {
        GTEST_SKIP() << "no mount namespace here: " << run.err.toStdString();
    }
    EXPECT_EQ(run.status, -1) << run.err.toStdString();  // it runs on, showing the draws
    EXPECT_TRUE(run.err.contains(
        "The data file " + QFile::encodeName(mount) +
        "/draws.bin is read only (Read-only file system): the draws can be looked at, but "
        "nothing is saved until it may be written."))
        << run.err.toStdString();
}

// A window is kept whole on the available area: moved in, and made smaller only when it is
// larger than the area.
TEST(DisplayScale, AWindowIsKeptWholeOnTheScreen) {
    const QRect area(0, 0, 1024, 740);
    struct Case {
        QRect before;
        QRect after;
    };
    for (const Case& c : {Case{{-141, -153, 500, 400}, {0, 0, 500, 400}},
                          Case{{900, 600, 500, 400}, {516, 308, 500, 400}},
                          Case{{100, 100, 500, 400}, {100, 100, 500, 400}},
                          Case{{-10, 50, 1400, 900}, {0, 0, 1016, 708}}}) {
        QWidget window;
        window.setGeometry(c.before);
        KeepOnScreen(window, area);
        EXPECT_EQ(window.geometry(), c.after)
            << c.before.x() << "," << c.before.y() << " " << c.before.width();
    }
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ForceScale(3);  // as the window program does for --scale 3
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
