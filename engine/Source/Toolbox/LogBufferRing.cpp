/*
 * Moves bytes through a ring of buffers: MakeRoom picks the write buffer, Append fills it, and
 * TakeUnsent and WriteFinished bracket each write out of the flush buffer. Nothing here locks, so
 * calls that change the ring must not overlap.
 */
#include "Toolbox/LogBufferRing.h"

#include <cstring>

namespace Corvath
{

LogBufferRing::LogBufferRing() = default;

LogBufferRing::Room LogBufferRing::MakeRoom(uint32_t count)
{
    const uint32_t room = kBufferBytes - m_Buffers[m_Write].used;
    // With 64500 bytes used only 1036 are left, so even an 8-byte record moves on to the next
    // buffer.
    if (room >= kLowRoomBytes && room >= count)
    {
        return Room::Fits;
    }
    const uint32_t next = After(m_Write);
    if (!IsFree(next))
    {
        return Room::Full;
    }
    m_Buffers[next].used = 0;
    m_Buffers[next].sent = 0;
    m_Write = next;
    return Room::Moved;
}

bool LogBufferRing::IsFree(uint32_t buffer)
{
    // Buffers that were sent completely are passed first, so that they do not look as if they were
    // still waiting.
    while (m_Flush != m_Write && m_Buffers[m_Flush].sent == m_Buffers[m_Flush].used)
    {
        m_Flush = After(m_Flush);
    }
    const bool waitsToBeSent = buffer == m_Flush && m_Flush != m_Write;
    return !waitsToBeSent && m_Buffers[buffer].writesInFlight == 0;
}

void LogBufferRing::Append(std::span<const uint8_t> bytes)
{
    Buffer& buffer = m_Buffers[m_Write];
    std::memcpy(buffer.bytes.get() + buffer.used, bytes.data(), bytes.size());
    buffer.used += static_cast<uint32_t>(bytes.size());
}

std::span<const uint8_t> LogBufferRing::Unsent() const
{
    const Buffer& buffer = m_Buffers[m_Flush];
    return {buffer.bytes.get() + buffer.sent, buffer.used - buffer.sent};
}

uint32_t LogBufferRing::TakeUnsent()
{
    const uint32_t taken = m_Flush;
    Buffer& buffer = m_Buffers[taken];
    // Marked as sent before the write is done; the in-flight count is what keeps the bytes from
    // being overwritten meanwhile.
    buffer.sent = buffer.used;
    ++buffer.writesInFlight;
    ++m_WritesInFlight;
    if (m_Flush != m_Write)
    {
        m_Flush = After(m_Flush);
    }
    return taken;
}

void LogBufferRing::WriteFinished(uint32_t buffer)
{
    --m_Buffers[buffer].writesInFlight;
    --m_WritesInFlight;
}

void LogBufferRing::SkipSentFlushBuffer()
{
    if (m_Flush != m_Write && Unsent().empty())
    {
        m_Flush = After(m_Flush);
    }
}

void LogBufferRing::VisitOldestFirst(
    const std::function<void(std::span<const uint8_t> used, uint32_t sent)>& visit) const
{
    // With write buffer 2 the order is 3, 0, 1, 2.
    for (uint32_t step = 1; step <= kBufferCount; ++step)
    {
        const Buffer& buffer = m_Buffers[(m_Write + step) % kBufferCount];
        visit({buffer.bytes.get(), buffer.used}, buffer.sent);
    }
}

} // namespace Corvath
