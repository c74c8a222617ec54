// What a file was when read, to tell whether it changed since.
#pragma once

#include <cstdint>

namespace keno {

// What a file on disk was when it was last read or written: which file (device and inode),
// its size and its modification time. A save compares it with the file as it is now, so a
// file that another program changed or replaced meanwhile is never overwritten.
struct FileStamp {
    bool exists = false;  // false: there was no file (the history was the built-in one)
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;  // since the epoch

    bool operator==(const FileStamp&) const = default;
};

}  // namespace keno
