/*
 * Checks what the objects of a running mission send between a host and one client: kills, gravity
 * beams, teleports, fireball contacts, aim and synchronised fields. Most tests walk a table of
 * rows, each naming the side that acts and what the other side must show. A row puts one object
 * under the same network id on both computers, acts through one side's mission, waits until both
 * have handled the traffic and then compares the copies. The wait matters most where nothing
 * should arrive, since a check made too early would pass for a message still on its way.
 */
#include "FakeNetObject.h"
#include "MissionNetWorldRig.h"

#include "GameObject/RunningMission.h"
#include "Player/Player.h"
#include "PlayerShip/PlayerShip.h"

#include <string>
#include <vector>

namespace
{

// The mission whose objects act, as the game has one running at a time.
class CRunningScope
{
public:
    // The initialiser reads the current mission before the body replaces it, so scopes can nest
    // and each puts back the one it found, null included.
    explicit CRunningScope(IRunningMission& mission) : m_Previous(GetRunningMission())
    {
        SetRunningMission(&mission);
    }
    ~CRunningScope() { SetRunningMission(m_Previous); }
    // A copy would restore the previous mission a second time, possibly while another scope is
    // still in force.
    CRunningScope(const CRunningScope&) = delete;
    CRunningScope& operator=(const CRunningScope&) = delete;

private:
    IRunningMission* const m_Previous;
};

enum class ESide
{
    kHost,
    kClient,
};

// The messages the objects of a running mission send, between the host's mission and the client's: each
// computer keeps its copy of an object under the same network id.
class MissionObjectMessagesTest : public MissionNetWorldFixture
{
protected:
    void SetUp() override
    {
        MissionNetWorldFixture::SetUp();
        // Id 100 is the door that ClientHeardTheHost opens and shuts, so BothHeard relies on this
        // entry.
        m_ClientObjects.m_Objects[100] = m_ClientDoor.get();
    }
    void TearDown() override
    {
        // The copies are released while the missions, their worlds and the network objects still
        // exist; the base teardown then takes those down.
        m_HostCopies.clear();
        m_ClientCopies.clear();
        MissionNetWorldFixture::TearDown();
    }

    // Both computers' copies of an object under the id.
    void MakeCopies(const uint32_t networkId)
    {
        // One pass for each computer, pairing the lookup its network object searches with the list
        // that owns the copies.
        for (auto [lookup, copies] :
             {std::pair{&m_HostObjects, &m_HostCopies}, std::pair{&m_ClientObjects, &m_ClientCopies}})
        {
            ObjectHolder<CNetworkedProp> copy(new CNetworkedProp());
            // The gravity test grabs at (2.5, 1), half a unit to the right of this centre.
            copy->SetPosition(2.0f, 1.0f, 0.0f, true);
            copy->SetNetworkId(networkId);
            // The lookup gets a plain pointer. Moving the holder into the list below leaves the
            // object at its address, so the entry stays good until TearDown clears the list.
            lookup->m_Objects[networkId] = copy.get();
            copies->push_back(std::move(copy));
        }
    }
    // The newest pair is the current row's. Earlier pairs live on until TearDown, so a late
    // message for an old id still finds its object.
    CNetworkedProp& HostCopy() { return *m_HostCopies.back(); }
    CNetworkedProp& ClientCopy() { return *m_ClientCopies.back(); }
    CMission& MissionOf(const ESide side)
    {
        return side == ESide::kHost ? *m_HostMission : *m_ClientMissionHere;
    }
    SNetPlayerRig& PlayerOf(const ESide side, const int slot)
    {
        return side == ESide::kHost ? HostPlayer(slot) : ClientPlayer(slot);
    }
    // Whatever either computer sent before now has been handled on the other.
    void BothHeard()
    {
        // One direction after the other: the door's change comes behind the host's earlier
        // messages, the profile behind the client's. The door ends shut again, so the next call
        // can wait for it to open.
        ClientHeardTheHost();
        // Each mark must be a new name. With a repeated one the host's profile would already match
        // and the wait would end at once.
        HostHandledClient("mark " + std::to_string(++m_Marks));
    }

    std::vector<ObjectHolder<CNetworkedProp>> m_HostCopies;
    std::vector<ObjectHolder<CNetworkedProp>> m_ClientCopies;
    int m_Marks = 0;
};

TEST_F(MissionObjectMessagesTest, KillsLeaveTheHostOnlyAndMarkOrRemoveTheClientsCopy)
{
    struct SRow
    {
        const char* m_Name;
        ESide m_From;
        bool m_Ship;
        bool m_ClientKilled;
        bool m_ClientRemoved;
    };
    const SRow rows[] = {
        {"the host's ship kill marks the client's copy, which explodes at its update", ESide::kHost, true,
         true, false},
        {"the host's kill of another object removes the client's copy", ESide::kHost, false, false, true},
        {"a client's ship kill goes nowhere", ESide::kClient, true, false, false},
        {"a client's kill goes nowhere", ESide::kClient, false, false, false},
    };
    // Raised before use, so the rows run from 301 to 304. A fresh id keeps one row's kill from
    // touching the next row's copies.
    uint32_t networkId = 300;
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        MakeCopies(++networkId);
        MissionOf(row.m_From).SendKillObject(networkId, row.m_Ship);
        BothHeard();
        // Mark and removal are both checked in every row: a ship kill must not remove the copy
        // outright, and any other kill must not leave a mark.
        EXPECT_EQ(ClientCopy().IsNetworkKilled(), row.m_ClientKilled);
        EXPECT_EQ(ClientCopy().GetLifeState() == ELifeState::Removed, row.m_ClientRemoved);
        // The host decides: nothing it hears kills its own copy.
        EXPECT_FALSE(HostCopy().IsNetworkKilled());
        EXPECT_EQ(HostCopy().GetLifeState(), ELifeState::Alive);
    }
    // The client's kills were not sent at all. Had the host received and refused one, the count
    // would have risen, as it does for the client's teleport below.
    EXPECT_EQ(HostViolations(), 0);
}

TEST_F(MissionObjectMessagesTest, APlayersGravityBeamIsSeenOnTheOtherComputerOnly)
{
    struct SRow
    {
        const char* m_Name;
        ESide m_From;
        int m_Slot;
        bool m_Seen;
    };
    const SRow rows[] = {
        {"the client's player's beam takes the host's copy of the object", ESide::kClient, 1, true},
        {"the host's player's beam takes the client's copy", ESide::kHost, 0, true},
        {"the client's copy of the host's player sends nothing", ESide::kClient, 0, false},
        {"the host's copy of the client's player sends nothing", ESide::kHost, 1, false},
    };
    uint32_t networkId = 400;
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        MakeCopies(++networkId);
        const ESide other = row.m_From == ESide::kHost ? ESide::kClient : ESide::kHost;
        // The same slot is looked up on both computers, so these are two copies of one player's
        // ship.
        CPlayerShip& beaming = *PlayerOf(row.m_From, row.m_Slot).m_Player->GetShip();
        CPlayerShip& seen = *PlayerOf(other, row.m_Slot).m_Player->GetShip();
        CNetworkedProp& target = row.m_From == ESide::kHost ? HostCopy() : ClientCopy();
        CNetworkedProp& copy = row.m_From == ESide::kHost ? ClientCopy() : HostCopy();
        {
            // The beam starts with the acting side's mission as the running one, and the scope
            // closes before BothHeard lets both computers handle messages.
            const CRunningScope running(MissionOf(row.m_From));
            // The beam takes hold locally in all four rows. The rows differ only in whether the
            // other computer hears of it.
            ASSERT_TRUE(beaming.StartGravity(&target, {2.5f, 1.0f, 0.0f}));
        }
        BothHeard();
        EXPECT_EQ(seen.GetGravityTarget(), row.m_Seen ? &copy : nullptr);
        // The other computer's word never comes back to end the sender's own beam.
        EXPECT_EQ(beaming.GetGravityTarget(), &target);
        {
            const CRunningScope running(MissionOf(row.m_From));
            beaming.EndGravity();
        }
        // In the two silent rows the target seen is null before and after. In the others this
        // shows that the end of the beam travels as well as its start.
        BothHeard();
        EXPECT_EQ(seen.GetGravityTarget(), nullptr);
        const CRunningScope running(MissionOf(other));
        // The ships are shared by all rows, so the watching side's beam is ended under its own
        // mission before the next row starts.
        seen.EndGravity();
    }
    EXPECT_EQ(HostViolations(), 0);
}

TEST_F(MissionObjectMessagesTest,
       TheHostsTeleportMovesTheClientsCopyAndAClientsOfAnObjectItDoesNotOwnIsRefused)
{
    struct SRow
    {
        const char* m_Name;
        ESide m_From;
        bool m_Moved;
        int m_Violations;
    };
    const SRow rows[] = {
        {"the host's teleport moves the client's copy", ESide::kHost, true, 0},
        {"a client's teleport of an object it does not own moves nothing", ESide::kClient, false, 1},
    };
    uint32_t networkId = 800;
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        MakeCopies(++networkId);
        CNetworkedProp& other = row.m_From == ESide::kHost ? ClientCopy() : HostCopy();
        // The host's count runs on through the test, so each row compares the difference: 0 for
        // the host's teleport, 1 for the client's.
        const int violationsBefore = HostViolations();
        MissionOf(row.m_From).SendTeleport(networkId, {7.0f, -3.0f, 0.0f}, 0.5f);
        BothHeard();
        // Copies start at (2, 1), so neither coordinate matches by chance, and 7 and -3 are exact
        // as floats. The angle of 0.5 is not checked.
        EXPECT_EQ(other.GetPosition().x == 7.0f && other.GetPosition().y == -3.0f, row.m_Moved);
        EXPECT_EQ(HostViolations() - violationsBefore, row.m_Violations);
    }
}

TEST_F(MissionObjectMessagesTest, AFireballContactOffTheHostReachesTheHost)
{
    std::vector<uint32_t> hinted;
    m_Host.m_Net.SetCollisionHint([&hinted](std::span<const uint32_t> ids)
                                  { hinted.insert(hinted.end(), ids.begin(), ids.end()); });
    // The host hears of the objects it keeps.
    ObjectHolder<CNetworkedProp> fireball(new CNetworkedProp());
    // The host's object map has to be current when the fireball takes its id, so that 500 is
    // entered there.
    const CObjectMapScope scope(m_Host.m_Net.GetObjects());
    fireball->SetNetworkId(500);
    struct SRow
    {
        const char* m_Name;
        ESide m_From;
        std::vector<uint32_t> m_Hinted;
    };
    const SRow rows[] = {
        {"the client's report reaches the host", ESide::kClient, {500}},
        {"the host, which decides, sends none", ESide::kHost, {}},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        hinted.clear();
        MissionOf(row.m_From).ReportFireballContact(500);
        // A fixed number of rounds rather than a wait for the hint: the host's row expects
        // nothing, and a second hint in the client's row would make the list {500, 500} and fail.
        for (int i = 0; i < 3; ++i)
        {
            BothHeard();
        }
        EXPECT_EQ(hinted, row.m_Hinted);
    }
    // The fireball was declared before the scope and would outlive it, so it is released by hand
    // while the host's map is still current.
    fireball.reset();
    // The hint writes to a local list, so it is taken off before that list goes.
    m_Host.m_Net.SetCollisionHint(nullptr);
}

TEST_F(MissionObjectMessagesTest, TheMissionHostsOnlyWhereTheNetworkObjectDecides)
{
    EXPECT_TRUE(m_HostMission->IsHosting());
    EXPECT_FALSE(m_ClientMissionHere->IsHosting());
    // Without the network object the mission's own services decide again.
    m_ClientWorld.reset();
    // SetUp made this flag false, so the answer below can only turn true by following it.
    m_ClientMissions.m_Network.m_Host = true;
    EXPECT_TRUE(m_ClientMissionHere->IsHosting());
}

TEST_F(MissionObjectMessagesTest, TheClientsPlayerPositionCarriesItsAimToTheHostsCopy)
{
    // Both computers' missions fly the players' real ships, both first at the same point.
    CPlayerShip& clientShip = *ClientPlayer(1).m_Player->GetShip();
    CPlayerShip& hostCopy = *HostPlayer(1).m_Player->GetShip();
    for (CPlayerShip* ship : {&clientShip, &hostCopy})
    {
        // Neither row's x equals 3, nor the other row's, so the wait on x below cannot be met by
        // an old position.
        ship->GetBody()->SetPosition({3.0f, 4.0f, 0.0f}, true);
    }
    // The mission now reads and moves the network player's ship instead of the one AddPlayer gave
    // it.
    m_ClientMissions.m_Owner.m_Players[1]->m_FlownShip = &clientShip;
    m_HostMissions.m_Owner.m_Players[1]->m_FlownShip = &hostCopy;
    struct SRow
    {
        const char* m_Name;
        Corvath::Vector3 m_Place;
        Corvath::Vector3 m_Aim;
    };
    const SRow rows[] = {
        {"aiming ahead", {3.25f, 4.0f, 0.0f}, {1.0f, 2.0f, 0.0f}},
        {"aiming behind after a move", {3.5f, 4.25f, 0.0f}, {-2.5f, 0.5f, 0.0f}},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        clientShip.GetBody()->SetPosition(row.m_Place, true);
        ClientPlayer(1).m_Player->SetAims(row.m_Aim, row.m_Aim);
        // The cursor that goes out is the aim point in the world.
        SNetPlayerPosition place;
        float topSpeed = 0.0f;
        ASSERT_TRUE(m_ClientWorld->GetShip(1, place, topSpeed));
        // In the first row the cursor is (3.25 + 1, 4 + 2) = (4.25, 6). The host's copy must turn
        // that back into the aim (1, 2) relative to the ship.
        EXPECT_FLOAT_EQ(place.m_Cursor.x, row.m_Place.x + row.m_Aim.x);
        EXPECT_FLOAT_EQ(place.m_Cursor.y, row.m_Place.y + row.m_Aim.y);
        ASSERT_TRUE(UpdateUntil([&] { return hostCopy.GetBody()->GetPosition().x == row.m_Place.x; }));
        const Corvath::Vector3 aim = HostPlayer(1).m_Player->GetAim();
        EXPECT_FLOAT_EQ(aim.x, row.m_Aim.x);
        EXPECT_FLOAT_EQ(aim.y, row.m_Aim.y);
    }
    // The host's own player keeps the aim its own input gives.
    const Corvath::Vector3 own = HostPlayer(0).m_Player->GetAim();
    BothHeard();
    EXPECT_FLOAT_EQ(HostPlayer(0).m_Player->GetAim().x, own.x);
    EXPECT_EQ(HostViolations(), 0);
    // The missions do not own these ships, so they let go of them before teardown.
    m_ClientMissions.m_Owner.m_Players[1]->m_FlownShip = nullptr;
    m_HostMissions.m_Owner.m_Players[1]->m_FlownShip = nullptr;
}

// A networked object that keeps the synchronised fields it is given.
class CSyncedProp final : public INetworkMatterObject
{
public:
    CSyncedProp() : INetworkMatterObject(kTagShip, 1)
    {
        Corvath::SCircleShapeDesc circle;
        Corvath::SBodyDesc desc;
        desc.m_Shapes.Append(&circle);
        SetBody(std::unique_ptr<Corvath::CBody>(Corvath::CBody::Create(desc)));
    }
    // A clone starts with no recorded fields, so whatever the client's copy holds later came to it
    // through OnSynchronise.
    IGameObject* Clone() const override { return new CSyncedProp(); }
    Corvath::CModel* GetModel() override { return nullptr; }
    void Draw(Corvath::IGraphics&, float, bool) override {}
    bool WriteCreationRecord(uint8_t*, uint32_t) override { return true; }
    uint32_t GetKindCode() const override { return kNetKindShip; }
    // Every call is kept in order, repeats too, so a field delivered twice would fail the
    // comparison.
    void OnSynchronise(uint32_t field, uint32_t value) override { m_Fields.emplace_back(field, value); }

    std::vector<std::pair<uint32_t, uint32_t>> m_Fields;
};

TEST_F(MissionObjectMessagesTest, ASyncFieldTheHostSetsReachesTheClientsCopy)
{
    // The client's copy is made from the host's announcement, as a clone of the mission's object 40.
    ObjectHolder<CSyncedProp> original(new CSyncedProp());
    // The announcement's second record word names this id as the object to clone.
    original->SetID(40);
    ASSERT_TRUE(m_ClientMissionHere->AddObject(original.get()));
    ObjectHolder<CSyncedProp> host(new CSyncedProp());
    {
        const CObjectMapScope scope(Client().GetObjects());
        // Five words make a record of 20 bytes; with the three leading words the payload is 32
        // bytes. The last three words are the place (3, 0, 0).
        SendRaw(m_Host.m_Net, SRV_MANAGED_OBJ, Announcement(kNetKindShip, 600, {1, 40, Bits(3.0f), 0, 0}));
        ASSERT_TRUE(UpdateUntil([&] { return Client().GetObjects().Find(600) != nullptr; }));
    }
    // The cast also proves that the copy was cloned from object 40, since it must be of that
    // object's type.
    auto* const client = dynamic_cast<CSyncedProp*>(m_ClientMissionHere->FindObject(600));
    ASSERT_NE(client, nullptr);
    {
        // A client's field stays its own.
        const CObjectMapScope scope(Client().GetObjects());
        const uint8_t bytes[] = {9, 0, 0, 0};
        client->SetSyncField(1, bytes);
    }
    {
        const CObjectMapScope scope(m_Host.m_Net.GetObjects());
        host->SetNetworkId(600);
        host->Activate();
        struct SRow
        {
            uint32_t m_Id;
            std::vector<uint8_t> m_Bytes;
        };
        // Kept: id 0. Out of range: id 255, and 256 bytes.
        for (const SRow& row : {SRow{0, {0x78, 0x56, 0x34, 0x12}}, SRow{255, {1, 0, 0, 0}},
                                SRow{2, std::vector<uint8_t>(256, 1)}})
        {
            host->SetSyncField(row.m_Id, row.m_Bytes);
        }
    }
    // Records go out on the host's ticks.
    ASSERT_TRUE(Eventually(
        [&]
        {
            // Each machine updates under its own object map, because id 600 stands for a different
            // object on each side.
            for (SNetMachine* machine : {&m_Host, m_Clients[0].get()})
            {
                const CObjectMapScope scope(machine->m_Net.GetObjects());
                machine->m_Time.Advance(1.0 / 60.0);
                machine->m_Clock.Update();
                machine->m_Net.Update();
            }
            return !client->m_Fields.empty();
        }));
    // The loop stops at the first field to arrive. This gives the two refused ones, and the
    // client's own field 1, time to show up if they were sent.
    BothHeard();
    // The lowest byte comes first: 0x78, 0x56, 0x34, 0x12 reads as 0x12345678.
    const std::vector<std::pair<uint32_t, uint32_t>> expected = {{0u, 0x12345678u}};
    EXPECT_EQ(client->m_Fields, expected);
    EXPECT_TRUE(host->m_Fields.empty());
    const CObjectMapScope scope(m_Host.m_Net.GetObjects());
    // Released by hand while the host's map is current, as the scope would otherwise end before
    // the holder does.
    host.reset();
}

TEST_F(MissionObjectMessagesTest, AnObjectsActivityEntersAndLeavesTheActiveList)
{
    ObjectHolder<CNetworkedProp> item(new CNetworkedProp());
    const CObjectMapScope scope(m_Host.m_Net.GetObjects());
    item->SetNetworkId(700);
    // Having a network id is not enough to be on the active list.
    EXPECT_FALSE(m_Host.m_Net.GetObjects().IsActive(700));
    item->SetActive(true);
    EXPECT_TRUE(m_Host.m_Net.GetObjects().IsActive(700));
    item->SetActive(false);
    EXPECT_FALSE(m_Host.m_Net.GetObjects().IsActive(700));
    item->SetActive(true);
    // Destroyed while still active: the object has to take itself off the list, or the map would
    // keep an id with no object behind it.
    item.reset();
    EXPECT_FALSE(m_Host.m_Net.GetObjects().IsActive(700));
}

} // namespace
