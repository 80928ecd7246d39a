/*
 * Reads a published file of 160 KiB from one session to another through a proxy that spoils the
 * owner's answers, and checks that the read either delivers the exact bytes or ends as failed.
 * Each parameter row picks one fault and a random seed. The proxy has to run before the reader
 * connects, since the reader is given the proxy's port in place of the owner's. From there the
 * test thread updates both sessions in a loop while the proxy's own thread moves the bytes, and
 * the loop's time limit turns a stalled copy into a give-up.
 */
#include "Eventually.h"
#include "FakeSession.h"
#include "File/IoRequest.h"
#include "MemoryIoFile.h"
#include "Network/NetFileRemote.h"
#include "Network/NetFileServer.h"
#include "PacketPeer.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>

namespace Corvath::test
{

namespace
{

constexpr uint16_t kBase = ProtocolManager::kFirstEngineId;
// 163,840 bytes in pieces of at most 1,500 make at least 110 pieces, so a whole copy would meet
// even the one in twenty fault five times or more on average.
constexpr uint32_t kBytes = 160 * 1024;
// A read that has not ended by then is given up, as a download gives up a stalled copy.
constexpr auto kStallLimit = std::chrono::seconds(3);

enum class Fault
{
    Delay,     // holds one piece in ten back for 0 to 500 ms
    Duplicate, // sends one piece in ten twice
    Truncate,  // passes on only the first half of one piece in ten
    Drop,      // loses one piece in twenty
};

// A loopback proxy for one connection that passes requests on untouched and hurts the answers: the stream
// from the upstream side in pieces of 1 to 1,500 bytes, with its fault. Plain blocking sockets, one thread.
class AnswerFaultProxy
{
public:
    // Port 0 lets the kernel pick a free port, which getsockname reads back for Port(). The socket
    // listens before the thread starts, so a reader may connect as soon as the constructor
    // returns, even if the thread has not run yet.
    AnswerFaultProxy(uint16_t upstream, Fault fault, uint32_t seed) : m_Fault(fault), m_Random(seed)
    {
        m_Listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = LoopbackAddress(0);
        socklen_t length = sizeof address;
        bind(m_Listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(m_Listener, 1);
        getsockname(m_Listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_Port = ntohs(address.sin_port);
        m_Thread = std::thread([this, upstream] { Run(upstream); });
    }
    // The thread is joined before the listener is closed, because Run still polls and accepts on
    // it. The waits in poll last 20 ms, so an idle thread sees the flag soon; a Delay sleep can
    // add up to half a second.
    ~AnswerFaultProxy()
    {
        m_Stop = true;
        m_Thread.join();
        close(m_Listener);
    }
    uint16_t Port() const { return m_Port; }

private:
    void Run(uint16_t upstreamPort)
    {
        pollfd accept{m_Listener, POLLIN, 0};
        // poll gives 0 for each 20 ms without a connection, which brings the loop back to the stop
        // flag. A plain accept would block here if no reader ever came, and the destructor's join
        // with it.
        while (!m_Stop && poll(&accept, 1, 20) == 0)
        {
        }
        if (m_Stop)
        {
            return;
        }
        const int down = ::accept(m_Listener, nullptr, nullptr);
        const int up = socket(AF_INET, SOCK_STREAM, 0);
        const sockaddr_in upstream = LoopbackAddress(upstreamPort);
        if (connect(up, reinterpret_cast<const sockaddr*>(&upstream), sizeof upstream) == 0)
        {
            Forward(down, up);
        }
        close(up);
        close(down);
    }
    void Forward(int down, int up)
    {
        std::vector<uint8_t> buffer(1500);
        pollfd ends[2] = {{down, POLLIN, 0}, {up, POLLIN, 0}};
        while (!m_Stop)
        {
            if (poll(ends, 2, 20) <= 0)
            {
                continue;
            }
            for (int side = 0; side < 2; ++side)
            {
                // A hang-up or an error is read as well: once the data left is drained, recv gives
                // 0 or less, and the end of either side then closes both.
                if ((ends[side].revents & (POLLIN | POLLHUP | POLLERR)) == 0)
                {
                    continue;
                }
                // The draw is the most that is taken; recv gives less when less has arrived.
                // Pieces therefore do not follow the packets' borders.
                const size_t piece = 1 + m_Random() % buffer.size();
                const ssize_t got = recv(ends[side].fd, buffer.data(), piece, 0);
                if (got <= 0)
                {
                    return;
                }
                const int to = side == 0 ? up : down;
                if (side == 0 ? !SendAll(to, buffer.data(), static_cast<size_t>(got))
                              : !SendHurt(to, buffer.data(), static_cast<size_t>(got)))
                {
                    return;
                }
            }
        }
    }
    bool SendHurt(int to, const uint8_t* bytes, size_t count)
    {
        // Drawn once for each piece, from 0 to 19: below 2 is one in ten, 0 alone is one in
        // twenty.
        const uint32_t roll = m_Random() % 20;
        switch (m_Fault)
        {
        case Fault::Delay:
            if (roll < 2)
            {
                // The proxy's only thread sleeps here, so requests wait too and no later piece
                // overtakes this one: the stream keeps its order.
                std::this_thread::sleep_for(std::chrono::milliseconds(m_Random() % 501));
            }
            return SendAll(to, bytes, count);
        case Fault::Duplicate:
            // The second copy goes out right behind the first as extra bytes in the stream, so
            // what follows is shifted back by count.
            return SendAll(to, bytes, count) && (roll >= 2 || SendAll(to, bytes, count));
        case Fault::Truncate:
            // Rounded up: of 1,499 bytes 750 go on, and a piece of one byte passes whole. Later
            // bytes close up over the missing half while the connection stays open.
            return SendAll(to, bytes, roll < 2 ? (count + 1) / 2 : count);
        case Fault::Drop:
            // A lost piece counts as sent, so the connection goes on with a gap instead of
            // breaking.
            return roll == 0 || SendAll(to, bytes, count);
        }
        return false;
    }
    static bool SendAll(int to, const uint8_t* bytes, size_t count)
    {
        while (count > 0)
        {
            // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL makes a closed
            // peer an error return here instead of a SIGPIPE that would end the test process.
            const ssize_t sent = send(to, bytes, count, MSG_NOSIGNAL);
            if (sent <= 0)
            {
                return false;
            }
            bytes += sent;
            count -= static_cast<size_t>(sent);
        }
        return true;
    }

    const Fault m_Fault;
    // Used by the proxy's thread alone. The seed fixes the sequence of draws but not which bytes
    // they meet, since that depends on what has arrived at each recv.
    std::mt19937 m_Random;
    int m_Listener = -1;
    uint16_t m_Port = 0;
    std::atomic<bool> m_Stop{false};
    std::thread m_Thread;
};

class Session final : public FakeSession
{
public:
    // Shuts down while m_Files still exists: members are destroyed after this body but before the
    // base's destructor runs, and m_Files is registered with the session.
    ~Session() override { Shutdown(); }
    bool Start() { return Initialise() && GetProtocolManager().Register(m_Files, kBase); }

    NetFileServer m_Files;
};

struct FaultRow
{
    const char* name;
    Fault fault;
    uint32_t seed;
};

// Late bytes are still the right bytes: a delayed copy ends whole.
bool EndsWhole(Fault fault)
{
    return fault == Fault::Delay;
}

// The reader connects to the owner through the proxy, which hurts the owner's answers and chunks.
class NetFileFaultTest : public ::testing::TestWithParam<FaultRow>
{
protected:
    // Updates both sessions about once a millisecond until the condition holds. The condition
    // comes before the clock, so one that is already true succeeds without an update, and one that
    // comes true in the last frame still counts.
    template <typename Condition> bool FramesFor(std::chrono::seconds limit, Condition condition)
    {
        const auto giveUp = std::chrono::steady_clock::now() + limit;
        while (!condition())
        {
            if (std::chrono::steady_clock::now() > giveUp)
            {
                return false;
            }
            m_Reader.Update();
            m_Owner.Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    Session m_Reader;
    Session m_Owner;
};

TEST_P(NetFileFaultTest, TheReadIsWholeOrFailsCleanly)
{
    const FaultRow& row = GetParam();
    ASSERT_TRUE(m_Reader.Start());
    ASSERT_TRUE(m_Owner.Start());
    ASSERT_TRUE(m_Owner.Listen(0, INADDR_LOOPBACK));
    m_Owner.SetRole(NetCore::kRoleHosting);
    const std::vector<uint8_t> content = PatternBytes(kBytes);
    ASSERT_TRUE(m_Owner.m_Files.Publish(NetFileServer::kCampaignHandle, *new MemoryIoFile(content)));
    AnswerFaultProxy proxy(m_Owner.GetListenPort(), row.fault, row.seed);
    ASSERT_EQ(m_Reader.Connect(LoopbackAddress(proxy.Port())), NetCore::kConnectStarted);
    ASSERT_TRUE(
        FramesFor(std::chrono::seconds(20), [&] { return m_Owner.GetClientConnections().size() == 1; }));
    m_Owner.AdmitConnection(*m_Owner.GetClientConnections().front());
    ASSERT_TRUE(
        FramesFor(std::chrono::seconds(20), [&]
                  { return m_Owner.m_Files.GetPeerCount() == 1 && m_Reader.m_Files.GetPeerCount() == 1; }));
    PacketizedSocket* const connection = m_Reader.GetServerConnection();
    ASSERT_NE(connection, nullptr);
    uint16_t request = 0;
    ASSERT_TRUE(m_Reader.m_Files.Open(*connection, NetFileServer::kCampaignHandle, request));
    NetFileRemote* remote = nullptr;
    // The open's answer passes the proxy too, so it can be lost like file data. Delay is given 30
    // seconds because its bytes do arrive; the other faults may leave a wait that would not end by
    // itself.
    if (!FramesFor(EndsWhole(row.fault) ? std::chrono::seconds(30) : kStallLimit,
                   [&] {
                       return m_Reader.m_Files.PollOpen(*connection, request, remote) !=
                              NetFileServer::OpenState::kPending;
                   }) ||
        remote == nullptr)
    {
        return; // the open's answer was lost or the connection broke: a clean failure
    }
    std::vector<uint8_t> buffer(kBytes);
    IoRequest* const read = IoRequest::Create(remote);
    read->m_Buffer = buffer.data();
    read->m_Count = kBytes;
    ASSERT_TRUE(remote->Submit(read));
    const std::chrono::seconds limit = EndsWhole(row.fault) ? std::chrono::seconds(30) : kStallLimit;
    // Abandon gives a stalled read up from this side, so that the wait below can return.
    if (!FramesFor(limit, [&] { return !read->IsInFlight(); }))
    {
        remote->Abandon();
    }
    // The request and its buffer must stay until the read has ended, so this comes before the
    // result is looked at and before the delete.
    read->WaitForCompletion();
    // Only Delay has to succeed. Under the other faults either end is accepted, but a success must
    // then pass the checks below.
    EXPECT_TRUE(!EndsWhole(row.fault) || !read->HasFailed());
    if (!read->HasFailed())
    {
        EXPECT_EQ(read->m_BytesTransferred.load(), kBytes);
        EXPECT_EQ(buffer, content) << "a read that reports success holds every byte in its place";
    }
    delete read;
    remote->Release();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, NetFileFaultTest,
    ::testing::Values(FaultRow{"Delay1", Fault::Delay, 1}, FaultRow{"Delay2", Fault::Delay, 2},
                      FaultRow{"Duplicate1", Fault::Duplicate, 1},
                      FaultRow{"Duplicate2", Fault::Duplicate, 2},
                      FaultRow{"Duplicate3", Fault::Duplicate, 3}, FaultRow{"Truncate1", Fault::Truncate, 1},
                      FaultRow{"Truncate2", Fault::Truncate, 2}, FaultRow{"Truncate3", Fault::Truncate, 3},
                      FaultRow{"Drop1", Fault::Drop, 1}, FaultRow{"Drop2", Fault::Drop, 2}),
    [](const ::testing::TestParamInfo<FaultRow>& info) { return std::string(info.param.name); });

} // namespace

} // namespace Corvath::test
