#pragma once

#include "File/FsPackV2Format.h"
#include "File/FsPackV2Run.h"

#include <array>
#include <cstdint>

namespace Corvath
{

// One 256-byte entry record in the pack's record cache: a node (a file or a directory) or a continuation
// holding more runs of a node. Shared by everything that loaded it; written only when changed.
class FsPackV2Record
{
public:
    explicit FsPackV2Record(uint32_t id) : m_Id(id) {}

    uint32_t Id() const { return m_Id; }
    uint8_t* Bytes() { return m_Bytes.data(); }
    const uint8_t* Bytes() const { return m_Bytes.data(); }

    uint32_t Flags() const { return LoadPackU32(&m_Bytes[kPackRecordFlags]); }
    void SetFlags(uint32_t flags);
    uint32_t Kind() const { return Flags() & kPackKindMask; }
    bool IsInUse() const { return (Flags() & kPackInUseMask) != 0; }
    bool IsNode() const { return Kind() == kPackKindNode && IsInUse(); }
    bool IsContinuation() const { return Kind() == kPackKindContinuation && IsInUse(); }
    bool IsDirectory() const { return (Flags() & kPackFlagDirectory) != 0; }
    bool IsInline() const { return (Flags() & kPackFlagInline) != 0; }
    bool IsReadOnly() const { return (Flags() & kPackFlagReadOnly) != 0; }

    uint32_t Continuation() const { return LoadPackU32(&m_Bytes[kPackRecordContinuation]); }
    void SetContinuation(uint32_t id);
    // Node records only.
    uint64_t Size() const { return LoadPackU64(&m_Bytes[kPackRecordSizeField]); }
    void SetSize(uint64_t size);
    uint32_t Parent() const { return LoadPackU32(&m_Bytes[kPackRecordParent]); }
    void SetParent(uint32_t id);
    uint8_t* InlineData() { return &m_Bytes[kPackRecordData]; }
    const uint8_t* InlineData() const { return &m_Bytes[kPackRecordData]; }

    // 46 slots in a node record, 49 in a continuation record.
    uint32_t RunSlots() const;
    FsPackV2Run RunAt(uint32_t slot) const;
    void SetRunAt(uint32_t slot, const FsPackV2Run& run);

    bool IsChanged() const { return m_Changed; }
    void MarkChanged() { m_Changed = true; }
    void MarkWritten() { m_Changed = false; }

    // Guarded by the pack's record lock.
    uint32_t m_References = 1;

private:
    uint32_t RunOffset(uint32_t slot) const;

    const uint32_t m_Id;
    bool m_Changed = false;
    std::array<uint8_t, kPackRecordSize> m_Bytes{};
};

} // namespace Corvath
