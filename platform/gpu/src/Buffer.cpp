/*
 * Lends out pointers into its own byte store under counted locks, and renews the content version
 * when the last lock goes, if one allowed writing.
 */
#include "platform/gpu/Buffer.h"

namespace platform::gpu
{

Buffer::Buffer(const void* owner, uint32_t length) : Resource(owner), m_Contents(length)
{
}

Result Buffer::Lock(uint32_t offset, uint32_t size, void*& data, uint32_t flags)
{
    // Added in 64 bits: offset 16 with size 0xFFFFFFF8 would otherwise wrap to 8 and pass.
    const uint64_t end = uint64_t{offset} + (size == 0 ? 0 : size);
    if (offset > GetLength() || end > GetLength())
    {
        return Result::InvalidCall;
    }
    ++m_LockCount;
    m_WrittenUnderLock = m_WrittenUnderLock || (flags & LockReadOnly) == 0;
    data = m_Contents.data() + offset;
    return Result::Ok;
}

Result Buffer::Unlock()
{
    if (m_LockCount == 0)
    {
        return Result::InvalidCall;
    }
    if (--m_LockCount == 0 && m_WrittenUnderLock)
    {
        m_WrittenUnderLock = false;
        m_ContentVersion = NextContentVersion();
    }
    return Result::Ok;
}

} // namespace platform::gpu
