/*
 * Converts two kinds of version-1 record between stored bytes and plain structs: the file record
 * and the continuation record. Fields are read and written one by one at fixed offsets, so the
 * layout of the structs in memory does not matter. Decode and Encode of a type must agree on
 * offsets and slot counts, or a record would change by being read and written back. Values are not
 * checked here, so range checks are up to the caller.
 */
#include "File/FsPackV1Record.h"

#include "File/FsPackV2Format.h"

#include <cstddef>

namespace Corvath
{

FsPackV1FileRecord FsPackV1FileRecord::Decode(const FsPackV1RecordBytes& bytes)
{
    FsPackV1FileRecord record;
    record.m_Size = LoadPackU64(bytes.data() + kPackV1FileSize);
    record.m_Flags = LoadPackU32(bytes.data() + kPackV1FileFlags);
    for (size_t slot = 0; slot < kPackV1FileBlockSlots; ++slot)
    {
        // Slots lie 4 bytes apart, so slot 3 is read at kPackV1FileBlocks + 12.
        record.m_Blocks[slot] = LoadPackU32(bytes.data() + kPackV1FileBlocks + 4 * slot);
    }
    record.m_Continuation = LoadPackU32(bytes.data() + kPackV1FileContinuation);
    return record;
}

FsPackV1RecordBytes FsPackV1FileRecord::Encode() const
{
    // Zeroed first, so bytes that belong to no field are stored as 0 and not as leftovers.
    FsPackV1RecordBytes bytes{};
    StorePackU64(bytes.data() + kPackV1FileSize, m_Size);
    StorePackU32(bytes.data() + kPackV1FileFlags, m_Flags);
    for (size_t slot = 0; slot < kPackV1FileBlockSlots; ++slot)
    {
        StorePackU32(bytes.data() + kPackV1FileBlocks + 4 * slot, m_Blocks[slot]);
    }
    StorePackU32(bytes.data() + kPackV1FileContinuation, m_Continuation);
    return bytes;
}

FsPackV1ContinuationRecord FsPackV1ContinuationRecord::Decode(const FsPackV1RecordBytes& bytes)
{
    FsPackV1ContinuationRecord record;
    record.m_Next = LoadPackU32(bytes.data() + kPackV1ContinuationNext);
    // A continuation has its own slot count and base offset, which must not be mixed up with those
    // of the file record.
    for (size_t slot = 0; slot < kPackV1ContinuationBlockSlots; ++slot)
    {
        record.m_Blocks[slot] = LoadPackU32(bytes.data() + kPackV1ContinuationBlocks + 4 * slot);
    }
    return record;
}

FsPackV1RecordBytes FsPackV1ContinuationRecord::Encode() const
{
    FsPackV1RecordBytes bytes{};
    StorePackU32(bytes.data() + kPackV1ContinuationNext, m_Next);
    for (size_t slot = 0; slot < kPackV1ContinuationBlockSlots; ++slot)
    {
        StorePackU32(bytes.data() + kPackV1ContinuationBlocks + 4 * slot, m_Blocks[slot]);
    }
    return bytes;
}

} // namespace Corvath
