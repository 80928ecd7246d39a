/*
 * Builds log records in a fixed array, and the header that opens a stream. Payload values are
 * appended behind four bytes kept free for the record word, which Bytes fills in last because it
 * needs the final size.
 */
#include "Toolbox/LogRecord.h"

#include <algorithm>
#include <cstring>

namespace Corvath
{

namespace
{
constexpr uint32_t kHeaderMagic = 0x81EEEE81;
constexpr uint32_t kHeaderMark = 0x000055AA;
constexpr uint32_t kHeaderVersion = 0x88EF0001;

void PutLogLong(uint8_t* at, uint64_t value)
{
    PutLogWord(at, static_cast<uint32_t>(value));
    PutLogWord(at + 4, static_cast<uint32_t>(value >> 32));
}
} // namespace

void PutLogWord(uint8_t* at, uint32_t value)
{
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
    at[2] = static_cast<uint8_t>(value >> 16);
    at[3] = static_cast<uint8_t>(value >> 24);
}

// Checks no bound: the caller must leave room for these 4 bytes, as for the 8 of Long.
LogRecord& LogRecord::Word(uint32_t value)
{
    PutLogWord(m_Bytes.data() + m_Used, value);
    m_Used += 4;
    return *this;
}

LogRecord& LogRecord::Long(uint64_t value)
{
    PutLogLong(m_Bytes.data() + m_Used, value);
    m_Used += 8;
    return *this;
}

LogRecord& LogRecord::Text(std::string_view text)
{
    // The used size is a multiple of 4 after every append, so the room is too, and a cut text
    // needs no filler.
    const size_t room = m_Bytes.size() - m_Used;
    const size_t length = std::min(text.size(), room);
    std::memcpy(m_Bytes.data() + m_Used, text.data(), length);
    m_Used += static_cast<uint32_t>(length);
    // A text of 5 bytes takes 8, while one of 4 takes just 4 and has no NUL.
    if (length % 4 != 0)
    {
        // The NUL and the filler; the array starts zeroed and is only ever written once.
        m_Used += 4 - static_cast<uint32_t>(length % 4);
    }
    return *this;
}

std::span<const uint8_t> LogRecord::Bytes()
{
    const uint32_t payloadWords = (m_Used - 4) / 4;
    // A source file record with a 5-byte path uses 16 bytes, thus 3 payload words, and its word
    // 0x80200005 becomes 0x83200005.
    PutLogWord(m_Bytes.data(), m_RecordWord | (payloadWords << 24));
    return {m_Bytes.data(), m_Used};
}

std::array<uint8_t, kLogHeaderBytes> MakeLogHeader(uint64_t frequency, int64_t localMicroseconds,
                                                   uint64_t counter, int64_t utcMicroseconds)
{
    std::array<uint8_t, kLogHeaderBytes> header{};
    PutLogWord(header.data(), kHeaderMagic);
    PutLogWord(header.data() + 4, kHeaderMark);
    PutLogWord(header.data() + 8, kHeaderVersion);
    PutLogLong(header.data() + 12, frequency);
    PutLogLong(header.data() + 20, static_cast<uint64_t>(localMicroseconds));
    PutLogLong(header.data() + 28, counter);
    PutLogLong(header.data() + 36, static_cast<uint64_t>(utcMicroseconds));
    return header;
}

} // namespace Corvath
