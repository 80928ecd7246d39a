/*
 * Checks how games are found on the local network: a searching client broadcasts a query, a host
 * answers the sender with its game, and the client's list gains or loses an entry. Everything
 * stays on loopback addresses, where DatagramProbe and SendRaw play the other computers,
 * well-behaved or not. Query and answer intervals run on the machines' own clocks, which the tests
 * move by hand, so seconds pass without waiting. Datagrams themselves arrive in real time, which
 * is why the tests wait for a count before they assert.
 */
#include "Network/LanDatagram.h"
#include "Network/NetDatagramSocket.h"
#include "Network/NetSession.h"
#include "VandekNetFixture.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>

namespace
{

// The broadcast address of the loopback network: every socket bound to any address on the port hears it.
constexpr uint32_t kLoopbackBroadcast = 0x7FFFFFFF;
// A second address on the same machine lets a datagram come from a sender other than 127.0.0.1.
constexpr uint32_t kOtherLoopback = 0x7F000002; // 127.0.0.2

// Takes address and port in host byte order, as INADDR_LOOPBACK and the constants above are, and
// converts both to network order.
sockaddr_in Address(uint32_t address, uint16_t port)
{
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(address);
    return to;
}

// A plain datagram socket of the test's, keeping what it receives.
class DatagramProbe
{
public:
    // The callback uses m_Lock and m_Received, which are constructed after the socket. That works
    // because nothing can arrive until the body has started the port and a test has opened the
    // socket.
    DatagramProbe()
        : m_Socket(m_Port,
                   [this](const sockaddr_in&, std::span<const uint8_t> bytes)
                   {
                       // Datagrams are delivered beside the test's own thread, so the list is
                       // guarded here and in Received(). The bytes are copied because the span
                       // merely borrows them.
                       const std::lock_guard lock(m_Lock);
                       m_Received.emplace_back(bytes.begin(), bytes.end());
                   })
    {
        m_Port.Start();
    }
    ~DatagramProbe()
    {
        // Receiving has to end here: members are destroyed in reverse order, so the list and the
        // lock would be gone before the socket whose callback uses them.
        m_Socket.Close();
        m_Port.Stop();
    }
    // Returns a copy, so a test can walk through it without the lock while more datagrams come in.
    std::vector<std::vector<uint8_t>> Received()
    {
        const std::lock_guard lock(m_Lock);
        return m_Received;
    }
    // The datagram leaves through the opened socket, so the address given to Open is the sender
    // that the receiver sees.
    bool Send(uint16_t port, const std::vector<uint8_t>& bytes)
    {
        return m_Socket.SendTo(Address(INADDR_LOOPBACK, port), bytes);
    }

    // Must stay declared before m_Socket, which is constructed with it.
    platform::net::CompletionPort m_Port;
    Corvath::NetDatagramSocket m_Socket;

private:
    std::mutex m_Lock;
    std::vector<std::vector<uint8_t>> m_Received;
};

// One datagram of any size from the address, past the limits of our own sockets.
bool SendRaw(uint32_t from, uint16_t port, const std::vector<uint8_t>& bytes)
{
    const int descriptor = socket(AF_INET, SOCK_DGRAM, 0);
    // The source address is what matters; port 0 leaves the source port to the system.
    const sockaddr_in source = Address(from, 0);
    const sockaddr_in to = Address(INADDR_LOOPBACK, port);
    // Each step runs only if the one before succeeded, and a datagram sent in part counts as a
    // failure.
    const bool sent =
        descriptor >= 0 && bind(descriptor, reinterpret_cast<const sockaddr*>(&source), sizeof source) == 0 &&
        sendto(descriptor, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to),
               sizeof to) == static_cast<ssize_t>(bytes.size());
    if (descriptor >= 0)
    {
        close(descriptor);
    }
    return sent;
}

SNetSession HostedGame()
{
    SNetSession session;
    session.m_Port = 11334;
    session.m_CampaignName = "Drift Nebula";
    session.m_FileName = "Drift.game";
    session.m_HostName = "Orrin";
    // One byte other than zero makes a digest lost on the way differ from an empty one.
    session.m_Digest[3] = 0x33;
    return session;
}

// Varying the session id gives separate games, since the list looks a game up by sender address
// and session id.
SLanGameInfo Answer(uint32_t sessionId)
{
    SLanGameInfo info;
    info.m_SessionId = sessionId;
    info.m_Port = 11334;
    info.m_CampaignName = "Spoofed";
    return info;
}

VandekNet::SLanSettings LoopbackLan(uint16_t queryPort)
{
    VandekNet::SLanSettings settings;
    settings.m_Enabled = true;
    // Port 0 takes any free port, so tests do not collide on a fixed one; GetLanPort tells which
    // it became.
    settings.m_Port = 0;
    settings.m_BroadcastAddress = kLoopbackBroadcast;
    settings.m_QueryPort = queryPort;
    return settings;
}

size_t CallsOf(const SNetMachine& machine, const std::string& call)
{
    const std::vector<std::string>& calls = machine.m_Menu.Calls();
    return static_cast<size_t>(std::count(calls.begin(), calls.end(), call));
}

class VandekNetLanTest : public VandekNetFixture
{
protected:
    SNetMachine& AddLanClient(uint16_t queryPort)
    {
        m_Clients.push_back(std::make_unique<SNetMachine>());
        SNetMachine& client = *m_Clients.back();
        // The settings come before Init because Init opens the LAN socket with them, as the port
        // check after it shows. The checks are EXPECT since ASSERT cannot be used in a function
        // that returns a value.
        client.m_Net.SetLanSettings(LoopbackLan(queryPort));
        EXPECT_TRUE(client.m_Net.Init(""));
        EXPECT_NE(client.m_Net.GetLanPort(), 0);
        return client;
    }
    void StartLanHost()
    {
        // A host never searches here, so its query port is left at 0. The settings go in before
        // hosting starts, and the game is offered once the socket is open.
        m_Host.m_Net.SetLanSettings(LoopbackLan(0));
        StartHost();
        ASSERT_NE(m_Host.m_Net.GetLanPort(), 0);
        m_Host.m_Net.OfferLanGame(HostedGame());
    }
    // Steps the machine's clock by tenths of a second, updating everything each step.
    void RunClock(SNetMachine& machine, double seconds)
    {
        // Adding 0.5 rounds to the nearest step: 9.05 s gives 91 steps, or 9.1 s, and 12 s gives
        // 120.
        for (int step = 0; step < static_cast<int>(seconds * 10.0 + 0.5); ++step)
        {
            machine.m_Time.Advance(0.1);
            machine.m_Clock.Update();
            UpdateAll();
        }
    }
};

TEST_F(VandekNetLanTest, AHostsAnswerBecomesOneEntryAndItsEndRemovesIt)
{
    StartLanHost();
    SNetMachine& client = AddLanClient(m_Host.m_Net.GetLanPort());
    client.m_Net.SetLanSearching(true);
    ASSERT_TRUE(UpdateUntil([&] { return client.m_Net.GetLanGames().GetCount() == 1; }));
    const std::shared_ptr<SNetSession> game = client.m_Net.GetLanGames().GetGames().front();
    EXPECT_EQ(game->m_HostName, "Orrin");
    EXPECT_EQ(game->m_CampaignName, "Drift Nebula");
    EXPECT_EQ(game->m_FileName, "Drift.game");
    EXPECT_EQ(game->m_Port, 11334);
    EXPECT_EQ(game->m_Digest, HostedGame().m_Digest);
    // The offered session sets no address; the client takes it from where the answer came.
    EXPECT_EQ(game->m_Address, INADDR_LOOPBACK);
    EXPECT_EQ(CallsOf(client, "NumberGameEntry"), 1u);
    m_Host.m_Net.StopHosting();
    ASSERT_TRUE(UpdateUntil([&] { return client.m_Net.GetLanGames().GetCount() == 0; }));
    EXPECT_EQ(client.m_Menu.Calls().back(), "OnGameLost");
}

TEST_F(VandekNetLanTest, ASearchSendsExactly0300EveryThreeSecondsUntilItStops)
{
    DatagramProbe listener;
    ASSERT_TRUE(listener.m_Socket.Open(0, INADDR_ANY));
    SNetMachine& client = AddLanClient(listener.m_Socket.LocalPort());
    client.m_Clock.Update();
    client.m_Net.SetLanSearching(true);
    RunClock(client, 9.05);
    // Queries go out at 0, 3, 6 and 9 seconds. The 9.1 seconds run above pass the last mark by one
    // step, so rounding in the clock cannot lose the fourth.
    ASSERT_TRUE(Eventually([&] { return listener.Received().size() == 4; }));
    for (const std::vector<uint8_t>& query : listener.Received())
    {
        EXPECT_EQ(query, (std::vector<uint8_t>{0x03, 0x00}));
    }
    client.m_Net.SetLanSearching(false);
    // Long enough for four more queries if the search were still running.
    RunClock(client, 12.0);
    // A query sent after the stop would have had time to arrive by the time this one has.
    ASSERT_TRUE(listener.Send(listener.m_Socket.LocalPort(), {0x7E}));
    ASSERT_TRUE(Eventually([&] { return listener.Received().size() == 5; }));
    EXPECT_EQ(listener.Received().back(), std::vector<uint8_t>{0x7E});
}

TEST_F(VandekNetLanTest, BadOrSpoofedDatagramsAddNoEntryAndEndNoOneElsesGame)
{
    // None of the test's sockets listens on port 1, so the client's own queries draw no answer and
    // the datagrams below are all it hears.
    SNetMachine& client = AddLanClient(1);
    DatagramProbe other;
    ASSERT_TRUE(other.m_Socket.Open(0, kOtherLoopback));
    const uint16_t port = client.m_Net.GetLanPort();
    client.m_Net.SetLanSearching(true);
    // Three answers, each wrong in one way: a byte short, a byte too long, and one byte over the
    // largest datagram allowed.
    std::vector<uint8_t> truncated = BuildLanGameInfo(Answer(2));
    truncated.resize(truncated.size() - 1);
    std::vector<uint8_t> trailing = BuildLanGameInfo(Answer(3));
    trailing.push_back(0);
    std::vector<uint8_t> oversized = BuildLanGameInfo(Answer(4));
    oversized.resize(Corvath::NetDatagramSocket::kMaxDatagram + 1, 'x');
    for (const std::vector<uint8_t>& bad : {truncated, trailing, oversized, std::vector<uint8_t>{0x01}})
    {
        ASSERT_TRUE(SendRaw(kOtherLoopback, port, bad));
    }
    // A valid answer from the same address follows the bad ones. Once it is listed they have been
    // handled too, so a count of one shows that none was accepted.
    ASSERT_TRUE(other.Send(port, BuildLanGameInfo(Answer(5))));
    ASSERT_TRUE(UpdateUntil([&] { return client.m_Net.GetLanGames().GetCount() == 1; }));
    EXPECT_NE(client.m_Net.GetLanGames().Find(kOtherLoopback, 5), nullptr);
    EXPECT_EQ(CallsOf(client, "NumberGameEntry"), 1u);

    // The end of game 5 from another address leaves it; from its own address it goes.
    DatagramProbe local;
    ASSERT_TRUE(local.m_Socket.Open(0, INADDR_LOOPBACK));
    ASSERT_TRUE(local.Send(port, BuildLanGameEnd(5)));
    // Serves as a marker: the count can reach two only if the end sent from the wrong address left
    // game 5 in the list.
    ASSERT_TRUE(other.Send(port, BuildLanGameInfo(Answer(6))));
    ASSERT_TRUE(UpdateUntil([&] { return client.m_Net.GetLanGames().GetCount() == 2; }));
    ASSERT_TRUE(other.Send(port, BuildLanGameEnd(5)));
    ASSERT_TRUE(UpdateUntil([&] { return client.m_Net.GetLanGames().GetCount() == 1; }));
    EXPECT_NE(client.m_Net.GetLanGames().Find(kOtherLoopback, 6), nullptr);

    // Not searching: an answer nobody asked for is not listed (the end after it shows it was handled).
    client.m_Net.SetLanSearching(false);
    ASSERT_TRUE(other.Send(port, BuildLanGameInfo(Answer(7))));
    ASSERT_TRUE(other.Send(port, BuildLanGameEnd(6)));
    ASSERT_TRUE(UpdateUntil([&] { return client.m_Net.GetLanGames().GetCount() == 0; }));
    // One call each for games 5 and 6; game 7 came after the search had stopped.
    EXPECT_EQ(CallsOf(client, "NumberGameEntry"), 2u);
}

TEST_F(VandekNetLanTest, AHostAnswersOnlyTheQuerierAtMostOnceASecond)
{
    StartLanHost();
    DatagramProbe querier;
    DatagramProbe bystander;
    ASSERT_TRUE(querier.m_Socket.Open(0, INADDR_LOOPBACK));
    ASSERT_TRUE(bystander.m_Socket.Open(0, INADDR_ANY));
    const uint16_t hostPort = m_Host.m_Net.GetLanPort();
    // The host's clock stands still during the burst, so all fifty queries fall within the same
    // second and earn one answer.
    for (int query = 0; query < 50; ++query)
    {
        ASSERT_TRUE(querier.Send(hostPort, BuildLanQuery()));
    }
    ASSERT_TRUE(UpdateUntil([&] { return querier.Received().size() == 1; }));
    const SLanDatagram answer = ReadLanDatagram(querier.Received().front());
    ASSERT_EQ(answer.m_Kind, SLanDatagram::kGameInfo);
    EXPECT_EQ(answer.m_Info.m_CampaignName, "Drift Nebula");
    // A second later the same computer is answered again.
    m_Host.m_Time.Advance(1.0);
    m_Host.m_Clock.Update();
    ASSERT_TRUE(querier.Send(hostPort, BuildLanQuery()));
    // Two in all: the 49 queries left unanswered earlier were dropped, not saved for later.
    ASSERT_TRUE(UpdateUntil([&] { return querier.Received().size() == 2; }));
    // Some more frames give a surplus answer the chance to go out before the count is taken for
    // good.
    for (int frame = 0; frame < 20; ++frame)
    {
        UpdateAll();
    }
    EXPECT_EQ(querier.Received().size(), 2u);
    EXPECT_TRUE(bystander.Received().empty());
}

} // namespace
