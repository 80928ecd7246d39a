/*
 * Joins a host through proxies that spoil or slow the link and checks that the join still comes to
 * a definite end. The faults are tried in turn against one host, each with three seeds and with
 * short greeting and join times. A shared check reads the client and the host together, and the
 * client is removed after each try because that check counts the host's connections. The last test
 * only delays the link and demands a completed join.
 */
#include "DelayProxy.h"
#include "FaultProxy.h"
#include "VandekNetFixture.h"

namespace
{

using Corvath::test::DelayProxy;
using Corvath::test::FaultProxy;
using Corvath::test::ProxyFault;

struct SFaultRow
{
    const char* m_Name;
    ProxyFault m_Fault;
};

const SFaultRow kFaults[] = {
    {"pieces truncated", ProxyFault::Truncate},
    {"pieces duplicated", ProxyFault::Duplicate},
    {"pieces delayed", ProxyFault::Delay},
    {"the link cut mid-stream", ProxyFault::DropMidStream},
};

// A join through a faulty link: it ends joined, on both sides, or closed, never halfway.
class VandekNetFaultTest : public VandekNetFixture
{
protected:
    enum class EEnd
    {
        Joined,
        Closed,
    };

    // Sets end only when it returns true. A client that counts itself joined while the host does
    // not is neither case, so the wait goes on; closed also needs a call to the client's menu and
    // no connection left on the host.
    bool Ended(SNetMachine& client, EEnd& end)
    {
        const auto joined = m_Host.m_Net.GetJoinedConnections();
        if (client.m_Net.GetServerJoinState() == kJoinJoined && joined.size() == 1)
        {
            end = EEnd::Joined;
            return true;
        }
        if (!client.m_Menu.Calls().empty() && joined.empty() && m_Host.m_Net.GetClientConnections().empty())
        {
            end = EEnd::Closed;
            return true;
        }
        return false;
    }
};

TEST_F(VandekNetFaultTest, EveryFaultyJoinEndsJoinedOrClosed)
{
    StartHost("pass");
    m_Host.m_Net.SetGreetingMilliseconds(150);
    m_Host.m_Net.SetJoinMilliseconds(400);
    for (const SFaultRow& row : kFaults)
    {
        for (uint32_t seed = 1; seed <= 3; ++seed)
        {
            SCOPED_TRACE(std::string(row.m_Name) + ", seed " + std::to_string(seed));
            // Handshake and response are a few dozen bytes: cut early enough to fall inside the join.
            FaultProxy proxy(HostPort(), row.m_Fault, seed, 30);
            SNetMachine& client = AddClient("pass");
            client.m_Net.SetJoinMilliseconds(500);
            client.m_Net.Join(Corvath::test::LoopbackAddress(proxy.Port()));
            EEnd end{};
            ASSERT_TRUE(UpdateUntil([&] { return Ended(client, end); }))
                << "client state " << client.m_Net.GetServerJoinState() << ", host joined "
                << m_Host.m_Net.GetJoinedConnections().size() << ", host connections "
                << m_Host.m_Net.GetClientConnections().size() << ", menu calls "
                << client.m_Menu.Calls().size();
            if (end == EEnd::Joined)
            {
                EXPECT_TRUE(client.m_Menu.Calls().empty());
            }
            // The host must be empty before the next try, since Ended takes exactly one joined
            // connection as success and none as closed.
            m_Clients.clear();
            ASSERT_TRUE(UpdateUntil([&] { return m_Host.m_Net.GetClientConnections().empty(); }));
        }
    }
}

TEST_F(VandekNetFaultTest, AHalfSecondRoundTripStillJoins)
{
    StartHost("pass");
    // 250 ms each way make a round trip of 500 ms, so the three round trips counted below take at
    // least 3 x 500 = 1500 ms.
    DelayProxy proxy(HostPort(), 250, 0, 1);
    SNetMachine& client = AddClient("pass");
    const auto start = std::chrono::steady_clock::now();
    client.m_Net.Join(Corvath::test::LoopbackAddress(proxy.Port()));
    EEnd end{};
    ASSERT_TRUE(UpdateUntil([&] { return Ended(client, end); }));
    EXPECT_EQ(end, EEnd::Joined);
    // Handshake, join request and response: three round trips at least.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
}

} // namespace
