/*
 * Checks what passes between a host's mission and a client's copy of it: trigger firings, ship
 * places, player inputs and announced objects. The tests act on one side, let the network objects
 * update, and then read the other side's mission. Where nothing should happen there is no event to
 * wait for, so the tests first let the other side catch up and only then check that nothing
 * changed. The client's world object works on a mission it does not own, so it is reset before
 * that mission goes.
 */
#include "FakeNetObject.h"
#include "FakeTriggerGame.h"
#include "MissionNetWorldRig.h"

#include "GameObject/NetworkMatterObject.h"
#include "GameObject/ObjectTypeTags.h"
#include "Mission/Mission.h"
#include "Network/MissionNetObjects.h"
#include "Trigger/Trigger.h"
#include "Trigger/TriggerSet.h"

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

class MissionNetObjectsTest : public MissionNetWorldFixture
{
};

TEST_F(MissionNetObjectsTest, TheHostsFiringRunsTheClientsNetworkedTriggerWithTheHostsValues)
{
    m_ClientObjects.m_Objects = {{100, m_ClientDoor.get()}};
    // Each row makes its own trigger: m_Networked is the client's setting, m_Runs and m_Value are
    // what its effect and its variable should show afterwards.
    struct SRow
    {
        const char* m_Name;
        bool m_Networked;
        int32_t m_FiredId; // offset from the trigger's id
        size_t m_Runs;
        float m_Value;
    };
    const SRow rows[] = {
        {"a networked trigger runs with the host's value", true, 0, 1, 2.5f},
        {"one that is not networked here runs nothing", false, 0, 0, 0.0f},
        {"an id the mission lacks runs nothing", true, 1000, 0, 0.0f},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        CTrigger* const trigger = m_ClientMissionHere->GetTriggerSet()->CreateTrigger();
        ASSERT_NE(trigger, nullptr);
        trigger->m_Networked = row.m_Networked;
        SVariable variable;
        trigger->m_ReportedVariables = {&variable};
        auto effect = std::make_unique<FakeEffect>(1, std::vector<uint32_t>{});
        // Taken before the effect is moved into the trigger; the move hands over ownership but not
        // the object, so the reference stays good while the trigger keeps it.
        FakeEffect& runs = *effect;
        trigger->AddEffect(std::move(effect));
        SNetTriggerFiring firing;
        // With offset 0 the firing names this row's trigger; with 1000 it names an id far beyond
        // the few triggers made here.
        firing.m_TriggerId = static_cast<uint32_t>(trigger->m_Id + row.m_FiredId);
        firing.m_Values = {2.5f};
        ASSERT_TRUE(m_Host.m_Net.FireTrigger(firing));
        ClientHeardTheHost();
        EXPECT_EQ(runs.m_Executed.size(), row.m_Runs);
        EXPECT_FLOAT_EQ(variable.m_Value, row.m_Value);
        // The trigger belongs to the mission's set and can outlast this row, while the variable it
        // points to dies with the loop body.
        trigger->m_ReportedVariables.clear();
        // The client never runs a networked trigger's effects of its own accord.
        EXPECT_FALSE(Client().FireTrigger(firing));
    }
}

TEST_F(MissionNetObjectsTest, TheClientsShipPlaceMovesTheHostsCopyOfItOnly)
{
    // Half a unit from where the host has it: within reach of a ship without an engine.
    const Corvath::Vector3 start = ShipBody(m_HostMissions, 1).GetPosition();
    const Corvath::Vector3 other = ShipBody(m_HostMissions, 0).GetPosition();
    // Slot 1 is the client's own ship and slot 0 the host's; only the first may be placed from
    // here.
    ShipBody(m_ClientMissions, 1).SetPosition({start.x + 0.5f, start.y + 0.25f, 0.0f}, true);
    ShipBody(m_ClientMissions, 1).SetAngle(0.75f, true);
    // The client's copy of the host's player: not the client's to place.
    ShipBody(m_ClientMissions, 0).SetPosition({other.x + 0.5f, other.y, 0.0f}, true);
    // Exact equality is enough: both sides compute the same float sum, and the value arrives
    // unrounded. Waiting for it also means the place has been handled before the checks that
    // follow.
    ASSERT_TRUE(UpdateUntil([&] { return ShipBody(m_HostMissions, 1).GetPosition().x == start.x + 0.5f; }));
    EXPECT_FLOAT_EQ(ShipBody(m_HostMissions, 1).GetPosition().y, start.y + 0.25f);
    EXPECT_FLOAT_EQ(ShipBody(m_HostMissions, 1).GetAngle(), 0.75f);
    // The host's own ship stays where the host has it, although the client moved its copy, and the
    // next check shows that this does not count as a violation.
    EXPECT_FLOAT_EQ(ShipBody(m_HostMissions, 0).GetPosition().x, other.x);
    EXPECT_EQ(HostViolations(), 0);
    // The client's place of it is where its ship is.
    SNetPlayerPosition place;
    // Starts at a value that cannot be a real speed, so the 0 checked below must have been written
    // by GetShip.
    float topSpeed = -1.0f;
    ASSERT_TRUE(m_ClientWorld->GetShip(1, place, topSpeed));
    EXPECT_EQ(place.m_Slot, 1u);
    EXPECT_FLOAT_EQ(place.m_Position.x, start.x + 0.5f);
    EXPECT_FLOAT_EQ(topSpeed, 0.0f);
    EXPECT_FALSE(m_ClientWorld->GetShip(2, place, topSpeed)) << "no player in slot 2";
}

TEST_F(MissionNetObjectsTest, NoInputsGoOutWhileTheClientsMissionIsPaused)
{
    // The source offers 0.5 whenever it is asked, so a zero at the host comes from the pause and
    // not from a lack of input.
    Client().SetInputSource(
        [](int, NetInputValues& values)
        {
            values = {};
            values[0] = 0.5f;
            return true;
        });
    // A mission that starts paused, as the host's pause holds it.
    std::unique_ptr<CMission> paused = m_ClientMissions.MakeMission();
    MissionTesting::SMissionFixture::PlaceCamera(*paused);
    paused->SetStartPaused(true);
    paused->Initialize();
    paused->Start();
    paused->Update();
    // One mission at a time is the network object's world.
    m_ClientWorld.reset();
    m_ClientWorld = std::make_unique<CMissionNetObjects>(Client(), *paused, nullptr);
    ASSERT_TRUE(paused->IsPaused());
    for (int i = 0; i < 40; ++i)
    {
        UpdateAll();
    }
    // Lets the host catch up with the client first, so the zero below means that no input was
    // sent, not that one was still on its way.
    HostHandledClient("after the paused frames");
    EXPECT_EQ(m_Host.m_Net.GetRemoteInputs(1)[0], 0.0f);
    // The counterpart check: with the pause lifted, the same source reaches the host, so the zero
    // above was not a broken link.
    paused->SetPause(nullptr, false, 1);
    ASSERT_FALSE(paused->IsPaused());
    EXPECT_TRUE(UpdateUntil([&] { return m_Host.m_Net.GetRemoteInputs(1)[0] > 0.0f; }));
    // The world refers to the local mission, which is destroyed when this test returns, so it must
    // be gone before then.
    m_ClientWorld.reset();
}

} // namespace

namespace
{

TEST_F(MissionNetObjectsTest, AFiringTheHostReportsRunsAtTheClientForItsTarget)
{
    m_ClientObjects.m_Objects = {{100, m_ClientDoor.get()}};
    CTrigger* const trigger = m_ClientMissionHere->GetTriggerSet()->CreateTrigger();
    ASSERT_NE(trigger, nullptr);
    trigger->m_Networked = true;
    SVariable first;
    SVariable second;
    trigger->m_ReportedVariables = {&first, &second};
    auto effect = std::make_unique<FakeEffect>(1, std::vector<uint32_t>{});
    FakeEffect& runs = *effect;
    trigger->AddEffect(std::move(effect));
    const std::vector<float> values = {3.0f, -1.5f};

    // A client's own firing is not run there, nor sent.
    EXPECT_FALSE(Client().ReportTriggerFired(trigger->m_Id, 0, values));
    // Gives a firing wrongly sent by the client time to come back through the host before the
    // effect is checked.
    ClientHeardTheHost();
    EXPECT_TRUE(runs.m_Executed.empty());

    // Target 0 means no target: the effect runs once and is handed a null object. The values go to
    // the reported variables in order, 3.0 to the first and -1.5 to the second.
    EXPECT_TRUE(m_Host.m_Net.ReportTriggerFired(trigger->m_Id, 0, values));
    ASSERT_TRUE(UpdateUntil([&] { return runs.m_Executed.size() == 1; }));
    EXPECT_EQ(runs.m_Executed[0], nullptr);
    EXPECT_FLOAT_EQ(first.m_Value, 3.0f);
    EXPECT_FLOAT_EQ(second.m_Value, -1.5f);

    // For a target the client does not know, nothing runs: the effects would act on the wrong object.
    EXPECT_TRUE(m_Host.m_Net.ReportTriggerFired(trigger->m_Id, 0x5555, values));
    ClientHeardTheHost();
    EXPECT_EQ(runs.m_Executed.size(), 1u);
    trigger->m_ReportedVariables.clear();
}

} // namespace

namespace
{

TEST_F(MissionNetObjectsTest, TheHostsAnnouncedShipIsMadeInTheClientsMissionUnderTheHostsId)
{
    m_ClientObjects.m_Objects = {{100, m_ClientDoor.get()}};
    const CObjectMapScope scope(Client().GetObjects());
    ObjectHolder<CNetworkedProp> original(new CNetworkedProp());
    // The ship records below name their source by this id: 40 is found in the mission, 41 is not.
    original->SetID(40);
    ASSERT_TRUE(m_ClientMissionHere->AddObject(original.get()));
    struct SRow
    {
        const char* m_Name;
        uint32_t m_Tag;
        uint32_t m_NetworkId;
        std::vector<uint32_t> m_Words;
        bool m_Made;
    };
    // A ship record here is five words: a kind, the source's id, the bits of x and y, and a last
    // word. Each failing ship row spoils one thing, the source (41), the kind (7) or the length
    // (two words), and the network ids differ so that no row finds another's object.
    const SRow rows[] = {
        {"a clone of the mission's object at the host's point",
         kNetKindShip,
         0x900,
         {1, 40, Bits(3.0f), Bits(4.0f), 0},
         true},
        {"a source the mission lacks makes nothing", kNetKindShip, 0x901, {1, 41, 0, 0, 0}, false},
        {"an unknown kind makes nothing", kNetKindShip, 0x902, {7, 40, 0, 0, 0}, false},
        {"a short ship record makes nothing", kNetKindShip, 0x903, {1, 40}, false},
        {"an item the mission cannot define makes nothing", kNetKindItem, 0x904, {12345}, false},
        {"a short projectile record makes nothing", kNetKindProjectile, 0x905, {1, 2, 3}, false},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        // Sent as raw words, so records that are too short can go out as well.
        SendRaw(m_Host.m_Net, SRV_MANAGED_OBJ, Announcement(row.m_Tag, row.m_NetworkId, row.m_Words));
        ClientHeardTheHost();
        EXPECT_EQ(Client().GetObjects().Find(row.m_NetworkId) != nullptr, row.m_Made);
        IGameObject* const made = m_ClientMissionHere->FindObject(row.m_NetworkId);
        // The registry and the mission must agree: an object known to only one of them would be a
        // half-made copy.
        EXPECT_EQ(made != nullptr, row.m_Made);
        if (made == nullptr)
        {
            continue;
        }
        EXPECT_TRUE(Client().GetObjects().IsActive(row.m_NetworkId));
        // The cast holds because the one row that makes anything clones a matter object. Another
        // such row would need that too, and the same point (3, 4), since these checks are not part
        // of the table.
        const Corvath::Vector3 place = static_cast<IMatterObject*>(made)->GetBody()->GetPosition();
        EXPECT_FLOAT_EQ(place.x, 3.0f);
        EXPECT_FLOAT_EQ(place.y, 4.0f);
    }
    // The copies are the mission's: when it ends they die and leave the registry.
    m_ClientWorld.reset();
    m_ClientMission = nullptr;
    m_ClientMissionHere.reset();
    // Released after the mission, which was given a plain pointer to it by AddObject.
    original.reset();
    EXPECT_EQ(Client().GetObjects().Find(0x900), nullptr);
}

} // namespace
