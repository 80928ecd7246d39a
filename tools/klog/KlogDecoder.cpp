/*
 * Turns the bytes of a binary log into a Stream. Decode checks the fixed header, then walks the
 * records, each one word followed by a payload of whole words, and hands them to a Decoder. The
 * Decoder keeps the current thread, the current counter and the message definitions read so far,
 * and a message record takes its time, thread and text from that state. Records must therefore be
 * handled strictly in input order.
 */
#include "KlogDecoder.h"

#include "KlogArguments.h"

#include <cstring>
#include <optional>
#include <unordered_map>

namespace klog
{

namespace
{
// Three words at 0, 4 and 8, then four 64-bit values at 12, 20, 28 and 36: 12 + 32 = 44.
constexpr size_t kHeaderBytes = 44;
constexpr uint32_t kHeaderMagic = 0x81EEEE81;
constexpr uint32_t kHeaderMark = 0x000055AA;
constexpr uint32_t kHeaderVersion = 0x88EF0001;

// Top bit of a record word. The next 7 bits count the payload words. Below them a control record
// has an 8-bit kind and a 16-bit value, a message its 24-bit id. So 0x80020005 is a control record
// of kind 2 with value 5 and no payload: thread 5.
constexpr uint32_t kControlBit = 0x80000000;
constexpr uint32_t kThreadKind = 0x02;
constexpr uint32_t kTimeKind = 0x08;
constexpr uint32_t kDefinitionKind = 0x20;

enum Definition : uint32_t
{
    kMessageDefinition = 0,
    kGroup = 1,
    kFileInGroup = 2,
    kSet = 3,
    kSetMember = 4,
    kSourceFile = 5,
};

// Little-endian, put together byte by byte so that neither the host's byte order nor the alignment
// of the input matters. The casts come before the shifts because a byte of 0x80 or more shifted by
// 24 does not fit an int.
uint32_t WordAt(const uint8_t* at)
{
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
           static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
}

uint64_t LongAt(const uint8_t* at)
{
    return WordAt(at) | static_cast<uint64_t>(WordAt(at + 4)) << 32;
}

// The payload of one record: its words, and the text that fills the record after them.
class Payload
{
public:
    // Only a view: the input bytes must outlive it. TextAfter copies what it returns.
    explicit Payload(std::span<const uint8_t> bytes) : m_Bytes(bytes) {}

    size_t Words() const { return m_Bytes.size() / 4; }
    // Neither this nor Long checks the index, so callers compare Words() first; Long needs two
    // words from the index on.
    uint32_t Word(size_t index) const { return WordAt(m_Bytes.data() + index * 4); }
    uint64_t Long(size_t index) const { return LongAt(m_Bytes.data() + index * 4); }
    // The text after the first words: up to its NUL or the end of the record.
    std::string TextAfter(size_t words) const
    {
        // The words skipped must not exceed Words(), or the length left would wrap around. When
        // they fill the record exactly, the length is 0 and the text empty.
        const auto* const begin = reinterpret_cast<const char*>(m_Bytes.data() + words * 4);
        return std::string(begin, strnlen(begin, m_Bytes.size() - words * 4));
    }
    std::span<const uint8_t> Bytes() const { return m_Bytes; }

private:
    std::span<const uint8_t> m_Bytes;
};

// Carries what later records depend on. Start must run before the first record, since time records
// add to the header's counter.
class Decoder
{
public:
    explicit Decoder(Stream& stream) : m_Stream(stream) {}

    void Start(const Header& header)
    {
        m_Stream.header = header;
        m_Counter = header.counter;
    }

    // False for a definition too short for its kind.
    bool Control(uint32_t recordWord, const Payload& payload)
    {
        const uint32_t kind = recordWord >> 16 & 0xFF;
        const uint32_t value = recordWord & 0xFFFF;
        const size_t words = payload.Words();
        if (kind == kThreadKind)
        {
            m_Thread = words == 0 ? value : payload.Word(0);
        }
        else if (kind == kTimeKind)
        {
            // Three forms by payload size. From a counter of 1000, an inline value of 24 gives
            // 1024, one word of 70000 (too large for 16 bits) gives 71000, and two words replace
            // the counter outright.
            m_Counter = words == 0   ? m_Counter + value
                        : words == 1 ? m_Counter + payload.Word(0)
                                     : payload.Long(0);
        }
        else if (kind == kDefinitionKind)
        {
            return Definition(value, payload);
        }
        // An unknown kind is no damage: its length is in the record word, so Decode can step over
        // it.
        return true;
    }

    void Message(uint32_t recordWord, const Payload& payload)
    {
        klog::Message message{m_Counter, m_Thread, recordWord & 0xFFFFFF, 0, false, {}};
        // Only definitions already read count; one that comes later does not change this message.
        const auto definition = m_Formats.find(message.messageId);
        if (definition == m_Formats.end())
        {
            message.text = "(no definition; ";
            message.text += std::to_string(payload.Words());
            message.text += " words)";
        }
        else
        {
            message.defined = true;
            message.level = definition->second.level;
            message.text = FormatMessage(definition->second.format, payload.Bytes());
        }
        m_Stream.entries.emplace_back(std::move(message));
    }

private:
    bool Definition(uint32_t which, const Payload& payload)
    {
        const size_t words = payload.Words();
        switch (which)
        {
        case kMessageDefinition:
        {
            if (words < 3)
            {
                return false;
            }
            // The id is cut to 24 bits, as Message does with its record word, so that both use the
            // same key.
            MessageDefinition definition{payload.Word(0), payload.Word(1) & 0xFFFFFF, payload.Word(2),
                                         payload.TextAfter(3)};
            // Stored before the move below empties the format. A repeated id replaces the
            // definition for the messages that follow.
            m_Formats[definition.messageId] = definition;
            m_Stream.entries.emplace_back(std::move(definition));
            return true;
        }
        case kGroup:
        case kSet:
            if (words < 2)
            {
                return false;
            }
            if (which == kGroup)
            {
                m_Stream.entries.emplace_back(Group{payload.Word(0), payload.Word(1), payload.TextAfter(2)});
            }
            else
            {
                m_Stream.entries.emplace_back(Set{payload.Word(0), payload.Word(1), payload.TextAfter(2)});
            }
            return true;
        case kFileInGroup:
        case kSetMember:
            if (words < 2)
            {
                return false;
            }
            if (which == kFileInGroup)
            {
                m_Stream.entries.emplace_back(FileInGroup{payload.Word(0), payload.Word(1)});
            }
            else
            {
                m_Stream.entries.emplace_back(SetMember{payload.Word(0), payload.Word(1)});
            }
            return true;
        case kSourceFile:
            if (words < 1)
            {
                return false;
            }
            m_Stream.entries.emplace_back(SourceFile{payload.Word(0), payload.TextAfter(1)});
            return true;
        default:
            return true; // a definition of a kind this decoder does not know
        }
    }

    Stream& m_Stream;
    uint64_t m_Counter = 0;
    uint32_t m_Thread = 0;
    std::unordered_map<uint32_t, MessageDefinition> m_Formats;
};

// The header was good, so the stream is still worth printing. The offset is that of the record
// word, not of its payload.
DecodeResult Damage(const char* what, size_t offset)
{
    std::string error = what;
    error += " at byte ";
    error += std::to_string(offset);
    return {true, false, error};
}
} // namespace

DecodeResult Decode(std::span<const uint8_t> bytes, Stream& stream)
{
    // Cleared before any check, so a failed decode does not leave entries of an earlier one.
    stream = Stream{};
    if (bytes.size() < kHeaderBytes)
    {
        return {false, false, "shorter than a log header"};
    }
    const uint8_t* const data = bytes.data();
    if (WordAt(data) != kHeaderMagic || WordAt(data + 4) != kHeaderMark || WordAt(data + 8) != kHeaderVersion)
    {
        return {false, false, "not a binary log (its header is wrong)"};
    }
    Decoder decoder(stream);
    decoder.Start({LongAt(data + 12), static_cast<int64_t>(LongAt(data + 20)), LongAt(data + 28),
                   static_cast<int64_t>(LongAt(data + 36))});

    size_t at = kHeaderBytes;
    while (at < bytes.size())
    {
        if (bytes.size() - at < 4)
        {
            return Damage("a record word is cut off", at);
        }
        const uint32_t recordWord = WordAt(data + at);
        // At most 127 words. 0x03000001 announces 3 words, so 12 bytes follow and the next record
        // starts 16 bytes further on.
        const size_t payloadBytes = (recordWord >> 24 & 0x7F) * size_t{4};
        // The check above keeps this subtraction from going below zero. Past this point the
        // payload lies wholly inside the input.
        if (bytes.size() - at - 4 < payloadBytes)
        {
            return Damage("a record is cut off", at);
        }
        const Payload payload(bytes.subspan(at + 4, payloadBytes));
        if ((recordWord & kControlBit) == 0)
        {
            decoder.Message(recordWord, payload);
        }
        else if (!decoder.Control(recordWord, payload))
        {
            return Damage("a definition record is too short", at);
        }
        // Moves on by at least 4 bytes, even for an empty payload, so the loop ends.
        at += 4 + payloadBytes;
    }
    return {true, true, {}};
}

} // namespace klog
