/*
 * Runs a host and up to two clients in one process over the loopback and checks what crosses
 * between them: object positions, inputs, trigger firings, ship places and collision hints.
 * StartGame takes the machines through joining, loading and the start. After that Frame moves
 * every clock by the same step and updates the host before the clients, so a test decides exactly
 * how much game time passes. Each machine keeps its own object map, so fakes are made, updated and
 * destroyed inside a CObjectMapScope for the machine they belong to. Tests that expect a change
 * wait for it with FramesUntil or UpdateUntil, while those that expect none run a fixed number of
 * frames first.
 */
#include "Eventually.h"
#include "FakeNetObject.h"
#include "Network/NetGameMessageId.h"
#include "Network/NetInputs.h"
#include "Network/NetMessageId.h"
#include "VandekNetFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

namespace
{

using Objects = std::vector<std::unique_ptr<CFakeNetObject>>;

float Distance(const CFakeNetObject& a, const CFakeNetObject& b)
{
    const auto& u = a.m_Fields.m_Values;
    const auto& v = b.m_Fields.m_Values;
    return std::hypot(u[kNetPositionX] - v[kNetPositionX], u[kNetPositionY] - v[kNetPositionY],
                      u[kNetPositionZ] - v[kNetPositionZ]);
}

// A host and clients in a game, whose objects are fakes: the host's made by the test, the clients' by
// their factories from the host's announcements.
class VandekNetObjectSyncTest : public VandekNetFixture
{
protected:
    // Destroys the fakes while the machines, which belong to the base fixture, still exist, each
    // group under the map it was made in. The loop runs over m_Copies rather than m_Clients,
    // because a test that never calls StartGame can have clients but no copy lists.
    void TearDown() override
    {
        for (size_t i = 0; i < m_Copies.size(); ++i)
        {
            const CObjectMapScope scope(m_Clients[i]->m_Net.GetObjects());
            m_Copies[i].clear();
        }
        const CObjectMapScope scope(m_Host.m_Net.GetObjects());
        m_Originals.clear();
    }

    // Brings the host and the given number of clients into a running mission. The order matters:
    // clients join before the mission starts, each reports ready only once it is loading, and the
    // host calls Go only when all are ready. It returns with every client in the game, so tests
    // can make objects straight away.
    void StartGame(int clients)
    {
        StartHost();
        // Sized once before the loop, because each factory below keeps a reference to its element.
        // Growing the vector later would leave those references dangling.
        m_Copies.resize(static_cast<size_t>(clients));
        for (int i = 0; i < clients; ++i)
        {
            SNetMachine& client = AddClient();
            ASSERT_TRUE(JoinAndWait(client));
            Objects& copies = m_Copies[static_cast<size_t>(i)];
            client.m_Net.GetObjects().SetFactory(
                kNetKindShip,
                [&copies](uint32_t id, std::span<const uint8_t> data) -> NetworkControlledObject*
                {
                    // The fake is as large as the announced data, so the size chosen in HostObject
                    // reaches the client through the announcement. The list owns the copy and the
                    // network layer gets a plain pointer.
                    copies.push_back(
                        std::make_unique<CFakeNetObject>(kNetKindShip, static_cast<uint32_t>(data.size())));
                    copies.back()->SetNetworkId(id);
                    return copies.back().get();
                });
        }
        m_Host.m_Net.StartMission(1, 1);
        m_Host.m_Net.Ready();
        for (const auto& client : m_Clients)
        {
            ASSERT_TRUE(UpdateUntil([&] { return client->m_Net.IsLoading(); }));
            client->m_Net.Ready();
        }
        ASSERT_TRUE(UpdateUntil([&] { return m_Host.m_Net.AllReady(); }));
        m_Host.m_Net.Go();
        ASSERT_TRUE(UpdateUntil(
            [&]
            {
                return std::all_of(m_Clients.begin(), m_Clients.end(),
                                   [](const auto& c) { return c->m_Net.IsInGame(); });
            }));
    }

    // Makes a ship in the host's map and activates it once it has its id. The returned reference
    // stays valid when more objects are added, since the vector holds pointers and only those move
    // when it grows.
    CFakeNetObject& HostObject(uint32_t id)
    {
        const CObjectMapScope scope(m_Host.m_Net.GetObjects());
        m_Originals.push_back(std::make_unique<CFakeNetObject>(kNetKindShip, 20));
        m_Originals.back()->SetNetworkId(id);
        m_Originals.back()->Activate();
        return *m_Originals.back();
    }

    // Every machine's clock moves by the seconds, then every machine updates (each with its own map).
    void Frame(float seconds)
    {
        // The clock is updated between the time source and the network, so that Update sees the
        // new time. With zero seconds the machines still exchange packets but no game time passes,
        // which several tests use to wait for delivery alone.
        const auto step = [seconds](SNetMachine& machine)
        {
            const CObjectMapScope scope(machine.m_Net.GetObjects());
            machine.m_Time.Advance(seconds);
            machine.m_Clock.Update();
            machine.m_Net.Update();
        };
        step(m_Host);
        for (const auto& client : m_Clients)
        {
            step(*client);
        }
        // A frame takes real time too, in which the loopback delivers.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // Frames of the seconds each until the condition holds.
    template <typename Condition> bool FramesUntil(float seconds, Condition condition)
    {
        // A frame runs before each check, so the condition is only ever tested on the state after
        // an update.
        return Eventually(
            [&]
            {
                Frame(seconds);
                return condition();
            });
    }

    // The frames until every client's copy of every host object is within the distance.
    bool SettlesWithin(float distance)
    {
        return Eventually(
            [&]
            {
                Frame(1.0f / 60.0f);
                for (size_t client = 0; client < m_Clients.size(); ++client)
                {
                    for (const auto& original : m_Originals)
                    {
                        const CFakeNetObject* const copy = Copy(client, original->GetNetworkId());
                        if (copy == nullptr || Distance(*copy, *original) >= distance)
                        {
                            return false;
                        }
                    }
                }
                return true;
            });
    }

    CFakeNetObject* Copy(size_t client, uint32_t id)
    {
        // The cast holds because the factory set in StartGame makes only CFakeNetObject. An id the
        // client has no copy of gives null, which the tests use to see whether a copy has arrived.
        return static_cast<CFakeNetObject*>(m_Clients[client]->m_Net.GetObjects().Find(id));
    }

    Objects m_Originals;
    // One list for each client, at the same index as in m_Clients.
    std::vector<Objects> m_Copies;
};

TEST_F(VandekNetObjectSyncTest, ClientCopiesEndNearTheHostsMovingObjects)
{
    StartGame(2);
    for (uint32_t id = 1; id <= 20; ++id)
    {
        HostObject(id);
    }
    float t = 0.0f;
    const float frame = 1.0f / 60.0f;
    // Three seconds of circling with radius 5 around (0, 1). The angular speed is 0.2 times the
    // id, so object 1 moves at 1 unit a second and object 20 at 4 * 5 = 20, which covers slow and
    // fast movers in one run.
    for (int i = 0; i < 180; ++i, t += frame)
    {
        for (const auto& object : m_Originals)
        {
            const float speed = static_cast<float>(object->GetNetworkId()) * 0.2f;
            object->m_Fields.m_Values[kNetPositionX] = 5.0f * std::cos(t * speed);
            object->m_Fields.m_Values[kNetPositionY] = 5.0f * std::sin(t * speed) + 1.0f;
        }
        Frame(frame);
    }
    // Settled: the host's objects stand still.
    for (int i = 0; i < 120; ++i)
    {
        Frame(frame);
    }
    for (size_t client = 0; client < m_Clients.size(); ++client)
    {
        for (const auto& original : m_Originals)
        {
            SCOPED_TRACE(testing::Message()
                         << "client " << client << ", object " << original->GetNetworkId());
            const CFakeNetObject* const copy = Copy(client, original->GetNetworkId());
            ASSERT_NE(copy, nullptr);
            EXPECT_LT(Distance(*copy, *original), 0.05f);
        }
    }
}

TEST_F(VandekNetObjectSyncTest, ALongFrameSnapsTheCopyToTheHostAtOnce)
{
    StartGame(1);
    CFakeNetObject& original = HostObject(9);
    original.m_Fields.m_Values[kNetPositionX] = 1.0f;
    // Waits for the copy with the clocks stopped, then the 60 frames below let a second pass so
    // that the copy rests at x = 1 before the jump.
    ASSERT_TRUE(FramesUntil(0.0f, [&] { return Copy(0, 9) != nullptr; }));
    for (int i = 0; i < 60; ++i)
    {
        Frame(1.0f / 60.0f);
    }
    original.m_Fields.m_Values[kNetPositionX] = 8.0f;
    // The host's next tick tells of the move; the client waits for it without its clock moving.
    const CNetCorrection* const correction = m_Clients[0]->m_Net.GetObjects().GetCorrection(9);
    ASSERT_NE(correction, nullptr);
    // Long enough to bring the host to its next tick. The zero-second frames after it deliver the
    // update without giving the client time to work the offset off: the jump from 1 to 8 leaves
    // about 7, hence the check for more than 5.
    Frame(0.06f);
    ASSERT_TRUE(FramesUntil(0.0f, [&] { return correction->GetOffset().x > 5.0f; }));
    {
        // Only the client is stepped here, by hand, with a single frame of 0.15 seconds. The host
        // sends nothing new meanwhile, so the closed distance comes from the client's own
        // correction.
        const CObjectMapScope scope(m_Clients[0]->m_Net.GetObjects());
        m_Clients[0]->m_Time.Advance(0.15);
        m_Clients[0]->m_Clock.Update();
        m_Clients[0]->m_Net.Update();
    }
    EXPECT_LT(Distance(*Copy(0, 9), original), 0.05f);
}

TEST_F(VandekNetObjectSyncTest, InputsReachTheHostOnlyForTheSendersSlots)
{
    StartGame(2);
    m_Clients[0]->m_Net.AddPlayer();
    // Waits for both sides: the host must have the slot taken and the client must know it as its
    // own before inputs for it mean anything.
    ASSERT_TRUE(UpdateUntil(
        [&] { return m_Host.m_Net.GetSlot(0).m_Present && m_Clients[0]->m_Net.GetSlot(0).m_Local; }));
    float value = 0.05f;
    for (const auto& client : m_Clients)
    {
        // Both clients get a source, though only the first plays a slot. The value is captured by
        // reference, so changing it later changes what the next read returns.
        client->m_Net.SetInputSource(
            [&value](int, NetInputValues& values)
            {
                values = {};
                values[0] = value;
                return true;
            });
    }
    for (int i = 0; i < 20; ++i)
    {
        Frame(1.0f / 60.0f);
    }
    EXPECT_EQ(m_Host.m_Net.GetRemoteInputs(0)[0], 0.0f) << "0.05 is within the threshold";
    value = 0.07f;
    ASSERT_TRUE(UpdateUntil([&] { return m_Host.m_Net.GetRemoteInputs(0)[0] > 0.0f; }));
    // The value travels in steps of 1 / 126.99 and is cut, not rounded: 0.07 * 126.99 = 8.89
    // becomes 8, which the host reads back as about 0.063.
    EXPECT_NEAR(m_Host.m_Net.GetRemoteInputs(0)[0], 8.0f / 126.99f, 1e-6f);

    // The other client claims slot 0 and slot 1, which it does not play either.
    Corvath::NetPacketRef forged = Corvath::PacketOps::NewPacket(MSG_INPUTS, 32);
    for (const uint8_t slot : {0, 1})
    {
        forged->WriteUint8(slot);
        forged->WriteUint32(1);
        forged->WriteUint8(0x80);
    }
    forged->WriteUint8(kNetInputsEnd);
    m_Clients[1]->m_Net.Send(forged);
    // Half a second for the packet to arrive. Nothing visible should follow from it, so there is
    // no condition to wait for; slot 0 must still hold its owner's 8 steps and slot 1 must stay at
    // zero.
    for (int i = 0; i < 30; ++i)
    {
        Frame(1.0f / 60.0f);
    }
    EXPECT_NEAR(m_Host.m_Net.GetRemoteInputs(0)[0], 8.0f / 126.99f, 1e-6f);
    EXPECT_EQ(m_Host.m_Net.GetRemoteInputs(1)[0], 0.0f);
}

TEST_F(VandekNetObjectSyncTest, AHostWithoutConnectionsAsksForNoInputs)
{
    StartHost();
    // Takes slot 0 for the host itself, with no connection behind it, so there is a local player
    // whose inputs could be read.
    m_Host.m_Net.UsePlayerSlot(0, nullptr);
    m_Host.m_Net.StartMission(1, 1);
    m_Host.m_Net.Ready();
    m_Host.m_Net.Go();
    ASSERT_TRUE(m_Host.m_Net.IsInGame());
    int asked = 0;
    m_Host.m_Net.SetInputSource(
        [&asked](int slot, NetInputValues& values)
        {
            EXPECT_EQ(slot, 0);
            values = {};
            ++asked;
            return true;
        });
    // The game runs and a source is set, so the count stays at zero only because nobody is
    // connected.
    for (int i = 0; i < 10; ++i)
    {
        Frame(1.0f / 60.0f);
    }
    EXPECT_EQ(asked, 0);
    // With a computer to tell, the host's own slot's inputs are read every frame.
    ASSERT_TRUE(JoinAndWait(AddClient()));
    EXPECT_TRUE(FramesUntil(1.0f / 60.0f, [&] { return asked > 0; }));
}

TEST_F(VandekNetObjectSyncTest, AnIdTheClientLacksIsAskedForAndThenMade)
{
    StartGame(1);
    HostObject(3);
    ASSERT_TRUE(FramesUntil(0.0f, [&] { return Copy(0, 3) != nullptr; }));
    // The client loses its copy; the host's next updates name an id it does not keep.
    {
        const CObjectMapScope scope(m_Clients[0]->m_Net.GetObjects());
        // Destroying the copy under the client's scope also takes it out of that client's map,
        // which the next assertion confirms. The host is not told.
        m_Copies[0].clear();
    }
    ASSERT_EQ(Copy(0, 3), nullptr);
    // The new position lets the final check tell a copy that follows the host from one that was
    // merely made again.
    m_Originals.front()->m_Fields.m_Values[kNetPositionX] = 4.0f;
    ASSERT_TRUE(FramesUntil(1.0f / 60.0f, [&] { return Copy(0, 3) != nullptr; }));
    EXPECT_TRUE(
        FramesUntil(1.0f / 60.0f, [&] { return Distance(*Copy(0, 3), *m_Originals.front()) < 0.05f; }));
}

// Notes each firing the client is given and fires it again on that client's own net, from inside
// the replay call. This shows that FireTrigger answers differently during a replay than outside
// one.
class CRecordingReplay final : public INetTriggerReplay
{
public:
    bool ReplayTrigger(const SNetTriggerFiring& firing) override
    {
        m_Fired.push_back(firing.m_TriggerId);
        // Holds the answer for the latest firing only, and is false when no net is set.
        m_RanHere = m_Net != nullptr && m_Net->FireTrigger(firing);
        return true;
    }
    VandekNet* m_Net = nullptr;
    std::vector<uint32_t> m_Fired;
    bool m_RanHere = false;
};

TEST_F(VandekNetObjectSyncTest, TheHostsTriggerFiringsRunAtTheClientWhichNeverRunsThemItself)
{
    StartGame(1);
    CRecordingReplay replay;
    replay.m_Net = &m_Clients[0]->m_Net;
    m_Clients[0]->m_Net.SetTriggerReplay(&replay);
    // Refused and not recorded: the replay list checked below holds just the host's two firings,
    // in the order the host made them.
    EXPECT_FALSE(m_Clients[0]->m_Net.FireTrigger({12, std::nullopt, {}})) << "a client runs none of its own";
    EXPECT_TRUE(m_Host.m_Net.FireTrigger({12, std::nullopt, {1.5f}}));
    EXPECT_TRUE(m_Host.m_Net.FireTrigger({40, 7u, {}}));
    ASSERT_TRUE(UpdateUntil([&] { return replay.m_Fired.size() == 2; }));
    EXPECT_EQ(replay.m_Fired, (std::vector<uint32_t>{12, 40}));
    EXPECT_TRUE(replay.m_RanHere) << "while replaying the host's firing its effects run";
}

// Ships that stand where the test puts them and record the host's moves.
class CFakeShips final : public INetPlayerShips
{
public:
    bool GetShip(int slot, SNetPlayerPosition& place, float& topSpeed) override
    {
        place = m_Places[static_cast<size_t>(slot)];
        topSpeed = 10.0f;
        return true;
    }
    void MoveShip(const SNetPlayerPosition& place) override
    {
        m_Places[place.m_Slot] = place;
        m_Moves.push_back(place.m_Slot);
    }
    std::array<SNetPlayerPosition, 4> m_Places{};
    std::vector<uint32_t> m_Moves;
};

TEST_F(VandekNetObjectSyncTest, PlayerPlacesMoveOnlyTheSendersShipsAndOnlyAsFarAsTheyCanGo)
{
    StartGame(2);
    m_Clients[0]->m_Net.AddPlayer();
    ASSERT_TRUE(UpdateUntil(
        [&] { return m_Host.m_Net.GetSlot(0).m_Present && m_Clients[0]->m_Net.GetSlot(0).m_Local; }));
    CFakeShips hostShips;
    // Where the host has the ship: a tick's flight at top speed (0.5) and the slack unit from the report.
    hostShips.m_Places[0].m_Position = {1.6f, 1.0f, 0.0f};
    m_Host.m_Net.SetPlayerShips(&hostShips);
    CFakeShips clientShips;
    clientShips.m_Places[0].m_Position = {3.0f, 1.0f, 0.0f};
    m_Clients[0]->m_Net.SetPlayerShips(&clientShips);
    // The reported ship is 3.0 - 1.6 = 1.4 units away, just inside the 0.5 + 1 = 1.5 the host
    // allows, so the host takes the client's place exactly.
    ASSERT_TRUE(FramesUntil(0.01f, [&] { return hostShips.m_Places[0].m_Position.x == 3.0f; }));
    EXPECT_EQ(hostShips.m_Places[0].m_Position.y, 1.0f);

    // A jump far beyond the top speed is not taken.
    clientShips.m_Places[0].m_Position = {300.0f, 1.0f, 0.0f};
    // The jump is 297 units. A refused report leaves no mark to wait for here, so 0.3 seconds of
    // frames give it time to arrive.
    for (int i = 0; i < 30; ++i)
    {
        Frame(0.01f);
    }
    EXPECT_EQ(hostShips.m_Places[0].m_Position.x, 3.0f);

    // The other client names slot 0, which it does not play, while its owner is silent.
    m_Clients[0]->m_Net.SetPlayerShips(nullptr);
    const size_t moves = hostShips.m_Moves.size();
    // Adds up the violations over all joined connections, so the test need not know which of them
    // belongs to the second client.
    const auto violations = [&]
    {
        int count = 0;
        for (const VandekConnection* connection : m_Host.m_Net.GetJoinedConnections())
        {
            count += connection->m_Violations;
        }
        return count;
    };
    const int before = violations();
    Corvath::NetPacketRef forged = Corvath::PacketOps::NewPacket(CLI_PLAYER_POSITIONS, 64);
    // The place is only 0.5 from where the ship stands, well within its reach, so distance cannot
    // be the reason it is refused; only the sender's lack of the slot can.
    WritePlayerPositions(*forged, {1, {{0, {3.5f, 1.0f, 0.0f}, 0.0f, {}}}});
    m_Clients[1]->m_Net.Send(forged);
    // The rising count shows that the host has handled the packet. Without this wait the two
    // checks below could pass before it arrived.
    ASSERT_TRUE(FramesUntil(0.01f, [&] { return violations() > before; }));
    EXPECT_EQ(hostShips.m_Places[0].m_Position.x, 3.0f);
    EXPECT_EQ(hostShips.m_Moves.size(), moves);
}

} // namespace

TEST_F(VandekNetObjectSyncTest, InputsWaitWhileTheMissionIsPausedAndGoOutAfter)
{
    StartGame(1);
    m_Clients[0]->m_Net.AddPlayer();
    ASSERT_TRUE(UpdateUntil([&] { return m_Clients[0]->m_Net.GetSlot(0).m_Local; }));
    bool paused = true;
    // The hold is asked for through a function, and paused is captured by reference, so clearing
    // it below releases the inputs without another call.
    m_Clients[0]->m_Net.SetInputsHeld([&paused] { return paused; });
    m_Clients[0]->m_Net.SetInputSource(
        [](int, NetInputValues& values)
        {
            values = {};
            values[0] = 0.5f;
            return true;
        });
    for (int i = 0; i < 30; ++i)
    {
        Frame(1.0f / 60.0f);
    }
    EXPECT_EQ(m_Host.m_Net.GetRemoteInputs(0)[0], 0.0f) << "held while paused";
    paused = false;
    ASSERT_TRUE(UpdateUntil([&] { return m_Host.m_Net.GetRemoteInputs(0)[0] > 0.0f; }));
    // 0.5 * 126.99 = 63.495 is cut to 63 steps, so the host reads about 0.496 instead of 0.5.
    EXPECT_NEAR(m_Host.m_Net.GetRemoteInputs(0)[0], 63.0f / 126.99f, 1e-6f);
}

namespace
{

TEST_F(VandekNetObjectSyncTest, AClientsCollisionsReachTheHostAsAHintOfTheIdsItKeeps)
{
    StartGame(1);
    HostObject(3);
    HostObject(7);
    // Both copies must exist first, so that the rows differ only in the ids that are hit.
    ASSERT_TRUE(FramesUntil(0.0f, [&] { return Copy(0, 3) != nullptr && Copy(0, 7) != nullptr; }));
    std::vector<std::vector<uint32_t>> hints;
    // The span does not own its ids, so they are copied into a vector that the test can compare
    // after the call.
    m_Host.m_Net.SetCollisionHint([&hints](std::span<const uint32_t> ids)
                                  { hints.emplace_back(ids.begin(), ids.end()); });
    struct SRow
    {
        const char* m_Name;
        std::vector<uint32_t> m_Hit;
        std::vector<uint32_t> m_Hint; // empty: no hint at all
    };
    const SRow rows[] = {
        {"the kept ids, largest first", {3, 7}, {7, 3}},
        {"an id the host does not keep is left out", {3, 99, 7}, {7, 3}},
        {"nothing the host keeps gives no hint", {99, 250}, {}},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        hints.clear();
        for (const uint32_t id : row.m_Hit)
        {
            m_Clients[0]->m_Net.Collided(id);
        }
        // Sends the row's hits as a list of their own; without this frame the marker hit on object
        // 3 would join them.
        Frame(1.0f / 60.0f);
        // A hit on object 3 alone, a frame later, marks when the host has taken the list before it.
        m_Clients[0]->m_Net.Collided(3);
        ASSERT_TRUE(FramesUntil(1.0f / 60.0f,
                                [&] { return !hints.empty() && hints.back() == std::vector<uint32_t>{3}; }));
        // The marker {3} comes last in each row. For {99, 250} it must be the only hint, which
        // proves that the list before it was taken and gave none.
        const std::vector<std::vector<uint32_t>> expected =
            row.m_Hint.empty() ? std::vector<std::vector<uint32_t>>{{3}}
                               : std::vector<std::vector<uint32_t>>{row.m_Hint, {3}};
        EXPECT_EQ(hints, expected);
    }
}

} // namespace
