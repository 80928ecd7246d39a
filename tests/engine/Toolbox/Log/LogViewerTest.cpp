/*
 * Exercises the log's live viewer over real loopback TCP connections: what a late viewer is sent,
 * what becomes of one that stops reading, and how two logs share a port. A test starts the
 * listener, reads the port back with ViewerPort and only then connects. Received bytes pile up in
 * a string and are decoded into a klog::Stream, whose entries are then searched by type and
 * position. The clocks are fake, so the header's counter can be compared exactly.
 */
#include "Toolbox/Log2.h"

#include "LogFixture.h"
#include "ViewerConnection.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <future>
#include <thread>

namespace
{

using Corvath::LOG_INFO;
using Read = ViewerConnection::Read;

// Entries of other kinds are left out, so positions in the result count messages only.
std::vector<std::string> Texts(const klog::Stream& stream)
{
    std::vector<std::string> texts;
    for (const klog::Message& message : EntriesOf<klog::Message>(stream))
    {
        texts.push_back(message.text);
    }
    return texts;
}

// Reads until the viewer's stream holds a message with this text after every earlier text given.
klog::Stream ReadUntil(ViewerConnection& viewer, const std::vector<std::string>& lastTexts)
{
    std::string received;
    klog::Stream stream;
    // Closed and Quiet end the loop too. The stream then comes back without the wanted texts, and
    // the caller's checks have to notice it.
    while (viewer.ReadSome(received) == Read::Data)
    {
        DecodeInto(received, stream);
        const std::vector<std::string> texts = Texts(stream);
        // The size test must come first: with three texts received and four wanted, the start of
        // the tail would lie before begin().
        if (texts.size() >= lastTexts.size() &&
            std::equal(lastTexts.begin(), lastTexts.end(), texts.end() - static_cast<long>(lastTexts.size())))
        {
            break;
        }
    }
    return stream;
}

// Gives entries.size() when nothing matches, so a result counts as found only if it is below that.
size_t IndexOf(const klog::Stream& stream, const std::function<bool(const klog::Entry&)>& matches)
{
    const auto found = std::find_if(stream.entries.begin(), stream.entries.end(), matches);
    return static_cast<size_t>(found - stream.entries.begin());
}

TEST_F(LogTest, AViewerThatConnectsTenSecondsInGetsTheHeaderTheDefinitionsThenTheBufferedRecords)
{
    // Taken before the clock moves, because the header is expected to carry the start of the run
    // and not the moment the viewer connects, 10,000 ms later.
    const int64_t startCounter = time.Counter();
    log.Write(LOG_INFO, Id(1), kPath, "start %d", 1);
    time.AdvanceMilliseconds(5'000);
    log.Write(LOG_INFO, Id(2), kPath, "middle %s", "x");
    time.AdvanceMilliseconds(5'000);
    log.Write(LOG_INFO, Id(3), kPath, "ten seconds in");

    // The three records are written before the listener starts, so the viewer can get them only
    // from what the log has kept. Port 0 leaves the choice of port open.
    ASSERT_TRUE(log.StartViewerListener(0));
    ASSERT_NE(log.ViewerPort(), 0);
    ViewerConnection viewer(log.ViewerPort());
    ASSERT_TRUE(viewer.IsConnected());
    // This message follows the buffered records, which makes it the mark at which reading can
    // stop.
    const std::string connected =
        std::string("New connection. Logging process ").append(std::to_string(getpid()));
    const klog::Stream stream = ReadUntil(viewer, {"start 1", "middle x", "ten seconds in", connected});

    EXPECT_EQ(stream.header.counter, static_cast<uint64_t>(startCounter)) << "the header of the run";
    EXPECT_EQ(stream.header.frequency, static_cast<uint64_t>(FakeTime::kFrequency));
    const size_t fileApi =
        IndexOf(stream,
                [](const klog::Entry& entry)
                {
                    const auto* const group = std::get_if<klog::Group>(&entry);
                    return group != nullptr && group->name == "File API" && group->colour == 0xD06C6C;
                });
    const size_t lastDefinition = IndexOf(stream,
                                          [&](const klog::Entry& entry)
                                          {
                                              const auto* const definition =
                                                  std::get_if<klog::MessageDefinition>(&entry);
                                              return definition != nullptr && definition->messageId == Id(3);
                                          });
    const size_t firstRecord = IndexOf(stream,
                                       [](const klog::Entry& entry)
                                       {
                                           const auto* const message = std::get_if<klog::Message>(&entry);
                                           return message != nullptr && message->text == "start 1";
                                       });
    // Once this holds, the two comparisons below also prove that their entries were found, since a
    // missing one would have the index entries.size().
    ASSERT_LT(firstRecord, stream.entries.size());
    EXPECT_LT(fileApi, firstRecord);
    EXPECT_LT(lastDefinition, firstRecord) << "every definition comes before the records";
    const std::vector<klog::Message> messages = EntriesOf<klog::Message>(stream);
    EXPECT_EQ(messages.back().level, static_cast<uint32_t>(LOG_INFO));
}

TEST_F(LogTest, AViewerThatNeverReadsSlowsNoLoggingThreadAndIsDropped)
{
    ASSERT_TRUE(log.StartViewerListener(0));
    ViewerConnection viewer(log.ViewerPort(), 4096);
    ASSERT_TRUE(viewer.IsConnected());
    std::string received;
    // A TCP connect can succeed while the connection still waits to be accepted. The first bytes
    // show that the log has taken the viewer on.
    ASSERT_EQ(viewer.ReadSome(received), Read::Data) << "the viewer has joined";

    // Some 13 MB: far more than the socket buffers and the viewer's queue hold.
    const std::string padding(430, 'v');
    // Logging runs on its own thread while this one reads nothing, so a log that waited for the
    // viewer would show up as a timeout below.
    std::future<void> logging =
        std::async(std::launch::async,
                   [&]
                   {
                       for (int number = 0; number < 30'000; ++number)
                       {
                           log.Write(LOG_INFO, Id(90), kPath, "%d %s", number, padding.c_str());
                           if (number % 100 == 0)
                           {
                               log.Flush();
                           }
                       }
                   });
    ASSERT_EQ(logging.wait_for(std::chrono::seconds(120)), std::future_status::ready)
        << "a logging thread waited";

    Read read = Read::Data;
    // Bytes already on their way are delivered before the close is seen, so the socket has to be
    // drained first. Quiet here would mean a connection that is still open.
    while ((read = viewer.ReadSome(received)) == Read::Data)
    {
    }
    EXPECT_EQ(read, Read::Closed) << "the viewer was dropped";
    EXPECT_EQ(Messages(Id(90)).size(), 30'000u) << "the other sinks got everything";
    klog::Stream stream;
    DecodeInto(received, stream);
    const std::vector<klog::Message> viewed = EntriesOf<klog::Message>(stream);
    EXPECT_LT(viewed.size(), 30'000u);
}

TEST(LogViewerListener, CopiesThatShareAPortTakeTurnsAtIt)
{
    FakeTime firstTime;
    FakeTime secondTime;
    // The clocks differ by 1,000 ms, so the counter in a header tells which of the two logs sent
    // it.
    secondTime.AdvanceMilliseconds(1'000);
    Corvath::Log2 first(firstTime);
    Corvath::Log2 second(secondTime);
    ASSERT_TRUE(first.StartViewerListener(0));
    const uint16_t port = first.ViewerPort();
    // Starting succeeds although the port is in use; a ViewerPort of 0 is what shows that the log
    // does not hold it yet.
    ASSERT_TRUE(second.StartViewerListener(port));
    EXPECT_EQ(second.ViewerPort(), 0) << "the port is taken";

    ViewerConnection firstViewer(port);
    std::string received;
    ASSERT_EQ(firstViewer.ReadSome(received), Read::Data);
    // Waits at most 100 times 50 ms, about five seconds, for the second log to get the port.
    for (int wait = 0; wait < 100 && second.ViewerPort() == 0; ++wait)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_EQ(second.ViewerPort(), port) << "the second copy took the port once the first had its viewer";

    ViewerConnection secondViewer(port);
    std::string secondReceived;
    klog::Stream stream;
    // One read may bring only part of the header, so reading goes on until 44 bytes are there or
    // no more data comes.
    while (secondReceived.size() < 44 && secondViewer.ReadSome(secondReceived) == Read::Data)
    {
    }
    DecodeInto(secondReceived, stream);
    EXPECT_EQ(stream.header.counter, static_cast<uint64_t>(secondTime.Counter()));
}

} // namespace
