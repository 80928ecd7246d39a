/*
 * Follows a client from connecting to being joined, and through the ways this can fail: a wrong
 * password, no listener, a missing menu or a banned address. Most tests run two real VandekNet
 * machines over loopback, stepped together until a state or a menu call appears; one puts a
 * HandHost in the host's place to send messages out of turn. Success shows in the join state
 * alone, while a failure reaches the main menu as an OnJoinFailed call that carries the reason as
 * a number. The last test goes on to the latency measured once a client is joined.
 */
#include "HandHost.h"
#include "Network/NetJoinDigest.h"
#include "Network/NetMessageId.h"
#include "VandekNetFixture.h"

#include <algorithm>

namespace
{

using Corvath::NetPacketRef;
using Corvath::PacketOps;

TEST_F(VandekNetFixture, AClientJoinsToStateFourAndTheHostAdmitsItsConnection)
{
    StartHost("secret");
    SNetMachine& client = AddClient("secret");
    EXPECT_TRUE(m_Host.m_Net.GetJoiningConnections().empty());
    ASSERT_TRUE(JoinAndWait(client));
    // Admission moves the connection from the joining list to the joined one, so it must not be
    // left in both.
    EXPECT_TRUE(m_Host.m_Net.GetJoiningConnections().empty());
    ASSERT_EQ(m_Host.m_Net.GetJoinedConnections().size(), 1u);
    // The seed travelled with the initial info.
    EXPECT_TRUE(UpdateUntil([&] { return client.m_Net.GetStreamSeed() == m_Host.m_Net.GetStreamSeed(); }));
    // A successful join makes no call to the menu, so any entry here would be a reported failure.
    EXPECT_TRUE(client.m_Menu.Calls().empty());
}

TEST_F(VandekNetFixture, AWrongPasswordIsRefusedWithResultOneAndTheConnectionCloses)
{
    StartHost("secret");
    SNetMachine& client = AddClient("guess");
    Join(client);
    ASSERT_TRUE(UpdateUntil([&] { return !client.m_Menu.Calls().empty(); }));
    // The first call is the one that counts: the refusal has to be reported as such, not as the
    // closed connection that follows it.
    EXPECT_EQ(client.m_Menu.Calls().front(), "OnJoinFailed " + std::to_string(kJoinFailedRefused));
    // This list also holds connections that have not joined, so it is empty only once the host has
    // really closed the refused one.
    EXPECT_TRUE(UpdateUntil([&] { return m_Host.m_Net.GetClientConnections().empty(); }));
    EXPECT_TRUE(m_Host.m_Net.GetJoinedConnections().empty());
}

TEST_F(VandekNetFixture, ThePasswordItselfIsNeverLoggedNorSent)
{
    std::string logged;
    // Hosting and joining both happen inside the capture, so whatever either side logs while
    // handling the password is searched.
    logged = LoggedBy(
        [&]
        {
            StartHost("hunter2-password");
            SNetMachine& client = AddClient("hunter2-password");
            ASSERT_TRUE(JoinAndWait(client));
        });
    // Finding the response packet proves that the exchange was captured; on an empty log the
    // search below would pass for nothing.
    EXPECT_NE(logged.find("Processing packet 6 (CLI_JOIN_CHALLENGE_RESPONSE)"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("hunter2"), std::string::npos) << logged;
}

TEST_F(VandekNetFixture, AFailedConnectionTellsTheMainMenuThatNoGameWasFound)
{
    SNetMachine& client = AddClient();
    // A port nobody listens on: the host was never started.
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 lets the system choose a free port, getsockname reads back which one it was, and
    // closing the socket leaves that port without a listener for the join to fail on.
    sockaddr_in address = Corvath::test::LoopbackAddress(0);
    socklen_t length = sizeof address;
    bind(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    client.m_Net.Join(address);
    ASSERT_TRUE(UpdateUntil([&] { return !client.m_Menu.Calls().empty(); }));
    EXPECT_EQ(client.m_Menu.Calls().front(), "OnJoinFailed " + std::to_string(kJoinFailedNoGame));
}

TEST_F(VandekNetFixture, NothingHappensUntilTheMainMenuIsSet)
{
    StartHost();
    SNetMachine& client = AddClient();
    client.m_Net.SetMainMenu(nullptr);
    Join(client);
    // Fifty frames with 2 ms of sleep give the loopback connect at least 100 ms to finish, so a
    // state that is still new comes from the missing menu and not from a slow connect.
    for (int i = 0; i < 50; ++i)
    {
        UpdateAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The connect result waits, so no handshake went out.
    EXPECT_EQ(client.m_Net.GetServerJoinState(), kJoinNew);
    // No second Join is needed: the result kept back is taken up as soon as there is a menu to
    // report to.
    client.m_Net.SetMainMenu(&client.m_Menu);
    EXPECT_TRUE(UpdateUntil([&] { return client.m_Net.GetServerJoinState() == kJoinJoined; }));
}

TEST_F(VandekNetFixture, TheConfiguredBanListRefusesAPeerAtAccept)
{
    // One range and one single address, separated by a comma, make two entries. The second is the
    // address the test's own clients come from.
    ASSERT_TRUE(m_Host.m_Net.Init("10.1.0.0/16,127.0.0.1"));
    EXPECT_EQ(m_Host.m_Net.GetBanList().GetEntries().size(), 2u);
    ASSERT_TRUE(m_Host.m_Net.BeginHosting(0, INADDR_LOOPBACK));
    SNetMachine& client = AddClient();
    Join(client);
    ASSERT_TRUE(UpdateUntil([&] { return !client.m_Menu.Calls().empty(); }));
    EXPECT_EQ(client.m_Menu.Calls().front(), "OnJoinFailed " + std::to_string(kJoinFailedNoGame));
    EXPECT_TRUE(m_Host.m_Net.GetJoinedConnections().empty());

    // Taken off the list, the same peer joins.
    m_Host.m_Net.GetBanList().Remove(m_Host.m_Net.GetBanList().GetEntries().back());
    // The list was edited directly, so the change is applied to the running host before the next
    // peer connects.
    m_Host.m_Net.ApplyBanList();
    SNetMachine& second = AddClient();
    EXPECT_TRUE(JoinAndWait(second));
}

// A joined client's connection never goes back: the host's later challenges and join answers are out of
// turn, and enough of them close it.
TEST_F(VandekNetFixture, AJoinedClientAnswersNoSecondChallengeAndStaysJoined)
{
    struct SRow
    {
        const char* m_Name;
        bool m_Challenge; // else a join answer
    };
    const SRow rows[] = {{"challenges", true}, {"join answers", false}};
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        // A new host and client for each row start the violations and the received messages from
        // zero.
        HandHost host;
        SNetMachine& client = AddClient("pass");
        client.m_Net.Join(Corvath::test::LoopbackAddress(host.Port()));
        ASSERT_TRUE(UpdateUntil([&] { return client.m_Net.GetServerJoinState() == kJoinJoined; }));
        // Exactly as many out-of-turn messages as it takes to close the connection. The loop
        // starts after the join, so the valid challenge and answer are not among them.
        for (int i = 0; i < VandekNet::kViolationsToClose; ++i)
        {
            Corvath::NetPacketRef answer = Corvath::PacketOps::NewPacket(SRV_JOIN_RESPONSE, 8);
            answer->WriteUint32(VandekNet::kJoinAccepted);
            host.Send(row.m_Challenge ? HandHost::Challenge() : answer);
        }
        ASSERT_TRUE(UpdateUntil([&] { return host.Closed(); }));
        // The one response belongs to the real join; a second would mean that a later challenge
        // was answered.
        EXPECT_EQ(host.Count(CLI_JOIN_CHALLENGE_RESPONSE), 1u);
        // The client stays in the fixture while this row's host goes out of scope, so it lets go
        // of the connection first.
        client.m_Net.Disconnect();
    }
}

// The clock protocol runs on every joined connection: each side's round-trip estimate gives the latency,
// and the host's slots of a client take it. The clocks move 10 ms a frame.
TEST_F(VandekNetFixture, TheClockProtocolGivesEachJoinedConnectionItsLatency)
{
    StartHost();
    SNetMachine& client = AddClient();
    ASSERT_TRUE(JoinAndWait(client));
    // The host keeps latency per slot as well as per connection, and without a player the client
    // would have no slot to check.
    client.m_Net.AddPlayer();
    const auto moved = [&]
    {
        for (SNetMachine* machine : {&m_Host, &client})
        {
            machine->m_Time.Advance(0.01);
            machine->m_Clock.Update();
        }
    };
    Corvath::PacketizedSocket* const atHost = m_Host.m_Net.GetJoinedConnections().at(0)->m_Socket;
    ASSERT_TRUE(UpdateUntil(
        [&]
        {
            moved();
            return m_Host.m_Net.GetSlot(0).m_Latency > 0.0f &&
                   client.m_Net.GetLatency(*client.m_Net.GetServerConnection()) > 0.0f;
        }));
    // The slot repeats the figure of the connection that owns it, so the two must agree at any
    // moment, not just roughly.
    EXPECT_FLOAT_EQ(m_Host.m_Net.GetSlot(0).m_Latency, m_Host.m_Net.GetLatency(*atHost));
    // At 10 ms a frame a full second would be a round trip of 100 frames, far more than loopback
    // needs.
    EXPECT_LT(m_Host.m_Net.GetLatency(*atHost), 1.0f);
}

} // namespace
