/*
 * Sends strings through a queue in front of a socket and compares what the far end of a loopback
 * pair reads with what was written. In the first case the total stays far below the queue's limit,
 * so every byte must arrive. In the second the peer does not read while the writes go on, so the
 * backlog outgrows the limit and the file gives the peer up.
 */
#include "Stream/QueuedSocketOutputFile.h"
#include "Stream/SocketRawOutputFile.h"

#include "File/IoRequest.h"

#include "LoopbackPair.h"
#include "RecordingFile.h"

#include <gtest/gtest.h>

namespace
{

using Corvath::IoRequest;
using Corvath::QueuedSocketOutputFile;
using Corvath::SocketRawOutputFile;

uint32_t Write(QueuedSocketOutputFile* file, std::string& bytes)
{
    return IoRequest::WriteSync(file, bytes.data(), static_cast<uint32_t>(bytes.size()), 0);
}

TEST(QueuedSocketOutputFile, PassesEveryWriteOnInOrder)
{
    LoopbackPair pair;
    const auto queue = Hold(new QueuedSocketOutputFile(new SocketRawOutputFile(pair.TakeLocal()), 1 << 20));
    std::string sent;
    for (int write = 0; write < 100; ++write)
    {
        std::string piece = std::string("piece ").append(std::to_string(write)).append(";");
        EXPECT_EQ(Write(queue.Get(), piece), piece.size());
        sent += piece;
    }
    EXPECT_EQ(pair.ReadPeer(sent.size()), sent);
    EXPECT_FALSE(queue->IsDropped());
}

TEST(QueuedSocketOutputFile, APeerThatNeverReadsIsDroppedAndNoWriteWaitsForIt)
{
    LoopbackPair pair;
    const auto queue = Hold(new QueuedSocketOutputFile(new SocketRawOutputFile(pair.TakeLocal()), 256 << 10));
    std::string piece(64 << 10, '\0');
    std::string sent;
    // Far more than the socket buffers and the queue hold together.
    for (int write = 0; write < 2000 && !queue->IsDropped(); ++write)
    {
        // One letter per piece, so that a lost or swapped piece would show in the prefix
        // comparison at the end.
        piece.assign(piece.size(), static_cast<char>('a' + write % 26));
        if (Write(queue.Get(), piece) == piece.size())
        {
            // Only accepted pieces count as sent; the one whose refusal ends the loop stays out.
            sent += piece;
        }
    }
    ASSERT_TRUE(queue->IsDropped());
    EXPECT_EQ(Write(queue.Get(), piece), 0u) << "a dropped peer refuses every later write";

    const std::string received = pair.ReadPeerToEnd();
    EXPECT_LT(received.size(), sent.size());
    EXPECT_EQ(received, sent.substr(0, received.size())) << "what did arrive is the stream as written";
}

} // namespace
