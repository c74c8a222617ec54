/*
 * Checks the program from the outside: what its subcommands print, draw and refuse, and the status
 * they end with. Most tests go through RunProgram and ReportJson and compare the output with the
 * 248 built-in draws. Three start the binary through QProcess themselves, because they have to
 * change its environment, its standard output or its limits. Throughout, status 0 is success, 1 is
 * a file or output that failed, and 2 is an argument that was refused. The later tests send
 * presses and clicks to a screen in the order given, then look at the window that is open at the
 * end.
 */
#include <gtest/gtest.h>

#include "tests/cli/ProgramRun.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <utility>

#include <sys/resource.h>
#include <unistd.h>

namespace {

using namespace keno::test;

// Gives an empty array for a file that cannot be opened. The locale test relies on this for the
// commands that run before a picture has been drawn.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Commands that draw nothing start no window system: Qt, asked to say which plugins it
// loads, names no platform plugin for them, and does for render.
TEST(Cli, HeadlessCommandsLoadNoPlatformPlugin) {
    // Takes the place of the user's data folder through XDG_DATA_HOME, so the runs do not depend
    // on what is stored there.
    QTemporaryDir home;
    // Runs the binary once and tells whether its standard error mentions platforms, the folder in
    // which Qt keeps its window system plugins.
    const auto pluginsLoaded = [&home](const QStringList& args) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        env.insert("XDG_DATA_HOME", home.path());
        // Makes Qt report on standard error each plugin it looks for and loads, which is the
        // evidence searched below.
        env.insert("QT_DEBUG_PLUGINS", "1");
        env.insert("KENO_QT_MESSAGES", "1");
        process.setProcessEnvironment(env);
        process.start(KENO_BINARY, args);
        // Waits at most 60 seconds, so a command that hangs becomes a failure rather than a test
        // run that never ends.
        EXPECT_TRUE(process.waitForFinished(60000));
        const QByteArray err = process.readAllStandardError();
        EXPECT_EQ(process.exitCode(), 0) << err.toStdString();
        return err.contains("platforms");
    };
    // The order matters: export writes the out.csv that the dry run of import then reads. add is
    // given a data file of its own in the temporary folder.
    const QStringList headless[] = {
        {"report", "frequency", "--period", "3"},
        {"report", "entry", "--position", "183", "--click", "60,60"},
        {"report", "store"},
        {"check", "1", "2", "3"},
        {"audit"},
        {"backtest", "hot:5"},
        {"export", home.filePath("out.csv")},
        {"import", "--dry-run", home.filePath("out.csv")},
        {"add",    "--data",     home.filePath("draws.bin"),
         "--date", "1997-01-02", "1",
         "2",      "3",          "4",
         "5",      "6",          "7",
         "8",      "9",          "10",
         "11",     "12",         "13",
         "14",     "15",         "16",
         "17",     "18",         "19",
         "20"},
    };
    for (const QStringList& args : headless) {
        SCOPED_TRACE(args.join(' ').toStdString());
        EXPECT_FALSE(pluginsLoaded(args));
    }
    // The counter-check: were the plugin messages missing altogether, the headless commands above
    // would pass without proving anything. These two draw, so they must name the plugin.
    EXPECT_TRUE(pluginsLoaded({"render", "main", "--out", home.filePath("main.png")}));
    // backtest is headless by itself; it is --plot that makes it draw.
    EXPECT_TRUE(pluginsLoaded({"backtest", "hot:5", "--plot", home.filePath("plot.png")}));
}

// Checks how the two views of the store fit together: the full history of 248 draws, and the
// window that holds the latest 182 of them.
TEST(Cli, ReportStorePrintsTheBuiltInStore) {
    const QJsonObject store = ReportJson({"report", "store"});
    EXPECT_EQ(store["DrawCount"].toInt(), 248);
    // 248 draws are one full round of 182 and 66 more, which gives wraps 1 and last_slot 66.
    EXPECT_EQ(store["header"]["last_slot"].toInt(), 66);
    EXPECT_EQ(store["header"]["wraps"].toInt(), 1);
    const QJsonArray window = store["RecentWindow"].toArray();
    const QJsonArray history = store["DrawHistory"].toArray();
    ASSERT_EQ(window.size(), 183);
    ASSERT_EQ(history.size(), 248);
    // The window starts at the oldest draw it still holds, 248 - 182 = 66, and its entry 181 is
    // the newest, draw 247.
    EXPECT_EQ(window[0], history[66]);
    EXPECT_EQ(window[181], history[247]);
    // The window has one entry more than the draws it holds. The last one, 182, is an empty record
    // of zeros.
    for (const QJsonValue& n : window[182].toArray())
        EXPECT_EQ(n.toInt(), 0);
    EXPECT_EQ(history[215].toArray()[10].toInt(), 47);  // stored out of order
    EXPECT_EQ(history[0].toArray()[0].toInt(), 1);
    EXPECT_EQ(history[0].toArray()[19].toInt(), 68);
}

// The picture must be the client area alone, 640 by 440, with no title bar or frame added to it.
TEST(Cli, RenderMainWritesTheClientArea) {
    QTemporaryDir dir;
    const QString png = dir.filePath("main.png");
    const ProgramRun run = RunProgram({"render", "main", "--out", png});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QImage image(png);
    // A picture that could not be read has the size 0 by 0, so this also stops the test before a
    // pixel is asked for.
    ASSERT_EQ(image.size(), QSize(640, 440));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(192, 192, 192));
}

// Covers two kinds of refusal: wrong arguments end with status 2 and words that point at the
// mistake, a file that is not a data file with status 1 and its path.
TEST(Cli, BadArgumentsAndBadDataAreRefused) {
    QTemporaryDir dir;
    const struct {
        QStringList args;
        int status;
        const char* words;
    } cases[] = {
        {{"report", "nothing"}, 2, "unknown screen"},
        {{"render", "nothing", "--out", dir.filePath("x.png")}, 2, "unknown screen"},
        {{"render", "main"}, 2, "--out"},
        {{"report", "store", "--number", "71"}, 2, "--number"},
        {{"report", "store", "--period", "0"}, 2, "--period"},
        {{"report", "store", "--bogus"}, 2, "bogus"},
        {{"report"}, 2, "SCREEN"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = RunProgram(c.args);
        EXPECT_EQ(run.status, c.status) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.words)) << run.err.toStdString();
    }

    // A hundred bytes of 1 are no valid store. The program must name the file and leave it as it
    // was, so its content is read back afterwards.
    const QString bad = dir.filePath("bad.bin");
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(100, '\1'));
    // Closed before the run so that the bytes are on disk, and so that the same object can be
    // opened again for reading.
    file.close();
    const ProgramRun run = RunProgram({"report", "store", "--data", bad});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(bad.toUtf8())) << run.err.toStdString();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray(100, '\1'));
}

// Help is a success with status 0 and goes to standard output. An unknown option or a stray word
// given to the program itself is status 2.
TEST(Cli, HelpListsTheSubcommands) {
    const ProgramRun run = RunProgram({"render", "--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.contains("--out"));
    EXPECT_TRUE(run.out.contains("main"));

    // The window program reads its arguments before it needs a display.
    const ProgramRun help = RunProgram({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.contains("report SCREEN")) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains("--data"));
    EXPECT_EQ(RunProgram({"--bogus"}).status, 2);
    EXPECT_EQ(RunProgram({"stray"}).status, 2);
}

// Output that does not reach its file is a failure, never "done": every subcommand and
// --help and --version onto a full device, a file past its size limit (a short write, as
// on a full disk) and a closed standard output end with status 1 and the reason.
TEST(Cli, OutputThatCannotBeWrittenIsAFailure) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString data = home.filePath("draws.bin");
    // Builds an add command for the draw 1..20, aimed at a data file in the temporary folder.
    QStringList add{"add", "--data", data};
    for (int n = 1; n <= 20; ++n) {
        add << QString::number(n);
    }
    // These include commands whose real work goes elsewhere, such as export to a file and add:
    // they too must fail when their message cannot be printed. export again comes before the
    // import that reads its file.
    const QStringList commands[] = {
        {"report", "store"},
        {"report", "frequency"},
        {"check", "1", "2", "3"},
        {"check", "1", "2", "3", "--json"},
        {"audit"},
        {"audit", "--json"},
        {"backtest", "hot:3"},
        {"backtest", "hot:3", "--json"},
        {"export", "-"},
        {"export", home.filePath("out.csv")},
        {"import", "--dry-run", home.filePath("out.csv")},
        add,
        {"--help"},
        {"--version"},
        {"report", "--help"},
        {"backtest", "--help"},
    };
    // Runs the binary with a changed standard output and returns its status and standard error.
    // child, when set, is called in the new process just before the program starts; out, when not
    // empty, is the file that receives standard output.
    const auto run = [&](const QStringList& args, const std::function<void()>& child,
                         const QString& out) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        env.insert("XDG_DATA_HOME", home.path());
        process.setProcessEnvironment(env);
        // An empty function means that no change is wanted.
        if (child) {
            process.setChildProcessModifier(child);
        }
        if (!out.isEmpty()) {
            process.setStandardOutputFile(out);
        }
        process.start(KENO_BINARY, args);
        EXPECT_TRUE(process.waitForFinished(60000));
        return std::make_pair(process.exitCode(), process.readAllStandardError());
    };
    // A few KB stand in for a full disk: the longest of these writes far more.
    const auto smallFiles = [] {
        // Sets both the soft and the hard limit to 4096 bytes, so a write that would go past that
        // is cut short and the next one fails.
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        // The default action of SIGXFSZ ends the process. Ignored, which carries over into the
        // started program, it lets the write fail with File too large, the reason the program must
        // then report.
        signal(SIGXFSZ, SIG_IGN);
    };
    // Without a descriptor 1 each write to standard output fails with Bad file descriptor, where
    // /dev/full gives No space left on device.
    const auto closedOutput = [] { close(STDOUT_FILENO); };
    for (const QStringList& args : commands) {
        SCOPED_TRACE(args.join(' ').toStdString());
        // The message is compared at the end of standard error, because a command may have written
        // other lines there first.
        const auto [full, fullErr] = run(args, {}, "/dev/full");
        EXPECT_EQ(full, 1) << fullErr.toStdString();
        EXPECT_TRUE(fullErr.endsWith(
            "tarlowen-keno: cannot write standard output: No space left on device\n"))
            << fullErr.toStdString();
        const auto [closed, closedErr] = run(args, closedOutput, {});
        EXPECT_EQ(closed, 1) << closedErr.toStdString();
        EXPECT_TRUE(closedErr.endsWith(
            "tarlowen-keno: cannot write standard output: Bad file descriptor\n"))
            << closedErr.toStdString();
    }
    // Only these two are cut short here, as the test needs output longer than 4096 bytes.
    for (const QStringList& args : {QStringList{"report", "store"}, QStringList{"export", "-"}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const QString out = home.filePath("short.txt");
        const auto [cut, cutErr] = run(args, smallFiles, out);
        EXPECT_EQ(cut, 1) << cutErr.toStdString();
        EXPECT_TRUE(
            cutErr.endsWith("tarlowen-keno: cannot write standard output: File too large\n"))
            << cutErr.toStdString();
        // The same command without the limit must succeed and write more than 4096 bytes, which
        // shows that the limit caused the failure. The file is emptied when it is opened again, so
        // its size is that of this run alone.
        const auto [whole, wholeErr] = run(args, {}, out);
        EXPECT_EQ(whole, 0) << wholeErr.toStdString();
        EXPECT_GT(QFileInfo(out).size(), 4096);
    }
}

// The English texts write numbers with a point whatever the user's locale: a German or
// Turkish one once printed "p = 0,81" and "70,86" in them, and so drew the screens.
TEST(Cli, NumbersReadTheSameInEveryLocale) {
    // The locales are built here, so the test does not need them to be installed on the machine.
    QTemporaryDir locales;
    ASSERT_TRUE(locales.isValid());
    for (const char* name : {"de_DE", "tr_TR"}) {
        const int built = QProcess::execute(
            "localedef", {"-i", name, "-f", "UTF-8", locales.filePath(QString(name) + ".UTF-8")});
        // Nonzero also covers a localedef that could not be started. The test is then skipped,
        // since without the locale the comparison would prove nothing.
        if (built != 0) {
            GTEST_SKIP() << "localedef cannot build " << name << " here (Debian's locales)";
        }
    }
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString paytable = home.filePath("pays.csv");
    {
        // The inner block closes the file, so the rows are on disk before the program reads them.
        QFile file(paytable);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("5,3,2.5\n5,4,14\n5,5,480\n");
    }
    // Runs the binary under one locale and returns its standard output. LOCPATH points the C
    // library at the locales built above, and LC_ALL overrides the other locale variables.
    const auto run = [&](const QString& locale, const QStringList& args) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        env.remove("LANG");
        env.remove("LC_NUMERIC");
        env.insert("XDG_DATA_HOME", home.path());
        env.insert("LOCPATH", locales.path());
        env.insert("LC_ALL", locale);
        process.setProcessEnvironment(env);
        process.start(KENO_BINARY, args);
        EXPECT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return process.readAllStandardOutput();
    };
    const QString render = home.filePath("regression.png");
    // The paytable is for 5 spots, the size of both backtest strategies. The command that draws
    // comes last.
    const QStringList commands[] = {
        {"audit"},
        {"check", "1", "2", "3", "4", "5"},
        {"backtest", "hot:5", "cold:5", "--paytable", paytable},
        {"render", "regression", "--out", render},
    };
    // What a run prints, and the picture it drew.
    const auto shown = [&](const QString& locale, const QStringList& args) {
        // The run is finished in a statement of its own, because the picture may only be read
        // after it. Within one sum the order of the two calls would not be fixed.
        const QByteArray out = run(locale, args);
        return out + Bytes(render);
    };
    for (const QStringList& args : commands) {
        SCOPED_TRACE(args.join(' ').toStdString());
        // The output under the C locale is the standard that the other two must equal byte for
        // byte, picture included.
        const QByteArray c = shown("C", args);
        for (const char* locale : {"de_DE.UTF-8", "tr_TR.UTF-8"}) {
            EXPECT_EQ(shown(locale, args), c) << locale;
        }
        // Keeps three equally empty results from passing as equal.
        EXPECT_FALSE(c.isEmpty());
    }
    // Fixes one figure by its text: 248 x 2/7 = 70.857, written with a point in a locale whose own
    // decimal sign is a comma.
    EXPECT_TRUE(run("de_DE.UTF-8", {"audit"}).contains("against 70.86 (z = -2.23)"));
}

}  // namespace

namespace {

using namespace keno::test;

// Checks that --period and --number reach the figures of the two screens, and that values just
// outside their ranges are refused.
TEST(Cli, ReportFrequencyAndRegressionFollowTheOptions) {
    for (int period = 1; period <= 5; ++period) {
        const QJsonObject f =
            ReportJson({"report", "frequency", "--period", QString::number(period)});
        EXPECT_EQ(f["SelectedPeriod"].toInt(), period);
        const QJsonArray counts = f["counts"].toArray();
        ASSERT_EQ(counts.size(), 70);
        int sum = 0;
        for (const QJsonValue& c : counts)
            sum += c.toInt();
        // The draws in each of the five periods, longest first. Each draw adds 20 to the counts,
        // so they must total 3640 for period 1 and 140 for period 5.
        const int lengths[] = {182, 91, 42, 21, 7};
        EXPECT_EQ(sum, 20 * lengths[period - 1]);
        EXPECT_EQ(f["bars"].toArray().size(), 70);
        // The bars are in the order of the numbers, so index 69 belongs to number 70.
        EXPECT_EQ(f["bars"].toArray()[69].toObject()["number"].toInt(), 70);
        EXPECT_GE(f["G"].toInt(), f["L"].toInt());
    }
    // With no --period the longest one, period 1, is used.
    EXPECT_EQ(ReportJson({"report", "frequency"})["label"].toString(),
              QString("Past 6 Months - 182 Draws"));

    const QJsonObject r = ReportJson({"report", "regression", "--number", "17"});
    EXPECT_EQ(r["TestedNumber"].toInt(), 17);
    // One flag for each of the 182 draws of the longest period.
    ASSERT_EQ(r["flags"].toArray().size(), 182);
    const QJsonArray periods = r["periods"].toArray();
    ASSERT_EQ(periods.size(), 5);
    EXPECT_EQ(periods[4].toObject()["label"].toString(), QString("Past Week"));
    for (const QJsonValue& p : periods) {
        const QJsonObject period = p.toObject();
        // The text keeps one width of 8 characters for each of the periods.
        EXPECT_EQ(period["correlation_text"].toString().size(), 8);
        EXPECT_EQ(period["line"].toArray().size(), 4);
        EXPECT_EQ(period["line"].toArray()[2].toInt(), 592);
    }

    // Out-of-range options are refused.
    EXPECT_EQ(RunProgram({"report", "frequency", "--period", "6"}).status, 2);
    EXPECT_EQ(RunProgram({"report", "regression", "--number", "0"}).status, 2);
}

// Pictures must change with the options, not just be written: the frequency chart for period 1
// differs from the one for period 5.
TEST(Cli, RenderScreensFollowTheOptions) {
    QTemporaryDir dir;
    const QString a = dir.filePath("f1.png"), b = dir.filePath("f5.png");
    ASSERT_EQ(RunProgram({"render", "frequency", "--out", a}).status, 0);
    ASSERT_EQ(RunProgram({"render", "frequency", "--period", "5", "--out", b}).status, 0);
    const QImage one(a), five(b);
    ASSERT_EQ(one.size(), QSize(640, 440));
    EXPECT_NE(one, five);
    // The red frame of the chart at its corner.
    EXPECT_EQ(one.pixelColor(1, 1), QColor(255, 0, 0));
    const QString r = dir.filePath("r.png");
    ASSERT_EQ(RunProgram({"render", "regression", "--number", "70", "--out", r}).status, 0);
    // This also fails if the file is no picture, since an unreadable one has the size 0 by 0.
    EXPECT_EQ(QImage(r).size(), QSize(640, 440));
}

}  // namespace

namespace {

using namespace keno::test;

// The command line drives the open window as a user would, in the order the options are given.
TEST(Cli, PressesAndClicksDriveTheOpenWindow) {
    // Two steps up with button 1016 end at 3, so the screen opens on number 1.
    const QJsonObject up =
        ReportJson({"report", "regression", "--press", "1016", "--press", "1016"});
    EXPECT_EQ(up["TestedNumber"].toInt(), 3);
    EXPECT_EQ(up["ScreenCode"].toInt(), 2);
    // With --number 5 first, the press steps on to 6. In the next check the press comes first and
    // --number then overrides it, leaving 5.
    EXPECT_EQ(
        ReportJson({"report", "regression", "--number", "5", "--press", "1016"})["TestedNumber"]
            .toInt(),
        6);
    EXPECT_EQ(
        ReportJson({"report", "regression", "--press", "1016", "--number", "5"})["TestedNumber"]
            .toInt(),
        5);
    // Number to Test from the menu, and a period button.
    EXPECT_EQ(ReportJson({"report", "regression", "--press", "644"})["TestedNumber"].toInt(), 44);
    EXPECT_EQ(ReportJson({"report", "frequency", "--press", "1021"})["SelectedPeriod"].toInt(), 5);
    // Exit closes the screen: the main window's figures are reported, as render draws it.
    const QJsonObject closed = ReportJson({"report", "frequency", "--press", "1013"});
    // Code 0 is the main window, whose report has no counts but does have the number of draws.
    EXPECT_EQ(closed["ScreenCode"].toInt(), 0);
    EXPECT_FALSE(closed.contains("counts"));
    EXPECT_EQ(closed["DrawCount"].toInt(), 248);
    // Another screen opened from there reports as if it had been named.
    EXPECT_EQ(
        ReportJson({"report", "frequency", "--press", "1013", "--press", "1008", "--period", "6"}),
        ReportJson({"report", "skipping", "--period", "6"}));
    // A help command opens its dialog and, on the command line, closes it at once.
    EXPECT_EQ(ReportJson({"report", "main", "--press", "12"})["ScreenCode"].toInt(), 0);
    // A click the screen does not answer changes nothing.
    EXPECT_EQ(ReportJson({"report", "frequency", "--click", "0,0"})["SelectedPeriod"].toInt(), 1);

    // What is rendered is the window open at the end.
    QTemporaryDir dir;
    // Button 1015 steps down, and from number 1 it goes round to 70, so the picture after one
    // press can be compared with that of --number 70.
    const QString pressed = dir.filePath("pressed.png"), set = dir.filePath("set.png"),
                  mainPng = dir.filePath("main.png"), exited = dir.filePath("exited.png");
    ASSERT_EQ(RunProgram({"render", "regression", "--press", "1015", "--out", pressed}).status, 0);
    ASSERT_EQ(RunProgram({"render", "regression", "--number", "70", "--out", set}).status, 0);
    // The press repaints only the work area (3,3)-(637,394), without erasing.
    const QRect workArea(3, 3, 634, 391);
    EXPECT_EQ(QImage(pressed).copy(workArea), QImage(set).copy(workArea));
    ASSERT_EQ(RunProgram({"render", "main", "--out", mainPng}).status, 0);
    ASSERT_EQ(RunProgram({"render", "frequency", "--press", "1013", "--out", exited}).status, 0);
    // Leaving a screen must give the main window exactly as if it had been asked for, so here the
    // whole pictures are compared.
    EXPECT_EQ(QImage(exited), QImage(mainPng));
}

// A press or click that the open window has no place for is status 2, not silently passed over. In
// the fourth case 1013 closes the regression screen first, so 1016 is no longer there to press.
TEST(Cli, PressesAndClicksTheWindowCannotTakeAreRefused) {
    // The client area is 640 wide, so x = 640 is the first column outside it, and y = -1 lies just
    // above it.
    const struct {
        QStringList args;
        const char* words;
    } cases[] = {
        {{"report", "frequency", "--press", "1016"}, "--press 1016"},  // no such button there
        {{"report", "frequency", "--press", "601"}, "--press 601"},    // nor such a menu command
        {{"report", "frequency", "--press", "up"}, "--press"},
        {{"report", "regression", "--press", "1013", "--press", "1016"}, "--press 1016"},
        {{"report", "frequency", "--click", "640,10"}, "--click"},
        {{"report", "frequency", "--click", "10,-1"}, "--click"},
        {{"report", "frequency", "--click", "10"}, "--click"},
        {{"report", "frequency", "--screen", "2"}, "--screen"},
        {{"report", "store", "--press", "1000"}, "--press"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = RunProgram(c.args);
        EXPECT_EQ(run.status, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.words))
            << c.args.join(' ').toStdString() << ": " << run.err.toStdString();
    }
}

}  // namespace

namespace keno {
namespace {

// Each option is checked against the window open when it applies, and a press is refused
// as writing the data file only when it would.
struct OpenWindowCase {
    // Becomes part of the test's name, so it must be unique and hold only characters that gtest
    // accepts there.
    const char* name;
    // Split at spaces before the run, so no single argument here can contain one.
    const char* args;
    int status;
    int screenCode;        // ScreenCode at the end (status 0)
    const char* errorHas;  // part of the message (status 2)
};

// Has nothing to set up; it exists to hand each row of the table to the test.
class OptionsMeetTheOpenWindow : public ::testing::TestWithParam<OpenWindowCase> {};

TEST_P(OptionsMeetTheOpenWindow, AsTheUserWouldFindIt) {
    const OpenWindowCase& c = GetParam();
    const test::ProgramRun run =
        test::RunProgram(QString(c.args).split(' ', Qt::SkipEmptyParts) << "--seed"
                                                                        << "1");
    // Ends the test on a wrong status, since the report is worth reading only after a success and
    // the message only after a refusal.
    ASSERT_EQ(run.status, c.status) << run.err.toStdString();
    if (c.status == 0) {
        EXPECT_EQ(run.report["ScreenCode"].toInt(), c.screenCode);
    } else {
        EXPECT_TRUE(run.err.contains(c.errorHas)) << run.err.toStdString();
    }
}

// Most rows come in pairs, one accepted and one refused, with the same option meeting a different
// window. Period 6 fits the skipping table, code 9, but not the frequency analyzer, which stops at
// 5. Pressing 1000 on the entry screen is refused at position 182, which holds a full draw, and
// does nothing at 183, which has no numbers.
INSTANTIATE_TEST_SUITE_P(
    Cli, OptionsMeetTheOpenWindow,
    ::testing::Values(
        OpenWindowCase{"PeriodSixOnTheSkippingTableOpenedFromFrequency",
                       "report frequency --press 1013 --press 1008 --period 6", 0, 9, ""},
        OpenWindowCase{"PeriodSixRefusedOnTheFrequencyAnalyzerOpenedFromSkipping",
                       "report skipping --press 1013 --press 1000 --period 6", 2, 0,
                       "--period must be a whole number from 1 to 5"},
        OpenWindowCase{"DrawOnTheCalendarOpenedFromFrequency",
                       "report frequency --press 1013 --press 1004 --draw 5", 0, 5, ""},
        OpenWindowCase{"DrawRefusedWhereNoCalendarIsOpen", "report frequency --draw 5", 2, 0,
                       "--draw does not apply to report frequency"},
        OpenWindowCase{"SaveWithNoNumbersDoesNothing", "report entry --position 183 --press 1000",
                       0, 13, ""},
        OpenWindowCase{"SaveOfAFullDrawWouldWrite", "report entry --position 182 --press 1000", 2,
                       0, "would write the data file"}),
    [](const ::testing::TestParamInfo<OpenWindowCase>& row) { return row.param.name; });

}  // namespace
}  // namespace keno
