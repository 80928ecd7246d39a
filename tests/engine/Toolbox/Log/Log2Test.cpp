/*
 * Checks the log both as raw records and as decoded messages. The tests write through a Log2 whose
 * clock they move by hand, so time stamps can be predicted to the tick. Records() shows the
 * encoding, while Messages() and Decoded() show what a reader gets back. Tests that need another
 * clock, an untouched stream or a late listener make their own log or memory sink, and flush
 * before they read from it.
 */
#include "Toolbox/Log2.h"

#include "LogFixture.h"

#include "platform/kernel/Thread.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

namespace
{

using Corvath::LOG_DEBUG;
using Corvath::LOG_INFO;
using Corvath::LOG_VERBOSE;

TEST_F(LogTest, TheStreamStartsWithItsHeader)
{
    // Taken before the log is created, so the header's UTC time cannot be earlier unless the wall
    // clock is set back.
    const int64_t before = std::chrono::duration_cast<std::chrono::microseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
    FakeTime ownTime;
    const auto bytes = std::make_shared<MemorySink::Bytes>();
    Corvath::Log2 ownLog(ownTime);
    ownLog.AddSink(MemorySink::Create(bytes));
    ownLog.Flush();

    const std::string stream = Received(*bytes);
    // Three 32-bit words come first, followed by four 64-bit values at 12, 20, 28 and 36. The last
    // ends at 36 + 8 = 44.
    ASSERT_GE(stream.size(), 44u);
    EXPECT_EQ(WordAt(stream, 0), 0x81EEEE81u);
    EXPECT_EQ(WordAt(stream, 4), 0x000055AAu);
    EXPECT_EQ(WordAt(stream, 8), 0x88EF0001u);
    EXPECT_EQ(LongAt(stream, 12), static_cast<uint64_t>(FakeTime::kFrequency));
    EXPECT_EQ(LongAt(stream, 28), static_cast<uint64_t>(ownTime.Counter()));
    const auto utc = static_cast<int64_t>(LongAt(stream, 36));
    EXPECT_GE(utc, before);
    EXPECT_LT(utc - before, 60'000'000) << "the UTC time is the wall clock's";
    const auto local = static_cast<int64_t>(LongAt(stream, 20));
    // Both times are in microseconds. Fourteen hours is the largest offset from UTC in use.
    EXPECT_LE(std::abs(local - utc), 14LL * 3600 * 1'000'000) << "local time is UTC plus the zone's offset";
}

TEST_F(LogTest, TheFirstUseOfAnIdWritesItsDefinitionBeforeTheRecordAndLaterUsesOnlyTheRecord)
{
    log.Write(LOG_INFO, Id(10), kPath, "count %d", 1);
    log.Write(LOG_INFO, Id(10), kPath, "count %d", 2);

    const klog::Stream stream = Decoded();
    // Definitions and messages go into one list, so the comparison at the end checks their order
    // as well as their number.
    std::vector<std::string> seen;
    for (const klog::Entry& entry : stream.entries)
    {
        // Other entries may be in the stream, so both kinds are filtered by this id.
        if (const auto* const definition = std::get_if<klog::MessageDefinition>(&entry);
            definition != nullptr && definition->messageId == Id(10))
        {
            seen.push_back(std::string("definition ").append(definition->format));
            EXPECT_EQ(definition->level, static_cast<uint32_t>(LOG_INFO));
            EXPECT_EQ(definition->fileId, kFileId);
        }
        if (const auto* const message = std::get_if<klog::Message>(&entry);
            message != nullptr && message->messageId == Id(10))
        {
            seen.push_back(message->text);
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"definition count %d", "count 1", "count 2"}));
}

TEST_F(LogTest, TimeRecordsTakeTheSmallestFormThatHoldsTheDelta)
{
    struct Case
    {
        int64_t ticks;
        uint32_t expectedWord; // 0: no time record
        uint64_t expectedPayload;
    };
    // The clock runs at 10,000 ticks a millisecond. The unrecorded 2,000 ticks are added to the
    // next 10,000, and 12,000 fits into the word's low 16 bits. 100,000 is more than 65,535 and
    // needs a 32-bit payload; 50,000,000,000 is more than 32 bits hold, so the counter itself is
    // stored. The cases build on one another and must stay in this order.
    const Case cases[] = {
        {2'000, 0, 0},                    // 0.2 ms: below half a millisecond
        {10'000, 0x80080000 + 12'000, 0}, // 1 ms, counted from before the 0.2 ms
        {100'000, 0x81080000, 100'000},   // 10 ms: a 32-bit delta
        {50'000'000'000, 0x82080000, 0},  // 5000 s: the absolute counter
    };
    // Defines the message and gives the first case a record to count its time from.
    log.Write(LOG_INFO, Id(20), kPath, "tick");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.ticks);
        time.AdvanceTicks(c.ticks);
        log.Write(LOG_INFO, Id(20), kPath, "tick");
        const std::vector<RawRecord> records = Records();
        ASSERT_GE(records.size(), 2u);
        ASSERT_TRUE(records.back().IsMessage(Id(20)));
        // The record just before the newest message is either its time record or, if none was
        // needed, the previous message.
        const RawRecord& before = records[records.size() - 2];
        if (c.expectedWord == 0)
        {
            EXPECT_TRUE(before.IsMessage(Id(20))) << "no time record between the two";
            continue;
        }
        EXPECT_EQ(before.word, c.expectedWord);
        // The payload's size tells the form: 4 bytes for a 32-bit delta, 8 for the absolute
        // counter, and nothing when the delta is in the word.
        const uint64_t payload = before.payload.size() == 4   ? WordAt(before.payload, 0)
                                 : before.payload.size() == 8 ? LongAt(before.payload, 0)
                                                              : 0;
        EXPECT_EQ(payload,
                  c.expectedWord == 0x82080000 ? static_cast<uint64_t>(time.Counter()) : c.expectedPayload);
    }
}

TEST_F(LogTest, RecordsCloserThanHalfAMillisecondShareTheTimeOfTheFirst)
{
    log.Write(LOG_INFO, Id(25), kPath, "a");
    time.AdvanceMilliseconds(0.2);
    log.Write(LOG_INFO, Id(25), kPath, "b");
    // Now 0.2 + 0.4 = 0.6 ms after the first message, which is past the half millisecond: 6,000
    // ticks, counted from "a" and not from "b".
    time.AdvanceMilliseconds(0.4);
    log.Write(LOG_INFO, Id(25), kPath, "c");

    const std::vector<klog::Message> messages = Messages(Id(25));
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[1].counter, messages[0].counter);
    EXPECT_EQ(messages[2].counter, messages[0].counter + 6'000) << "the delta runs from the last time record";
}

// With a 1 GHz counter half a millisecond is 500,000 ticks, more than a 16-bit delta holds: deltas between
// the two must write nothing rather than a 32-bit delta from a stamp that is then kept.
TEST_F(LogTest, TimesOnAGigahertzCounterDecodeToTheCounterWithinHalfAMillisecond)
{
    struct Step
    {
        double milliseconds;
        int repeats;
        // How many time records all the repeats of this step together must add.
        int timeRecords;
    };
    // Time left unrecorded carries over from row to row, so the order matters. The first row
    // leaves 0.4 ms, and the first message of the second therefore comes 0.8 ms after the stamp.
    // The second row leaves 0.4 ms as well, which makes the third start at 1.1 ms.
    const Step steps[] = {
        {0.1, 4, 0},     // 0.4 ms in all: every one below the smallest delta
        {0.4, 4, 2},     // 0.8, 0.4, 0.8, 0.4 ms after the last stamp
        {0.7, 2, 2},     // 32-bit deltas
        {70.0, 2, 2},    // 32-bit deltas
        {5'000.0, 2, 2}, // beyond 32 bits: the absolute counter
    };
    FakeTime gigahertz(1'000'000'000);
    const auto bytes = std::make_shared<MemorySink::Bytes>();
    // A log gets its clock when it is constructed, so another frequency needs a log of its own.
    Corvath::Log2 ownLog(gigahertz);
    ownLog.RegisterSourceFile(kFileId, kPath);
    ownLog.AddSink(MemorySink::Create(bytes));
    // Flushes first, so that the sink has everything written up to now. The count covers the whole
    // stream, and the loop below subtracts the earlier value.
    const auto timeRecordsSoFar = [&]
    {
        ownLog.Flush();
        const std::vector<RawRecord> records = RawRecords(Received(*bytes));
        // The mask drops the low 16 bits and the bits that tell the forms apart, so 0x80080000,
        // 0x81080000 and 0x82080000 all count as time records.
        return std::count_if(records.begin(), records.end(),
                             [](const RawRecord& record)
                             { return (record.word & 0x80FF0000) == 0x80080000; });
    };

    ownLog.Write(LOG_INFO, Id(27), kPath, "start");
    // The clock's true value at every write, to be compared with the decoded counters one by one.
    std::vector<int64_t> written{gigahertz.Counter()};
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.milliseconds);
        const auto before = timeRecordsSoFar();
        for (int i = 0; i < step.repeats; ++i)
        {
            gigahertz.AdvanceMilliseconds(step.milliseconds);
            ownLog.Write(LOG_INFO, Id(27), kPath, "step");
            written.push_back(gigahertz.Counter());
        }
        EXPECT_EQ(timeRecordsSoFar() - before, step.timeRecords);
    }

    klog::Stream stream;
    ASSERT_TRUE(DecodeInto(Received(*bytes), stream).complete);
    std::vector<int64_t> decoded;
    for (const klog::Message& message : EntriesOf<klog::Message>(stream))
    {
        if (message.messageId == Id(27))
        {
            decoded.push_back(static_cast<int64_t>(message.counter));
        }
    }
    ASSERT_EQ(decoded.size(), written.size());
    for (size_t i = 0; i < written.size(); ++i)
    {
        // 500,000 ticks are half a millisecond at 1 GHz, the most by which a message without a
        // time record of its own may lag.
        EXPECT_LE(std::abs(decoded[i] - written[i]), 500'000) << "message " << i;
    }
}

TEST_F(LogTest, AThreadSwitchWritesTheThreadRecordBeforeTheTimeRecord)
{
    log.Write(LOG_INFO, Id(30), kPath, "main");
    time.AdvanceMilliseconds(1.0);
    uint32_t otherThread = 0;
    // Joined at once, so the other thread's write is complete, and its id can be read here, before
    // the records are examined.
    std::thread(
        [&]
        {
            otherThread = platform::CurrentThreadId();
            log.Write(LOG_INFO, Id(30), kPath, "other");
        })
        .join();

    const std::vector<RawRecord> records = Records();
    ASSERT_GE(records.size(), 3u);
    const RawRecord& thread = records[records.size() - 3];
    const RawRecord& timeRecord = records[records.size() - 2];
    // A record without payload has the thread id in its low 16 bits; otherwise the id is the first
    // payload word.
    const uint32_t recordedThread = thread.Words() == 0 ? thread.word & 0xFFFF : WordAt(thread.payload, 0);
    EXPECT_EQ(thread.word & 0x80FF0000, 0x80020000u);
    EXPECT_EQ(recordedThread, otherThread);
    // One millisecond is 10,000 ticks, small enough to sit in the word itself.
    EXPECT_EQ(timeRecord.word, 0x80080000u + 10'000);
    EXPECT_TRUE(records.back().IsMessage(Id(30)));

    const std::vector<klog::Message> messages = Messages(Id(30));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].threadId, platform::CurrentThreadId());
    EXPECT_EQ(messages[1].threadId, otherThread);
}

struct PayloadCase
{
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing. Each makes a real
    // call to Write, with its arguments in their own types.
    void (*write)(Corvath::Log2& log, uint32_t id);
    // The bytes expected after the record's first word, a whole number of 4-byte words.
    std::vector<uint8_t> payload;
};

TEST_F(LogTest, ArgumentsAreStoredAsTheirConversionsSay)
{
    // Numbers are stored lowest byte first, in 4 or 8 bytes. "ab" and its zero byte are padded to
    // 4, and a record with a string ends in a zero word: 4 + 4 + 4 = 12 bytes for the first case.
    // A null string is stored as the text "(null)", and an escaped percent takes no argument. 2.5
    // is 0x4004000000000000, hence the closing 04 40.
    const PayloadCase cases[] = {
        {"string then int",
         [](Corvath::Log2& log, uint32_t id) { log.Write(LOG_INFO, id, kPath, "%s %d", "ab", 7); },
         {'a', 'b', 0, 0, 7, 0, 0, 0, 0, 0, 0, 0}},
        {"int then double",
         [](Corvath::Log2& log, uint32_t id) { log.Write(LOG_INFO, id, kPath, "%d %f", 1, 2.5); },
         {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x04, 0x40}},
        {"64-bit integer",
         [](Corvath::Log2& log, uint32_t id)
         { log.Write(LOG_INFO, id, kPath, "%llx", 0x1122334455667788ULL); },
         {0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11}},
        {"null string",
         [](Corvath::Log2& log, uint32_t id)
         { log.Write(LOG_INFO, id, kPath, "%s", static_cast<char*>(nullptr)); },
         {'(', 'n', 'u', 'l', 'l', ')', 0, 0, 0, 0, 0, 0}},
        {"escaped percent",
         [](Corvath::Log2& log, uint32_t id) { log.Write(LOG_INFO, id, kPath, "100%% of %u", 5u); },
         {5, 0, 0, 0}},
    };
    uint32_t line = 100;
    for (const PayloadCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new line number makes a new id, so every case is checked against a format seen for the
        // first time.
        c.write(log, Id(++line));
        const RawRecord record = Records().back();
        ASSERT_TRUE(record.IsMessage(Id(line)));
        EXPECT_EQ(record.Words() * 4, c.payload.size());
        EXPECT_EQ(std::vector<uint8_t>(record.payload.begin(), record.payload.end()), c.payload);
    }
}

TEST_F(LogTest, ABlobKeepsItsFirst200Bytes)
{
    std::vector<uint8_t> blob(500);
    for (size_t i = 0; i < blob.size(); ++i)
    {
        // The values repeat after 256, so the 200 bytes that are kept all differ and a shifted
        // copy would show.
        blob[i] = static_cast<uint8_t>(i);
    }
    // The conversion takes two arguments, the address and the byte count.
    log.Write(LOG_INFO, Id(40), kPath, "%P", blob.data(), 500u);

    const RawRecord record = Records().back();
    ASSERT_TRUE(record.IsMessage(Id(40)));
    // 208 bytes make 52 words. The stored count is 200, the number kept, and not the 500 passed
    // in.
    EXPECT_EQ(record.Words(), (4u + 200u + 4u) / 4) << "count, bytes, closing filler word";
    EXPECT_EQ(WordAt(record.payload, 0), 200u);
    EXPECT_EQ(record.payload.substr(4, 200), std::string(blob.begin(), blob.begin() + 200));
}

TEST_F(LogTest, LongStringsAreCutSoThatTheRecordFitsAndTheArgumentsStayInStep)
{
    const std::string first(400, 'a');
    const std::string second(400, 'b');
    log.Write(LOG_INFO, Id(45), kPath, "%s|%d|%s", first.c_str(), 42, second.c_str());

    const RawRecord record = Records().back();
    ASSERT_TRUE(record.IsMessage(Id(45)));
    // 127 words are 508 bytes. Each string would need 404 with its zero byte and padding, so both
    // cannot fit; once the first string and the number are in, roughly 100 bytes remain for the
    // second.
    EXPECT_EQ(record.Words(), 127u);
    const std::vector<klog::Message> messages = Messages(Id(45));
    ASSERT_EQ(messages.size(), 1u);
    const std::string& text = messages[0].text;
    // Finding 42 intact between the bars shows that the reader found the number where the cut
    // string ended.
    const size_t bar = text.find("|42|");
    ASSERT_NE(bar, std::string::npos) << text;
    EXPECT_EQ(text.substr(0, bar), std::string(bar, 'a'));
    EXPECT_GT(bar, 400u - 8) << "the first string takes what it needs";
    // However short the second string became, what is left must be its own letters and nothing
    // else.
    EXPECT_EQ(text.substr(bar + 4), std::string(text.size() - bar - 4, 'b'));
}

TEST_F(LogTest, ACallBelowItsFilesThresholdWritesNothing)
{
    log.Write(LOG_INFO, Id(50), kPath, "seen");
    // Taken after an accepted message, so the comparison below starts from a stream that already
    // has content for this file.
    const std::string before = Stream();
    log.Write(LOG_DEBUG, Id(51), kPath, "not seen %d", 1);
    EXPECT_EQ(Stream(), before) << "neither a definition nor a record";

    // A file that never registered has threshold 0: every level goes in.
    const uint32_t unregistered = (0x0F1u << 12) + 5;
    // The id is built by hand, 0xF1005, to belong to a file the log knows nothing about. Its path
    // is given with the call.
    log.Write(LOG_VERBOSE, unregistered, "Tests/Log/Unregistered", "verbose %d", 3);
    const std::vector<klog::Message> messages = Messages(unregistered);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "verbose 3");
}

// A sink whose writes stay in flight: the ring fills up behind it.
TEST_F(LogTest, AFullRingDropsRecordsRatherThanWriteOverBytesInFlight)
{
    MemorySink* const slow = MemorySink::Create(std::make_shared<MemorySink::Bytes>());
    log.AddSink(slow);
    slow->HoldCompletions(true);
    const std::string padding(300, 'p');
    constexpr int kRecords = 4000; // about 1.2 MB, far more than four 64 KB buffers
    for (int number = 0; number < kRecords; ++number)
    {
        log.Write(LOG_INFO, Id(60), kPath, "%d %s", number, padding.c_str());
    }
    slow->HoldCompletions(false);
    // Writes held earlier still have to be completed by hand. The loop runs until none is left,
    // which gives their buffers back to the ring.
    while (slow->CompleteHeld())
    {
    }
    log.Write(LOG_INFO, Id(61), kPath, "after");

    const std::vector<klog::Message> messages = Messages(Id(60));
    ASSERT_FALSE(messages.empty());
    EXPECT_LT(messages.size(), static_cast<size_t>(kRecords)) << "some records found no room";
    // Starts at -1 so that number 0 passes. Gaps are allowed, because records were dropped, but a
    // repeated or earlier number is not.
    int previous = -1;
    for (const klog::Message& message : messages)
    {
        // stoi stops at the space after the number. The full comparison below then shows whether
        // the padding came through undamaged.
        const int number = std::stoi(message.text);
        EXPECT_GT(number, previous) << "every record arrived whole and in order";
        EXPECT_EQ(message.text, std::to_string(number) + " " + padding);
        previous = number;
    }
    EXPECT_EQ(Messages(Id(61)).size(), 1u) << "logging goes on once the sink catches up";
}

TEST_F(LogTest, ASinkAddedLaterReceivesTheHeaderTheDefinitionsAndTheBufferedRecords)
{
    log.Write(LOG_INFO, Id(70), kPath, "early %d", 1);
    time.AdvanceMilliseconds(10'000);
    log.Write(LOG_INFO, Id(71), kPath, "late %s", "two");
    // Flushed before the new sink exists, so that sink can get the two records only from what the
    // log has kept.
    log.Flush();

    const auto bytes = std::make_shared<MemorySink::Bytes>();
    log.AddSink(MemorySink::Create(bytes));
    log.Flush();
    klog::Stream stream;
    ASSERT_TRUE(DecodeInto(Received(*bytes), stream).complete);

    bool sawFileApi = false;
    for (const klog::Group& group : EntriesOf<klog::Group>(stream))
    {
        // Name and colour must both match. Groups are among the definitions a late sink needs to
        // make sense of the records.
        sawFileApi = sawFileApi || (group.name == "File API" && group.colour == 0xD06C6C);
    }
    EXPECT_TRUE(sawFileApi);
    std::vector<std::string> texts;
    for (const klog::Message& message : EntriesOf<klog::Message>(stream))
    {
        texts.push_back(message.text);
    }
    const std::string connected =
        std::string("New connection. Logging process ").append(std::to_string(getpid()));
    // At least three are needed for the iterator arithmetic below. The rest of the list is not
    // compared, so earlier messages do not matter.
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(texts.end() - 3, texts.end()),
              (std::vector<std::string>{"early 1", "late two", connected}));
}

TEST_F(LogTest, WriteToHandleWritesTheWholeLogAtOnce)
{
    log.Write(LOG_INFO, Id(80), kPath, "before the crash %d", 9);
    FILE* const file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    // No flush comes before this call: the records still waiting in the buffer are what the test
    // is about.
    ASSERT_TRUE(log.WriteToHandle(fileno(file)));

    std::string written;
    // The log wrote through the descriptor and left the file position at the end, so it has to go
    // back to the start.
    std::rewind(file);
    // The result is kept as an int, so that a 0xFF byte in the log is not taken for the end of the
    // file.
    for (int c = 0; (c = std::fgetc(file)) != EOF;)
    {
        written += static_cast<char>(c);
    }
    std::fclose(file);
    klog::Stream stream;
    ASSERT_TRUE(DecodeInto(written, stream).complete);
    const std::vector<klog::Message> messages = EntriesOf<klog::Message>(stream);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text, "before the crash 9") << "unsent records are in it too";
}

} // namespace
