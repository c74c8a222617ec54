#include "data/DataPath.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <string>

#include "data/DataFile.h"

namespace keno {
namespace {

// Each test gets its own folder, deleted with the fixture. The helpers take names relative to it,
// and an ASSERT that fails inside one ends only that helper while marking the test as failed.
class DataPathTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString PathOf(const QString& name) const { return dir_.filePath(name); }

    // The default content is no valid data file, which is enough where only the path is judged.
    void WriteFile(const QString& name, const QByteArray& bytes = "x") const {
        QFile file(PathOf(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    // Makes a symbolic link that stores target as given. The target need not exist, and a relative
    // one is resolved from the folder the link is in.
    void Link(const QString& target, const QString& name) const {
        ASSERT_TRUE(QFile::link(target, PathOf(name)));
    }

    QTemporaryDir dir_;
};

// Paths that exist, or may, but cannot be looked up are errors, never "no file yet": the
// check names the file and the reason, and loading gives the same error and makes nothing.
TEST_F(DataPathTest, PathsThatCannotBeLookedUpAreErrors) {
    WriteFile("plain.bin");
    Link(PathOf("gone.bin"), "dangling.bin");
    // Each of the two links names the other, so following either never arrives at a file.
    Link(PathOf("loop-b"), "loop-a");
    Link(PathOf("loop-a"), "loop-b");
    Link(PathOf("no-folder"), "dangling-folder");
    ASSERT_TRUE(QDir().mkdir(PathOf("folder.bin")));
    // Opening a FIFO for reading normally waits for a writer, so a load has to recognise it before
    // opening it or the test would hang.
    ASSERT_EQ(mkfifo(PathOf("fifo.bin").toLocal8Bit().constData(), 0600), 0);

    // The long name has 304 characters, above the 255 that common Linux file systems allow. The
    // paths below dangling-folder must blame the folder link, not report a file that is yet to be
    // made.
    const struct {
        QString path;
        std::string reason;  // after "<path>: "
    } cases[] = {
        {PathOf("dangling.bin"), "is a symbolic link to nothing"},
        {PathOf("loop-a"), "its symbolic links form a loop"},
        {PathOf("loop-a/draws.bin"), "its symbolic links form a loop"},
        {PathOf("plain.bin/x"), "a part of the path is a file, not a folder"},
        {PathOf(QString(300, 'n') + ".bin"), "the name is too long"},
        {PathOf("dangling-folder/draws.bin"), "the folder " +
                                                  PathOf("dangling-folder").toStdString() +
                                                  " is a symbolic link to nothing"},
        {PathOf("dangling-folder/a/b/draws.bin"), "the folder " +
                                                      PathOf("dangling-folder").toStdString() +
                                                      " is a symbolic link to nothing"},
        {PathOf("folder.bin"), "is a folder, not a data file"},
        {PathOf("fifo.bin"), "is a FIFO (named pipe), not a data file"},
        {"/dev/zero", "is a device, not a data file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const std::string message = c.path.toStdString() + ": " + c.reason;
        StoreError error;
        EXPECT_FALSE(CheckDataPath(c.path, &error));
        EXPECT_EQ(error.message, message);

        // A separate error object, so that the text left by CheckDataPath cannot pass for the one
        // from LoadDataFile.
        StoreError loadError;
        EXPECT_FALSE(LoadDataFile(c.path, MissingDataFile::UseBuiltIn, &loadError));
        EXPECT_EQ(loadError.message, message);
    }

    StoreError error;
    // With an empty name there is no path to put in front, so the message stands alone.
    EXPECT_FALSE(CheckDataPath("", &error));
    EXPECT_EQ(error.message, "the data file name is empty");
    EXPECT_FALSE(LoadDataFile("", MissingDataFile::UseBuiltIn, &error));
    EXPECT_EQ(error.message, "the data file name is empty");

    // The seven entries are those made above: plain.bin, dangling.bin, loop-a, loop-b,
    // dangling-folder, folder.bin and fifo.bin. QDir::System is needed for the FIFO and the broken
    // links to be listed.
    EXPECT_EQ(
        QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size(),
        7);  // nothing made on the way
}

// Loads path as a user who is not root (root enters every folder and reads every file):
// in a child that gives up root first when the tests run as root. Returns the error, or
// "loaded".
std::string LoadAsUser(const QString& path) {
    // The pipe carries the text back, since the child's memory is separate and its exit status has
    // room for only a small number.
    int pipe_[2];
    if (pipe(pipe_) != 0) {
        return "no pipe";
    }
    const pid_t child = fork();
    if (child == 0) {
        close(pipe_[0]);
        // The group goes first: once the user is no longer root, the process may not change its
        // group any more.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
            _exit(2);
        }
        StoreError error;
        const std::string result =
            LoadDataFile(path, MissingDataFile::UseBuiltIn, &error) ? "loaded" : error.message;
        const ssize_t written = write(pipe_[1], result.data(), result.size());
        // _exit skips exit handlers and does not flush output buffers copied from the parent,
        // which would otherwise appear twice.
        _exit(written == static_cast<ssize_t>(result.size()) ? 0 : 3);
    }
    // The parent has to close its writing end, or the loop below would never see the end of the
    // data.
    close(pipe_[1]);
    std::string result;
    char buffer[512];
    // Reads until the child's end is closed, and before waiting for the child, so that a full pipe
    // cannot leave both processes waiting for each other.
    for (ssize_t n; (n = read(pipe_[0], buffer, sizeof buffer)) > 0;) {
        result.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipe_[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A child that could not change user or send its whole text yields a fixed string that matches
    // none of the expected messages.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? result : "the child failed";
}

TEST_F(DataPathTest, AFolderThatCannotBeEnteredOrAFileThatCannotBeReadIsAnError) {
    // QTemporaryDir makes its folder for the owner only. Others need to read and enter it here, or
    // the child would be stopped at this folder and not at the one under test.
    ASSERT_TRUE(QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                       QFile::ExeOwner | QFile::ReadOther |
                                                       QFile::ExeOther));
    ASSERT_TRUE(QDir().mkdir(PathOf("locked")));
    // Without the execute permission a folder cannot be entered, even by its owner. Whether
    // draws.bin exists inside cannot be found out, so it must not count as a missing file.
    ASSERT_TRUE(QFile::setPermissions(PathOf("locked"), QFile::ReadOwner | QFile::WriteOwner));
    WriteFile("secret.bin", "x");
    ASSERT_TRUE(QFile::setPermissions(PathOf("secret.bin"), QFileDevice::Permissions()));

    EXPECT_EQ(LoadAsUser(PathOf("locked/draws.bin")),
              PathOf("locked/draws.bin").toStdString() +
                  ": a folder on the way cannot be entered (permission denied)");
    EXPECT_EQ(LoadAsUser(PathOf("secret.bin")),
              PathOf("secret.bin").toStdString() + ": cannot be read: Permission denied");
    // Gives the owner entry again so that the temporary folder can be cleaned up.
    QFile::setPermissions(PathOf("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(DataPathTest, RegularFilesAndPlainlyMissingPaths) {
    WriteFile("draws.bin");
    Link(PathOf("draws.bin"), "link.bin");
    // The relative target is looked up next to the link, not in the current folder.
    Link("link.bin", "link-to-link.bin");
    Link(dir_.path(), "folder-link");
    // Only the kind of path counts here, so the one-byte draws.bin passes as a regular file.
    // Missing folders on the way, as in a/b/c, still mean no file yet, also behind a link to a
    // real folder.
    const struct {
        QString path;
        DataPathKind kind;
    } cases[] = {
        {PathOf("draws.bin"), DataPathKind::RegularFile},
        {PathOf("link.bin"), DataPathKind::RegularFile},
        {PathOf("link-to-link.bin"), DataPathKind::RegularFile},
        {PathOf("folder-link/draws.bin"), DataPathKind::RegularFile},
        {PathOf("new.bin"), DataPathKind::NoFileYet},
        {PathOf("a/b/c/new.bin"), DataPathKind::NoFileYet},
        {PathOf("folder-link/a/new.bin"), DataPathKind::NoFileYet},
        {"relative-name-that-is-not-there.bin", DataPathKind::NoFileYet},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        StoreError error;
        const std::optional<DataPathKind> kind = CheckDataPath(c.path, &error);
        ASSERT_TRUE(kind) << error.message;
        EXPECT_EQ(*kind, c.kind);
    }
}

// A file the user named must be there; the default file may not be yet.
TEST_F(DataPathTest, AMissingFileIsRefusedOrTheBuiltInDraws) {
    const QString path = PathOf("none/draws.bin");
    StoreError error;
    // The same missing path gives an error or the built-in draws depending on this argument alone.
    EXPECT_FALSE(LoadDataFile(path, MissingDataFile::Refuse, &error));
    EXPECT_EQ(error.message, path.toStdString() + ": no such file");

    const std::optional<LoadedStore> loaded =
        LoadDataFile(path, MissingDataFile::UseBuiltIn, &error);
    ASSERT_TRUE(loaded) << error.message;
    EXPECT_FALSE(loaded->fromFile);
    EXPECT_EQ(loaded->store.DrawCount(), 248);
    EXPECT_FALSE(QFile::exists(PathOf("none")));
}

// A save goes only to a regular file or a plainly missing one: never over a FIFO, a
// folder or through a link to nothing.
TEST_F(DataPathTest, SaveRefusesWhatCannotBeADataFile) {
    ASSERT_EQ(mkfifo(PathOf("fifo.bin").toLocal8Bit().constData(), 0600), 0);
    Link(PathOf("gone.bin"), "dangling.bin");
    for (const QString& name : {QString("fifo.bin"), QString("dangling.bin")}) {
        StoreError error;
        EXPECT_FALSE(SaveDataFile(PathOf(name), DrawStore::BuiltIn(), &error));
        // Both reasons begin with "is a ", one going on with the FIFO and the other with the link
        // to nothing.
        EXPECT_EQ(error.message.rfind(PathOf(name).toStdString() + ": is a ", 0), 0u)
            << error.message;
    }
    // Writing through the dangling link would have created its target.
    EXPECT_FALSE(QFile::exists(PathOf("gone.bin")));
    struct stat fifo {};
    ASSERT_EQ(lstat(PathOf("fifo.bin").toLocal8Bit().constData(), &fifo), 0);
    EXPECT_TRUE(S_ISFIFO(fifo.st_mode));  // still the FIFO, not replaced by a file
}

// A data file kept elsewhere and reached through a link is saved where it is: the link
// stays a link, and no copy of the history is left behind at either name.
TEST_F(DataPathTest, SaveThroughALinkReplacesTheFileItNames) {
    ASSERT_TRUE(QDir().mkdir(PathOf("elsewhere")));
    const QString real = PathOf("elsewhere/draws.bin");
    StoreError error;
    ASSERT_TRUE(SaveDataFile(real, DrawStore::BuiltIn(), &error)) << error.message;
    Link(real, "link.bin");
    Link(PathOf("link.bin"), "link-to-link.bin");

    // Puts the draw from position 2 at position 1 as well. An existing draw is sure to have valid
    // numbers, so WithDraw has no reason to refuse it.
    const std::optional<DrawStore> changed =
        DrawStore::BuiltIn().WithDraw(1, DrawStore::BuiltIn().Recent(2), &error);
    ASSERT_TRUE(changed) << error.message;
    ASSERT_TRUE(SaveDataFile(PathOf("link-to-link.bin"), *changed, &error)) << error.message;
    // Renaming a new file onto the link's own name would have turned the link into a regular file
    // and left the real one out of date.
    EXPECT_TRUE(QFileInfo(PathOf("link.bin")).isSymLink());
    EXPECT_TRUE(QFileInfo(PathOf("link-to-link.bin")).isSymLink());
    const std::optional<LoadedStore> loaded = LoadDataFile(real, MissingDataFile::Refuse, &error);
    ASSERT_TRUE(loaded) << error.message;
    EXPECT_EQ(loaded->store.ToBytes(), changed->ToBytes());
    EXPECT_EQ(QDir(PathOf("elsewhere")).entryList(QDir::Files), QStringList{"draws.bin"});
}

TEST_F(DataPathTest, SameFileUnderAnyName) {
    WriteFile("draws.bin");
    WriteFile("other.bin");
    Link(PathOf("draws.bin"), "link.bin");
    Link(dir_.path(), "folder-link");
    // A hard link is a second name for the same file with no link to follow, so comparing resolved
    // paths cannot reveal it.
    ASSERT_EQ(link(PathOf("draws.bin").toLocal8Bit().constData(),
                   PathOf("hard.bin").toLocal8Bit().constData()),
              0);
    // Here there is no file whose identity could be compared, so the match has to come from where
    // the link points.
    Link(PathOf("new.bin"), "link-to-new.bin");  // a file not made yet

    const QString previous = QDir::currentPath();
    // The relative names in the cases are meant to resolve inside the test folder. The previous
    // folder is restored at the end, as the setting applies to the whole process.
    ASSERT_TRUE(QDir::setCurrent(dir_.path()));
    const QString data = PathOf("draws.bin");
    // The folder sub does not exist, so sub/../draws.bin matches only if the dots are resolved in
    // the text of the path. The name draws.bin.png shows that a shared beginning is not enough.
    const struct {
        QString other;
        QString data;
        bool same;
    } cases[] = {
        {data, data, true},
        {"draws.bin", data, true},
        {"./draws.bin", data, true},
        {PathOf("sub/../draws.bin"), data, true},
        {PathOf("./draws.bin"), data, true},
        {PathOf("link.bin"), data, true},
        {PathOf("folder-link/draws.bin"), data, true},
        {PathOf("hard.bin"), data, true},
        {"new.bin", PathOf("new.bin"), true},
        {PathOf("link-to-new.bin"), PathOf("new.bin"), true},
        {PathOf("folder-link/new.bin"), "new.bin", true},
        {PathOf("other.bin"), data, false},
        {PathOf("new.bin"), data, false},
        {PathOf("draws.bin.png"), data, false},
        {"", data, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.other.toStdString() + " vs " + c.data.toStdString());
        EXPECT_EQ(IsSameFile(c.other, c.data), c.same);
        // The answer must not depend on the order of the two names.
        EXPECT_EQ(IsSameFile(c.data, c.other), c.same);
    }
    QDir::setCurrent(previous);
}

// A path's bytes come back whole from its text, whatever they are; valid UTF-8 is read as
// such, so the names people type and see are the same text.
TEST(NativePath, AnyBytesComeBackWhole) {
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"plain", "/tmp/draws.bin"},
        {"accented, valid UTF-8", "/tmp/d\xc3\xa9j\xc3\xa0.bin"},
        {"four-byte character", "/tmp/\xf0\x9f\x8e\xb2.bin"},
        {"Latin-1 byte", "/tmp/caf\xe9/draws.bin"},
        {"lone continuation bytes", "\x80\xbf/x"},
        {"a sequence cut short", "/tmp/\xe2\x82"},
        {"an overlong slash", "/tmp/\xc0\xaf"},
        {"a surrogate written in UTF-8", "/tmp/\xed\xa0\x80"},
        {"past U+10FFFF", "/tmp/\xf4\x90\x80\x80"},
        {"every high byte",
         [] {
             QByteArray all;
             for (int b = 0x80; b <= 0xff; ++b) {
                 all += static_cast<char>(b);
             }
             return all;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = PathFromNative(c.bytes.toStdString());
        EXPECT_EQ(NativePathBytes(text), c.bytes);
        if (QString::fromUtf8(c.bytes).toUtf8() == c.bytes) {
            EXPECT_EQ(text, QString::fromUtf8(c.bytes));
        } else {
            EXPECT_NE(QFile::encodeName(text), c.bytes);  // what Qt's own encoding would name
        }
    }

    char program[] = "tarlowen-keno";
    char plain[] = "--data";
    char broken[] = "/tmp/\xff.bin";
    char* argv[] = {program, plain, broken};
    const QStringList arguments = DecodeArguments(3, argv);
    ASSERT_EQ(arguments.size(), 3);
    EXPECT_EQ(arguments[1], "--data");
    EXPECT_EQ(NativePathBytes(arguments[2]), QByteArray(broken));
}

// A file dialog shows a name that is not UTF-8 with U+FFFD in it and gives that back: the
// name is found again in its folder, bytes and all; one that two names could be stays.
TEST_F(DataPathTest, ADialogsNameIsFoundAgainByItsBytes) {
    const QByteArray root = QFile::encodeName(dir_.path());
    ASSERT_EQ(mkdir((root + "/caf\xe9").constData(), 0700), 0);
    const int fd = open((root + "/caf\xe9/r\xe9sum\xe9.csv").constData(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    close(fd);
    ASSERT_EQ(mkdir((root + "/twice\xe9").constData(), 0700), 0);
    ASSERT_EQ(mkdir((root + "/twice\xe8").constData(), 0700), 0);

    const QByteArray file = root + "/caf\xe9/r\xe9sum\xe9.csv";
    EXPECT_EQ(NativePathBytes(PathFromDialog(QFile::decodeName(file))), file);
    // A name typed in such a folder: the folder is found, the new name kept.
    EXPECT_EQ(NativePathBytes(PathFromDialog(QFile::decodeName(root + "/caf\xe9/new.csv"))),
              root + "/caf\xe9/new.csv");
    const QString ambiguous = QFile::decodeName(root + "/twice\xe9/x.csv");
    EXPECT_EQ(PathFromDialog(ambiguous), ambiguous);
    EXPECT_EQ(PathFromDialog(PathOf("plain.csv")), PathOf("plain.csv"));
    std::filesystem::remove_all(root.toStdString() + "/caf\xe9");    // names QTemporaryDir
    std::filesystem::remove_all(root.toStdString() + "/twice\xe9");  // cannot spell
    std::filesystem::remove_all(root.toStdString() + "/twice\xe8");
}

}  // namespace
}  // namespace keno
