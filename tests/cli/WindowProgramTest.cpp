// The command line on QtCore alone, and what it runs in the window program's module.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include "data/DrawDays.h"
#include "tests/cli/ProgramRun.h"

namespace keno {
namespace {

using test::ProgramRun;
using test::RunProgram;

// The libraries a run loaded, by file name, as the dynamic loader reports them.
QSet<QString> LoadedLibraries(const QByteArray& err) {
    QSet<QString> names;
    for (const QByteArray& line : err.split('\n')) {
        const qsizetype at = line.indexOf("calling init: ");
        if (at >= 0) {
            names.insert(QFileInfo(QString::fromLocal8Bit(line.mid(at + 14).trimmed())).fileName());
        }
    }
    return names;
}

QProcessEnvironment LoaderReport() {
    QProcessEnvironment env;
    env.insert("LD_DEBUG", "libs");
    return env;
}

const QStringList WindowLibraries{"libQt6Gui.so.6", "libQt6Widgets.so.6", "libQt6Network.so.6"};

class WindowProgramTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString PathOf(const QString& name) const { return dir_.filePath(name); }

    // The next draw after the built-in ones as a line of published results.
    QString NextDrawFile() const {
        QByteArray line = QByteArray::fromStdString(IsoDateOfDraw(248));
        for (int n = 1; n <= 20; ++n) {
            line += "," + QByteArray::number(n);
        }
        QFile file(PathOf("next.csv"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(line + "\n");
        return file.fileName();
    }

    QTemporaryDir dir_;
};

TEST_F(WindowProgramTest, CommandsOnFilesAndTextLoadNoWindowSystemAndNoNetwork) {
    QStringList add{"add"};
    for (int n = 1; n <= 20; ++n) {
        add << QString::number(n);
    }
    const QString data = PathOf("draws.bin");
    const std::vector<QStringList> commands{
        {"check", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"},
        {"report", "frequency"},
        {"report", "store"},
        {"audit"},
        {"backtest", "hot:5", "--from", "1996-10-28", "--to", "1996-11-30"},
        {"export", PathOf("out.csv")},
        {"import", NextDrawFile(), "--data", data},
        add << "--data" << data,
        {"tickets", "list", "--data", data},
        {"check", "--help"},
    };
    for (const QStringList& args : commands) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const ProgramRun run = RunProgram(args, LoaderReport());
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        const QSet<QString> loaded = LoadedLibraries(run.err);
        EXPECT_TRUE(loaded.contains("libQt6Core.so.6"));
        for (const QString& library : WindowLibraries) {
            EXPECT_FALSE(loaded.contains(library)) << library.toStdString();
        }
    }
}

// The same report lines show the window program's commands loading what they need, so the
// test above would see a library that came in.
TEST_F(WindowProgramTest, WhatDrawsOrDownloadsRunsInTheWindowProgramsModule) {
    struct Case {
        QStringList args;
        int status;
        QString library;
    };
    const std::vector<Case> cases{
        {{"render", "frequency", "--out", PathOf("f.png")}, 0, "libQt6Widgets.so.6"},
        {{"backtest", "hot:5", "--to", "1996-11-30", "--plot", PathOf("p.png")},
         0,
         "libQt6Gui.so.6"},
        {{"import", "http://127.0.0.1:1/results.csv", "--dry-run"}, 1, "libQt6Network.so.6"},
        {{"--version"}, 0, "libQt6Widgets.so.6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const ProgramRun run = RunProgram(c.args, LoaderReport());
        EXPECT_EQ(run.status, c.status) << run.err.toStdString();
        EXPECT_TRUE(LoadedLibraries(run.err).contains(c.library));
    }
}

// The command line alone, without the window program's module beside it: what it runs
// itself works, and what needs the module says what is missing.
TEST_F(WindowProgramTest, TheCommandLineAloneRunsItsOwnCommandsAndSaysWhatIsMissing) {
    ASSERT_TRUE(QDir().mkpath(PathOf("bin")));
    const QString alone = PathOf("bin/tarlowen-keno");
    ASSERT_TRUE(QFile::copy(KENO_BINARY, alone));

    const QStringList check{"check", "3", "14", "15", "--json"};
    const ProgramRun own = RunProgram(check, {}, alone);
    EXPECT_EQ(own.status, 0) << own.err.toStdString();
    EXPECT_EQ(own.out, RunProgram(check).out);
    EXPECT_FALSE(own.out.isEmpty());

    const QString missing =
        QDir::cleanPath(PathOf("bin")) + "/../lib/tarlowen-keno/modules/tarlowen-keno-window.so";
    for (const QStringList& args : {QStringList{"render", "main", "--out", PathOf("m.png")},
                                    QStringList{"--version"}, QStringList{}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const ProgramRun run = RunProgram(args, {}, alone);
        EXPECT_EQ(run.status, 127);
        EXPECT_EQ(run.err, "tarlowen-keno: cannot start the window program " + missing.toUtf8() +
                               ": No such file or directory\n");
        EXPECT_TRUE(run.out.isEmpty());
    }
    EXPECT_FALSE(QFile::exists(PathOf("m.png")));
}

}  // namespace
}  // namespace keno
