#pragma once

#include "File/FsPackV1Format.h"

#include <cstdint>

namespace Corvath
{

class BufferPool;
class FsPackDamage;
class IoFile;

// Where a structure of the pack lies: an allocation's block value and an offset inside it.
struct FsPackV1Place
{
    uint32_t m_Block = kPackV1NoBlock;
    uint32_t m_Offset = 0;

    uint64_t FileOffset() const { return uint64_t{PackV1BlockNumber(m_Block)} * kPackV1BlockSize + m_Offset; }
    FsPackV1Place At(uint32_t offset) const { return {m_Block, m_Offset + offset}; }
};

// The transfers of a version-1 pack's own structures to the file that holds it. Reads and writes wait until
// they are done and fail unless every byte moved. A read-only pack never writes.
class FsPackV1Channel
{
public:
    FsPackV1Channel(IoFile& file, bool readOnly, FsPackDamage& damage)
        : m_File(file), m_ReadOnly(readOnly), m_Damage(damage)
    {
    }

    bool IsReadOnly() const { return m_ReadOnly; }
    // Logs a structure of the pack that does not hold together and keeps it in the pack's damage record.
    void ReportDamage(const char* what, uint64_t where) const;

    bool Read(FsPackV1Place place, void* bytes, uint32_t length) const;
    bool Write(FsPackV1Place place, const void* bytes, uint32_t length) const;
    // Writes a pooled copy of the bytes at the start of the allocation without waiting.
    bool WriteLater(uint32_t block, const void* bytes, uint32_t length) const;
    // Zeros over the first bytes of the allocation.
    bool Clear(uint32_t block, uint32_t length) const;

private:
    IoFile& m_File;
    const bool m_ReadOnly;
    FsPackDamage& m_Damage;
};

// The buffers of the version-1 packs' background writes, set up by the first pack of the process.
BufferPool& FsPackV1BufferPool();

// Submits a write of a pooled copy of the bytes; the copy goes back to the pool when the write is done.
bool FsPackV1WriteFromPool(IoFile& file, uint64_t offset, const void* bytes, uint32_t length);

} // namespace Corvath
