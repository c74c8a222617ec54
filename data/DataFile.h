#pragma once

#include <QString>
#include <optional>

#include "data/DataPath.h"
#include "data/DrawStore.h"

namespace keno {

// The data file: the draw history in the stored layout, kept between runs.
struct LoadedStore {
    DrawStore store;
    bool fromFile = false;  // false: no file yet, running on the built-in draws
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
// the directory when needed. Returns false with the error text on failure.
bool SaveDataFile(const QString& path, const DrawStore& store, StoreError* error);

// Saving a draw: sets RecentWindow position p (1..182 changes a stored draw, 183 appends
// the next one), writes the data file, and only then adopts the result. On any failure the
// store and the file stay as they were and the error says why.
bool CommitDraw(DrawStore& store, const QString& path, int position, const DrawRecord& numbers,
                StoreError* error);

}  // namespace keno
