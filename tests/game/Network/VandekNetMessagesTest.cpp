/*
 * Sends the messages of a running game between a host and two clients and checks what lands in the
 * fake game behind each machine. A message goes out through a VandekNet method, is checked by the
 * receiver, and shows up as a changed field or an event text; what the host accepts from one
 * client it also passes on to the other. A client may speak only for its own slots, which is
 * tested through the normal methods and, with SendRaw, past the sender's own checks. To prove that
 * something did not happen, a test first waits with HostHandledFrom or ClientHandledFromHost, so
 * that the message is known to have been dealt with.
 */
#include "NetGameFixture.h"

#include "Core/CoreNetwork.h"
#include "Player/Player.h"
#include "Player/PlayerHud.h"
#include "ProfileManager/PlayerProfile.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

namespace
{

using Bytes = std::vector<uint8_t>;

// Lowest byte first, as the messages carry their numbers: 340 is 0x154 and becomes 54 01 00 00.
Bytes Le32(uint32_t value)
{
    return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
            static_cast<uint8_t>(value >> 24)};
}

// Compares whole texts, so an event for slot 1 never passes for one of slot 0.
bool Has(const std::vector<std::string>& events, const std::string& event)
{
    return std::find(events.begin(), events.end(), event) != events.end();
}

class VandekNetMessagesTest : public NetGameFixture
{
protected:
    void SetUp() override { StartGame({1, 1}); }
};

TEST_F(VandekNetMessagesTest, TheHostsMoneyUpdateSetsTheClientsMoney)
{
    m_ClientGames[0].m_Ledgers[0].m_Money = 999; // the client's own prediction
    // Four words, 16 bytes, one amount for each slot in order: 120 for slot 0, 340 for slot 1 and
    // nothing for the two empty ones.
    SendRaw(m_Host.m_Net, SRV_MONEY_UPDATE,
            []
            {
                Bytes money;
                for (uint32_t amount : {120u, 340u, 0u, 0u})
                {
                    const Bytes word = Le32(amount);
                    money.insert(money.end(), word.begin(), word.end());
                }
                return money;
            }());
    ASSERT_TRUE(UpdateUntil(
        [&] { return Game(0).m_Ledgers[1].m_Money == 340 && Game(1).m_Ledgers[1].m_Money == 340; }));
    // One message carries all four amounts, so slot 0 is up to date as soon as slot 1 is. The
    // predicted 999 has to give way to the host's 120.
    EXPECT_EQ(Game(0).m_Ledgers[0].m_Money, 120u);
    EXPECT_EQ(Game(1).m_Ledgers[0].m_Money, 120u);
}

// The core hands over the player whose profile was chosen; its image goes to every other computer.
TEST_F(VandekNetMessagesTest, AChosenProfileGoesToTheOtherComputersAsItsImage)
{
    CPlayer player(0, nullptr, nullptr);
    ICoreNetwork& core = Client(0);
    // Without a profile nothing goes.
    core.SendPlayerProfile(player);
    SPlayerProfile profile;
    profile.Reset(0);
    profile.SetName("Orla");
    player.SetProfile(&profile);
    core.SendPlayerProfile(player);
    ASSERT_TRUE(UpdateUntil(
        [&] { return Has(m_HostGame.m_Events, "profile 0") && Has(Game(1).m_Events, "profile 0"); }));
    const SPlayerProfile::Image image = profile.WriteImage();
    const Bytes expected(image.begin(), image.end());
    EXPECT_EQ(m_HostGame.m_Profiles[0], expected);
    EXPECT_EQ(Game(1).m_Profiles[0], expected);
    // A single event covers both calls: the first, made without a profile, must have sent nothing.
    EXPECT_EQ(std::count(m_HostGame.m_Events.begin(), m_HostGame.m_Events.end(), "profile 0"), 1);
    // The profile was declared after the player and is destroyed before it, so the player must not
    // keep the pointer.
    player.SetProfile(nullptr);
}

TEST_F(VandekNetMessagesTest, ReadyAndUnreadyMoveTheHubsStateEverywhere)
{
    // Client 1 can learn of this only through the host, so waiting for both games tests the relay
    // as well.
    Client(0).SendReady(0, true);
    ASSERT_TRUE(UpdateUntil([&] { return m_HostGame.m_Ready[0] && Game(1).m_Ready[0]; }));
    Client(0).SendReady(0, false);
    ASSERT_TRUE(UpdateUntil([&] { return !m_HostGame.m_Ready[0] && !Game(1).m_Ready[0]; }));
    // A client's word for another computer's player is refused.
    Client(1).SendReady(0, true);
    // The flag is false already, so the check below means something only after the host has dealt
    // with the message.
    ASSERT_TRUE(HostHandledFrom(1, 1));
    EXPECT_FALSE(m_HostGame.m_Ready[0]);
    EXPECT_FALSE(Game(0).m_Ready[0]);
}

TEST_F(VandekNetMessagesTest, SettingsAndCursorMovesApplyOnTheOtherSide)
{
    m_Host.m_Net.SendCampaignSettings({{1, 2, 3, 4}, "Mendrel", "Hard"});
    m_Host.m_Net.SendCursorMove(4);
    // Settings are awaited at one client and the movement at the other, so both clients are shown
    // to be reached.
    ASSERT_TRUE(UpdateUntil([&] { return Game(0).m_Settings && !Game(1).m_Movements.empty(); }));
    EXPECT_EQ(Game(0).m_Settings->m_Text1, "Mendrel");
    EXPECT_EQ(Game(0).m_Settings->m_Settings[3], 4u);
    EXPECT_EQ(Game(1).m_Movements, std::vector<uint32_t>{4});
    EXPECT_TRUE(m_Host.m_Net.LastMovementWas4());

    // A client moves the cursor only while its player controls the campaign.
    Client(1).SendCursorMove(2);
    ASSERT_TRUE(HostHandledFrom(1, 1));
    EXPECT_TRUE(m_HostGame.m_Movements.empty());
    m_Host.m_Net.SetController(1);
    // The move is sent after client 1 has heard that it is in control, so it does not race the
    // announcement.
    ASSERT_TRUE(UpdateUntil([&] { return Has(Game(1).m_Events, "controller 1"); }));
    Client(1).SendCursorMove(2);
    // Client 0 now has two movements, the host's 4 and then client 1's 2, passed on by the host.
    ASSERT_TRUE(UpdateUntil([&] { return Game(0).m_Movements.size() == 2; }));
    // The earlier move 4 is missing here because a host's own move is sent out without being
    // played back into its own game.
    EXPECT_EQ(m_HostGame.m_Movements, std::vector<uint32_t>{2});
}

TEST_F(VandekNetMessagesTest, TheHostsDoorAndExitMissionReachTheClient)
{
    // The object goes into client 0's game alone, and the door is checked there.
    Game(0).m_Objects[77] = {};
    EXPECT_TRUE(m_Host.m_Net.SetDoorState(77, true));
    m_Host.m_Net.SendExitMission({1, 0, {1, 0, 1}});
    // The exit was sent after the door, and messages of one connection arrive in order, so the
    // door has been handled as well.
    ASSERT_TRUE(UpdateUntil([&] { return Game(0).m_Exit.has_value(); }));
    EXPECT_TRUE(Game(0).m_Doors[77]);
    EXPECT_EQ(Game(0).m_Exit->m_Result, 1u);
    EXPECT_EQ(Game(0).m_Exit->m_Objectives, (Bytes{1, 0, 1}));
    // No door of its own during play: only the host's word moves it.
    EXPECT_TRUE(Client(0).SetDoorState(77, false));
}

struct SKillRow
{
    const char* m_Name;
    uint32_t m_Id;
    bool m_Removed;
};

TEST_F(VandekNetMessagesTest, AClientKillsOnlyItsOwnShip)
{
    // 10: client 0's ship (slot 0); 11: client 1's ship; 12: an object of the host.
    for (FakeNetGame* game : {&m_HostGame, &Game(0), &Game(1)})
    {
        game->m_Objects[10] = {true, 0};
        game->m_Objects[11] = {true, 1};
        game->m_Objects[12] = {false, std::nullopt};
    }
    // The refused kills come first, while all three objects exist; the last row takes one away.
    const SKillRow rows[] = {
        {"another computer's ship", 11, false},
        {"the host's object", 12, false},
        {"its own ship", 10, true},
    };
    for (const SKillRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        Client(0).KillShip(row.m_Id);
        // Each row waits for the host, since a refused kill leaves no other trace to wait for.
        ASSERT_TRUE(HostHandledFrom(0, 0));
        EXPECT_EQ(!m_HostGame.m_Objects.contains(row.m_Id), row.m_Removed);
    }
    // The host passes the accepted kill on.
    EXPECT_TRUE(UpdateUntil([&] { return !Game(1).m_Objects.contains(10); }));
    // The refusal holds at the other client too: its ship was never reported as killed.
    EXPECT_TRUE(Game(1).m_Objects.contains(11));
    // The host removes any networked object.
    m_Host.m_Net.KillObject(12, false);
    EXPECT_TRUE(
        UpdateUntil([&] { return !Game(0).m_Objects.contains(12) && !Game(1).m_Objects.contains(12); }));
}

TEST_F(VandekNetMessagesTest, AClientTeleportsOnlyWhatItOwns)
{
    // Neither object is a ship, and the second value is the slot that owns it, so here ownership
    // alone decides.
    m_HostGame.m_Objects[20] = {false, 0};
    m_HostGame.m_Objects[21] = {false, 1};
    // The foreign object goes first; one wait then covers both, and the accepted teleport proves
    // that messages were getting through.
    Client(0).SendTeleport({21, {1, 2, 3}, 0});
    Client(0).SendTeleport({20, {1, 2, 3}, 0});
    ASSERT_TRUE(HostHandledFrom(0, 0));
    EXPECT_TRUE(Has(m_HostGame.m_Events, "teleport 20"));
    EXPECT_FALSE(Has(m_HostGame.m_Events, "teleport 21"));
}

TEST_F(VandekNetMessagesTest, TheControllerIsAnnouncedOnceUnlessTheCountdownRuns)
{
    const auto announced = [&]
    { return std::count(Game(0).m_Events.begin(), Game(0).m_Events.end(), std::string("controller 1")); };
    // The joins of the set-up started a countdown that a slow machine may not have run out yet.
    m_Host.m_Net.SetControllerResendFrames(0);
    // The second call names the same controller while no countdown runs, so it must send nothing.
    m_Host.m_Net.SetController(1);
    m_Host.m_Net.SetController(1);
    ASSERT_TRUE(ClientHandledFromHost(0));
    EXPECT_EQ(announced(), 1);
    // With one frame left on the countdown, the same controller is announced again. CountDownFrame
    // then uses up that frame, and the next call is silent.
    m_Host.m_Net.SetControllerResendFrames(1);
    m_Host.m_Net.SetController(1);
    m_Host.m_Net.CountDownFrame();
    m_Host.m_Net.SetController(1);
    // No player in slot 3: nothing to announce.
    m_Host.m_Net.SetController(3);
    ASSERT_TRUE(ClientHandledFromHost(0));
    // One announcement from before the countdown and one during it.
    EXPECT_EQ(announced(), 2);
    EXPECT_FALSE(Has(Game(0).m_Events, "controller 3"));
}

TEST_F(VandekNetMessagesTest, GravityTargetsGoOutOnlyForLocalPlayers)
{
    // Dropped by the client itself, as slot 1 is not played there. It is sent before the permitted
    // one, so it would have reached the host first.
    Client(0).SetGravityTarget({1, 5, {0, 0, 0}}); // slot 1 is client 1's
    Client(0).SetGravityTarget({0, 5, {0, 0, 0}});
    ASSERT_TRUE(UpdateUntil([&] { return Has(Game(1).m_Events, "gravity 0"); }));
    ASSERT_TRUE(HostHandledFrom(0, 0));
    EXPECT_FALSE(Has(m_HostGame.m_Events, "gravity 1"));
    // Sent anyway, a beam for another computer's slot is refused.
    SendRaw(Client(0), MSG_SET_GRAVITY_TARGET,
            []
            {
                // Five words, as many as the target passed above has values. The first is the
                // slot, here one that the sender does not play.
                Bytes payload = Le32(1);
                for (int i = 0; i < 4; ++i)
                {
                    const Bytes word = Le32(0);
                    payload.insert(payload.end(), word.begin(), word.end());
                }
                return payload;
            }());
    ASSERT_TRUE(HostHandledFrom(0, 0));
    EXPECT_FALSE(Has(m_HostGame.m_Events, "gravity 1"));
}

TEST_F(VandekNetMessagesTest, AMenuStateArrivesWholeAfterItsOneCompression)
{
    // A body of 600 equal bytes. It is looked for at the host and at the other client, so the
    // state has to survive being passed on.
    SNetMenuState state{0x01, 0, 3, Bytes(600, 0x5A)};
    Client(0).SendMenuState(state);
    ASSERT_TRUE(UpdateUntil([&] { return Has(Game(1).m_Events, "menu state 0"); }));
    EXPECT_TRUE(Has(m_HostGame.m_Events, "menu state 0"));
}

TEST_F(VandekNetMessagesTest, ATruncatedPlayerDataIsDroppedAndTheOldStateKept)
{
    m_HostGame.m_Ledgers[0] = {150, {3, 4}, {}, 0};
    m_Host.m_Net.SendPlayerData(0);
    ASSERT_TRUE(UpdateUntil([&] { return Game(1).m_Ledgers[0] == m_HostGame.m_Ledgers[0]; }));
    // The comparison is with a state that really arrived; a ledger still at its defaults could not
    // show that the old values were kept.
    const SFakeLedger before = Game(1).m_Ledgers[0];
    // Money, a count of two and only one item; then the slot alone.
    Bytes cut = Le32(0);
    // With the slot this makes 16 bytes: slot 0, money 999, a count of 2 and the single item 5.
    // Money is read before the missing item is noticed, so a reader that stored values as it went
    // would leave 999 behind.
    for (uint32_t word : {999u, 2u, 5u})
    {
        const Bytes bytes = Le32(word);
        cut.insert(cut.end(), bytes.begin(), bytes.end());
    }
    SendRaw(m_Host.m_Net, SRV_PLAYER_DATA, cut);
    SendRaw(m_Host.m_Net, SRV_PLAYER_DATA, Le32(0));
    // Both cut messages have been handled by client 1 after this, so an equal ledger means that
    // they were dropped.
    ASSERT_TRUE(ClientHandledFromHost(1));
    EXPECT_EQ(Game(1).m_Ledgers[0], before);
}

// One host message: how to send it and the event text that it must leave in the client's game.
struct SHostMessageRow
{
    const char* m_Name;
    std::function<void(VandekNet&)> m_Send;
    std::string m_Event;
};

TEST_F(VandekNetMessagesTest, EachHostMessageReachesTheClientsGame)
{
    // The number in the event text is the slot where the message has one, as with profile and
    // selector; the others record 0.
    const SHostMessageRow rows[] = {
        {"profile", [](VandekNet& n) { n.SendPlayerProfile(1, Bytes(NetLayout::kProfileBytes, 7)); },
         "profile 1"},
        {"action selector", [](VandekNet& n) { n.SendActionSelectorChange(1, 9); }, "selector 1"},
        {"latencies",
         [](VandekNet& n) {
             n.SendLatencies({{0.1f, 0.2f, 0, 0}, {20, 40}});
         },
         "latencies 0"},
        {"unpause", [](VandekNet& n) { n.SendUnpause(); }, "unpause 0"},
        {"teleport effect",
         [](VandekNet& n) {
             n.SendTeleportEffect({{1, 2, 3}, {4, 5, 6}, 0.5f});
         },
         "teleport effect 0"},
    };
    for (const SHostMessageRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        row.m_Send(m_Host.m_Net);
        // EXPECT lets the remaining rows run after a failure, and the trace names the row that
        // failed.
        EXPECT_TRUE(UpdateUntil([&] { return Has(Game(0).m_Events, row.m_Event); }));
    }
}

TEST_F(VandekNetMessagesTest, TheTalkingBitsAreTheSlotsOfTheTalkingComputer)
{
    const uint32_t second = m_Host.m_Net.GetJoinedConnections()[1]->m_Serial;
    // Connections are listed in an order that need not match the slots, so the slot of the second
    // one is looked up by its owner.
    const int slot =
        m_Host.m_Net.GetSlot(0).m_Owner == m_Host.m_Net.GetJoinedConnections()[1]->m_Socket ? 0 : 1;
    m_Host.m_Net.SendVoiceActive(second, true);
    // The message holds one bit per slot: slot 0 gives 1 and slot 1 gives 2.
    const std::string talking = "voice " + std::to_string(1 << slot);
    EXPECT_TRUE(UpdateUntil([&] { return Has(Game(0).m_Events, talking); }));
}

TEST_F(VandekNetMessagesTest, ACursorGoesOnlyForTheSlotsOfItsComputer)
{
    NetCursors cursors;
    cursors[0] = std::array<uint32_t, 4>{1, 2, 3, 4};
    cursors[1] = std::array<uint32_t, 4>{5, 6, 7, 8}; // client 1's: left out
    Client(0).SendCursors(cursors);
    // Client 1 hears of it through the host, so this covers both the sending and the relay.
    ASSERT_TRUE(UpdateUntil([&] { return Has(Game(1).m_Events, "cursor 0"); }));
    EXPECT_TRUE(Has(m_HostGame.m_Events, "cursor 0"));
    // Sent anyway, a cursor for client 1's slot is refused at the host.
    Bytes payload = Le32(0xFFFFFFFF);
    // Eight words in all with the one above. The values 5 to 8 are the same cursor that client 0
    // left out when it sent through the normal method.
    for (uint32_t word : {1u, 5u, 6u, 7u, 8u, 0xFFFFFFFFu, 0xFFFFFFFFu})
    {
        const Bytes bytes = Le32(word);
        payload.insert(payload.end(), bytes.begin(), bytes.end());
    }
    SendRaw(Client(0), MSG_FIX_THE_CURSOR, payload);
    ASSERT_TRUE(HostHandledFrom(0, 0));
    EXPECT_FALSE(Has(m_HostGame.m_Events, "cursor 1"));
}

TEST_F(VandekNetMessagesTest, MalformedMessagesAreLoggedDroppedAndInTheEndCloseTheConnection)
{
    const std::string logged = LoggedBy(
        [&]
        {
            // Three bytes are too short for even one 32-bit word, so the message cannot be read.
            // It is the first violation.
            SendRaw(Client(0), MSG_PLAYER_READY, {0, 0, 0});
            ASSERT_TRUE(HostHandledFrom(0, 0));
        });
    EXPECT_NE(logged.find("Malformed MSG_PLAYER_READY from connection"), std::string::npos) << logged;
    EXPECT_FALSE(m_HostGame.m_Ready[0]);
    // Counting starts at 1 because the short ready message already used one violation. A different
    // message is used here: violations add up per connection, whatever the kind.
    for (int i = 1; i < VandekNet::kViolationsToClose; ++i)
    {
        SendRaw(Client(0), MSG_CAMPAIGN_PLAYERS, {9, 'x', 0});
    }
    // One of the two clients is gone, and the other has done nothing wrong and stays.
    EXPECT_TRUE(UpdateUntil([&] { return m_Host.m_Net.GetJoinedConnections().size() == 1; }));
}

TEST_F(VandekNetMessagesTest, KickClosesOnlyTheChosenConnection)
{
    const std::vector<const VandekConnection*> joined = m_Host.m_Net.GetJoinedConnections();
    ASSERT_EQ(joined.size(), 2u);
    // The serials are copied out beforehand, because the pointers lead to records of connections,
    // one of which is about to close.
    const uint32_t serial = joined[1]->m_Serial;
    const uint32_t kept = joined[0]->m_Serial;
    EXPECT_TRUE(m_Host.m_Net.Kick(serial));
    // No connection has this serial, so the call reports false and the count below still ends at
    // one.
    EXPECT_FALSE(m_Host.m_Net.Kick(999));
    ASSERT_TRUE(UpdateUntil([&] { return m_Host.m_Net.GetJoinedConnections().size() == 1; }));
    EXPECT_EQ(m_Host.m_Net.GetJoinedConnections()[0]->m_Serial, kept);
}

} // namespace
