/*
 * Checks how NetClock sets and measures time between a hosting session and a client, over real
 * loopback connections and with a clock that the test controls. ClockSession ties a session to
 * that clock; a frame runs the scheduled clock work and then the packet queues, on the test's own
 * thread. Each fixture test needs Join first: it connects, admits the client and waits until the
 * host's INIT has been taken. Tests then inject clock packets through SendThenMark or advance the
 * time, and judge by peer states, due times and log lines. The delay tests build their own
 * sessions, with running clocks and a proxy in between.
 */
#include "Network/NetClock.h"
#include "DelayProxy.h"
#include "Eventually.h"
#include "FakeNetClock.h"
#include "FakeSession.h"
#include "PacketPeer.h"
#include "TextLogCapture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace Corvath::test
{

namespace
{

constexpr int64_t kHostTime = 5'000'000'000; // 83 minutes
constexpr int64_t kClientTime = 1'000'000;   // 1 second
// Differs from 0x4000, the id the clock packets use here, so a marker lands in Ids(), where
// MarkersSeen counts it.
constexpr uint16_t kMarkerId = 9;

// A session with a network clock on a clock of the test's.
class ClockSession : public FakeSession
{
public:
    // The role is asked for through a lambda instead of being passed as a value, because the tests
    // set it with SetRole after the session is built.
    explicit ClockSession(int64_t start, bool running = false)
        : m_Clock(start, running),
          m_NetClock(
              m_Clock, [this] { return IsHosting(); },
              [this](PacketizedSocket&, float roundTrip) { m_Latencies.push_back(roundTrip); })
    {
    }
    // Ends the session while m_NetClock, m_Clock and m_Latencies still exist: they are destroyed
    // after this body and before the base's destructor runs.
    ~ClockSession() override { Shutdown(); }

    // A session that fails to initialise leaves the clock unregistered.
    bool Start() { return Initialise() && m_NetClock.RegisterWith(GetProtocolManager()); }
    // One frame: the clock's due events, then the session's queues.
    void Frame()
    {
        m_Clock.RunDue();
        Update();
    }
    size_t MarkersSeen()
    {
        const std::vector<uint16_t> ids = Ids();
        return static_cast<size_t>(std::count(ids.begin(), ids.end(), kMarkerId));
    }

    // Declared before m_NetClock, which is built on it: members are constructed in this order and
    // destroyed in reverse.
    FakeNetClock m_Clock;
    NetClock m_NetClock;
    std::vector<float> m_Latencies;
};

template <typename Condition> bool FramesUntil(ClockSession& a, ClockSession& b, Condition condition)
{
    // Each try runs one frame of a, then one of b, and tests the condition last, so a message and
    // its reply may take several tries.
    return Eventually(
        [&]
        {
            a.Frame();
            b.Frame();
            return condition();
        });
}

// The clock lines "NetClock: Got X", in order.
std::vector<std::string> ClockMessagesGot(const std::string& logged)
{
    std::vector<std::string> got;
    std::istringstream lines(logged);
    const std::string marker = "NetClock: Got ";
    for (std::string line; std::getline(lines, line);)
    {
        const size_t at = line.find(marker);
        if (at != std::string::npos)
        {
            // Keeps the whole rest of the line: "NetClock: Got PING" gives "PING". Text after the
            // name would be kept too and would fail an exact comparison.
            got.push_back(line.substr(at + marker.size()));
        }
    }
    return got;
}

class NetClockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Host.Start());
        ASSERT_TRUE(m_Client.Start());
        ASSERT_TRUE(m_Host.Listen(0, INADDR_LOOPBACK));
        m_Host.SetRole(NetCore::kRoleHosting);
    }

    // Connects and admits the client; the host's INIT then sets the client's clock.
    void Join(uint16_t port)
    {
        ASSERT_EQ(m_Client.Connect(LoopbackAddress(port)), NetCore::kConnectStarted);
        ASSERT_TRUE(FramesUntil(m_Host, m_Client, [&] { return m_Host.GetClientConnections().size() == 1; }));
        m_HostSide = m_Host.GetClientConnections().front();
        // The engine's protocols are attached to a connection at its admission, so the wait for
        // the client's clock state has to follow this call.
        m_Host.AdmitConnection(*m_HostSide);
        ASSERT_TRUE(FramesUntil(m_Host, m_Client,
                                [&]
                                {
                                    PacketizedSocket* const server = m_Client.GetServerConnection();
                                    return server != nullptr &&
                                           m_Client.m_NetClock.GetPeerState(*server) == 2;
                                }));
        m_ClientSide = m_Client.GetServerConnection();
    }

    // Sends a clock packet and a marker after it, and runs frames until the marker arrived.
    void SendThenMark(ClockSession& from, ClockSession& to, PacketizedSocket& connection,
                      const NetPacketRef& packet)
    {
        // The stream keeps its order, so once the marker is counted, the packet sent before it has
        // been taken from the queue too. That gives tests that expect nothing to happen a definite
        // moment to look. The count is taken before sending because earlier calls leave their
        // markers in Ids().
        const size_t seen = to.MarkersSeen();
        ASSERT_TRUE(connection.Send(packet));
        ASSERT_TRUE(connection.Send(PacketOps::NewPacket(kMarkerId)));
        ASSERT_TRUE(FramesUntil(from, to, [&] { return to.MarkersSeen() == seen + 1; }));
    }

    ClockSession m_Host{kHostTime};
    ClockSession m_Client{kClientTime};
    PacketizedSocket* m_HostSide = nullptr;
    PacketizedSocket* m_ClientSide = nullptr;
};

// The time goes into the first timestamp, in microseconds like the session clocks.
NetClockMessage Init(uint64_t time)
{
    NetClockMessage init;
    init.m_Type = NetClockMessage::kInit;
    init.m_Timestamp1 = time;
    return init;
}

TEST_F(NetClockTest, TheHostsInitSetsTheClientsClockOnce)
{
    Join(m_Host.GetListenPort());
    EXPECT_EQ(m_Client.m_Clock.NowMicroseconds(), kHostTime);
    EXPECT_EQ(m_Host.m_NetClock.GetPeerState(*m_HostSide), 0);
    // An hour ahead: if this second INIT were applied, the client would read 8,600,000,000 instead
    // of 5,000,000,000.
    SendThenMark(m_Host, m_Client, *m_HostSide, BuildClockPacket(0x4000, Init(kHostTime + 3'600'000'000)));
    EXPECT_EQ(m_Client.m_Clock.NowMicroseconds(), kHostTime);
}

TEST_F(NetClockTest, AHostIgnoresInit)
{
    Join(m_Host.GetListenPort());
    SendThenMark(m_Client, m_Host, *m_ClientSide, BuildClockPacket(0x4000, Init(123)));
    EXPECT_EQ(m_Host.m_Clock.NowMicroseconds(), kHostTime);
    EXPECT_EQ(m_Host.m_NetClock.GetPeerState(*m_HostSide), 0);
}

TEST_F(NetClockTest, AnExchangeRunsThreeRoundsAndTheNextStartsHalfASecondAfter)
{
    std::string logged;
    {
        TextLogCapture log;
        Join(m_Host.GetListenPort());
        // The time stands still: the client's next ping is then due half a second from now.
        const double next = static_cast<double>(kHostTime) * 1e-6 + NetClock::kPingInterval;
        // 5,000,000,000 microseconds are 5,000 s, so next is 5000.5. The fixture's clocks do not
        // advance by themselves, which is why doubles can be compared exactly.
        EXPECT_TRUE(FramesUntil(m_Host, m_Client, [&] { return m_Client.m_Clock.DueTime() == next; }));
        logged = log.Text();
    }
    // Both sessions log into the one capture, so the list mixes what each of them received: the
    // INIT, then three pairs of PING and PONG. A fourth pair would belong to the next exchange,
    // which is not due while the time stands still.
    EXPECT_EQ(ClockMessagesGot(logged),
              (std::vector<std::string>{"INIT", "PING", "PONG", "PING", "PONG", "PING", "PONG"}))
        << logged;
    EXPECT_NE(logged.find("NetClock: Setting initial timestamp to 5000000000"), std::string::npos);
    EXPECT_NE(logged.find("NetClock: Queueing ping"), std::string::npos);
    // The host has nothing scheduled: the client is the side that opens exchanges.
    EXPECT_EQ(m_Host.m_Clock.ScheduledCount(), 0u);
}

TEST_F(NetClockTest, StateMessagesUnknownTypesAndPacketsOfOtherSizesAreDropped)
{
    Join(m_Host.GetListenPort());
    std::string logged;
    {
        TextLogCapture log;
        for (const uint32_t type : {2u, 3u, 9u})
        {
            NetClockMessage message;
            message.m_Type = type;
            SendThenMark(m_Host, m_Client, *m_HostSide, BuildClockPacket(0x4000, message));
        }
        // Apart from its id this packet holds a single uint32, hence the 4 bytes in the log line
        // below.
        NetPacketRef shortPacket = PacketOps::NewPacket(0x4000);
        shortPacket->WriteUint32(NetClockMessage::kInit);
        SendThenMark(m_Host, m_Client, *m_HostSide, shortPacket);
        NetPacketRef longPacket = BuildClockPacket(0x4000, Init(7));
        // One byte more than a whole message of 32 bytes, hence the 33 in the log.
        longPacket->WriteUint8(0);
        SendThenMark(m_Host, m_Client, *m_HostSide, longPacket);
        logged = log.Text();
    }
    EXPECT_NE(logged.find("NetClock: refused STATECHANGE (2)"), std::string::npos) << logged;
    EXPECT_NE(logged.find("NetClock: refused ACCEPTSTATE (3)"), std::string::npos);
    EXPECT_NE(logged.find("NetClock: refused UNDEFINED (9)"), std::string::npos);
    EXPECT_NE(logged.find("NetClock: dropped a payload of 4 bytes"), std::string::npos);
    EXPECT_NE(logged.find("NetClock: dropped a payload of 33 bytes"), std::string::npos);
    // Dropped messages cost the client neither its connection nor its time: the pointer is the
    // same as after Join, and the clock has not gone to 7.
    EXPECT_EQ(m_Client.GetServerConnection(), m_ClientSide);
    EXPECT_EQ(m_Client.m_Clock.NowMicroseconds(), kHostTime);
}

TEST_F(NetClockTest, DuplicatedAndStrayMessagesAreIgnoredAndTheExchangesGoOn)
{
    Join(m_Host.GetListenPort());
    const double next = static_cast<double>(kHostTime) * 1e-6 + NetClock::kPingInterval;
    ASSERT_TRUE(FramesUntil(m_Host, m_Client, [&] { return m_Client.m_Clock.DueTime() == next; }));
    std::string logged;
    {
        TextLogCapture log;
        // The last PONG of the exchange that ended, again, and a PONG of an exchange nobody opened.
        for (const uint32_t sequence : {1u, 1000u})
        {
            NetClockMessage pong;
            pong.m_Type = NetClockMessage::kPong;
            pong.m_Sequence = sequence;
            pong.m_Timestamp1 = static_cast<uint64_t>(kHostTime);
            pong.m_Timestamp2 = static_cast<uint64_t>(kHostTime);
            SendThenMark(m_Host, m_Client, *m_HostSide, BuildClockPacket(0x4000, pong));
        }
        logged = log.Text();
    }
    // A reply would mean that a PONG belonging to no open exchange had been taken for a step of
    // one.
    EXPECT_EQ(logged.find("NetClock: replying"), std::string::npos) << logged;
    // Half a second later the next exchange runs as ever.
    m_Client.m_Clock.Advance(500'000);
    m_Host.m_Clock.Advance(500'000);
    // A due time of 5001.0 shows that the exchange opened at 5000.5 also ended. While one is open,
    // the due time is its timeout instead, as the next test checks.
    ASSERT_TRUE(FramesUntil(m_Host, m_Client,
                            [&] { return m_Client.m_Clock.DueTime() == next + NetClock::kPingInterval; }));
    EXPECT_EQ(m_Client.GetServerConnection(), m_ClientSide);
}

TEST_F(NetClockTest, AnExchangeThatNeverEndsIsOpenedAgainAfterItsTimeout)
{
    Join(m_Host.GetListenPort());
    const double next = static_cast<double>(kHostTime) * 1e-6 + NetClock::kPingInterval;
    ASSERT_TRUE(FramesUntil(m_Host, m_Client, [&] { return m_Client.m_Clock.DueTime() == next; }));
    // The host runs no frame, so its replies never come: the client's next exchange cannot end.
    m_Client.m_Clock.Advance(500'000);
    // This frame finds the clock at 5000.5, opens the exchange and leaves its timeout, counted
    // from that moment, as the next due event. The test reads when that event is due and does not
    // run up to it.
    m_Client.Frame();
    ASSERT_EQ(m_Client.m_Clock.DueTime(), next + NetClock::kExchangeTimeout);
}

// The parameters are the proxy's one-way delay in milliseconds and its jitter.
class NetClockDelayTest : public ::testing::TestWithParam<std::pair<uint32_t, uint32_t>>
{
};

TEST_P(NetClockDelayTest, TheEstimateFollowsTheRoundTripOfAProxy)
{
    const auto [delay, jitter] = GetParam();
    // These clocks run, unlike the fixture's, because the estimate is made from time that really
    // passes.
    ClockSession host(kHostTime, true);
    ClockSession client(kClientTime, true);
    ASSERT_TRUE(host.Start());
    ASSERT_TRUE(client.Start());
    ASSERT_TRUE(host.Listen(0, INADDR_LOOPBACK));
    host.SetRole(NetCore::kRoleHosting);
    DelayProxy proxy(host.GetListenPort(), delay, jitter, 7);
    ASSERT_EQ(client.Connect(LoopbackAddress(proxy.Port())), NetCore::kConnectStarted);
    ASSERT_TRUE(FramesUntil(host, client, [&] { return host.GetClientConnections().size() == 1; }));
    host.AdmitConnection(*host.GetClientConnections().front());
    // The two sides finish their first measurement in different frames, so both lists must have an
    // entry before front() is read.
    ASSERT_TRUE(
        FramesUntil(host, client, [&] { return !client.m_Latencies.empty() && !host.m_Latencies.empty(); }));
    // The delay applies in each direction: 50 ms gives a round trip of 0.1 s and a tolerance of
    // 0.01 + 0.015 = 0.025 s. Without delay the tolerance is the fixed 0.015 s. The jitter is not
    // part of the expected value.
    const double roundTrip = 2.0 * delay * 1e-3;
    // A tenth, and some milliseconds for the frames of the test's loop and its threads' wake-ups, which a
    // machine busy with other tests delays (4.8 ms was seen through the proxy without delay).
    const double tolerance = 0.1 * roundTrip + 0.015;
    EXPECT_NEAR(client.m_Latencies.front(), roundTrip, tolerance);
    EXPECT_NEAR(host.m_Latencies.front(), roundTrip, tolerance);
    // Only the client's clock takes the change.
    EXPECT_DOUBLE_EQ(host.m_Clock.Offset(), 0.0);
    // Compared with the latest estimate, since the client may have finished more than one exchange
    // while the host was waiting for its first. Both values are in seconds, so 1e-6 allows one
    // microsecond.
    EXPECT_NEAR(client.m_Clock.Offset(), client.m_Latencies.back(), 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Delays, NetClockDelayTest,
                         ::testing::Values(std::make_pair(0u, 0u), std::make_pair(50u, 10u),
                                           std::make_pair(200u, 20u)));

} // namespace

} // namespace Corvath::test
