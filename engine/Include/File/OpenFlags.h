#pragma once

#include <cstdint>

namespace Corvath
{

// Bits of the flags that every open operation takes.
enum FsOpenFlag : uint32_t
{
    FS_OPEN_TRUNCATE = 0x01,  // cut an existing file to size 0 after opening
    FS_OPEN_READ_ONLY = 0x02, // honoured by pack files
    FS_OPEN_WRITE = 0x04,     // write access
    FS_OPEN_APPEND = 0x08,    // every write goes to the end of the file
    FS_OPEN_LOG = 0x10,       // the run's log file; plain files ignore it
    FS_OPEN_DIRECTORY = 0x20, // create a directory rather than a file (pack files)
    FS_OPEN_CREATE = 0x40,    // create the file when it is missing
    FS_OPEN_REPLACE = 0x100,  // always start a new empty file
    FS_OPEN_EXCL = 0x200,     // plain files: only a new file, never one that exists nor through a link
};

// Creating a file means writing it, so the mount table and directory handles add write access to a create.
constexpr uint32_t FsAddImpliedWrite(uint32_t flags)
{
    return (flags & FS_OPEN_CREATE) != 0 ? flags | FS_OPEN_WRITE : flags;
}

} // namespace Corvath
