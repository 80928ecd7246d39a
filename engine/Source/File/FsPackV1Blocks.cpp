/*
 * Hands out the pack's block allocations by size class and takes them back. A request is served
 * from the class's free list first, and the pack grows at its end only when no freed allocation
 * fits. The block count and the usage totals live in the shared header, which is marked changed
 * after each update.
 */
#include "File/FsPackV1Blocks.h"

#include "File/FsPackV1Header.h"
#include "FsPackV1Log.h"
#include "Toolbox/Log.h"

namespace Corvath
{

FsPackV1Blocks::FsPackV1Blocks(const FsPackV1Channel& channel, FsPackV1Header& header)
    : m_Channel(channel), m_Header(header)
{
    for (uint32_t c = 0; c < m_Header.m_ClassCount; ++c)
    {
        m_FreeLists[c] = std::make_unique<FsPackV1FreeList>(channel, header, c);
    }
}

uint32_t FsPackV1Blocks::Allocate(FsPackV1Use use, uint64_t bytes, bool exact)
{
    const platform::ScopedLock lock(m_Lock);
    const uint32_t sizeClass = m_Header.ClassFor(bytes);
    std::optional<uint32_t> value = PopFree(sizeClass);
    // An inexact request may get an allocation one class larger, so such a caller must take the
    // size from the returned value.
    if (!value && !exact && sizeClass + 1 < m_Header.m_ClassCount)
    {
        value = PopFree(sizeClass + 1);
    }
    if (!value)
    {
        value = TakeFromEnd(sizeClass);
    }
    if (*value == kPackV1NoBlock)
    {
        return kPackV1NoBlock;
    }
    // Charges the size of the class held in the value, not of the class asked for, so that Release
    // subtracts the same amount.
    m_Header.m_Usage[use] += m_Header.ClassSize(*value);
    m_Header.MarkChanged();
    LogPackV1(LOG_VERBOSE, "FsPack: Allocated block %08X", *value);
    return *value;
}

void FsPackV1Blocks::Release(FsPackV1Use use, uint32_t value)
{
    if (IsPackV1NoBlock(value))
    {
        return;
    }
    if (!m_Header.HoldsAllocation(value))
    {
        m_Channel.ReportDamage("released block out of place", value);
        return;
    }
    const platform::ScopedLock lock(m_Lock);
    m_Header.m_Usage[use] -= m_Header.ClassSize(value);
    m_Header.MarkChanged();
    m_FreeLists[PackV1ClassOf(value)]->Push(value);
}

std::optional<uint32_t> FsPackV1Blocks::PopFree(uint32_t sizeClass)
{
    return m_FreeLists[sizeClass]->Pop();
}

uint32_t FsPackV1Blocks::TakeFromEnd(uint32_t sizeClass)
{
    const uint32_t blocks = m_Header.m_Classes[sizeClass].m_Size / kPackV1BlockSize;
    // Compared by subtraction so that the sum cannot wrap: a class of 4 blocks still fits at
    // kPackV1MaxBlocks - 4, but not one block later.
    if (m_Header.m_BlockCount > kPackV1MaxBlocks - blocks)
    {
        LogPackV1(LOG_ERR, "FsPack: the pack has no blocks left");
        return kPackV1NoBlock;
    }
    const uint32_t value = MakePackV1BlockValue(sizeClass, m_Header.m_BlockCount);
    m_Header.m_BlockCount += blocks;
    m_Header.MarkChanged();
    return value;
}

bool FsPackV1Blocks::CheckFreeLists()
{
    bool sound = true;
    for (uint32_t c = 0; c < m_Header.m_ClassCount; ++c)
    {
        // CheckHead stands left of the && so that the remaining lists are still checked after one
        // has failed.
        sound = m_FreeLists[c]->CheckHead() && sound;
    }
    return sound;
}

} // namespace Corvath
