/*
 * Gathers output in a fixed buffer and passes it to the descriptor in blocks. Text, numbers and
 * raw bytes all go through Bytes, which empties the buffer when it is full. Write errors are
 * remembered rather than returned at once, so a caller learns of them from Flush.
 */
#include "CrashFileWriter.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace platform
{

size_t FormatDecimal(uint64_t value, char (&digits)[20])
{
    char reversed[20];
    size_t count = 0;
    // The body runs once even for 0, giving "0"; 407 is gathered as 7, 0, 4 and then reversed.
    do
    {
        reversed[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    std::reverse_copy(reversed, reversed + count, digits);
    return count;
}

void CrashFileWriter::Bytes(const void* bytes, size_t count)
{
    const auto* from = static_cast<const uint8_t*>(bytes);
    while (count > 0)
    {
        if (m_Used == m_Buffer.size())
        {
            Flush();
        }
        const size_t piece = std::min(count, m_Buffer.size() - m_Used);
        std::copy_n(from, piece, m_Buffer.data() + m_Used);
        m_Used += piece;
        from += piece;
        count -= piece;
    }
}

void CrashFileWriter::Decimal(uint64_t value)
{
    char digits[20];
    Bytes(digits, FormatDecimal(value, digits));
}

void CrashFileWriter::Hex(uint64_t value)
{
    char text[18] = {'0', 'x'};
    for (int digit = 0; digit < 16; ++digit)
    {
        // The lowest four bits go to text[17] and the highest to text[2], so leading zeros stay.
        text[17 - digit] = "0123456789abcdef"[(value >> (4 * digit)) & 0xF];
    }
    Bytes(text, sizeof text);
}

void CrashFileWriter::UInt32(uint32_t value)
{
    const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                              static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    Bytes(bytes, sizeof bytes);
}

void CrashFileWriter::UInt64(uint64_t value)
{
    UInt32(static_cast<uint32_t>(value));
    UInt32(static_cast<uint32_t>(value >> 32));
}

bool CrashFileWriter::Flush()
{
    size_t done = 0;
    while (done < m_Used && !m_Failed)
    {
        const ssize_t written = write(m_Descriptor, m_Buffer.data() + done, m_Used - done);
        if (written < 0 && errno == EINTR)
        {
            continue;
        }
        // A write of 0 bytes counts as failure, or the loop could spin.
        m_Failed = written <= 0;
        done += written > 0 ? static_cast<size_t>(written) : 0;
    }
    // Emptied after a failure too, so that Bytes finds room and its loop ends.
    m_Used = 0;
    return !m_Failed;
}

} // namespace platform
