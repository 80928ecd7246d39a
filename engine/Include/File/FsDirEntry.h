#pragma once

#include <cstdint>
#include <string>

namespace Corvath
{

enum FsEntryKind : uint32_t
{
    FS_ENTRY_READ_ONLY = 0x02,
    FS_ENTRY_FILE = 0x10,
    FS_ENTRY_DIRECTORY = 0x20,
};

// One name found by a directory listing.
struct FsDirEntry
{
    uint32_t m_Kind = 0; // FS_ENTRY_FILE or FS_ENTRY_DIRECTORY, plus FS_ENTRY_READ_ONLY
    uint64_t m_Size = 0;
    std::string m_Name;
};

} // namespace Corvath
