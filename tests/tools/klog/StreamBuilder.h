/*
 * Builds the bytes of a log stream in memory for tests. Calls return the builder and can be
 * chained, and what they add goes to the end of one byte vector. Nothing checks the finished
 * stream, so a test can also write a wrong count or cut the end off.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Writes a log stream by hand, word by word, the way the engine lays it out.
class StreamBuilder
{
public:
    static constexpr uint64_t kFrequency = 1'000'000;
    static constexpr uint64_t kStartCounter = 5'000;

    StreamBuilder& Header()
    {
        Word(0x81EEEE81).Word(0x000055AA).Word(0x88EF0001);
        return Long(kFrequency).Long(1'700'000'000'000'000).Long(kStartCounter).Long(1'700'000'000'000'000);
    }
    StreamBuilder& Word(uint32_t value)
    {
        // Low byte first, whatever the byte order of the machine.
        for (int shift = 0; shift < 32; shift += 8)
        {
            m_Bytes.push_back(static_cast<uint8_t>(value >> shift));
        }
        return *this;
    }
    StreamBuilder& Long(uint64_t value)
    {
        return Word(static_cast<uint32_t>(value)).Word(static_cast<uint32_t>(value >> 32));
    }
    StreamBuilder& Double(double value)
    {
        uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return Long(bits);
    }
    // The bytes, a NUL and filler to a multiple of 4, unless the length is one already.
    StreamBuilder& Text(const std::string& text)
    {
        m_Bytes.insert(m_Bytes.end(), text.begin(), text.end());
        if (text.size() % 4 != 0)
        {
            // Padding goes by the whole stream's size, so the text has to start at a multiple of
            // 4. "abcde" gets three zeros, while "abcd" gets none and so has no NUL.
            do
            {
                m_Bytes.push_back(0);
            } while (m_Bytes.size() % 4 != 0);
        }
        return *this;
    }
    // A text's words: what Text adds for it.
    static uint32_t TextWords(const std::string& text)
    {
        return static_cast<uint32_t>((text.size() + 3) / 4);
    }

    StreamBuilder& Definition(uint32_t level, uint32_t messageId, const std::string& format)
    {
        // The count in bits 24 to 30 covers three fixed words and the text. "value %d" takes 2
        // words, so the record word is 0x85200000. A count above 127 would spill into the top bit.
        return Word(0x80200000 | (3 + TextWords(format)) << 24)
            .Word(level)
            .Word(messageId)
            .Word(messageId >> 12)
            .Text(format);
    }
    StreamBuilder& SourceFile(uint32_t fileId, const std::string& path)
    {
        return Word(0x80200005 | (1 + TextWords(path)) << 24).Word(fileId).Text(path);
    }
    // The top bit stays clear, which sets a message apart from other records, so words must be
    // below 128.
    StreamBuilder& Message(uint32_t messageId, uint32_t words) { return Word(words << 24 | messageId); }

    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }
    StreamBuilder& Cut(size_t bytes)
    {
        // At most the bytes present may be cut, since the subtraction is unsigned.
        m_Bytes.resize(m_Bytes.size() - bytes);
        return *this;
    }

private:
    std::vector<uint8_t> m_Bytes;
};
