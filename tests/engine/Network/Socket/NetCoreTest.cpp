/*
 * Checks how sessions connect, accept, admit and lose connections, with a FakeSession at each end
 * of a loopback socket. The result of a connect attempt arrives without any Update, so tests wait
 * for it with Eventually alone; the waits for packets and lost connections go through UpdateUntil,
 * which runs the per-frame work on the test's thread. FakeSession counts the events, and the tests
 * compare those counters with the state, the role and the list of connections. The hosting tests
 * at the end use no fixture: they start hosting themselves and check at a stub gateway that the
 * port is mapped and later removed.
 */
#include "Eventually.h"
#include "FakeProtocolHandler.h"
#include "FakeSession.h"
#include "PacketPeer.h"
#include "StubGateway.h"
#include "TextLogCapture.h"

#include <gtest/gtest.h>

#include <future>

namespace Corvath::test
{

namespace
{

// Runs both sessions' per-frame work until the condition holds.
template <typename Condition> bool UpdateUntil(std::initializer_list<NetCore*> sessions, Condition condition)
{
    // Sessions are updated in list order on the calling thread, and one left out of the list gets
    // no Update from here. The condition is tested after a full round.
    return Eventually(
        [&]
        {
            for (NetCore* const session : sessions)
            {
                session->Update();
            }
            return condition();
        });
}

// A loopback port with nobody listening on it.
uint16_t ClosedPort()
{
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = LoopbackAddress(0);
    socklen_t length = sizeof address;
    // Port 0 lets the system pick a free port, and getsockname tells which one. The probe never
    // calls listen and is closed before the number is used.
    bind(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return ntohs(address.sin_port);
}

class NetCoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Host.Initialise());
        ASSERT_TRUE(m_Host.Listen(0, INADDR_LOOPBACK));
        // Listen is called directly here instead of StartHosting, so the test gives the host its
        // role itself.
        m_Host.SetRole(NetCore::kRoleHosting);
        ASSERT_TRUE(m_Client.Initialise());
    }

    // The host listens on whichever port the system picked, so the address is built from
    // GetListenPort at each use.
    sockaddr_in HostAddress() const { return LoopbackAddress(m_Host.GetListenPort()); }

    FakeSession m_Host;
    FakeSession m_Client;
};

TEST_F(NetCoreTest, ConnectAnswersWithTheStateWhileBusyAndLogsTheResult)
{
    auto log = std::make_unique<TextLogCapture>();
    // The worker waits, so that the attempt cannot finish between the two calls.
    std::promise<void> release;
    // A shared_future can be copied, so the posted task holds its own handle to the state that
    // release sets.
    std::shared_future<void> released = release.get_future().share();
    m_Client.GetPort().Post([released] { released.wait(); });
    EXPECT_EQ(m_Client.Connect(HostAddress()), NetCore::kConnectStarted);
    EXPECT_EQ(m_Client.GetConnectionState(), NetCore::kStateConnecting);
    EXPECT_EQ(m_Client.GetRole(), NetCore::kRoleConnecting);
    // A repeated Connect starts nothing and its answer tells why: busy connecting while the worker
    // is held, busy connected once the attempt has succeeded.
    EXPECT_EQ(m_Client.Connect(HostAddress()), NetCore::kConnectBusyConnecting);
    release.set_value();
    // The client gets no Update here: success is reported from its worker.
    ASSERT_TRUE(Eventually([&] { return m_Client.m_ConnectSuccesses.load() == 1; }));
    EXPECT_EQ(m_Client.GetConnectionState(), NetCore::kStateConnected);
    EXPECT_EQ(m_Client.GetRole(), NetCore::kRoleClient);
    EXPECT_NE(m_Client.GetServerConnection(), nullptr);
    EXPECT_EQ(m_Client.Connect(HostAddress()), NetCore::kConnectBusyConnected);
    const std::string logged = log->Text();
    log.reset();
    EXPECT_NE(logged.find("Connect result: 0"), std::string::npos) << logged;
    EXPECT_NE(logged.find("Calling ConnectResult, status 1"), std::string::npos);
    ASSERT_TRUE(UpdateUntil({&m_Host}, [&] { return m_Host.m_Incoming.load() == 1; }));
}

TEST_F(NetCoreTest, AClosedPortEndsInTheFailedState)
{
    EXPECT_EQ(m_Client.Connect(LoopbackAddress(ClosedPort())), NetCore::kConnectStarted);
    // kConnectStarted says merely that the attempt began. The refused connection shows up later,
    // in the failure counter.
    ASSERT_TRUE(Eventually([&] { return m_Client.m_ConnectFailures.load() == 1; }));
    EXPECT_EQ(m_Client.GetConnectionState(), NetCore::kStateFailed);
    EXPECT_EQ(m_Client.GetServerConnection(), nullptr);
    // A failed attempt leaves the session free for the next one.
    EXPECT_EQ(m_Client.Connect(HostAddress()), NetCore::kConnectStarted);
    ASSERT_TRUE(Eventually([&] { return m_Client.m_ConnectSuccesses.load() == 1; }));
}

TEST_F(NetCoreTest, AbortLeavesTheFailedStateWithoutAResult)
{
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    m_Client.GetPort().Post([released] { released.wait(); });
    ASSERT_EQ(m_Client.Connect(HostAddress()), NetCore::kConnectStarted);
    // The worker is still held, so the abort comes before the attempt can have a result.
    m_Client.AbortConnect();
    release.set_value();
    EXPECT_EQ(m_Client.GetConnectionState(), NetCore::kStateFailed);
    std::promise<void> drained;
    // Waits for a task posted after the release, so the worker is known to be past the held task
    // before the counters are read. Waiting also keeps drained alive for as long as the task
    // refers to it.
    m_Client.GetPort().Post([&] { drained.set_value(); });
    drained.get_future().wait();
    EXPECT_EQ(m_Client.m_ConnectSuccesses.load() + m_Client.m_ConnectFailures.load(), 0);
}

TEST_F(NetCoreTest, GamePacketsReachTheDefaultHandlerOnTheThreadThatUpdates)
{
    ASSERT_EQ(m_Client.Connect(HostAddress()), NetCore::kConnectStarted);
    // The host may accept before the client's worker has seen its connection complete.
    ASSERT_TRUE(UpdateUntil(
        {&m_Host}, [&] { return m_Host.m_Incoming.load() == 1 && m_Client.m_ConnectSuccesses.load() == 1; }));
    ASSERT_NE(m_Client.GetServerConnection(), nullptr);
    // Switched on before the first send, so that all three packets come back and the client's list
    // can be compared with what it sent.
    m_Host.m_Echo = true;
    // 0x3FFF is the id just below 0x4000, which the clock tests use for their protocol's packets.
    for (const uint16_t id : {uint16_t{3}, uint16_t{97}, uint16_t{0x3FFF}})
    {
        ASSERT_TRUE(m_Client.GetServerConnection()->Send(PacketOps::NewPacket(id)));
    }
    ASSERT_TRUE(UpdateUntil({&m_Host, &m_Client}, [&] { return m_Client.Ids().size() == 3; }));
    EXPECT_EQ(m_Host.Ids(), (std::vector<uint16_t>{3, 97, 0x3FFF}));
    EXPECT_EQ(m_Client.Ids(), (std::vector<uint16_t>{3, 97, 0x3FFF}));
    // The test's thread is the one that calls Update, so a handler run on the host's worker would
    // show here as a different id.
    for (const std::thread::id thread : m_Host.PacketThreads())
    {
        EXPECT_EQ(thread, std::this_thread::get_id());
    }
}

TEST_F(NetCoreTest, TheEndOfAConnectionIsReportedOnBothSides)
{
    ASSERT_EQ(m_Client.Connect(HostAddress()), NetCore::kConnectStarted);
    ASSERT_TRUE(UpdateUntil({&m_Host}, [&] { return m_Host.GetClientConnections().size() == 1; }));
    m_Host.CloseConnection(*m_Host.GetClientConnections().front());
    // The two sides learn of the end separately and in no fixed order, so both counters are
    // awaited together.
    ASSERT_TRUE(
        UpdateUntil({&m_Host, &m_Client},
                    [&] { return m_Host.m_ClientsLeft.load() == 1 && m_Client.m_ServersLost.load() == 1; }));
    // Losing the server leaves the client idle and without a role, the same end as after its own
    // Disconnect.
    EXPECT_EQ(m_Client.GetConnectionState(), NetCore::kStateIdle);
    EXPECT_EQ(m_Client.GetRole(), NetCore::kRoleNone);
    EXPECT_TRUE(m_Host.GetClientConnections().empty());
}

TEST_F(NetCoreTest, DisconnectDropsTheServerWithoutReportingItLost)
{
    ASSERT_EQ(m_Client.Connect(HostAddress()), NetCore::kConnectStarted);
    ASSERT_TRUE(Eventually([&] { return m_Client.m_ConnectSuccesses.load() == 1; }));
    m_Client.Disconnect();
    // Read straight after the call with no Update in between: Disconnect itself resets the state
    // and the role.
    EXPECT_EQ(m_Client.GetConnectionState(), NetCore::kStateIdle);
    EXPECT_EQ(m_Client.GetRole(), NetCore::kRoleNone);
    // The client is updated along with the host, so a report of a lost server waiting on its side
    // gets the chance to show before the counter is checked for zero.
    ASSERT_TRUE(UpdateUntil({&m_Host, &m_Client}, [&] { return m_Host.m_ClientsLeft.load() == 1; }));
    EXPECT_EQ(m_Client.m_ServersLost.load(), 0);
}

TEST_F(NetCoreTest, ABannedPeerIsRefusedAtAcceptAndTheListenerKeepsListening)
{
    NetBanList bans;
    bans.Load("127.0.0.0/9");
    m_Host.SetBanList(bans);
    ASSERT_EQ(m_Client.Connect(HostAddress()), NetCore::kConnectStarted);
    // The system completes the connection before the host refuses it: the client then loses it.
    ASSERT_TRUE(UpdateUntil({&m_Host, &m_Client}, [&] { return m_Client.m_ServersLost.load() == 1; }));
    // The ban acts before the session is told of an incoming connection. A refusal by the session
    // itself, tested further down, does count one here.
    EXPECT_EQ(m_Host.m_Incoming.load(), 0);
    m_Host.SetBanList(NetBanList());
    // The listener has not been restarted in between, so this attempt goes to the same port as the
    // refused one.
    ASSERT_EQ(m_Client.Connect(HostAddress()), NetCore::kConnectStarted);
    ASSERT_TRUE(UpdateUntil({&m_Host}, [&] { return m_Host.m_Incoming.load() == 1; }));
}

TEST_F(NetCoreTest, OneAddressHasAtMostFourJoiningConnections)
{
    std::vector<std::unique_ptr<FakeSession>> clients;
    // One client more than the limit, so with four allowed, five connect. The surplus one also
    // sees its attempt succeed, because the system completes the connection, and loses it
    // afterwards.
    for (int index = 0; index < NetCore::kJoiningPerAddress + 1; ++index)
    {
        clients.push_back(std::make_unique<FakeSession>());
        ASSERT_TRUE(clients.back()->Initialise());
        ASSERT_EQ(clients.back()->Connect(HostAddress()), NetCore::kConnectStarted);
        ASSERT_TRUE(Eventually([&] { return clients.back()->m_ConnectSuccesses.load() == 1; }));
    }
    ASSERT_TRUE(
        UpdateUntil({&m_Host}, [&] { return m_Host.m_Incoming.load() == NetCore::kJoiningPerAddress; }));
    ASSERT_TRUE(Eventually(
        [&]
        {
            // The counters are cumulative, so the sum starts from zero at each try. A total of
            // exactly one means that the surplus connection was closed and the other four were
            // left alone.
            int lost = 0;
            for (auto& client : clients)
            {
                client->Update();
                lost += client->m_ServersLost.load();
            }
            return lost == 1;
        }));
    // One that has joined no longer counts.
    m_Host.AdmitConnection(*m_Host.GetClientConnections().front());
    // The admission took the joining connections from four down to three, so this one is the
    // fourth again and is let in. m_Incoming counts arrivals and so goes from 4 to 5.
    ASSERT_EQ(m_Client.Connect(HostAddress()), NetCore::kConnectStarted);
    ASSERT_TRUE(
        UpdateUntil({&m_Host}, [&] { return m_Host.m_Incoming.load() == NetCore::kJoiningPerAddress + 1; }));
}

TEST_F(NetCoreTest, AConnectionThatDoesNotJoinInTimeIsClosed)
{
    // Set before either client connects, so the 50 ms are in force for both. The first is admitted
    // as soon as it is listed; the second never is, and runs into the limit.
    m_Host.SetHandshakeMilliseconds(50);
    FakeSession joined;
    ASSERT_TRUE(joined.Initialise());
    ASSERT_EQ(joined.Connect(HostAddress()), NetCore::kConnectStarted);
    ASSERT_TRUE(UpdateUntil({&m_Host}, [&] { return m_Host.GetClientConnections().size() == 1; }));
    m_Host.AdmitConnection(*m_Host.GetClientConnections().front());
    ASSERT_EQ(m_Client.Connect(HostAddress()), NetCore::kConnectStarted);
    ASSERT_TRUE(UpdateUntil({&m_Host, &m_Client}, [&] { return m_Client.m_ServersLost.load() == 1; }));
    // One client has left and one is still listed, which together with the lost server above shows
    // that the limit hit the connection that had not joined.
    EXPECT_EQ(m_Host.m_ClientsLeft.load(), 1);
    EXPECT_EQ(m_Host.GetClientConnections().size(), 1u);
    EXPECT_EQ(joined.m_ServersLost.load(), 0);
}

TEST_F(NetCoreTest, ARefusedIncomingConnectionIsNeitherListedNorReportedAsLeft)
{
    m_Host.m_RefuseIncoming = true;
    ASSERT_EQ(m_Client.Connect(HostAddress()), NetCore::kConnectStarted);
    ASSERT_TRUE(UpdateUntil({&m_Host, &m_Client}, [&] { return m_Client.m_ServersLost.load() == 1; }));
    // The session was asked once and refused. The connection never entered the list, so its end
    // must not count as a client leaving.
    EXPECT_EQ(m_Host.m_Incoming.load(), 1);
    EXPECT_EQ(m_Host.m_ClientsLeft.load(), 0);
    EXPECT_TRUE(m_Host.GetClientConnections().empty());
}

TEST_F(NetCoreTest, EngineProtocolsAreAttachedAtAdmissionAndDetachedOnceAtTheEnd)
{
    FakeProtocolHandler clock(1, true);
    FakeProtocolHandler files(13, false);
    ASSERT_TRUE(m_Host.GetProtocolManager().RegisterNext(clock));
    ASSERT_TRUE(m_Host.GetProtocolManager().RegisterNext(files));
    ASSERT_EQ(m_Client.Connect(HostAddress()), NetCore::kConnectStarted);
    ASSERT_TRUE(UpdateUntil({&m_Host}, [&] { return m_Host.GetClientConnections().size() == 1; }));
    PacketizedSocket& connection = *m_Host.GetClientConnections().front();
    // Being listed is not enough: the protocols stay unattached until the connection is admitted.
    EXPECT_EQ(clock.Attached(connection), 0);
    m_Host.AdmitConnection(connection);
    // Admitting a second time must not lead to a second attach.
    m_Host.AdmitConnection(connection);
    EXPECT_EQ(clock.Attached(connection), 0);
    // AdmitConnection leaves the attaching to the next Update, which is why the count is still 0
    // above and becomes 1 here.
    m_Host.Update();
    EXPECT_EQ(clock.Attached(connection), 1);
    EXPECT_EQ(files.Attached(connection), 1);
    m_Client.Disconnect();
    ASSERT_TRUE(UpdateUntil({&m_Host}, [&] { return m_Host.m_ClientsLeft.load() == 1; }));
    // One detach for the one attach, although the connection was admitted twice.
    EXPECT_EQ(clock.Detached(connection), 1);
    EXPECT_EQ(files.Detached(connection), 1);
}

} // namespace

} // namespace Corvath::test

namespace Corvath::test
{

namespace
{

platform::net::PortMapper::Options StubMapping(const platform::net::test::StubGateway& gateway)
{
    platform::net::PortMapper::Options options;
    options.m_RootDescriptionUrl = gateway.RootDescriptionUrl();
    options.m_Description = "QuarnTessel";
    // The emulated gateway is on loopback, and so is the address it sees.
    options.m_MapForLoopback = true;
    return options;
}

std::vector<std::string> ActionNames(platform::net::test::StubGateway& gateway)
{
    std::vector<std::string> names;
    for (const platform::net::test::StubGateway::Action& action : gateway.Actions())
    {
        // Gives text such as "AddPortMapping 40000". Adding and deleting both carry
        // NewExternalPort; at() throws for an action without it, which fails the test.
        names.push_back(action.m_Name + " " + action.m_Arguments.at("NewExternalPort"));
    }
    return names;
}

TEST(NetCoreHosting, TheHostingPortIsMappedWhileHostingAndRemovedWhenHostingStops)
{
    // Built before the host and so destroyed after it, which keeps the gateway answering while the
    // host shuts down.
    platform::net::test::StubGateway gateway;
    FakeSession host;
    ASSERT_TRUE(host.Initialise());
    // The options have to be in place before hosting starts: a session without them has no port
    // mapper, as the last test shows.
    host.SetPortMapping(StubMapping(gateway));
    ASSERT_TRUE(host.StartHosting(0, INADDR_LOOPBACK));
    EXPECT_TRUE(host.IsHosting());
    // Read while hosting, because GetListenPort returns 0 after StopHosting and the expected
    // actions need the number.
    const std::string port = std::to_string(host.GetListenPort());
    // Mapping goes on in the background. Waiting for the first request to complete makes sure that
    // the port is mapped before StopHosting asks for its removal.
    ASSERT_TRUE(Eventually([&] { return host.GetPortMapper()->GetCompleted() == 1; }));
    host.StopHosting();
    EXPECT_FALSE(host.IsHosting());
    EXPECT_EQ(host.GetListenPort(), 0);
    ASSERT_TRUE(Eventually([&] { return host.GetPortMapper()->GetCompleted() == 2; }));
    EXPECT_EQ(ActionNames(gateway),
              (std::vector<std::string>{"AddPortMapping " + port, "DeletePortMapping " + port}));
}

TEST(NetCoreHosting, ShutDownRemovesTheMapping)
{
    platform::net::test::StubGateway gateway;
    {
        FakeSession host;
        ASSERT_TRUE(host.Initialise());
        host.SetPortMapping(StubMapping(gateway));
        ASSERT_TRUE(host.StartHosting(0, INADDR_LOOPBACK));
        ASSERT_TRUE(Eventually([&] { return host.GetPortMapper()->GetCompleted() == 1; }));
    }
    // There is no wait here: the host's destructor must not return before the removal is done, or
    // the list would hold one action instead of two.
    const std::vector<std::string> names = ActionNames(gateway);
    ASSERT_EQ(names.size(), 2u);
    // Searching backwards from position 0 can match at the very start alone, so this tests the
    // prefix and leaves the port out.
    EXPECT_EQ(names[1].rfind("DeletePortMapping", 0), 0u);
}

TEST(NetCoreHosting, WithoutMappingOptionsNoRouterIsAsked)
{
    FakeSession host;
    ASSERT_TRUE(host.Initialise());
    ASSERT_TRUE(host.StartHosting(0, INADDR_LOOPBACK));
    // Hosting succeeds all the same: the mapper is an extra that exists when options were given.
    EXPECT_EQ(host.GetPortMapper(), nullptr);
}

} // namespace

} // namespace Corvath::test
