#pragma once

#include "File/FsPackV2Format.h"

#include <array>
#include <cstdint>

namespace Corvath
{

// A run of consecutive entry ids stored contiguously from a block.
struct FsPackV2Extent
{
    uint32_t m_FirstBlock = 0;
    uint32_t m_EntryCount = 0;
};

// The first 288 bytes of a pack, decoded. The magic is checked on its own before decoding.
struct FsPackV2Header
{
    uint32_t m_Version = 0;
    uint32_t m_BlockShift = 0;
    std::array<FsPackV2Extent, kPackExtentCount> m_Extents{};
    uint32_t m_EntryTotal = 0;
    uint32_t m_FreeIdPage = 0; // block of the current free-id page; 0 = none
    uint32_t m_NextUnusedId = 0;
    uint32_t m_BlockCount = 0; // blocks in use from the start of the file

    // A new pack with 1024-byte blocks: entries 0 to 15 in the blocks after the first 1024 bytes.
    static FsPackV2Header NewPack();
    static bool HasMagic(const uint8_t* bytes);

    void Decode(const uint8_t* bytes);
    // Writes the magic and every field into kPackHeaderSize bytes.
    void Encode(uint8_t* bytes) const;
};

// The second block: where the pages of the free-run list are.
struct FsPackV2FreeRunDirectory
{
    uint32_t m_ListPresent = 0;
    uint32_t m_PageCount = 0;
    std::array<uint32_t, kPackMaxFreeRunPages> m_Pages{};

    void Decode(const uint8_t* bytes);
    // Writes kPackFreeRunDirectorySize bytes.
    void Encode(uint8_t* bytes) const;
};

} // namespace Corvath
