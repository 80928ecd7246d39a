/*
 * Copies bytes in and out of a fixed circle, splitting a copy in two where it passes the end. The
 * class does no locking, so callers must keep Write and Read apart.
 */
#include "Sound/CaptureRing.h"

#include <algorithm>
#include <cstring>

namespace Corvath
{

void CCaptureRing::Write(const uint8_t* bytes, size_t count)
{
    // Of a write longer than the buffer only the last buffer's worth stays, where it would have landed.
    if (count > kSize)
    {
        m_WriteCursor = (m_WriteCursor + count - kSize) % kSize;
        bytes += count - kSize;
        count = kSize;
    }
    const size_t first = std::min(count, kSize - m_WriteCursor);
    std::memcpy(m_Bytes.data() + m_WriteCursor, bytes, first);
    std::memcpy(m_Bytes.data(), bytes + first, count - first);
    m_WriteCursor = (m_WriteCursor + count) % kSize;
}

size_t CCaptureRing::Waiting() const
{
    // Adding kSize first keeps the unsigned subtraction from wrapping: cursor 100 and offset 15900
    // give 200. Equal positions count as empty.
    return (m_WriteCursor + kSize - m_ReadOffset) % kSize;
}

size_t CCaptureRing::Read(uint8_t* destination, size_t maximum)
{
    // Clearing the lowest bit keeps a 16-bit sample from being split between two reads.
    const size_t count = std::min(Waiting(), maximum) & ~size_t{1};
    const size_t first = std::min(count, kSize - m_ReadOffset);
    std::memcpy(destination, m_Bytes.data() + m_ReadOffset, first);
    std::memcpy(destination + first, m_Bytes.data(), count - first);
    m_ReadOffset = (m_ReadOffset + count) % kSize;
    return count;
}

} // namespace Corvath
