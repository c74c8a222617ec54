// The subcommands against the files around them, run as the real program: the data file
// is never written, a path that cannot be looked up is an error and never "no file yet",
// only regular files are read, and --out is written whole or not at all.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include "data/DrawDays.h"
#include "data/DrawStore.h"

namespace {

constexpr uid_t Nobody = 65534;

struct Result {
    int status = -1;
    bool finished = false;
    QByteArray err;
};

class FileSafetyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(home_.isValid());
        ASSERT_TRUE(runtime_.isValid());
    }

    QString PathOf(const QString& name) const { return dir_.filePath(name); }
    QString DefaultDataFile() const { return home_.path() + "/Tarlowen/tarlowen-keno/draws.bin"; }

    // Runs program with args (program: the analyzer, or a shell that starts it); the
    // analyzer's own data folder is a fresh one.
    Result RunIn(const QString& program, const QStringList& args, const QString& folder = {},
                 int timeoutMs = 20000, bool asAnotherUser = false) const {
        QProcess process;
        if (asAnotherUser && geteuid() == 0) {
            // Root may write any file; the checks bind a user who is not root.
            process.setChildProcessModifier([] {
                if (setgroups(0, nullptr) != 0 || setgid(Nobody) != 0 || setuid(Nobody) != 0) {
                    _exit(99);
                }
            });
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        env.insert("XDG_DATA_HOME", home_.path());
        env.insert("XDG_RUNTIME_DIR", runtime_.path());
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(folder.isEmpty() ? dir_.path() : folder);
        process.start(program, args);
        Result run;
        run.finished = process.waitForFinished(timeoutMs);
        if (!run.finished) {
            process.kill();
            process.waitForFinished();
        }
        run.status = process.exitCode();
        run.err = process.readAllStandardError();
        return run;
    }
    Result Program(const QStringList& args, const QString& folder = {}) const {
        return RunIn(KENO_BINARY, args, folder);
    }
    // As a user who is not root, in folders that user may write, with a program that user
    // can run: the build's own, or, where a folder on its way is closed to others (a
    // checkout in root's home, a private temporary folder), a copy. Empty, with why, when
    // neither runs.
    QString ProgramForAnotherUser(std::string* why) {
        if (geteuid() != 0) {
            return KENO_BINARY;  // the user the tests run as is not root already
        }
        const auto runs = [this](const QString& program) {
            QProcess process;
            process.setChildProcessModifier([] {
                if (setgroups(0, nullptr) != 0 || setgid(Nobody) != 0 || setuid(Nobody) != 0) {
                    _exit(99);
                }
            });
            process.setWorkingDirectory(dir_.path());
            process.start(program, {"--version"});
            return process.waitForFinished(20000) && process.exitStatus() == QProcess::NormalExit &&
                   process.exitCode() == 0 &&
                   process.readAllStandardOutput().startsWith("tarlowen-keno ");
        };
        if (runs(KENO_BINARY)) {
            return KENO_BINARY;
        }
        EXPECT_TRUE(copy_.isValid());
        const QString copy = copy_.filePath("tarlowen-keno");
        EXPECT_EQ(chmod(QFile::encodeName(copy_.path()).constData(), 0755), 0);
        if (QFile::copy(KENO_BINARY, copy) && runs(copy)) {
            return copy;
        }
        *why = "the user nobody can run neither " + std::string(KENO_BINARY) + " nor a copy in " +
               copy_.path().toStdString();
        return {};
    }
    Result ProgramAsUser(const QString& program, const QStringList& args) const {
        for (const QTemporaryDir* folder : {&dir_, &home_}) {
            EXPECT_EQ(chmod(QFile::encodeName(folder->path()).constData(), 0777), 0);
        }
        return RunIn(program, args, {}, 20000, true);
    }

    static QByteArray BuiltInBytes() {
        const auto bytes = keno::DrawStore::BuiltInBytes();
        return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                          static_cast<qsizetype>(bytes.size()));
    }
    static void Write(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    static QByteArray Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir dir_;
    QTemporaryDir home_;
    QTemporaryDir runtime_;
    QTemporaryDir copy_;  // where a copy of the program goes that another user can run
};

// render never writes the data file, whatever name --out gives it: status 2, the file
// byte for byte as it was (or still not there).
TEST_F(FileSafetyTest, RenderNeverWritesTheDataFile) {
    const QString data = PathOf("draws.bin");
    Write(data, BuiltInBytes());
    ASSERT_TRUE(QFile::link(data, PathOf("link.png")));
    ASSERT_TRUE(QFile::link(dir_.path(), PathOf("folder-link")));
    ASSERT_EQ(link(data.toLocal8Bit().constData(), PathOf("hard.png").toLocal8Bit().constData()),
              0);
    ASSERT_TRUE(QDir().mkdir(PathOf("sub")));

    const struct {
        QStringList args;
    } cases[] = {
        {{"--data", data, "--out", data}},
        {{"--data", "draws.bin", "--out", data}},  // run in the data file's folder
        {{"--data", data, "--out", "draws.bin"}},
        {{"--data", data, "--out", "./sub/../draws.bin"}},
        {{"--data", data, "--out", PathOf("folder-link/draws.bin")}},
        {{"--data", data, "--out", PathOf("link.png")}},
        {{"--data", PathOf("link.png"), "--out", data}},
        {{"--data", data, "--out", PathOf("hard.png")}},
    };
    for (const auto& c : cases) {
        const QStringList args = QStringList{"render", "main"} + c.args;
        SCOPED_TRACE(args.join(' ').toStdString());
        Write(data, BuiltInBytes());  // in place: the hard link stays
        const Result run = Program(args);
        EXPECT_EQ(run.status, 2) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("is the data file")) << run.err.toStdString();
        EXPECT_TRUE(Read(data) == BuiltInBytes());
    }

    // The default data file, there or not there yet.
    const QString defaultFile = DefaultDataFile();
    Result run = Program({"render", "main", "--out", defaultFile});
    EXPECT_EQ(run.status, 2) << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(defaultFile));
    Write(defaultFile, BuiltInBytes());
    run = Program({"render", "frequency", "--out", defaultFile});
    EXPECT_EQ(run.status, 2) << run.err.toStdString();
    EXPECT_TRUE(Read(defaultFile) == BuiltInBytes());

    // Another file beside it is written as ever.
    run = Program({"render", "main", "--data", data, "--out", PathOf("main.png")});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(QImage(PathOf("main.png")).size(), QSize(640, 440));
}

// A data file that is there, or may be, but cannot be looked up or is not a regular file
// is an error that names it and says why; the built-in draws are never shown instead.
TEST_F(FileSafetyTest, UnusableDataPathsAreErrors) {
    Write(PathOf("plain.bin"), BuiltInBytes());
    ASSERT_TRUE(QFile::link(PathOf("gone.bin"), PathOf("dangling.bin")));
    ASSERT_TRUE(QFile::link(PathOf("loop-b"), PathOf("loop-a")));
    ASSERT_TRUE(QFile::link(PathOf("loop-a"), PathOf("loop-b")));
    ASSERT_EQ(mkfifo(PathOf("fifo").toLocal8Bit().constData(), 0600), 0);
    const QString longName = PathOf(QString(300, 'n') + ".bin");

    const struct {
        QString path;
        const char* reason;
    } cases[] = {
        {PathOf("dangling.bin"), "symbolic link to nothing"},
        {PathOf("loop-a"), "loop"},
        {PathOf("plain.bin/x"), "a file, not a folder"},
        {longName, "too long"},
        {"", "the data file name is empty"},
        {PathOf("fifo"), "FIFO"},  // once hung for ever
        {"/dev/zero", "device"},   // once grew without limit
        {PathOf("missing.bin"), "no such file"},
    };
    for (const auto& c : cases) {
        for (const QString& subcommand : {QString("report"), QString("render")}) {
            const QStringList args =
                subcommand == "report"
                    ? QStringList{"report", "store", "--data", c.path}
                    : QStringList{"render", "main", "--data", c.path, "--out", PathOf("x.png")};
            SCOPED_TRACE(args.join(' ').toStdString());
            QElapsedTimer timer;
            timer.start();
            const Result run = Program(args);
            ASSERT_TRUE(run.finished);
            EXPECT_LT(timer.elapsed(), 10000);
            EXPECT_EQ(run.status, 1) << run.err.toStdString();
            EXPECT_TRUE(run.err.contains(c.path.toUtf8())) << run.err.toStdString();
            EXPECT_TRUE(run.err.contains(c.reason)) << run.err.toStdString();
            EXPECT_FALSE(QFileInfo::exists(PathOf("x.png")));
        }
    }
    EXPECT_FALSE(QFileInfo::exists(PathOf("missing.bin")));
    EXPECT_FALSE(QFileInfo::exists(PathOf("gone.bin")));

    // The default data file not being there yet is no fault: the built-in draws.
    const Result run = Program({"render", "main", "--out", PathOf("x.png")});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(DefaultDataFile()));
}

// Names that are not valid UTF-8 (a folder, a file, the working folder, a link's target)
// are used as the bytes they are: what is read and written is the file named, never one
// whose name was decoded and spelled again (which once saved a history into a new folder
// beside the one named, and said it was saved).
TEST_F(FileSafetyTest, NamesThatAreNotUtf8AreUsedAsGiven) {
    const QByteArray root = QFile::encodeName(dir_.path());
    const QByteArray folder = root + "/caf\xe9";  // Latin-1, as an old system wrote it
    ASSERT_EQ(mkdir(folder.constData(), 0700), 0);
    // A name QTemporaryDir cannot spell: removed by its bytes.
    const struct Remove {
        QByteArray folder;
        ~Remove() { std::filesystem::remove_all(folder.toStdString()); }
    } remove{folder};
    const QByteArray results = folder + "/r\xe9sultats.csv";
    QByteArray line = QByteArray::fromStdString(keno::IsoDateOfDraw(248));
    for (int n = 1; n <= 20; ++n) {
        line += "," + QByteArray::number(n);
    }
    line += "\n";
    const int fd = open(results.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, line.constData(), static_cast<std::size_t>(line.size())), line.size());
    close(fd);
    const QByteArray target = folder + "/link-target.bin";
    const int history = open(target.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(history, 0);
    const QByteArray builtIn = BuiltInBytes();
    ASSERT_EQ(write(history, builtIn.constData(), static_cast<std::size_t>(builtIn.size())),
              builtIn.size());
    close(history);
    ASSERT_EQ(symlink(target.constData(), (root + "/link.bin").constData()), 0);

    // The shell passes the bytes on unchanged; QProcess would have to decode them. $1 is the
    // folder; the commands run in it, and name files in it by \351 (é in Latin-1).
    const auto run = [&](const QString& commands) {
        const QString script = "cd \"$(printf '%s/caf\\351' \"$1\")\" || exit 97; " + commands;
        return RunIn("/bin/sh", {"-c", script, "sh", dir_.path()});
    };
    const QString program = "\"" + QString(KENO_BINARY) + "\"";
    QString numbers;
    for (int n = 51; n <= 70; ++n) {
        numbers += " " + QString::number(n);
    }
    const struct {
        const char* name;
        QString commands;
        QByteArray written;  // the file that must hold a history now
    } cases[] = {
        {"add into the folder", program + " add" + numbers + " --data \"$PWD/d.bin\"",
         folder + "/d.bin"},
        {"add in the working folder", program + " add" + numbers + " --data w.bin",
         folder + "/w.bin"},
        {"import", program + " import \"$(printf 'r\\351sultats.csv')\" --data \"$PWD/i.bin\"",
         folder + "/i.bin"},
        {"add through a link to such a name",
         program + " add" + numbers + " --data \"$1/link.bin\"", folder + "/link-target.bin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Result result = run(c.commands);
        EXPECT_EQ(result.status, 0) << result.err.toStdString();
        struct stat status {};
        ASSERT_EQ(stat(c.written.constData(), &status), 0) << c.written.toStdString();
        EXPECT_EQ(status.st_size, 3660 + 249 * 20);
    }
    const Result exported =
        run(program + " export \"$(printf 'o\\351.csv')\" --data \"$PWD/d.bin\"");
    EXPECT_EQ(exported.status, 0) << exported.err.toStdString();
    QFile csv;
    const int out = open((folder + "/o\xe9.csv").constData(), O_RDONLY);
    ASSERT_GE(out, 0);
    ASSERT_TRUE(csv.open(out, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
    EXPECT_TRUE(csv.readAll().startsWith("date,n1,"));

    // Nothing was made under another spelling of the names, and no lock file stayed.
    QStringList made;
    for (const QByteArray& where : {root, folder}) {
        DIR* listing = opendir(where.constData());
        ASSERT_NE(listing, nullptr);
        while (const dirent* entry = readdir(listing)) {
            made << QString::fromLatin1(entry->d_name);
        }
        closedir(listing);
    }
    made.sort();
    EXPECT_EQ(made, QString::fromLatin1(".,.,..,..,caf\xe9,d.bin,i.bin,link-target.bin,link.bin,"
                                        "o\xe9.csv,r\xe9sultats.csv,w.bin")
                        .split(','));
}

// --out is written through a temporary file: a failure (a device, a full disk) is status 1
// with the reason, and the file that was there stays whole.
TEST_F(FileSafetyTest, FailedWritesOfOutAreReportedAndLeaveTheOldFile) {
    Result run = Program({"render", "main", "--out", "/dev/full"});
    EXPECT_EQ(run.status, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("/dev/full")) << run.err.toStdString();

    // A file size limit of a few KB stands in for a full disk (the picture is about 13 KB).
    const QString old = PathOf("old.png");
    Write(old, "the old picture");
    const QString script = R"sh(ulimit -f 4; trap "" XFSZ; exec "$0" "$@")sh";
    run = RunIn("/bin/sh", {"-c", script, KENO_BINARY, "render", "main", "--out", old});
    EXPECT_EQ(run.status, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("cannot write " + old.toUtf8())) << run.err.toStdString();
    EXPECT_EQ(Read(old), QByteArray("the old picture"));
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"old.png"});

    // Without the limit the same file is replaced by the picture.
    run = Program({"render", "main", "--out", old});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(QImage(old).size(), QSize(640, 440));
}

TEST_F(FileSafetyTest, AnEmptyOutIsOneLineOfRefusal) {
    const Result run = Program({"render", "main", "--out", ""});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, QByteArray("tarlowen-keno: --out names no file (the name is empty)\n"));

    // Also where Qt has notes of its own to make (no runtime directory set).
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("XDG_RUNTIME_DIR");
    env.remove("KENO_QT_MESSAGES");
    env.insert("XDG_DATA_HOME", PathOf("home"));
    process.setProcessEnvironment(env);
    process.start(KENO_BINARY, {"render", "main", "--out", ""});
    ASSERT_TRUE(process.waitForFinished(20000));
    EXPECT_EQ(process.exitCode(), 2);
    EXPECT_EQ(process.readAllStandardError(),
              QByteArray("tarlowen-keno: --out names no file (the name is empty)\n"));
}

// A data file its user may not write is refused by add and import as read only, and stays
// as it was, mode included, although its folder would let a new file be renamed over it.
TEST_F(FileSafetyTest, AReadOnlyDataFileIsNotReplaced) {
    std::string why;
    const QString program = ProgramForAnotherUser(&why);
    if (program.isEmpty()) {
        GTEST_SKIP() << why;
    }
    const QString data = PathOf("draws.bin");
    Write(data, BuiltInBytes());
    const QByteArray native = QFile::encodeName(data);
    if (geteuid() == 0) {
        ASSERT_EQ(chown(native.constData(), Nobody, Nobody), 0);  // the user's own file
    }
    ASSERT_EQ(chmod(native.constData(), 0444), 0);
    QByteArray line = QByteArray::fromStdString(keno::IsoDateOfDraw(248));
    for (int n = 1; n <= 20; ++n) {
        line += "," + QByteArray::number(n);
    }
    Write(PathOf("next.csv"), line + "\n");
    ASSERT_EQ(chmod(QFile::encodeName(PathOf("next.csv")).constData(), 0644), 0);

    QStringList add{"add"};
    for (int n = 1; n <= 20; ++n) {
        add << QString::number(n);
    }
    for (const QStringList& args :
         {add << "--data" << data, QStringList{"import", PathOf("next.csv"), "--data", data}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const Result run = ProgramAsUser(program, args);
        EXPECT_EQ(run.status, 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(data.toUtf8() + ": is read only (Permission denied)"))
            << run.err.toStdString();
        EXPECT_TRUE(Read(data) == BuiltInBytes());
        struct stat status {};
        ASSERT_EQ(stat(native.constData(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0444u);
        EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), (QStringList{"draws.bin", "next.csv"}));
    }
    // Made writable, the same add goes in.
    ASSERT_EQ(chmod(native.constData(), 0644), 0);
    const Result run = ProgramAsUser(program, add);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_FALSE(Read(data) == BuiltInBytes());
}

// On a read-only mount the data file is read only too, said as such rather than as a lock
// file that cannot be made. Needs a mount namespace of its own (root, or a user namespace).
TEST_F(FileSafetyTest, ADataFileOnAReadOnlyMountIsReadOnly) {
    const QString mount = PathOf("mount");
    ASSERT_TRUE(QDir().mkdir(mount));
    Write(PathOf("draws.bin"), BuiltInBytes());
    const QString script =
        "mount -t tmpfs none \"$1\" && cp \"$2\" \"$1/draws.bin\" && mount -o remount,ro "
        "\"$1\" || exit 97; shift 2; exec \"$@\"";
    QStringList args{"-m",        "-r", "sh", "-c", script, "sh", mount, PathOf("draws.bin"),
                     KENO_BINARY, "add"};
    for (int n = 1; n <= 20; ++n) {
        args << QString::number(n);
    }
    args << "--data" << mount + "/draws.bin";
    const Result run = RunIn("unshare", args);
    if (run.status == 97 || run.err.contains("unshare")) {
        GTEST_SKIP() << "no mount namespace here: " << run.err.toStdString();
    }
    EXPECT_EQ(run.status, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QFile::encodeName(mount) +
                                 "/draws.bin: is read only (Read-only file system)"))
        << run.err.toStdString();
}

// In a folder every user may write whose sticky bit is set (/tmp), another user's link is
// not followed, as the kernel would not follow it for opening: export and render --out
// once wrote the victim's ~/.profile through a link planted there. The user's own link,
// or another's in a folder that is not shared, is still written through.
TEST_F(FileSafetyTest, AnotherUsersLinkInASharedFolderIsNotFollowed) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to give a link to another user";
    }
    const QString shared = PathOf("shared");
    ASSERT_TRUE(QDir().mkdir(shared));
    ASSERT_EQ(chmod(QFile::encodeName(shared).constData(), 01777), 0);
    ASSERT_TRUE(QDir().mkdir(PathOf("home")));
    const QString profile = PathOf("home/.profile");
    Write(profile, "export PATH\n");
    const auto link = [&](const QString& name, uid_t owner) {
        const QByteArray native = QFile::encodeName(shared + "/" + name);
        EXPECT_EQ(symlink(QFile::encodeName(profile).constData(), native.constData()), 0);
        EXPECT_EQ(lchown(native.constData(), owner, owner), 0);
    };
    link("out.csv", Nobody);
    link("out.png", Nobody);
    const struct {
        QStringList args;
        QString link;
    } cases[] = {
        {{"export", shared + "/out.csv"}, shared + "/out.csv"},
        {{"render", "main", "--out", shared + "/out.png"}, shared + "/out.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Result run = Program(c.args);
        EXPECT_EQ(run.status, 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.link.toUtf8() + " is a symbolic link of user nobody in " +
                                     shared.toUtf8() + ", a folder every user may write"))
            << run.err.toStdString();
        EXPECT_EQ(Read(profile), QByteArray("export PATH\n"));
        EXPECT_TRUE(QFileInfo(c.link).isSymLink());
    }
    // The user's own link there, and another's in a folder that is not shared: written.
    link("mine.csv", geteuid());
    Result run = Program({"export", shared + "/mine.csv"});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(Read(profile).startsWith("date,n1,"));
    Write(profile, "export PATH\n");
    ASSERT_EQ(chmod(QFile::encodeName(shared).constData(), 0777), 0);
    run = Program({"export", shared + "/out.csv"});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(Read(profile).startsWith("date,n1,"));
}

// export onto a symbolic link writes the file it leads to, as a save of the data file
// does; the link stays a link.
TEST_F(FileSafetyTest, ExportWritesThroughASymbolicLink) {
    ASSERT_TRUE(QDir().mkdir(PathOf("real")));
    Write(PathOf("real/history.csv"), "old\n");
    ASSERT_TRUE(QFile::link(PathOf("real/history.csv"), PathOf("lo.csv")));
    ASSERT_TRUE(QFile::link("real/history.csv", PathOf("relative.csv")));
    for (const QString& name : {PathOf("lo.csv"), PathOf("relative.csv")}) {
        SCOPED_TRACE(name.toStdString());
        const Result run = Program({"export", name});
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_TRUE(QFileInfo(name).isSymLink());
        EXPECT_TRUE(Read(PathOf("real/history.csv")).startsWith("date,n1,"));
        EXPECT_EQ(QDir(PathOf("real")).entryList(QDir::Files), QStringList{"history.csv"});
        Write(PathOf("real/history.csv"), "old\n");
    }
}

}  // namespace
