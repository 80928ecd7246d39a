/*
 * Feeds hand-built log streams to the klog decoder and compares the messages, errors and text that
 * come out. StreamBuilder supplies the bytes, Decode turns them into a stream and a result, and
 * MessagesOf picks the messages out of the mixed entries. The tests cover state carried from
 * record to record, records to be skipped, streams that break off, and format strings that ask for
 * more than their record holds. Much of what they expect depends on exact byte positions and word
 * counts, so a change to StreamBuilder's layout changes the numbers here too.
 */
#include "KlogDecoder.h"
#include "KlogText.h"

#include "StreamBuilder.h"

#include <gtest/gtest.h>

namespace
{

constexpr uint32_t kId = (0x0A1u << 12) | 17;

// Returns the stream even when decoding fails, so that a test can look at the entries kept before
// the damage.
klog::Stream Decode(const StreamBuilder& builder, klog::DecodeResult& result)
{
    klog::Stream stream;
    result = klog::Decode(builder.Bytes(), stream);
    return stream;
}

// Entries are variants of several kinds. The messages are copied out in stream order and the other
// kinds are left behind.
std::vector<klog::Message> MessagesOf(const klog::Stream& stream)
{
    std::vector<klog::Message> messages;
    for (const klog::Entry& entry : stream.entries)
    {
        if (const auto* const message = std::get_if<klog::Message>(&entry))
        {
            messages.push_back(*message);
        }
    }
    return messages;
}

TEST(KlogDecoder, FoldsThreadAndTimeRecordsIntoTheMessages)
{
    // In these record words bits 24 to 30 count the payload words. With a count of 0 the value
    // sits in the low 16 bits, as in 0x80020000 | 42. With a count of 1 or 2 it follows as a word
    // or a long, as 70'000 does because it does not fit 16 bits.
    StreamBuilder builder;
    builder.Header()
        .SourceFile(0x0A1, "Source/System/Example")
        .Definition(3, kId, "value %d")
        .Word(0x80020000 | 42)    // thread 42
        .Word(0x80080000 | 1'000) // 1 ms
        .Message(kId, 1)
        .Word(7)
        .Word(0x81020000)
        .Word(70'000) // a thread id beyond 16 bits
        .Word(0x81080000)
        .Word(2'000'000) // 2 s
        .Message(kId, 1)
        .Word(8)
        .Word(0x82080000)
        .Long(9'000'000) // absolute
        .Message(kId, 1)
        .Word(9);
    klog::DecodeResult result;
    const klog::Stream stream = Decode(builder, result);
    ASSERT_TRUE(result.complete) << result.error;
    EXPECT_EQ(stream.header.frequency, StreamBuilder::kFrequency);

    const std::vector<klog::Message> messages = MessagesOf(stream);
    ASSERT_EQ(messages.size(), 3u);
    // The short and one-word times are steps added to the running counter: 5'000 + 1'000 = 6'000,
    // then + 2'000'000 = 2'006'000. The two-word time replaces the counter, so the start value
    // plays no part in the last message.
    const uint64_t start = StreamBuilder::kStartCounter;
    EXPECT_EQ(messages[0].counter, start + 1'000);
    EXPECT_EQ(messages[0].threadId, 42u);
    EXPECT_EQ(messages[0].text, "value 7");
    EXPECT_EQ(messages[1].counter, start + 2'001'000);
    EXPECT_EQ(messages[1].threadId, 70'000u);
    EXPECT_EQ(messages[2].counter, 9'000'000u);

    const std::string text = klog::ToText(stream);
    EXPECT_NE(text.find("file 0x0A1 Source/System/Example\n"), std::string::npos) << text;
    // Printed times count from the header's start counter: (6'000 - 5'000) / 1'000'000 = 0.001 s.
    // Level 3 of the definition is printed as WARN.
    EXPECT_NE(text.find("0.001000 s thread 42 WARN Source/System/Example:17 value 7\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("2.001000 s thread 70000 WARN Source/System/Example:17 value 8\n"),
              std::string::npos);
}

TEST(KlogDecoder, PassesOverRecordsOfKindsItDoesNotKnow)
{
    StreamBuilder builder;
    builder.Header().Definition(2, kId, "after %s");
    const size_t before = builder.Bytes().size();
    // Read as records, the header's words skip themselves: 0x81EEEE81 counts 1 payload word, and
    // 0x88EF0001 counts 8, which are the four longs. That makes 3 * 4 + 4 * 8 = 44 bytes.
    builder.Header(); // a sink that joined late gets the header again
    ASSERT_EQ(builder.Bytes().size() - before, 44u);
    // The unknown record counts 3 words. If they were not skipped by that count, 1, 2 and 3 would
    // be taken for records of their own. The message's 2 words are "ok" with its padding and one
    // zero word.
    builder.Word(0x83770000).Word(1).Word(2).Word(3).Message(kId, 2).Text("ok").Word(0);
    klog::DecodeResult result;
    const klog::Stream stream = Decode(builder, result);
    EXPECT_TRUE(result.complete) << result.error;
    const std::vector<klog::Message> messages = MessagesOf(stream);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "after ok");
}

struct DamageCase
{
    const char* name;
    StreamBuilder stream;
    // False when the damage lies in the header itself, true when it comes after.
    bool readHeader;
    const char* error; // part of it
    size_t entriesKept;
};

TEST(KlogDecoder, StopsAtDamageWithAClearErrorAndKeepsWhatCameBefore)
{
    // The header takes 44 bytes and the source file record 12 (record word, id, padded text), so
    // the record after them starts at byte 56. Errors name the start of the broken record, not the
    // place where the bytes run out. The "not a log" case is a full 44 bytes long, so it is
    // refused for its first words and not for its length. The short definition has 1 payload word
    // where level, message id and file id already need 3.
    const DamageCase cases[] = {
        {"empty", StreamBuilder(), false, "shorter than a log header", 0},
        {"not a log", StreamBuilder().Word(0x12345678).Word(0).Word(0).Long(0).Long(0).Long(0).Long(0), false,
         "not a binary log", 0},
        {"header cut off", StreamBuilder().Header().Cut(1), false, "shorter than a log header", 0},
        {"record word cut off", StreamBuilder().Header().SourceFile(1, "a").Word(0x80020001).Cut(2), true,
         "a record word is cut off at byte 56", 1},
        {"payload beyond the end", StreamBuilder().Header().SourceFile(1, "a").Message(kId, 100).Word(1),
         true, "a record is cut off at byte 56", 1},
        {"definition too short", StreamBuilder().Header().Word(0x81200000).Word(2), true,
         "a definition record is too short at byte 44", 0},
    };
    for (const DamageCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        klog::DecodeResult result;
        const klog::Stream stream = Decode(c.stream, result);
        EXPECT_FALSE(result.complete);
        EXPECT_EQ(result.readHeader, c.readHeader);
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
        EXPECT_EQ(stream.entries.size(), c.entriesKept);
    }
}

struct ArgumentCase
{
    const char* name;
    std::string format;
    StreamBuilder payload; // the words after the message's record word
    std::string text;
};

TEST(KlogDecoder, ReadsArgumentsOnlyFromTheRecordAndCapsWhatAFormatAsksFor)
{
    // Payload words are little-endian, so 0x64636261 is "abcd" and fills its word without a NUL.
    // Five h's are cut to hh, which keeps the low byte of 0x1FF: 0xFF, or -1 as a signed char. The
    // width of 1'000'000 is capped at 1024, giving 1023 spaces and a digit. -0.125 lies halfway
    // between two results and is rounded to the even digit, -0.12.
    const ArgumentCase cases[] = {
        {"payload too short", "%d and %d", StreamBuilder().Word(5), "5 and <missing>"},
        {"string without its NUL", "%s", StreamBuilder().Word(0x64636261), "abcd"},
        {"blob longer than the record", "%P", StreamBuilder().Word(1000).Word(0), "<missing>"},
        {"writes nothing for %n", "a%nb", StreamBuilder().Long(0), "ab"},
        {"unknown conversion reads an int", "%k", StreamBuilder().Word(3), "3"},
        {"conversion cut off at the end", "100%", StreamBuilder(), "100"},
        {"width from an argument, capped", "%*d", StreamBuilder().Word(1'000'000).Word(1),
         std::string(1023, ' ') + "1"},
        {"double", "%.2f", StreamBuilder().Double(-0.125), "-0.12"},
        {"a run of length letters is read as hh", "%hhhhhd", StreamBuilder().Word(0x1FF), "-1"},
        {"flags a string does not know are dropped", "%#0+ 5s", StreamBuilder().Word(0x6261), "   ab"},
        {"repeated flags count once", "%----3d|", StreamBuilder().Word(7), "7  |"},
        {"no precision for a character", "%.5c", StreamBuilder().Word('x'), "x"},
        {"no precision or alternate form for a pointer", "%#.9p", StreamBuilder().Long(0x10), "0x10"},
        {"a length on a conversion it does not fit is dropped", "%hhk", StreamBuilder().Word(300), "300"},
    };
    for (const ArgumentCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        StreamBuilder builder;
        // The count must match the payload exactly, or the decoder would report a cut-off record
        // before it formats anything.
        const uint32_t words = static_cast<uint32_t>(c.payload.Bytes().size() / 4);
        builder.Header().Definition(2, kId, c.format).Message(kId, words);
        std::vector<uint8_t> bytes = builder.Bytes();
        // The payload was built apart to learn its length, and is now joined on behind the
        // message's record word.
        bytes.insert(bytes.end(), c.payload.Bytes().begin(), c.payload.Bytes().end());
        klog::Stream stream;
        // A missing argument shows up in the text alone: the stream still counts as complete.
        ASSERT_TRUE(klog::Decode(bytes, stream).complete);
        const std::vector<klog::Message> messages = MessagesOf(stream);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, c.text);
    }
}

TEST(KlogDecoder, AHugeWidthInAFormatIsCapped)
{
    // Here the width stands in the format text itself and meets the same cap of 1024 characters.
    // Uncapped, this one message would grow to nearly a gigabyte of spaces.
    StreamBuilder builder;
    builder.Header().Definition(2, kId, "%999999999d").Message(kId, 1).Word(5);
    klog::Stream stream;
    ASSERT_TRUE(klog::Decode(builder.Bytes(), stream).complete);
    const std::vector<klog::Message> messages = MessagesOf(stream);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, std::string(1023, ' ') + "5");
}

TEST(KlogDecoder, AMessageWithoutADefinitionIsShownAsSuch)
{
    StreamBuilder builder;
    builder.Header().Message(kId, 2).Word(1).Word(2);
    klog::Stream stream;
    ASSERT_TRUE(klog::Decode(builder.Bytes(), stream).complete);
    const std::vector<klog::Message> messages = MessagesOf(stream);
    ASSERT_EQ(messages.size(), 1u);
    // The message is kept with its word count, since without a format its words cannot be read as
    // arguments.
    EXPECT_FALSE(messages[0].defined);
    EXPECT_EQ(messages[0].text, "(no definition; 2 words)");
}

} // namespace
