/*
 * Converts the header of a version-1 pack between bytes and fields, checks it against the file
 * size and answers questions about size classes and allocations. Decode takes the bytes as they
 * are, so FindDamage has to pass before block values from the header are followed. Its checks
 * build on one another: size classes come first and the block count second, because
 * HoldsAllocation measures the tables, the root and the journal with both. Encode and Decode share
 * one set of offsets, and a new field has to be added to both.
 */
#include "File/FsPackV1Header.h"

#include "File/FsPackV2Format.h"

#include <cstring>

namespace Corvath
{

namespace
{

// Byte offsets from the start of the header, where the magic stands. The distances limit the
// counts: the classes have 152 - 24 = 128 bytes, room for 16 pairs of 8 bytes, and each id table
// has 64 bytes, room for 16 slots of 4 bytes.
constexpr uint32_t kVersion = 8;
constexpr uint32_t kBlockCount = 16;
constexpr uint32_t kClassCount = 20;
constexpr uint32_t kClasses = 24;
constexpr uint32_t kDirectoryTable = 152;
constexpr uint32_t kFileTable = 216;
constexpr uint32_t kRoot = 280;
constexpr uint32_t kJournal = 284;
constexpr uint32_t kJournalCapacity = 288;
constexpr uint32_t kJournalCount = 292;
constexpr uint32_t kFileIdCounter = 296;
constexpr uint32_t kDirectoryIdCounter = 300;
constexpr uint32_t kFreeFileIds = 304;
constexpr uint32_t kFreeDirectoryIds = 308;
constexpr uint32_t kUsage = 312;

void DecodeTable(const uint8_t* bytes, std::array<uint32_t, kPackV1TableSlots>& table)
{
    for (size_t slot = 0; slot < kPackV1TableSlots; ++slot)
    {
        table[slot] = LoadPackU32(bytes + 4 * slot);
    }
}

void EncodeTable(const std::array<uint32_t, kPackV1TableSlots>& table, uint8_t* bytes)
{
    for (size_t slot = 0; slot < kPackV1TableSlots; ++slot)
    {
        StorePackU32(bytes + 4 * slot, table[slot]);
    }
}

} // namespace

// The buffer has to hold at least sizeof kPackMagic bytes, since its length is not passed.
bool FsPackV1Header::HasMagic(const uint8_t* bytes)
{
    return std::memcmp(bytes, kPackMagic, sizeof kPackMagic) == 0;
}

void FsPackV1Header::Decode(const uint8_t* bytes)
{
    m_Version = LoadPackU32(bytes + kVersion);
    m_BlockCount = LoadPackU32(bytes + kBlockCount);
    m_ClassCount = LoadPackU32(bytes + kClassCount);
    // Pairs past m_ClassCount are read too, so that Encode can write them back.
    for (size_t c = 0; c < kPackV1MaxClasses; ++c)
    {
        m_Classes[c].m_Size = LoadPackU32(bytes + kClasses + 8 * c);
        m_Classes[c].m_FreeList = LoadPackU32(bytes + kClasses + 8 * c + 4);
    }
    DecodeTable(bytes + kDirectoryTable, m_DirectoryTable);
    DecodeTable(bytes + kFileTable, m_FileTable);
    m_Root = LoadPackU32(bytes + kRoot);
    m_Journal = LoadPackU32(bytes + kJournal);
    m_JournalCapacity = LoadPackU32(bytes + kJournalCapacity);
    m_JournalCount = LoadPackU32(bytes + kJournalCount);
    m_FileIdCounter = LoadPackU32(bytes + kFileIdCounter);
    m_DirectoryIdCounter = LoadPackU32(bytes + kDirectoryIdCounter);
    m_FreeFileIds = LoadPackU32(bytes + kFreeFileIds);
    m_FreeDirectoryIds = LoadPackU32(bytes + kFreeDirectoryIds);
    for (size_t use = 0; use < kPackV1UseCount; ++use)
    {
        m_Usage[use] = LoadPackU64(bytes + kUsage + 8 * use);
    }
}

void FsPackV1Header::Encode(uint8_t* bytes) const
{
    std::memcpy(bytes, kPackMagic, sizeof kPackMagic);
    StorePackU32(bytes + kVersion, m_Version);
    StorePackU32(bytes + kBlockCount, m_BlockCount);
    StorePackU32(bytes + kClassCount, m_ClassCount);
    for (size_t c = 0; c < kPackV1MaxClasses; ++c)
    {
        StorePackU32(bytes + kClasses + 8 * c, m_Classes[c].m_Size);
        StorePackU32(bytes + kClasses + 8 * c + 4, m_Classes[c].m_FreeList);
    }
    EncodeTable(m_DirectoryTable, bytes + kDirectoryTable);
    EncodeTable(m_FileTable, bytes + kFileTable);
    StorePackU32(bytes + kRoot, m_Root);
    StorePackU32(bytes + kJournal, m_Journal);
    StorePackU32(bytes + kJournalCapacity, m_JournalCapacity);
    StorePackU32(bytes + kJournalCount, m_JournalCount);
    StorePackU32(bytes + kFileIdCounter, m_FileIdCounter);
    StorePackU32(bytes + kDirectoryIdCounter, m_DirectoryIdCounter);
    StorePackU32(bytes + kFreeFileIds, m_FreeFileIds);
    StorePackU32(bytes + kFreeDirectoryIds, m_FreeDirectoryIds);
    for (size_t use = 0; use < kPackV1UseCount; ++use)
    {
        StorePackU64(bytes + kUsage + 8 * use, m_Usage[use]);
    }
}

// Returns a text for the first damage found, or null when all checks pass; fileSize is in bytes.
const char* FsPackV1Header::FindDamage(uint64_t fileSize) const
{
    if (const char* const damage = FindClassDamage())
    {
        return damage;
    }
    // Only the last allocation may reach past the end of the file: its tail is not written yet.
    const uint64_t blocksInFile = (fileSize + kPackV1BlockSize - 1) / kPackV1BlockSize;
    // blocksInFile is rounded up, so a file of one block and one byte counts as two. One
    // allocation of the largest class is allowed on top.
    if (m_BlockCount == 0 || m_BlockCount > kPackV1MaxBlocks ||
        m_BlockCount > blocksInFile + LargestClassSize() / kPackV1BlockSize)
    {
        return "block count out of range";
    }
    if (const char* const damage = FindTableDamage(m_FileTable))
    {
        return damage;
    }
    if (const char* const damage = FindTableDamage(m_DirectoryTable))
    {
        return damage;
    }
    // A root of 0 means that there is no index tree yet, which is no damage.
    if (m_Root != 0 && !HoldsAllocation(m_Root))
    {
        return "root node out of place";
    }
    if (const char* const damage = FindJournalDamage())
    {
        return damage;
    }
    // A counter of 0 passes even with an empty file table. Any other value has to stay below the
    // number of covered ids: with 64 records, 63 passes and 64 does not. It must also stay out of
    // the range where directory ids begin.
    if (m_FileIdCounter >= kPackV1FirstDirectoryId ||
        (m_FileIdCounter != 0 && m_FileIdCounter >= FileIdsCovered()))
    {
        return "file-id counter beyond the file table";
    }
    return nullptr;
}

// Sizes have to be whole blocks and strictly rising, which lets ClassFor take the first class that
// fits as the smallest. Starting the comparison at 0 also rejects a class of size 0.
const char* FsPackV1Header::FindClassDamage() const
{
    if (m_ClassCount == 0 || m_ClassCount > kPackV1MaxClasses)
    {
        return "number of size classes out of range";
    }
    uint32_t previous = 0;
    for (uint32_t c = 0; c < m_ClassCount; ++c)
    {
        const uint32_t size = m_Classes[c].m_Size;
        if (size <= previous || size % kPackV1BlockSize != 0 || size > kPackV1MaxClassSize)
        {
            return "size classes out of order";
        }
        previous = size;
    }
    return nullptr;
}

// The table ends at its first empty slot, so later slots are not judged; FsPackV1IdTable clears
// them when it is built.
const char* FsPackV1Header::FindTableDamage(const std::array<uint32_t, kPackV1TableSlots>& table) const
{
    for (const uint32_t value : table)
    {
        if (IsPackV1NoBlock(value))
        {
            return nullptr;
        }
        if (!HoldsAllocation(value))
        {
            return "id table out of place";
        }
    }
    return nullptr;
}

const char* FsPackV1Header::FindJournalDamage() const
{
    // The division rounds down, so an entry that fits only in part does not count towards the
    // possible capacity.
    if (!HoldsAllocation(m_Journal) || m_JournalCapacity == 0 ||
        m_JournalCapacity > ClassSize(m_Journal) / kPackV1JournalEntrySize)
    {
        return "journal out of place";
    }
    // A full journal is merged at once, so a count at the capacity was never written.
    if (m_JournalCount >= m_JournalCapacity)
    {
        return "journal count beyond its capacity";
    }
    return nullptr;
}

// Counts records in the same way as FsPackV1IdTable::ComputeRanges; both have to agree on which
// ids exist.
uint32_t FsPackV1Header::FileIdsCovered() const
{
    uint32_t covered = 0;
    for (const uint32_t value : m_FileTable)
    {
        if (IsPackV1NoBlock(value))
        {
            break;
        }
        covered += ClassSize(value) / kPackV1RecordSize;
    }
    return covered;
}

// The class is read out of the block value itself. An index at or past m_ClassCount gives 0, which
// HoldsAllocation rejects.
uint32_t FsPackV1Header::ClassSize(uint32_t value) const
{
    const uint32_t sizeClass = PackV1ClassOf(value);
    return sizeClass < m_ClassCount ? m_Classes[sizeClass].m_Size : 0;
}

// Falls back to the last class when none is large enough, so a caller with a large request has to
// compare it with LargestClassSize first, as FsPackV1IdTable::Merge does. There must be at least
// one class.
uint32_t FsPackV1Header::ClassFor(uint64_t bytes) const
{
    for (uint32_t c = 0; c < m_ClassCount; ++c)
    {
        if (m_Classes[c].m_Size >= bytes)
        {
            return c;
        }
    }
    return m_ClassCount - 1;
}

// The whole allocation has to lie within the block count. With 10 blocks, a two-block allocation
// at block 8 passes (8 + 2 = 10) and one at block 9 does not. The sum is made in 64 bits so that a
// huge block number cannot wrap around.
bool FsPackV1Header::HoldsAllocation(uint32_t value) const
{
    const uint32_t size = ClassSize(value);
    return !IsPackV1NoBlock(value) && size != 0 &&
           uint64_t{PackV1BlockNumber(value)} + size / kPackV1BlockSize <= m_BlockCount;
}

} // namespace Corvath
