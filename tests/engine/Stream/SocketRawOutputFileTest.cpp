/*
 * Writes through a raw socket file and checks what reaches the other end: the bytes, the size of
 * each send and the refusals. The file owns the descriptor it is given. Leaving an inner scope
 * therefore releases the file and closes the socket, which is what ends the reads that follow.
 */
#include "Stream/SocketRawOutputFile.h"

#include "File/IoRequest.h"

#include "LoopbackPair.h"
#include "RecordingFile.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

namespace
{

using Corvath::IoRequest;
using Corvath::SocketRawOutputFile;

TEST(SocketRawOutputFile, SendsExactlyTheWrittenBytesToALoopbackPeer)
{
    LoopbackPair pair;
    std::string text(10'000, '\0');
    for (size_t i = 0; i < text.size(); ++i)
    {
        text[i] = static_cast<char>(i * 7);
    }
    {
        const auto stream = Hold(new SocketRawOutputFile(pair.TakeLocal()));
        EXPECT_EQ(IoRequest::WriteSync(stream.Get(), text.data(), static_cast<uint32_t>(text.size()), 0),
                  text.size());
    }
    EXPECT_EQ(pair.ReadPeerToEnd(), text) << "and the peer sees the end after release";
}

TEST(SocketRawOutputFile, SendsInPiecesOfAtMost4096Bytes)
{
    // A packet socket keeps each send apart, so the pieces can be seen.
    int sockets[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, sockets), 0);
    std::string text(10'000, 'p');
    {
        const auto stream = Hold(new SocketRawOutputFile(sockets[0]));
        EXPECT_EQ(IoRequest::WriteSync(stream.Get(), text.data(), static_cast<uint32_t>(text.size()), 0),
                  text.size());
    }
    std::vector<ssize_t> pieces;
    // Twice the expected piece, because a packet larger than the buffer would be cut to fit and
    // its true size lost.
    char piece[8192];
    for (ssize_t got = 0; (got = recv(sockets[1], piece, sizeof piece, 0)) > 0;)
    {
        pieces.push_back(got);
    }
    close(sockets[1]);
    // 10,000 bytes are two full pieces, 8192 bytes, and a rest of 1808.
    EXPECT_EQ(pieces, (std::vector<ssize_t>{4096, 4096, 1808}));
}

TEST(SocketRawOutputFile, RefusesReadsAndWritesToAPeerThatIsGone)
{
    LoopbackPair pair;
    const auto stream = Hold(new SocketRawOutputFile(pair.TakeLocal()));
    char buffer[16] = {};
    EXPECT_EQ(IoRequest::ReadSync(stream.Get(), buffer, sizeof buffer, 0), 0u);

    pair.ClosePeer();
    std::string text(1 << 20, 'x'); // more than the peer's window, so a send fails
    uint32_t written = 1;
    // The kernel may still take a write before it learns that the peer has closed, so the refusal
    // is allowed several attempts. Starting written at 1 lets the loop begin.
    for (int attempt = 0; attempt < 8 && written != 0; ++attempt)
    {
        written = IoRequest::WriteSync(stream.Get(), text.data(), static_cast<uint32_t>(text.size()), 0);
    }
    EXPECT_EQ(written, 0u);
}

} // namespace
