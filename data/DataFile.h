#pragma once

#include <optional>
#include <string>

#include "data/DrawStore.h"

namespace keno {

// The data file: the draw history in the stored layout, kept between runs.
struct LoadedStore {
    DrawStore store;
    bool fromFile = false;  // false: no file yet, running on the built-in draws
};

// Names the program for Qt (organisation and application); the default place of the data
// file, and of the single-copy lock, follow from them. Call before DefaultDataFilePath.
void SetProgramNames();

// The default place: <application data directory>/draws.bin.
std::string DefaultDataFilePath();

// Reads and validates the file at path. A missing file gives the built-in draws; any
// other fault gives an error naming the file, the row and what is wrong. Never writes.
std::optional<LoadedStore> LoadDataFile(const std::string& path, StoreError* error);

// Writes the store atomically (the old file stays whole if anything fails), creating
// the directory when needed. Returns false with the error text on failure.
bool SaveDataFile(const std::string& path, const DrawStore& store, StoreError* error);

// Saving a draw: sets RecentWindow position p (1..182 changes a stored draw, 183 appends
// the next one), writes the data file, and only then adopts the result. On any failure the
// store and the file stay as they were and the error says why.
bool CommitDraw(DrawStore& store, const std::string& path, int position, const DrawRecord& numbers,
                StoreError* error);

}  // namespace keno
