#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

namespace Corvath
{

// The log's four 64 KB buffers, used as a ring. Records are appended to the write buffer; the flush
// buffer trails it and hands out what has not been sent. A buffer is reused only once all of it was sent
// and no write from it is still in flight.
class LogBufferRing
{
public:
    static constexpr uint32_t kBufferBytes = 64 * 1024;
    static constexpr uint32_t kBufferCount = 4;
    // A write buffer with less room than this takes no more records: every record fits in it.
    static constexpr uint32_t kLowRoomBytes = 1048;

    enum class Room
    {
        Fits,  // in the write buffer
        Moved, // into the next buffer, now the write buffer: time to flush
        Full,  // nowhere: the next buffer still holds bytes that are not written out
    };

    LogBufferRing();

    Room MakeRoom(uint32_t count);
    // After MakeRoom found room.
    void Append(std::span<const uint8_t> bytes);

    std::span<const uint8_t> Unsent() const;
    bool FlushBufferIsWriteBuffer() const { return m_Flush == m_Write; }
    bool IsWriteInFlight() const { return m_WritesInFlight > 0; }
    // Hands the unsent bytes of the flush buffer to a write, which holds that buffer until WriteFinished;
    // the flush buffer moves on unless it is the write buffer. Returns the buffer's number.
    uint32_t TakeUnsent();
    void WriteFinished(uint32_t buffer);
    // Moves the flush buffer on when it has nothing left to send and is not the write buffer.
    void SkipSentFlushBuffer();

    // Each buffer in ring order, the oldest first and the write buffer last, with its used bytes and how
    // many of them were sent.
    void
    VisitOldestFirst(const std::function<void(std::span<const uint8_t> used, uint32_t sent)>& visit) const;

private:
    struct Buffer
    {
        std::unique_ptr<uint8_t[]> bytes = std::make_unique<uint8_t[]>(kBufferBytes);
        uint32_t used = 0;
        uint32_t sent = 0;
        uint32_t writesInFlight = 0;
    };

    static uint32_t After(uint32_t buffer) { return (buffer + 1) % kBufferCount; }
    bool IsFree(uint32_t buffer);

    std::array<Buffer, kBufferCount> m_Buffers;
    uint32_t m_Write = 0;
    uint32_t m_Flush = 0;
    uint32_t m_WritesInFlight = 0;
};

} // namespace Corvath
