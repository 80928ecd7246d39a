#pragma once

#include <cstdint>

namespace Corvath
{

// The on-disk layout of a version-1 pack. Every integer is little-endian and unsigned; the byte order
// helpers and the magic are those of the version-2 format (FsPackV2Format.h).

constexpr uint32_t kPackV1MinVersion = 1;
constexpr uint32_t kPackV1MaxVersion = 0x10000;

// Space is counted in blocks of 1024 bytes; the header fills block 0.
constexpr uint32_t kPackV1BlockSize = 1024;
constexpr uint32_t kPackV1HeaderSize = 384;
constexpr uint32_t kPackV1MaxBlocks = 1u << 28;
constexpr uint32_t kPackV1MaxClasses = 16;
// No pack of the old writer used classes near this; it bounds what a damaged header can make us allocate.
constexpr uint32_t kPackV1MaxClassSize = 64u << 20;

// A block value names an allocation: its first block in bits 0-27, its size class in bits 28-31.
constexpr uint32_t kPackV1NoBlock = 0;
constexpr uint32_t kPackV1BlockNumberMask = 0x0FFFFFFF;
constexpr uint32_t kPackV1ClassShift = 28;

constexpr uint32_t PackV1BlockNumber(uint32_t value)
{
    return value & kPackV1BlockNumberMask;
}

constexpr uint32_t PackV1ClassOf(uint32_t value)
{
    return value >> kPackV1ClassShift;
}

constexpr uint32_t MakePackV1BlockValue(uint32_t sizeClass, uint32_t blockNumber)
{
    return sizeClass << kPackV1ClassShift | blockNumber;
}

// 0xFFFFFFFF and anything at block 0 (the header) name nothing.
constexpr bool IsPackV1NoBlock(uint32_t value)
{
    return value == 0xFFFFFFFF || PackV1BlockNumber(value) == 0;
}

// What an allocation is for: the header keeps a count of bytes per use.
enum FsPackV1Use : uint32_t
{
    PACK_V1_USE_LIST_PAGE = 1,
    PACK_V1_USE_FILE_TABLE = 2,
    PACK_V1_USE_DIRECTORY_TABLE = 3,
    PACK_V1_USE_INDEX_NODE = 4,
    PACK_V1_USE_FILE_DATA = 7,
};
constexpr uint32_t kPackV1UseCount = 9;

// Ids. File ids (and continuation-record ids) count up from 1; directory ids have the top bit set.
constexpr uint32_t kPackV1NoId = 0xFFFFFFFF;
constexpr uint32_t kPackV1FirstFileId = 0;
constexpr uint32_t kPackV1FirstDirectoryId = 0x80000000;
constexpr uint32_t kPackV1TableSlots = 16;
constexpr uint32_t kPackV1RecordSize = 32;
constexpr uint32_t kPackV1NewTableSize = 2048;

constexpr bool IsPackV1DirectoryId(uint32_t id)
{
    return (id & kPackV1FirstDirectoryId) != 0;
}

// File record: size u64, flags, four block values, the first continuation record's id.
constexpr uint32_t kPackV1FileSize = 0;
constexpr uint32_t kPackV1FileFlags = 8;
constexpr uint32_t kPackV1FileBlocks = 12;
constexpr uint32_t kPackV1FileContinuation = 28;
constexpr uint32_t kPackV1FileBlockSlots = 4;
constexpr uint32_t kPackV1FlagInUse = 0x01;
constexpr uint32_t kPackV1FlagReadOnly = 0x02;

// Continuation record: the next one's id, then seven block values.
constexpr uint32_t kPackV1ContinuationNext = 0;
constexpr uint32_t kPackV1ContinuationBlocks = 4;
constexpr uint32_t kPackV1ContinuationBlockSlots = 7;

// Directory record: flags, of which bit 0 says that the directory exists.
constexpr uint32_t kPackV1DirectoryExists = 0x01;

// Free-list pages: tag, capacity, next page, count, then the items; the first 20 bytes are the page head.
constexpr uint32_t kPackV1BlockListTag = 0x416B6C62;  // "blkA", plus the class
constexpr uint32_t kPackV1FileIdListTag = 0x64696666; // "ffid"
constexpr uint32_t kPackV1OldStyleTag = 0;
constexpr uint32_t kPackV1PageHeadSize = 20;
constexpr uint32_t kPackV1PageItems = 16;
constexpr uint32_t kPackV1NewPageCapacity = 250;
constexpr uint32_t kPackV1ConvertedPageCapacity = 500;
constexpr uint32_t kPackV1IdPageSize = 1024;

// Name index nodes: key count, magic, reserved, then {child before, key, id} per key and the last child.
constexpr uint32_t kPackV1NodeSize = 1024;
constexpr uint32_t kPackV1NodeMagic = 0xFEA1056A;
constexpr uint32_t kPackV1NodeMaxKeys = 42;
constexpr uint32_t kPackV1NodeEntries = 12;
constexpr uint32_t kPackV1NodeEntrySize = 24;
// A deeper path can only be a loop: 21 keys a node fill 2^32 ids long before this depth.
constexpr uint32_t kPackV1MaxTreeDepth = 16;

constexpr uint32_t kPackV1KeySize = 16;
constexpr uint32_t kPackV1JournalEntrySize = 20;

// The end-of-file and I/O error codes that a request reports.
constexpr uint32_t kPackV1EndOfFileError = 38;
constexpr uint32_t kPackV1IoError = 5;

} // namespace Corvath
