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

// Reads and validates the file at path, which CheckDataPath must find usable. Only a
// regular file is opened, and at most one byte more than the largest valid file is read.
// Any fault gives an error naming the file and what is wrong (for a bad file the row).
// Never writes.
std::optional<LoadedStore> LoadDataFile(const QString& path, MissingDataFile missing,
                                        StoreError* error);

// Writes the store atomically (the old file stays whole if anything fails), creating
// the directory when needed, under the data file's lock (DataFileLock: a caller that holds
// it already shares it; otherwise it is taken for the save, waiting for a command that
// holds it and refusing when the window program does). Leftovers of killed saves of this
// file are removed first, keep excepted. Returns false with the error text on failure.
//
// seen, when given, is the file as the caller last read or wrote it: a file that is not
// that one any more (changed, replaced, removed or made by someone else) is not
// overwritten, and after the save seen holds the new file.
bool SaveDataFile(const QString& path, const DrawStore& store, StoreError* error,
                  FileStamp* seen = nullptr, const QString& keep = {});

// Saving a draw: sets RecentWindow position p (1..182 changes a stored draw, 183 appends
// the next one), writes the data file as SaveDataFile does, and only then adopts the
// result. On any failure the store and the file stay as they were and the error says why.
bool CommitDraw(DrawStore& store, const QString& path, int position, const DrawRecord& numbers,
                StoreError* error, FileStamp* seen = nullptr);

}  // namespace keno
