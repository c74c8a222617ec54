// Reading and saving the data file.
#pragma once

#include <QString>
#include <optional>

#include "data/DataPath.h"
#include "data/DrawStore.h"
#include "data/FileStamp.h"

namespace keno {

// The data file: the draw history in the stored layout, kept between runs.
struct LoadedStore {
    DrawStore store;
    bool fromFile = false;  // false: no file yet, running on the built-in draws
    FileStamp stamp;        // the file as it was read (exists false: no file)
};

// What a data file that is plainly not there means to the caller.
enum class MissingDataFile {
    UseBuiltIn,  // no file yet: run on the built-in draws until the first save
    Refuse,      // "no such file": a file the user named has to be there
};

// Reads and validates the data file, which CheckDataPath must find usable: only a regular
// file, and at most one byte past the largest valid one. Errors name the file and the fault.
std::optional<LoadedStore> LoadDataFile(const QString& path, MissingDataFile missing,
                                        StoreError* error);
// The same for a path already checked as kind.
std::optional<LoadedStore> ReadDataFile(const QString& path, DataPathKind kind,
                                        MissingDataFile missing, StoreError* error);

// One save through a writer of its own (DataFileWriter): takes the lock for the save,
// waiting for a command that holds it. seen, when given, is the file as the caller last
// read or wrote it: a file that is not that one any more, and holds other bytes, is not
// overwritten; after the save seen holds the new file. Returns false with SaveErrorText.
bool SaveDataFile(const QString& path, const DrawStore& store, StoreError* error,
                  FileStamp* seen = nullptr);

// The same for one draw: sets RecentWindow position p (1..182 changes a stored draw, 183
// appends the next one), saves, and only then adopts the result.
bool CommitDraw(DrawStore& store, const QString& path, int position, const DrawRecord& numbers,
                StoreError* error, FileStamp* seen = nullptr);

}  // namespace keno
