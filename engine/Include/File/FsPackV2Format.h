#pragma once

#include <cstdint>

namespace Corvath
{

// The on-disk layout of a version-2 pack. Every integer is little-endian and unsigned.

constexpr char kPackMagic[8] = {'C', 'o', 'r', 'v', 'a', 't', 'P', 'K'};
constexpr uint32_t kPackVersion2 = 0x20000;

// The header and the free-run directory fill the first 1024 bytes whatever the block size.
constexpr uint32_t kPackHeaderSize = 288;
constexpr uint64_t kPackFreeRunDirectoryOffset = 512;
constexpr uint32_t kPackFreeRunDirectorySize = 512;
constexpr uint64_t kPackReservedBytes = 1024;

constexpr uint32_t kPackMinBlockShift = 9;
constexpr uint32_t kPackMaxBlockShift = 16;
constexpr uint32_t kPackNewBlockShift = 10;
constexpr uint32_t kPackMaxBlocks = 1u << 28;

constexpr uint32_t kPackExtentCount = 32;
constexpr uint32_t kPackNewExtentEntries = 16;
constexpr uint32_t kPackSpareEntriesAfterCompaction = 32;

constexpr uint32_t kPackRecordSize = 256;
constexpr uint32_t kPackNoEntry = 0xFFFFFFFF;
constexpr uint32_t kPackRootId = 0;
constexpr uint32_t kPackReservedFileId = 1;

// Flags word of a record.
constexpr uint32_t kPackKindMask = 0x3F;
constexpr uint32_t kPackKindNode = 1;
constexpr uint32_t kPackKindContinuation = 2;
constexpr uint32_t kPackFlagDirectory = 0x40;
constexpr uint32_t kPackFlagInUse = 0x80;
constexpr uint32_t kPackFlagReadOnly = 0x100;
constexpr uint32_t kPackFlagInline = 0x200;
// Freeing a record clears kind, directory and in-use; a record is in use while any higher bit is set.
constexpr uint32_t kPackFreedFlagsMask = 0xFFFFFF00;
constexpr uint32_t kPackInUseMask = 0xFFFFFF80;

// Fields of a record.
constexpr uint32_t kPackRecordFlags = 0;
constexpr uint32_t kPackRecordContinuation = 4;
constexpr uint32_t kPackRecordSizeField = 8;
constexpr uint32_t kPackRecordParent = 16;
constexpr uint32_t kPackRecordData = 24;
constexpr uint32_t kPackContinuationRuns = 11;

constexpr uint32_t kPackInlineCapacity = 230;
constexpr uint32_t kPackNodeRunSlots = 46;
constexpr uint32_t kPackContinuationRunSlots = 49;

constexpr uint32_t kPackFreeRunPageSize = 4096;
constexpr uint32_t kPackFreeRunPageRuns = 16;
constexpr uint32_t kPackRunsPerFreeRunPage = 816;
constexpr uint32_t kPackMaxFreeRunPages = 126;

constexpr uint32_t kPackFreeIdPageSize = 1024;
constexpr uint32_t kPackFreeIdPageIds = 24;
constexpr uint32_t kPackIdsPerFreeIdPage = 250;

constexpr uint32_t kPackMaxNameLength = 255;

// A child record of a directory's content: id, name length, then the name.
constexpr uint32_t kPackChildHeaderSize = 5;

inline uint32_t LoadPackU32(const uint8_t* bytes)
{
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

inline uint64_t LoadPackU64(const uint8_t* bytes)
{
    return static_cast<uint64_t>(LoadPackU32(bytes)) | static_cast<uint64_t>(LoadPackU32(bytes + 4)) << 32;
}

inline void StorePackU32(uint8_t* bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
    {
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

inline void StorePackU64(uint8_t* bytes, uint64_t value)
{
    StorePackU32(bytes, static_cast<uint32_t>(value));
    StorePackU32(bytes + 4, static_cast<uint32_t>(value >> 32));
}

} // namespace Corvath
