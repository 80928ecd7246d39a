/*
 * Translates the pack header and the free-run directory between their structs and fixed byte
 * positions. Decode and Encode of each type share one layout, so a change to either side has to be
 * made in both. The magic is written by Encode but tested only by HasMagic, which a reader has to
 * call separately from Decode.
 */
#include "File/FsPackV2Header.h"

#include <algorithm>
#include <cstring>

namespace Corvath
{

namespace
{
constexpr uint32_t kVersionField = 8;
constexpr uint32_t kShiftField = 12;
// Each extent takes 8 bytes, first block and then entry count, so the 256 bytes up to the total at
// 272 have room for 32 of them.
constexpr uint32_t kExtentsField = 16;
constexpr uint32_t kTotalField = 272;
constexpr uint32_t kFreeIdPageField = 276;
constexpr uint32_t kNextUnusedIdField = 280;
constexpr uint32_t kBlockCountField = 284;

constexpr uint32_t kPagesField = 8;
} // namespace

FsPackV2Header FsPackV2Header::NewPack()
{
    FsPackV2Header header;
    header.m_Version = kPackVersion2;
    header.m_BlockShift = kPackNewBlockShift;
    // The first extent begins right behind the reserved bytes; the shift turns a byte offset into
    // a block number.
    header.m_Extents[0] = {static_cast<uint32_t>(kPackReservedBytes >> kPackNewBlockShift),
                           kPackNewExtentEntries};
    header.m_EntryTotal = kPackNewExtentEntries;
    header.m_NextUnusedId = kPackReservedFileId + 1;
    // The new pack ends where the records of its first extent end. The product is formed in 64
    // bits so that it cannot overflow before the shift.
    header.m_BlockCount = static_cast<uint32_t>(
        (kPackReservedBytes + uint64_t{kPackNewExtentEntries} * kPackRecordSize) >> kPackNewBlockShift);
    return header;
}

bool FsPackV2Header::HasMagic(const uint8_t* bytes)
{
    return std::memcmp(bytes, kPackMagic, sizeof kPackMagic) == 0;
}

// Values are taken as stored, without range checks. The buffer must hold at least 288 bytes, as
// the last field starts at 284.
void FsPackV2Header::Decode(const uint8_t* bytes)
{
    m_Version = LoadPackU32(bytes + kVersionField);
    m_BlockShift = LoadPackU32(bytes + kShiftField);
    for (size_t i = 0; i < kPackExtentCount; ++i)
    {
        m_Extents[i].m_FirstBlock = LoadPackU32(bytes + kExtentsField + 8 * i);
        m_Extents[i].m_EntryCount = LoadPackU32(bytes + kExtentsField + 8 * i + 4);
    }
    m_EntryTotal = LoadPackU32(bytes + kTotalField);
    m_FreeIdPage = LoadPackU32(bytes + kFreeIdPageField);
    m_NextUnusedId = LoadPackU32(bytes + kNextUnusedIdField);
    m_BlockCount = LoadPackU32(bytes + kBlockCountField);
}

// Writes only the magic and the fields; other bytes of the buffer stay as the caller left them.
void FsPackV2Header::Encode(uint8_t* bytes) const
{
    std::memcpy(bytes, kPackMagic, sizeof kPackMagic);
    StorePackU32(bytes + kVersionField, m_Version);
    StorePackU32(bytes + kShiftField, m_BlockShift);
    for (size_t i = 0; i < kPackExtentCount; ++i)
    {
        StorePackU32(bytes + kExtentsField + 8 * i, m_Extents[i].m_FirstBlock);
        StorePackU32(bytes + kExtentsField + 8 * i + 4, m_Extents[i].m_EntryCount);
    }
    StorePackU32(bytes + kTotalField, m_EntryTotal);
    StorePackU32(bytes + kFreeIdPageField, m_FreeIdPage);
    StorePackU32(bytes + kNextUnusedIdField, m_NextUnusedId);
    StorePackU32(bytes + kBlockCountField, m_BlockCount);
}

void FsPackV2FreeRunDirectory::Decode(const uint8_t* bytes)
{
    m_ListPresent = LoadPackU32(bytes);
    m_PageCount = LoadPackU32(bytes + 4);
    for (size_t i = 0; i < kPackMaxFreeRunPages; ++i)
    {
        m_Pages[i] = LoadPackU32(bytes + kPagesField + 4 * i);
    }
}

void FsPackV2FreeRunDirectory::Encode(uint8_t* bytes) const
{
    // Cleared first, so that bytes behind the last page slot are stored as zero.
    std::fill(bytes, bytes + kPackFreeRunDirectorySize, uint8_t{0});
    StorePackU32(bytes, m_ListPresent);
    StorePackU32(bytes + 4, m_PageCount);
    // Every slot is written, whatever the page count says.
    for (size_t i = 0; i < kPackMaxFreeRunPages; ++i)
    {
        StorePackU32(bytes + kPagesField + 4 * i, m_Pages[i]);
    }
}

} // namespace Corvath
