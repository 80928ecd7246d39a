// Writes the seed logs of the log decoder's fuzzer into the folder given: a header alone, and a small log
// with every kind of definition, thread and time records, and messages with each kind of argument.

#include "SeedFolder.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace
{

// Builds a whole log in memory. The constructor writes the header, so a fresh object is already
// the header-only seed, and Control and Message append records behind it through Record. Each
// append adds whole words, so the size stays a multiple of four.
class LogBytes
{
public:
    LogBytes()
    {
        // The header is three words and four 64-bit values, 44 bytes in this fixed order.
        Word(0x81EEEE81);
        Word(0x000055AA);
        Word(0x88EF0001);
        Long(10'000'000);            // counter ticks per second
        Long(1'767'225'600'000'000); // local time
        Long(5'000'000);             // counter at the header
        Long(1'767'222'000'000'000); // UTC
    }

    // A record: its word, then its payload padded to whole words.
    void Record(uint32_t kindAndValue, const std::vector<uint8_t>& payload)
    {
        std::vector<uint8_t> padded = payload;
        // Rounds up to whole words: 5 bytes become 8, and an empty payload stays empty.
        padded.resize((padded.size() + 3) / 4 * 4, 0);
        // The payload's word count goes into the top byte, whose highest bit Control uses as its
        // mark. A payload must therefore stay below 128 words, or its count would run into that
        // bit.
        Word(static_cast<uint32_t>(padded.size() / 4) << 24 | kindAndValue);
        m_Bytes.insert(m_Bytes.end(), padded.begin(), padded.end());
    }
    void Control(uint32_t kind, uint32_t value, const std::vector<uint8_t>& payload)
    {
        // The kind takes bits 16 to 23 and the value the low 16, so a value above 65535 would
        // spill into the kind. The thread record with one payload word gets the word 0x81020000.
        Record(0x80000000u | kind << 16 | value, payload);
    }
    void Message(uint32_t messageId, const std::vector<uint8_t>& payload)
    {
        // The mask keeps the id out of the count byte and the control bit. Message 0x001011 with
        // its four payload words starts with 0x04001011.
        Record(messageId & 0xFFFFFF, payload);
    }

    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }

private:
    void Word(uint32_t value) { PutWord(m_Bytes, value); }
    void Long(uint64_t value)
    {
        Word(static_cast<uint32_t>(value));
        Word(static_cast<uint32_t>(value >> 32));
    }

public:
    // Shifting writes the low byte first whatever the host's byte order: 0x000055AA becomes AA 55
    // 00 00. Payload shares it so that both use one order.
    static void PutWord(std::vector<uint8_t>& out, uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
        {
            out.push_back(static_cast<uint8_t>(value >> shift));
        }
    }

private:
    std::vector<uint8_t> m_Bytes;
};

// Builds a payload: words, 64-bit values, and NUL-ended texts padded to whole words.
class Payload
{
public:
    Payload& Word(uint32_t value)
    {
        LogBytes::PutWord(m_Bytes, value);
        return *this;
    }
    Payload& Long(uint64_t value)
    {
        Word(static_cast<uint32_t>(value));
        return Word(static_cast<uint32_t>(value >> 32));
    }
    Payload& Double(double value)
    {
        uint64_t bits = 0;
        // Copies the bit pattern; a cast to an integer would drop the fraction of 99.5.
        std::memcpy(&bits, &value, sizeof(bits));
        return Long(bits);
    }
    Payload& Text(std::string_view text)
    {
        m_Bytes.insert(m_Bytes.end(), text.begin(), text.end());
        m_Bytes.push_back(0);
        return Pad();
    }
    Payload& Blob(const std::vector<uint8_t>& bytes)
    {
        // The count is of the bytes before padding, so the fill can be told from data: a blob of 5
        // bytes takes 4 + 8 bytes.
        Word(static_cast<uint32_t>(bytes.size()));
        m_Bytes.insert(m_Bytes.end(), bytes.begin(), bytes.end());
        return Pad();
    }
    // Refers into this object. In SmallLog the temporary Payload lives until the end of the full
    // statement, long enough for Record to copy the bytes.
    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }

private:
    Payload& Pad()
    {
        m_Bytes.resize((m_Bytes.size() + 3) / 4 * 4, 0);
        return *this;
    }
    std::vector<uint8_t> m_Bytes;
};

constexpr uint32_t kThread = 0x02;
constexpr uint32_t kTime = 0x08;
constexpr uint32_t kDefinition = 0x20;

// Definitions come before the messages that use their ids, and each message's payload follows the
// argument order of its format, apart from the deliberately broken records at the end.
std::vector<uint8_t> SmallLog()
{
    LogBytes log;
    log.Control(kDefinition, 5, Payload().Word(1).Text("engine/Source/Game/Boot.cpp").Bytes());
    log.Control(kDefinition, 5, Payload().Word(2).Text("engine/Source/File/Mount.cpp").Bytes());
    log.Control(kDefinition, 1, Payload().Word(10).Word(0x33AA55).Text("Boot").Bytes());
    log.Control(kDefinition, 2, Payload().Word(1).Word(10).Bytes());
    log.Control(kDefinition, 3, Payload().Word(20).Word(0xFF8800).Text("Engine").Bytes());
    log.Control(kDefinition, 4, Payload().Word(10).Word(20).Bytes());
    log.Control(kDefinition, 0,
                Payload().Word(2).Word(0x001011).Word(1).Text("starting %s build %d").Bytes());
    log.Control(
        kDefinition, 0,
        Payload().Word(3).Word(0x002021).Word(2).Text("mounted %-8s at %p, %I64u bytes, %5.2f%%").Bytes());
    log.Control(kDefinition, 0,
                Payload().Word(4).Word(0x002033).Word(2).Text("block %P width %*d %llx %c").Bytes());
    log.Control(kDefinition, 0, Payload().Word(5).Word(0x001044).Word(1).Text("no arguments").Bytes());

    log.Control(kThread, 0, Payload().Word(4242).Bytes());
    log.Message(0x001011, Payload().Text("QuarnTessel").Word(1207).Bytes());
    // Times are written in three shapes: 250 in the record word itself, then one payload word,
    // then a 64-bit payload.
    log.Control(kTime, 250, {});
    // "data" with its NUL pads to 8 bytes, and three 8-byte values follow, 32 bytes in all; %%
    // takes no argument.
    log.Message(0x002021,
                Payload().Text("data").Long(0x7F00DEADBEEF).Long(123456789012ULL).Double(99.5).Bytes());
    log.Control(kThread, 7, {});
    log.Control(kTime, 0, Payload().Word(1'000'000).Bytes());
    // The 6 is the width that the * takes, ahead of the 42 it applies to.
    log.Message(
        0x002033,
        Payload().Blob({0xDE, 0xAD, 0xBE, 0xEF, 0x01}).Word(6).Word(42).Long(0xABCDEF).Word('q').Bytes());
    log.Control(kTime, 0, Payload().Long(9'000'000).Bytes());
    log.Message(0x001044, {});
    log.Message(0x002021, Payload().Text("cut").Bytes());     // arguments run out
    log.Message(0x000999, Payload().Word(1).Word(2).Bytes()); // no definition
    log.Control(0x7F, 3, Payload().Word(0).Bytes());          // a kind the decoder does not know
    return log.Bytes();
}

} // namespace

int main(int argc, char** argv)
{
    const std::optional<std::filesystem::path> folder = SeedFolderFromArguments(argc, argv);
    if (!folder)
    {
        return 2;
    }
    // A failed first write skips the second, and either failure gives exit code 1; a missing
    // folder gives 2.
    const bool written = WriteSeedFile(*folder / "header.klog", LogBytes().Bytes()) &&
                         WriteSeedFile(*folder / "small.klog", SmallLog());
    return written ? 0 : 1;
}
