/*
 * Sends the host's words about a running mission (door states, kills, teleports, teleport bursts,
 * the mission's end) and checks their effect on the client's objects; in the other direction it
 * checks which kills the host takes from a client. Both computers' object tables are filled by the
 * fixture, and a message finds its target there by id. A refused message changes nothing one could
 * wait for, so a second message, a door state or a profile, follows it, and the expectations run
 * once that one has shown. This relies on messages being handled in the order they were sent.
 */
#include "CampaignNetRig.h"
#include "MissionDoubles.h"
#include "TestDoor.h"

#include "Core/Particles/ParticleSystem.h"
#include "GameObject/NetworkControlledObject.h"
#include "Mission/Mission.h"
#include "Network/NetMessageId.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace
{

// The objects of a running mission on both computers: a door (id 100) and a plain object (id 101) each,
// and at the host the client's player's ship (id 200) and the host player's (id 201).
class CampaignNetMissionTest : public CampaignNetFixture
{
protected:
    void SetUp() override
    {
        CampaignNetFixture::SetUp();
        // The tables get plain pointers, while the holders below and the players keep the objects,
        // so both have to outlive the lookups made by a test.
        m_HostObjects.m_Objects = {{100, m_HostDoor.get()},
                                   {101, m_HostObject.get()},
                                   {200, HostPlayer(1).m_Player->GetShip()},
                                   {201, HostPlayer(0).m_Player->GetShip()}};
        // The client's table has no ships. Ids 200 and 201 are used only in kills sent by the
        // client, which the host looks up in its own table.
        m_ClientObjects.m_Objects = {{100, m_ClientDoor.get()}, {101, m_ClientObject.get()}};
    }
    // A profile sent behind the messages before it marks when the host has handled them.
    void HostHandledClient(const std::string& mark)
    {
        SPlayerProfile sentinel;
        sentinel.m_Name = mark;
        // Slot 1 is the client's own player, whose profile the host takes. The mark has to differ
        // from the name the player already has, or the wait below ends before anything arrived.
        Client().SendPlayerProfile(1, sentinel.WriteImage());
        ASSERT_TRUE(UpdateUntil([&] { return HostPlayer(1).m_Player->GetProfile()->m_Name == mark; }));
    }

    ObjectHolder<CTestDoor> m_HostDoor{new CTestDoor()};
    ObjectHolder<CTestDoor> m_ClientDoor{new CTestDoor()};
    // Both copies start at (1, 1, 0), the place a refused teleport is expected to leave the
    // client's object at.
    ObjectHolder<CTestMatterObject> m_HostObject{new CTestMatterObject({1.0f, 1.0f, 0.0f})};
    ObjectHolder<CTestMatterObject> m_ClientObject{new CTestMatterObject({1.0f, 1.0f, 0.0f})};
};

TEST_F(CampaignNetMissionTest, TheHostsDoorStateOpensAndClosesTheClientsDoor)
{
    ASSERT_TRUE(m_Host.m_Net.SetDoorState(100, true));
    ASSERT_TRUE(UpdateUntil([&] { return m_ClientDoor->IsOpen(); }));
    // The wait for the open door comes first: a door that had not opened yet would satisfy the
    // next condition at once, without any message handled.
    m_Host.m_Net.SetDoorState(100, false);
    ASSERT_TRUE(UpdateUntil([&] { return !m_ClientDoor->IsOpen(); }));
    // A state for an id that is no door here moves nothing.
    m_Host.m_Net.SetDoorState(101, true);
    // The door was closed by the step before, so its opening now shows that the state for 101,
    // sent earlier, has been handled too.
    m_Host.m_Net.SetDoorState(100, true);
    ASSERT_TRUE(UpdateUntil([&] { return m_ClientDoor->IsOpen(); }));
    EXPECT_TRUE(m_ClientObject->IsAlive());
}

TEST_F(CampaignNetMissionTest, TheHostsKillRemovesTheObjectAndAShipDiesAsAShip)
{
    // The second argument decides how the copy ends: false leaves it Removed, true leaves it
    // Destroyed. The second case uses the door, as the client's table holds no ship.
    m_Host.m_Net.KillObject(101, false);
    ASSERT_TRUE(UpdateUntil([&] { return !m_ClientObject->IsAlive(); }));
    EXPECT_EQ(m_ClientObject->GetLifeState(), ELifeState::Removed);
    // Once gone it is nothing to kill again.
    EXPECT_FALSE(m_ClientReceiver->FindObject(101).has_value());
    m_Host.m_Net.KillObject(100, true);
    ASSERT_TRUE(UpdateUntil([&] { return !m_ClientDoor->IsAlive(); }));
    EXPECT_EQ(m_ClientDoor->GetLifeState(), ELifeState::Destroyed);
}

struct SClientKillRow
{
    const char* m_Name;
    uint32_t m_Id;
    // A kill that is taken ends or marks the target and counts no violation; a refused one leaves
    // the target as it was and counts exactly one.
    bool m_Taken;
};

class CampaignNetClientKillTest : public CampaignNetMissionTest,
                                  public testing::WithParamInterface<SClientKillRow>
{
};

// A client reports the end of its own player's ship only.
TEST_P(CampaignNetClientKillTest, AClientsKillCountsOnlyForItsOwnPlayersShip)
{
    // The target is read from the host's table because the host judges the report by its own
    // objects, not by what the client holds.
    IMatterObject* const target = m_HostObjects.FindNetworkObject(GetParam().m_Id);
    ASSERT_NE(target, nullptr);
    m_Clients[0]->m_Net.KillShip(GetParam().m_Id);
    HostHandledClient("Mark");
    // A networked ship is marked and explodes at its next update; other objects end at once.
    const auto* const part = dynamic_cast<const NetworkControlledObject*>(target);
    // For the ship of id 200 the first half is still false here, as it lives until its next
    // update, so the mark decides. For an object that is no NetworkControlledObject the cast gives
    // null and the life state alone counts.
    const bool killed = !target->IsAlive() || (part != nullptr && part->IsNetworkKilled());
    EXPECT_EQ(killed, GetParam().m_Taken);
    EXPECT_EQ(HostViolations(), GetParam().m_Taken ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Targets, CampaignNetClientKillTest,
                         testing::Values(SClientKillRow{"ItsOwnPlayersShip", 200, true},
                                         SClientKillRow{"TheHostPlayersShip", 201, false},
                                         SClientKillRow{"AnObjectOfTheMission", 101, false},
                                         SClientKillRow{"ADoor", 100, false}),
                         [](const auto& info) { return info.param.m_Name; });

struct STeleportRow
{
    const char* m_Name;
    std::array<float, 3> m_Position;
    float m_Angle;
    bool m_Taken;
};

class CampaignNetTeleportTest : public CampaignNetMissionTest,
                                public testing::WithParamInterface<STeleportRow>
{
};

TEST_P(CampaignNetTeleportTest, TheHostsTeleportMovesTheClientsObjectToAPlaceOnTheMap)
{
    m_Host.m_Net.SendTeleport({101, GetParam().m_Position, GetParam().m_Angle});
    // The door's state sent behind it marks its arrival.
    m_Host.m_Net.SetDoorState(100, true);
    ASSERT_TRUE(UpdateUntil([&] { return m_ClientDoor->IsOpen(); }));
    const Corvath::Vector3 at = m_ClientObject->GetPosition();
    if (GetParam().m_Taken)
    {
        EXPECT_FLOAT_EQ(at.x, GetParam().m_Position[0]);
        EXPECT_FLOAT_EQ(at.y, GetParam().m_Position[1]);
        EXPECT_NEAR(m_ClientObject->GetOrientation(), GetParam().m_Angle, 1e-5f);
    }
    else
    {
        // The row with a bad angle has a good position, (3, 4, 0), yet expects (1, 1) here: one
        // bad value refuses the whole message instead of moving the object without turning it.
        EXPECT_FLOAT_EQ(at.x, 1.0f);
        EXPECT_FLOAT_EQ(at.y, 1.0f);
    }
}

// NaN compares false with any limit, so a test that refuses only values above a bound would let it
// pass. It therefore has rows of its own beside infinity.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// 3.0e7 is a finite number, so its row passes a check for finite values and is refused only by a
// limit on size. It sits in z, which the other rows leave at 0.
INSTANTIATE_TEST_SUITE_P(Places, CampaignNetTeleportTest,
                         testing::Values(STeleportRow{"APlace", {3.0f, -4.0f, 0.0f}, 1.5f, true},
                                         STeleportRow{"NotANumber", {kNaN, 0.0f, 0.0f}, 0.0f, false},
                                         STeleportRow{"Infinite", {0.0f, kInfinity, 0.0f}, 0.0f, false},
                                         STeleportRow{"FarOffTheMap", {0.0f, 0.0f, 3.0e7f}, 0.0f, false},
                                         STeleportRow{"AnAngleNotANumber", {3.0f, 4.0f, 0.0f}, kNaN, false}),
                         [](const auto& info) { return info.param.m_Name; });

// The host's end of the mission ends the client's with the host's objectives' completions.
TEST_F(CampaignNetMissionTest, TheHostsExitEndsTheClientsMissionWithTheObjectivesFlags)
{
    MissionTesting::SMissionFixture missions;
    missions.m_Networked = true;
    missions.m_Network.m_Host = false;
    missions.AddPlayer(0);
    std::unique_ptr<CMission> mission = missions.StartedMission();
    mission->SetRunning();
    // One objective for each of the three flags sent below, which are matched to them by index.
    for (int i = 0; i < 3; ++i)
    {
        mission->CreateObjective();
    }
    m_ClientMission = mission.get();
    // The flags 1, 0, 1 differ between neighbours, so a flag put on the next objective, or one
    // value given to all, would show.
    m_Host.m_Net.SendExitMission({CMission::kResultSuccess, 0, {1, 0, 1}});
    ASSERT_TRUE(UpdateUntil([&] { return mission->GetMode() == CMission::EMode::Ending; }));
    EXPECT_EQ(mission->GetResult(), CMission::kResultSuccess);
    EXPECT_TRUE(mission->GetObjective(0)->m_Complete);
    EXPECT_FALSE(mission->GetObjective(1)->m_Complete);
    EXPECT_TRUE(mission->GetObjective(2)->m_Complete);
    // The mission is a local of this test and goes before the fixture does, so the fixture must
    // not keep the pointer.
    m_ClientMission = nullptr;
}

struct SBurstRow
{
    const char* m_Name;
    SNetTeleportEffect m_Effect;
    // The number of emitters the message adds: 2 when it is taken, one for each burst, and 0 when
    // it is refused.
    int32_t m_Emitters;
};

class CampaignNetBurstTest : public CampaignNetMissionTest, public testing::WithParamInterface<SBurstRow>
{
};

// The host's teleport shows its two bursts in the client's mission: the implosion where the object left
// and the explosion where it arrived; values no map holds show none.
TEST_P(CampaignNetBurstTest, TheHostsTeleportEffectBurstsInTheClientsMission)
{
    MissionTesting::SMissionFixture missions;
    missions.m_Networked = true;
    missions.m_Network.m_Host = false;
    std::unique_ptr<CMission> mission = missions.StartedMission();
    m_ClientMission = mission.get();
    // Only the growth is compared, so emitters the started mission may already have do not disturb
    // the result.
    const int32_t before = mission->GetParticleSystem().GetActiveEmitterCount();
    m_Host.m_Net.SendTeleportEffect(GetParam().m_Effect);
    m_Host.m_Net.SetDoorState(100, true);
    ASSERT_TRUE(UpdateUntil([&] { return m_ClientDoor->IsOpen(); }));
    EXPECT_EQ(mission->GetParticleSystem().GetActiveEmitterCount() - before, GetParam().m_Emitters);
    m_ClientMission = nullptr;
}

// Each refused row spoils a single value and leaves the others good, yet expects 0 and not 1: a
// bad place at one end also suppresses the burst at the other.
INSTANTIATE_TEST_SUITE_P(
    Effects, CampaignNetBurstTest,
    testing::Values(SBurstRow{"InView", {{1.0f, 0.0f, 0.0f}, {0.0f, 2.0f, 0.0f}, 1.0f}, 2},
                    SBurstRow{"ADestinationNotANumber", {{kNaN, 0.0f, 0.0f}, {0.0f, 2.0f, 0.0f}, 1.0f}, 0},
                    SBurstRow{"AnOriginFarOff", {{1.0f, 0.0f, 0.0f}, {0.0f, -3.0e7f, 0.0f}, 1.0f}, 0},
                    SBurstRow{"AnInfiniteSize", {{1.0f, 0.0f, 0.0f}, {0.0f, 2.0f, 0.0f}, kInfinity}, 0}),
    [](const auto& info) { return info.param.m_Name; });

} // namespace
