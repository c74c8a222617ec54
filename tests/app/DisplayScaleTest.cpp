#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "framework/AppState.h"
#include "framework/DisplayScale.h"
#include "framework/WindowStack.h"
#include "screens/ScreenRegistry.h"

// Dense displays: windows forced to a whole factor show their 1x picture with every pixel
// as a block (no smoothing), render --scale writes such blocks, and bad factors are refused.
namespace {

using namespace keno;

struct ProgramRun {
    int status = -1;
    QByteArray err;
};

ProgramRun RunProgram(const QStringList& args, int waitMs = 60000) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    static QTemporaryDir home;
    static QTemporaryDir runtime;
    env.insert("XDG_DATA_HOME", home.path());
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(env);
    process.start(KENO_BINARY, args);
    if (!process.waitForFinished(waitMs)) {
        process.kill();
        process.waitForFinished();
        return {-1, "still running"};
    }
    return {process.exitCode(), process.readAllStandardError()};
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

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ForceScale(3);  // as the window program does for --scale 3
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
