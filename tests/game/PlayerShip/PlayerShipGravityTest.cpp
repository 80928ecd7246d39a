/*
 * Checks the gravity beam of a ship: what it may grab, how strongly it pulls, when it loses its
 * target and what it logs. A beam runs through StartGravity, ContinueGravity with the time passed,
 * and EndGravity, and the target keeps count of the beams that hold it. The ship stays at the
 * origin, so a target's coordinates give its distance directly. Targets are locals that die before
 * the fixture's ship, so tests end the beam before they return.
 */
#include "PlayerShipDoubles.h"
#include "ShipDoubles.h"
#include "TextLogCapture.h"

#include "Physics/Simulation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// Ends an object through Release, as the ship's own holder does, so that objects of different
// types can share one holder type.
struct ReleaseMatter
{
    void operator()(IMatterObject* object) const { object->Release(); }
};
using MatterHolder = std::unique_ptr<IMatterObject, ReleaseMatter>;

MatterHolder MakeMatter(uint32_t tag, const Corvath::Vector3& position)
{
    return MatterHolder(new CFakeMatter(tag, position));
}

// Gravity 10, gravitylength 4, in a mission whose world is a simulation.
class PlayerShipGravityTest : public testing::Test
{
protected:
    PlayerShipGravityTest()
    {
        SObjectStats stats{0.0f};
        stats.m_Engine = 1.0f;
        stats.m_Shield = 100.0f;
        stats.m_Gravity = 10.0f;
        stats.m_GravityLength = 4.0f;
        stats.m_GravitySpring = 1.0f;
        m_Ship->SetPlayer(&m_Pilot);
        m_Ship->SetHull(m_Pilot.Hold(MakeHull({126}, stats)));
        m_Mission.m_Simulation = &m_Simulation;
    }

    // Declared first so that the simulation outlives the mission that points to it and the ship.
    Corvath::CSimulation m_Simulation;
    CRecordingMission m_Mission;
    CFakePilot m_Pilot;
    PlayerShipHolder m_Ship = MakePlayerShip();
};

TEST_F(PlayerShipGravityTest, TheGrabIsLostBeyondFourThirdsOfTheBeamLength)
{
    const MatterHolder target = MakeMatter(kTagMatterObject, {3.0f, 0.0f, 0.0f});
    ASSERT_TRUE(m_Ship->StartGravity(target.get(), {3.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(target->IsGravityHeld());
    EXPECT_FLOAT_EQ(m_Ship->GetBeamStrength(), 10.0f);
    // The beam length is 4, so the limit is 4 * 4/3 = 5.3333. The two positions lie just inside
    // and just outside of it.
    target->SetPosition(5.333f, 0.0f, 0.0f, true);
    EXPECT_TRUE(m_Ship->ContinueGravity(0.1f));
    EXPECT_FLOAT_EQ(m_Ship->GetBeamTime(), 0.1f);
    target->SetPosition(5.334f, 0.0f, 0.0f, true);
    EXPECT_FALSE(m_Ship->ContinueGravity(0.1f));
    EXPECT_EQ(m_Mission.CountSounds(CPlayerShip::kSoundGrab), 1u);
    EXPECT_EQ(m_Mission.CountSounds(CPlayerShip::kSoundHold), 1u);
    // Losing the grab is reported by the return value; the caller then ends the beam, which frees
    // the target and plays the last sound.
    m_Ship->EndGravity();
    EXPECT_FALSE(target->IsGravityHeld());
    EXPECT_EQ(m_Ship->GetGravityTarget(), nullptr);
    EXPECT_EQ(m_Mission.CountSounds(CPlayerShip::kSoundLetGo), 1u);
}

TEST_F(PlayerShipGravityTest, AnItemLetGoWithinAQuarterSecondIsThrownTowardTheShip)
{
    // The two times lie on either side of the quarter second, and each pass uses a new item so
    // that no velocity is carried over.
    for (const float held : {0.2f, 0.3f})
    {
        SCOPED_TRACE(held);
        const MatterHolder item = MakeMatter(kTagItem, {0.0f, 3.0f, 0.0f});
        ASSERT_TRUE(m_Ship->StartGravity(item.get(), {0.0f, 3.0f, 0.0f}));
        m_Ship->ContinueGravity(held);
        m_Ship->EndGravity();
        const Corvath::Vector3 velocity = *item->GetVelocity();
        EXPECT_FLOAT_EQ(velocity.x, 0.0f);
        // The item is above the ship, so a throw toward it is negative in y. Held for 0.2 seconds
        // it gets -35, held for 0.3 it is let go at rest.
        EXPECT_FLOAT_EQ(velocity.y, held < CPlayerShip::kTapTime ? -35.0f : 0.0f);
    }
}

TEST_F(PlayerShipGravityTest, APlayerShipIsPulledWithThreeQuartersOfTheGravity)
{
    const PlayerShipHolder other = MakePlayerShip();
    other->SetPosition(2.0f, 0.0f, 0.0f, true);
    ASSERT_TRUE(m_Ship->StartGravity(other.get(), {2.0f, 0.0f, 0.0f}));
    // Another player's ship is pulled with 10 * 0.75 = 7.5.
    EXPECT_FLOAT_EQ(m_Ship->GetBeamStrength(), 7.5f);
    m_Ship->EndGravity();
}

TEST_F(PlayerShipGravityTest, ATargetAnotherBeamHoldsIsTakenOnlyWhenMultiGravityable)
{
    const PlayerShipHolder holder = MakePlayerShip();
    const MatterHolder target = MakeMatter(kTagMatterObject, {2.0f, 0.0f, 0.0f});
    // Registering the other ship directly makes the target look held without running a second
    // beam.
    target->AddGravityHolder(holder.get());
    target->SetMultiGravity(false);
    EXPECT_FALSE(m_Ship->StartGravity(target.get(), {2.0f, 0.0f, 0.0f}));
    // A refusal leaves no trace: no target is kept and no sound is played.
    EXPECT_EQ(m_Ship->GetGravityTarget(), nullptr);
    EXPECT_EQ(m_Mission.CountSounds(CPlayerShip::kSoundGrab), 0u);
    target->SetMultiGravity(true);
    EXPECT_TRUE(m_Ship->StartGravity(target.get(), {2.0f, 0.0f, 0.0f}));
    EXPECT_EQ(target->GetGravityHolderCount(), 2);
    m_Ship->EndGravity();
    // This hold was added by hand, so EndGravity does not take it away; it has to be removed
    // before both objects go.
    target->RemoveGravityHolder(holder.get());
}

TEST_F(PlayerShipGravityTest, TheBeamLogsItsMisuseAndItsEnd)
{
    // Created before the first call, since it has to be listening when the messages are written.
    TextLogCapture log;
    EXPECT_FALSE(m_Ship->ContinueGravity(0.1f));
    EXPECT_TRUE(log.Contains("[WARN] [CORE]: ContinueGravity: GravityTarget == NULL")) << log.Text();
    EXPECT_FALSE(m_Ship->StartGravity(nullptr, {})) << "nothing to grab";
    const MatterHolder target = MakeMatter(kTagMatterObject, {2.0f, 0.0f, 0.0f});
    ASSERT_TRUE(m_Ship->StartGravity(target.get(), {2.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(log.Contains("Selected gravity target")) << log.Text();
    // Starting again while active still returns true, because the beam is running, but it only
    // warns and does not add a second hold.
    EXPECT_TRUE(m_Ship->StartGravity(target.get(), {2.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(log.Contains("[WARN] [CORE]: StartGravity called when already active!")) << log.Text();
    EXPECT_EQ(target->GetGravityHolderCount(), 1) << "nothing changed";
    m_Ship->EndGravity();
    EXPECT_TRUE(log.Contains("[INFO] [CORE]: EndGravity()")) << log.Text();
}

TEST_F(PlayerShipGravityTest, ARemotePilotsShipGrabsNothing)
{
    const MatterHolder target = MakeMatter(kTagMatterObject, {2.0f, 0.0f, 0.0f});
    // The locked object is what TryStartGravity grabs, so both attempts below have the same target
    // and differ only in the pilot.
    m_Ship->SetLockedObject(target.get());
    m_Pilot.m_Local = false;
    // True does not mean that something was grabbed: a remote pilot's ship also returns it, and
    // only the target tells the two cases apart.
    EXPECT_TRUE(m_Ship->TryStartGravity());
    EXPECT_EQ(m_Ship->GetGravityTarget(), nullptr);
    m_Pilot.m_Local = true;
    EXPECT_TRUE(m_Ship->TryStartGravity());
    EXPECT_EQ(m_Ship->GetGravityTarget(), target.get());
    m_Ship->EndGravity();
}

} // namespace
