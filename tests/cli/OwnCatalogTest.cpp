// render and report over a catalog of the test's own: a screen added to the program's,
// which takes its code, ids and names from the catalog, opens, draws and reports as every
// screen does.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "cli/ScreenCommand.h"
#include "data/StandardStreams.h"
#include "framework/core/Ids.h"
#include "screens/ScreenRegistry.h"
#include "tests/AddedScreen.h"

namespace keno {
namespace {

// A first-stage screen with a red frame and one figure.
ScreenEntry FramedScreen() {
    ScreenEntry entry = test::AddedScreen(Screens(), "Framed by the Test");
    entry.definition.paint = [](const AppState&, DeviceContext& dc) {
        dc.DrawBoxOutline(100, 100, 200, 150, 3, colour::Red);
    };
    entry.cliName = "framed";
    entry.report = [](const AppState& state) {
        Report report;
        report.Set("TestedNumber", state.selection.TestedNumber);
        return report;
    };
    return entry;
}

struct OwnCatalog : ::testing::Test {
    QTemporaryDir home;
    std::unique_ptr<ScreenCatalog> screens;

    void SetUp() override {
        // No data file of the user's: the built-in draws.
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        std::vector<ScreenEntry> entries = ScreenEntries();
        entries.push_back(FramedScreen());
        screens = std::make_unique<ScreenCatalog>(std::move(entries));
        ASSERT_TRUE(screens->Faults().empty());
    }
    // The status, and what the command printed on standard output.
    std::pair<int, std::string> Run(const QStringList& arguments) {
        ::testing::internal::CaptureStdout();
        StandardOutput out;
        const int status =
            out.Finish(RunScreenCommand(QStringList{"tarlowen-keno"} << arguments, *screens, out));
        return {status, ::testing::internal::GetCapturedStdout()};
    }
};

TEST_F(OwnCatalog, ReportOpensTheAddedScreenByItsLaunchButton) {
    const auto [status, out] = Run({"report", "framed", "--number", "17"});
    EXPECT_EQ(status, 0);
    const WindowCode code = screens->Entries().back().definition.code;
    EXPECT_GT(code, 13);
    EXPECT_EQ(out, "{\"ScreenCode\":" + std::to_string(code) + ",\"TestedNumber\":17}\n");
    const auto [helpStatus, help] = Run({"report", "--help"});
    EXPECT_EQ(helpStatus, 0);
    EXPECT_NE(help.find("SCREEN: store, main, frequency,"), std::string::npos) << help;
    EXPECT_NE(help.find(", framed\n"), std::string::npos) << help;
}

TEST_F(OwnCatalog, RenderDrawsTheAddedScreen) {
    const QString out = home.filePath("framed.png");
    EXPECT_EQ(Run({"render", "framed", "--out", out}).first, 0);
    const QImage image(out);
    ASSERT_EQ(image.size(), QSize(640, 440));
    EXPECT_EQ(image.pixelColor(150, 100), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(150, 125), QColor(192, 192, 192));
    // The program's own catalog knows no such screen.
    StandardOutput none;
    EXPECT_EQ(
        RunScreenCommand({"tarlowen-keno", "render", "framed", "--out", out}, Screens(), none), 2);
}

}  // namespace
}  // namespace keno
