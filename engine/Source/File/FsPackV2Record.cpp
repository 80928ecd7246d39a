/*
 * Edits the fields of a cached entry record directly in its stored bytes. Each setter also marks
 * the record changed, since only changed records are written back; code that writes through Bytes
 * or InlineData has to call MarkChanged itself.
 */
#include "File/FsPackV2Record.h"

namespace Corvath
{

void FsPackV2Record::SetFlags(uint32_t flags)
{
    StorePackU32(&m_Bytes[kPackRecordFlags], flags);
    m_Changed = true;
}

void FsPackV2Record::SetContinuation(uint32_t id)
{
    StorePackU32(&m_Bytes[kPackRecordContinuation], id);
    m_Changed = true;
}

void FsPackV2Record::SetSize(uint64_t size)
{
    StorePackU64(&m_Bytes[kPackRecordSizeField], size);
    m_Changed = true;
}

void FsPackV2Record::SetParent(uint32_t id)
{
    StorePackU32(&m_Bytes[kPackRecordParent], id);
    m_Changed = true;
}

// The count follows the kind in the flags, so these must be set before slots are used.
uint32_t FsPackV2Record::RunSlots() const
{
    return Kind() == kPackKindContinuation ? kPackContinuationRunSlots : kPackNodeRunSlots;
}

// The slot is not checked here and must be below RunSlots.
uint32_t FsPackV2Record::RunOffset(uint32_t slot) const
{
    const uint32_t first = Kind() == kPackKindContinuation ? kPackContinuationRuns : kPackRecordData;
    return first + slot * kPackRunSize;
}

FsPackV2Run FsPackV2Record::RunAt(uint32_t slot) const
{
    return DecodePackRun(&m_Bytes[RunOffset(slot)]);
}

void FsPackV2Record::SetRunAt(uint32_t slot, const FsPackV2Run& run)
{
    EncodePackRun(run, &m_Bytes[RunOffset(slot)]);
    m_Changed = true;
}

} // namespace Corvath
