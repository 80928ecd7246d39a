#pragma once

#include "File/FsPackV1Format.h"

#include <array>
#include <cstdint>

namespace Corvath
{

using FsPackV1RecordBytes = std::array<uint8_t, kPackV1RecordSize>;

// A file's 32-byte record in the file-id space: its size, flags, first four data allocations (ending at
// the first empty one) and the id of its first continuation record.
struct FsPackV1FileRecord
{
    static FsPackV1FileRecord Decode(const FsPackV1RecordBytes& bytes);
    FsPackV1RecordBytes Encode() const;

    bool IsInUse() const { return (m_Flags & kPackV1FlagInUse) != 0; }

    uint64_t m_Size = 0;
    uint32_t m_Flags = 0;
    std::array<uint32_t, kPackV1FileBlockSlots> m_Blocks{};
    uint32_t m_Continuation = kPackV1NoId;
};

// A record that carries seven more data allocations of a file, chained from the file record.
struct FsPackV1ContinuationRecord
{
    static FsPackV1ContinuationRecord Decode(const FsPackV1RecordBytes& bytes);
    FsPackV1RecordBytes Encode() const;

    uint32_t m_Next = kPackV1NoId;
    std::array<uint32_t, kPackV1ContinuationBlockSlots> m_Blocks{};
};

// Record ids that end a chain: none, and 0, which no file or continuation record ever gets.
constexpr bool IsPackV1ChainEnd(uint32_t id)
{
    return id == kPackV1NoId || id == 0;
}

} // namespace Corvath
