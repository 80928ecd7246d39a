#pragma once

#include "File/FsPackV1Format.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace Corvath
{

struct FsPackV1SizeClass
{
    uint32_t m_Size = 0;
    // The head page of the class's free-block list; 0 when the list is empty.
    uint32_t m_FreeList = 0;
};

// The 384-byte header of a version-1 pack, decoded field by field. Encoding writes the fields over the
// bytes that were read, so that the reserved word keeps whatever it held.
class FsPackV1Header
{
public:
    static bool HasMagic(const uint8_t* bytes);

    void Decode(const uint8_t* bytes);
    void Encode(uint8_t* bytes) const;
    // The first inconsistency of a decoded header with a file of the size, or null when it holds together.
    const char* FindDamage(uint64_t fileSize) const;

    // The size of the value's class; 0 for a class the pack does not have.
    uint32_t ClassSize(uint32_t value) const;
    uint32_t LargestClassSize() const { return m_Classes[m_ClassCount - 1].m_Size; }
    // The smallest class that holds the bytes, or the largest when none does.
    uint32_t ClassFor(uint64_t bytes) const;
    // Whether the value names an allocation of an existing class that lies below the block count.
    bool HoldsAllocation(uint32_t value) const;
    static uint64_t OffsetOf(uint32_t value) { return uint64_t{PackV1BlockNumber(value)} * kPackV1BlockSize; }

    void MarkChanged() { m_Changed = true; }
    bool HasChanged() const { return m_Changed; }

    uint32_t m_Version = 0;
    uint32_t m_BlockCount = 0;
    uint32_t m_ClassCount = 0;
    std::array<FsPackV1SizeClass, kPackV1MaxClasses> m_Classes{};
    std::array<uint32_t, kPackV1TableSlots> m_DirectoryTable{};
    std::array<uint32_t, kPackV1TableSlots> m_FileTable{};
    uint32_t m_Root = 0;
    uint32_t m_Journal = 0;
    uint32_t m_JournalCapacity = 0;
    uint32_t m_JournalCount = 0;
    // The last file id handed out.
    uint32_t m_FileIdCounter = 0;
    uint32_t m_DirectoryIdCounter = 0;
    uint32_t m_FreeFileIds = 0;
    uint32_t m_FreeDirectoryIds = 0;
    std::array<uint64_t, kPackV1UseCount> m_Usage{};

private:
    const char* FindClassDamage() const;
    const char* FindTableDamage(const std::array<uint32_t, kPackV1TableSlots>& table) const;
    const char* FindJournalDamage() const;
    uint32_t FileIdsCovered() const;

    // Set from any thread that changes a field.
    std::atomic<bool> m_Changed{false};
};

} // namespace Corvath
