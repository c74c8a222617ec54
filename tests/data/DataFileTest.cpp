/*
 * Checks that a file of draws is loaded, saved and committed without losing a byte, and that a
 * faulty or foreign file is refused and left as it was. The tests start from the built-in block or
 * one from MakeBlock, put it on disk in a temporary folder, call LoadDataFile, SaveDataFile or
 * CommitDraw, and then compare both the exact error text and the raw bytes. The refusal tests read
 * the file back after the failed call, since a correct message alone would not show that nothing
 * was written. The CommitDraw tests also compare the store in memory, which may change only
 * together with the file.
 */
#include "data/DataFile.h"
#include "data/Text.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/TestHistory.h"
#include "tests/data/FileBytes.h"

namespace keno {
namespace {

using test::Bytes;
using test::Descending;
using test::GetRow;
using test::MakeBlock;
using test::PutRow;
using test::ReadBytes;
using test::WriteBytes;

// Returns a fresh copy, so a test can damage its block without touching the shared built-in bytes.
// The block holds 248 draws in 8,620 bytes: 3,660 for the header and the ring, then 248 rows of
// 20. Many expected messages and counts below rest on these figures.
Bytes BuiltInBlock() {
    return Bytes(DrawStore::BuiltInBytes().begin(), DrawStore::BuiltInBytes().end());
}

// The test framework builds a new fixture for each test, so each one gets its own empty folder,
// which is removed with its contents when the fixture goes.
class DataFileTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString PathOf(const QString& name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;
};

// The folder "none" does not exist either. Falling back to the built-in draws must be a pure read:
// a load that created the folder or the file would fail the last two checks.
TEST_F(DataFileTest, MissingFileGivesTheBuiltInDraws) {
    const QString path = PathOf("none/draws.bin");
    StoreError error;
    const std::optional<LoadedStore> loaded =
        LoadDataFile(path, MissingDataFile::UseBuiltIn, &error);
    ASSERT_TRUE(loaded) << error.message;
    EXPECT_FALSE(loaded->fromFile);
    EXPECT_EQ(loaded->store.ToBytes(), BuiltInBlock());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(QDir(dir_.filePath("none")).exists());
}

// Goes through two missing folder levels, then saves a second time over the existing file, as
// making a file and replacing one can fail in different ways.
TEST_F(DataFileTest, SaveCreatesTheFolderAndLoadsBack) {
    const QString path = PathOf("a/b/draws.bin");
    StoreError error;
    const std::optional<DrawStore> appended =
        DrawStore::BuiltIn().WithDraw(183, Descending(70), &error);
    ASSERT_TRUE(appended) << error.message;
    ASSERT_TRUE(SaveDataFile(path, *appended, &error)) << error.message;
    EXPECT_EQ(ReadBytes(path), appended->ToBytes());

    const std::optional<LoadedStore> loaded =
        LoadDataFile(path, MissingDataFile::UseBuiltIn, &error);
    ASSERT_TRUE(loaded) << error.message;
    EXPECT_TRUE(loaded->fromFile);
    EXPECT_EQ(loaded->store.DrawCount(), 249);
    // The draw was appended at position 183, one past the 182 recent ones. Once it is in, the
    // oldest of those drops out and the new draw reads back at position 182.
    EXPECT_EQ(loaded->store.Recent(182), Descending(70));

    // Saving again replaces the file: a changed draw on top of the new one.
    const std::optional<DrawStore> changed = loaded->store.WithDraw(1, Descending(40), &error);
    ASSERT_TRUE(changed) << error.message;
    ASSERT_TRUE(SaveDataFile(path, *changed, &error)) << error.message;
    EXPECT_EQ(ReadBytes(path), changed->ToBytes());
    // Only the data file may remain: a temporary file or a "draws.bin.lock" left behind by either
    // save would show up in this list.
    EXPECT_EQ(QDir(dir_.filePath("a/b")).entryList(QDir::Files), QStringList{"draws.bin"});
}

// A regular file stands where the folder should be, so the folder cannot be made. This fails for
// root as well, which a folder without write permission would not.
TEST_F(DataFileTest, SaveUnderARegularFileFails) {
    const QString blocker = PathOf("plain");
    WriteBytes(blocker, {1, 2, 3});
    const QString path = blocker + "/draws.bin";
    const DrawStore& store = DrawStore::BuiltIn();
    const Bytes before = store.ToBytes();

    StoreError error;
    EXPECT_FALSE(SaveDataFile(path, store, &error));
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the message begins with the path.
    EXPECT_EQ(error.message.rfind(path.toStdString() + ": ", 0), 0u) << error.message;
    EXPECT_EQ(ReadBytes(blocker), (Bytes{1, 2, 3}));
    EXPECT_EQ(store.ToBytes(), before);
}

// A write that runs out of room part-way (the file size limit stands in for a full
// disk, and holds for root too) is reported, and the old file stays as it was.
TEST_F(DataFileTest, FailedWriteLeavesTheOldFileWhole) {
    const QString path = PathOf("draws.bin");
    const Bytes old = BuiltInBlock();
    WriteBytes(path, old);
    StoreError error;
    const std::optional<DrawStore> bigger =
        DrawStore::BuiltIn().WithDraw(183, Descending(70), &error);
    ASSERT_TRUE(bigger) << error.message;

    // The order matters here. By default SIGXFSZ ends the process, so it is ignored before the
    // limit drops, and the write then fails with EFBIG instead. Only the soft limit is lowered,
    // which lets the process raise it again without privileges.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // 4,096 bytes is less than the 8,640 of the 249 draws to be saved, so the write starts and
    // then runs out of room part-way.
    small.rlim_cur = 4096;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked later, because the limit and the signal handler belong to the
    // whole process: both are put back before any check can report or leave the test.
    const bool savedOk = SaveDataFile(path, *bigger, &error);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(savedOk);
    EXPECT_EQ(error.message, path.toStdString() + ": cannot be written: " + std::strerror(EFBIG) +
                                 ". Nothing was written.");
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"draws.bin"});

    const std::optional<LoadedStore> loaded =
        LoadDataFile(path, MissingDataFile::UseBuiltIn, &error);
    ASSERT_TRUE(loaded) << error.message;
    EXPECT_EQ(loaded->store.DrawCount(), 248);
}

// Files that are not read at all: a folder, and a file bigger than any header allows.
TEST_F(DataFileTest, FolderOrHugeFileIsRefusedUnread) {
    const QString folder = PathOf("folder.bin");
    ASSERT_TRUE(QDir().mkpath(folder));
    StoreError error;
    EXPECT_FALSE(LoadDataFile(folder, MissingDataFile::UseBuiltIn, &error));
    EXPECT_EQ(error.message, folder.toStdString() + ": is a folder, not a data file");

    const QString huge = PathOf("huge.bin");
    // The size is 3,660 + 20 * 32,738 + 1 = 658,421 bytes, while the header still describes 8,620.
    // A load that compared the size with the header first would give another message, so the text
    // shows that the upper limit is applied before that.
    Bytes bytes = BuiltInBlock();
    bytes.resize(3660 + 20 * 32738 + 1);  // one byte past the largest valid file
    WriteBytes(huge, bytes);
    EXPECT_FALSE(LoadDataFile(huge, MissingDataFile::UseBuiltIn, &error));
    EXPECT_EQ(error.message, huge.toStdString() +
                                 ": the file holds 658,421 bytes, more than the largest valid "
                                 "data file (658,420)");
    EXPECT_EQ(ReadBytes(huge), bytes);
}

// One bad file per kind of fault: each is refused with a message that starts with the
// path and names the row and the fault, and the file is not touched.
TEST_F(DataFileTest, BadFilesAreRefusedAndLeftAlone) {
    // The message leaves out the path because it is used twice: as it stands for
    // DrawStore::FromBytes, which knows no file, and behind the path for LoadDataFile.
    struct Case {
        const char* name;
        std::function<Bytes()> make;
        std::string message;  // after "<path>: "
    };
    // Turns a change into a maker of damaged blocks. The change is captured by value because the
    // maker runs in the loop below, long after the argument is gone, and each run starts from a
    // fresh copy.
    const auto builtInWith = [](const std::function<void(Bytes&)>& change) {
        return [change] {
            Bytes block = BuiltInBlock();
            change(block);
            return block;
        };
    };
    // Rows count from 0, the header, but j counts from 1 as the numbers of a draw do. For row 200,
    // j 3 the byte is 200 * 20 + 3 - 1 = 4,002.
    const auto setNumber = [](int row, int j, int value) {
        return [row, j, value](Bytes& block) {
            block[static_cast<std::size_t>(row * RowBytes + j - 1)] =
                static_cast<std::uint8_t>(value);
        };
    };
    // Row 0 is the header, rows 1 to 182 are the ring slots, and draw d, counted from 0, is row
    // 183 + d. The header gives the count as wraps * 182 + last slot: 1 * 182 + 66 = 248. The ring
    // repeats the last 182 draws, here 66 to 247, with draw d in slot d % 182 + 1, so draw 215 is
    // in slot 34. Draw 17 is too old for the ring, so a fault there touches one row only.
    const std::vector<Case> cases = {
        {"empty", [] { return Bytes{}; },
         "the file holds 0 bytes, fewer than the 3,660 of the header and the 182 ring slots"},
        {"too short for the ring", [] { return Bytes(3659, 1); },
         "the file holds 3,659 bytes, fewer than the 3,660 of the header and the 182 ring slots"},
        {"one draw short", builtInWith([](Bytes& b) { b.resize(8600); }),
         "the file holds 8,600 bytes but its header (last slot 66, 1 wrap) needs 8,620"},
        {"one byte too many", builtInWith([](Bytes& b) { b.push_back(5); }),
         "the file holds 8,621 bytes but its header (last slot 66, 1 wrap) needs 8,620"},
        {"last slot 0", builtInWith([](Bytes& b) { b[0] = 0; }),
         "row 0 (header): last slot 0 is outside 1..182"},
        {"last slot 183", builtInWith([](Bytes& b) { b[0] = 183; }),
         "row 0 (header): last slot 183 is outside 1..182"},
        {"fewer than 182 draws",
         [] {
             // The block is cut to 3,660 + 100 * 20 = 5,660 bytes, just what its altered header
             // calls for, so the number of draws is the fault that gets reported and not the size.
             Bytes block = MakeBlock(182);
             block[0] = 100;
             block[1] = 0;
             block.resize(HistoryOffset + 100 * RowBytes);
             return block;
         },
         "row 0 (header): last slot 100, 0 wraps give 100 draws, fewer than the 182 a full "
         "ring needs"},
        {"more than 32738 draws", [] { return MakeBlock(MaxDrawCount + 1); },
         "row 0 (header): last slot 161, 179 wraps give 32,739 draws, more than 32,738, the most "
         "the calendar can date"},
        {"number above 70 in a draw", builtInWith(setNumber(200, 3, 71)),
         "row 200 (draw 17): number 71 is outside 1..70"},
        {"number 0 in a ring slot", builtInWith([=](Bytes& b) {
             // Both copies get the same bad number, so the ring still agrees with its draw and the
             // range check has to find it. Slot 12 is named because its row comes before row 376.
             setNumber(12, 20, 0)(b);
             setNumber(183 + 193, 20, 0)(b);  // draw 193 is in slot 12
         }),
         "row 12 (ring slot 12): number 0 is outside 1..70"},
        {"number twice in a draw",
         builtInWith([](Bytes& b) { b[(183 + 100) * RowBytes + 9] = b[(183 + 100) * RowBytes]; }),
         "row 283 (draw 100): number " + std::to_string(DrawStore::BuiltIn().History(100)[0]) +
             " appears more than once"},
        {"ring slot out of order with its draw",
         builtInWith([](Bytes& b) { std::swap(b[34 * RowBytes + 10], b[34 * RowBytes + 11]); }),
         "row 34 (ring slot 34): differs from draw 215 (row 398)"},
        {"ring slot holding another draw",
         builtInWith([](Bytes& b) { PutRow(b, 1, GetRow(b, 2)); }),
         "row 1 (ring slot 1): differs from draw 182 (row 365)"},
        // A bad number is named as such even where it also makes the ring disagree.
        {"bad number in the newest draw only", builtInWith(setNumber(183 + 247, 1, 90)),
         "row 430 (draw 247): number 90 is outside 1..70"},
        // The header comes first, then the rows in file order.
        {"faults in two rows", builtInWith([=](Bytes& b) {
             // Draw 3 is row 186, after row 150. It is damaged first here to show that the
             // position in the file decides which fault is named.
             setNumber(183 + 3, 1, 0)(b);
             setNumber(150, 5, 77)(b);
         }),
         "row 150 (ring slot 150): number 77 is outside 1..70"},
        {"bad header and a bad row", builtInWith([=](Bytes& b) {
             setNumber(150, 5, 77)(b);
             b.resize(8640);
         }),
         "the file holds 8,640 bytes but its header (last slot 66, 1 wrap) needs 8,620"},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = PathOf("draws.bin");
        const Bytes bytes = c.make();
        WriteBytes(path, bytes);

        // The bytes are checked without a file first, which ties the message to the content. The
        // only case where loading says something else is the one of 32,739 draws: its 658,440
        // bytes exceed the size limit, so the header is not what gets blamed.
        StoreError fromBytesError;
        EXPECT_FALSE(DrawStore::FromBytes(bytes, &fromBytesError));
        EXPECT_EQ(fromBytesError.message, c.message);

        // A file bigger than the largest valid one is refused by its size, unread.
        const std::string expected =
            bytes.size() > 658420
                ? "the file holds " + Grouped(static_cast<long long>(bytes.size())) +
                      " bytes, more than the largest valid data file (658,420)"
                : c.message;
        StoreError error;
        EXPECT_FALSE(LoadDataFile(path, MissingDataFile::UseBuiltIn, &error));
        EXPECT_EQ(error.message, path.toStdString() + ": " + expected);
        EXPECT_EQ(ReadBytes(path), bytes);
    }
}

TEST(DataFilePath, DefaultIsDrawsBinInTheDataFolder) {
    const QString path = DefaultDataFilePath();
    EXPECT_TRUE(QDir::isAbsolutePath(path)) << path.toStdString();
    EXPECT_TRUE(path.endsWith("/draws.bin")) << path.toStdString();
}

}  // namespace
}  // namespace keno

namespace keno {
namespace {

// Saving a draw writes the file first and adopts the change only when that worked.
TEST(CommitDraw, AdoptsTheChangeOnlyAfterTheFileIsWritten) {
    QTemporaryDir dir;
    const QString path = dir.filePath("draws.bin");
    DrawStore store = DrawStore::BuiltIn();
    DrawRecord numbers{};
    // Gives 1, 4, 7 and so on up to 3 * 19 + 1 = 58: twenty different numbers in rising order
    // within 1..70, so the draw is valid.
    for (int j = 0; j < NumbersPerDraw; ++j)
        numbers[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(3 * j + 1);

    StoreError error;
    ASSERT_TRUE(CommitDraw(store, path, 183, numbers, &error)) << error.message;
    EXPECT_EQ(store.DrawCount(), 249);
    EXPECT_EQ(store.Recent(182), numbers);
    std::optional<LoadedStore> loaded = LoadDataFile(path, MissingDataFile::UseBuiltIn, &error);
    ASSERT_TRUE(loaded) << error.message;
    EXPECT_TRUE(loaded->fromFile);
    EXPECT_EQ(loaded->store.ToBytes(), store.ToBytes());

    // A change of an old draw that cannot be written leaves store and file alone.
    const std::vector<std::uint8_t> before = store.ToBytes();
    QFile blocker(dir.filePath("plain"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString unwritable = dir.filePath("plain/draws.bin");
    // 2, 4, 7, ... is still a valid draw that differs from the saved one, so the path below a
    // regular file is the one reason for the refusal.
    numbers[0] = 2;
    EXPECT_FALSE(CommitDraw(store, unwritable, 1, numbers, &error));
    EXPECT_FALSE(error.message.empty());
    EXPECT_EQ(store.ToBytes(), before);

    // An invalid draw is refused before anything is written.
    numbers[1] = numbers[0];
    // Here the path can be written and the draw is at fault, with 2 in it twice. The file is
    // loaded again afterwards to show that it still holds the earlier save.
    EXPECT_FALSE(CommitDraw(store, path, 5, numbers, &error));
    EXPECT_NE(error.message.find("more than once"), std::string::npos) << error.message;
    EXPECT_EQ(store.ToBytes(), before);
    loaded = LoadDataFile(path, MissingDataFile::UseBuiltIn, &error);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->store.ToBytes(), before);
}

}  // namespace
}  // namespace keno

namespace keno {
namespace {

// A save checks the file against what it was when read or last saved: a file that another
// program changed, replaced, removed or made meanwhile is left as that program left it,
// and the store keeps the numbers that were not saved.
TEST(CommitDraw, AFileChangedOnDiskIsNotOverwritten) {
    DrawRecord numbers{};
    for (int j = 0; j < NumbersPerDraw; ++j)
        numbers[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(3 * j + 2);
    const Bytes theirs = test::MakeBlock(300);
    // Each case says whether a file is there at the first load and what the other program then
    // does to it. The change returns void because the ASSERT macros inside it leave the function
    // with a plain return.
    const struct {
        const char* name;
        bool fileAtFirst;
        std::function<void(const QString&)> change;
    } cases[] = {
        {"rewritten in place, same size", true,
         [](const QString& path) {
             Bytes bytes = ReadBytes(path);
             bytes.back() = bytes.back() == 1 ? 2 : 1;
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             ASSERT_TRUE(file.seek(static_cast<qint64>(bytes.size()) - 1));
             ASSERT_EQ(file.write(reinterpret_cast<const char*>(&bytes.back()), 1), 1);
             file.close();
             // The same size and, where the clock is coarse, the same time: the time moves.
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(5),
                                          QFileDevice::FileModificationTime));
         }},
        {"replaced by another file", true,
         [&theirs](const QString& path) {
             // The new file is written beside the old one and renamed over it, so the path leads
             // to a different file from one moment to the next, and no ".new" is left to upset the
             // folder listing at the end.
             WriteBytes(path + ".new", theirs);
             ASSERT_EQ(std::rename(QFile::encodeName(path + ".new").constData(),
                                   QFile::encodeName(path).constData()),
                       0);
         }},
        {"removed", true, [](const QString& path) { ASSERT_TRUE(QFile::remove(path)); }},
        {"made where there was none", false,
         [&theirs](const QString& path) { WriteBytes(path, theirs); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("draws.bin");
        if (c.fileAtFirst) {
            WriteBytes(path, BuiltInBlock());
        }
        StoreError error;
        std::optional<LoadedStore> loaded = LoadDataFile(path, MissingDataFile::UseBuiltIn, &error);
        ASSERT_TRUE(loaded) << error.message;
        EXPECT_EQ(loaded->stamp.exists, c.fileAtFirst);
        // This copy is handed to each CommitDraw by pointer, which compares the file with it and
        // brings it up to date after a successful save.
        FileStamp seen = loaded->stamp;
        // The stamp follows the program's own saves.
        if (c.fileAtFirst) {
            // Two saves in a row are needed: the second passes only if the first moved the stamp
            // on to the file it had just written. Changing draws 5 and 6 adds none, so the size
            // stays at 8,620 bytes.
            ASSERT_TRUE(CommitDraw(loaded->store, path, 5, numbers, &error, &seen))
                << error.message;
            ASSERT_TRUE(CommitDraw(loaded->store, path, 6, numbers, &error, &seen))
                << error.message;
        }
        c.change(path);
        // Taken after the other program's change, so the checks below compare with what that
        // program left. Only the "removed" case gives no bytes, which is why an empty onDisk
        // stands for a missing file further down.
        const Bytes onDisk = ReadBytes(path);
        const Bytes store = loaded->store.ToBytes();
        const FileStamp before = seen;
        EXPECT_FALSE(CommitDraw(loaded->store, path, 183, numbers, &error, &seen));
        EXPECT_NE(error.message.find(path.toStdString() + ": the file changed on disk"),
                  std::string::npos)
            << error.message;
        EXPECT_EQ(ReadBytes(path), onDisk);
        EXPECT_EQ(QFile::exists(path), !onDisk.empty());
        EXPECT_EQ(loaded->store.ToBytes(), store);
        // A refused save must not move the stamp on to the foreign file. If it did, simply trying
        // again would pass the check and overwrite the other program's work.
        EXPECT_EQ(seen, before);
        // Hidden files are listed too, so a temporary file with a leading dot would be noticed as
        // well as a lock file.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  onDisk.empty() ? QStringList{} : QStringList{"draws.bin"});
    }
}

}  // namespace
}  // namespace keno
