/*
 * Runs the player's frame step and watches what it reports about a dying or straying ship. The
 * fixture starts a mission once, then each StepAt sets the clock and steps the player with no keys
 * held. Fake console and arrows record what was shown, so the tests can tell a message given once
 * from one repeated in each step.
 */
#include "PlayerDoubles.h"
#include "ShipDoubles.h"

#include "Mission/MissionRecords.h"

#include <gtest/gtest.h>

namespace
{

// A ship of shield 100 in a hosted mission, a camera at (0, 0, -20) and a menu of half height 10.
class PlayerUpdateTest : public testing::Test
{
protected:
    PlayerUpdateTest()
    {
        SObjectStats stats{0.0f};
        stats.m_Shield = 100.0f;
        stats.m_Battery = 100.0f;
        m_Mission.m_Hosting = true;
        m_Rig.m_Record.GetShip().SetHull(m_Rig.Hold(MakeHull({126}, stats)));
        m_Rig.m_Record.GetShip().RebuildFromComponents();
        m_Rig.m_Profile.m_Name = "Vey";
        m_Rig.m_Profile.m_Colour1 = 0xFF20C040u;
        m_Rig.m_Player->StartMission();
        m_Step.m_Settings = &m_Settings;
        m_Step.m_Dt = 0.1f;
        m_Step.m_Console = &m_Console;
        m_Step.m_Arrows = &m_Arrows;
    }

    void StepAt(double now)
    {
        // The step and the mission get the same time, which the tests move in jumps of seconds
        // while m_Dt stays at 0.1.
        m_Step.m_Now = now;
        m_Mission.m_Time = now;
        m_Rig.m_Slot.Hold({});
        m_Rig.m_Player->Step(m_Step);
    }

    CPlayerShip& Ship() { return m_Rig.m_Record.GetShip(); }

    CRecordingMission m_Mission;
    SPlayerRig m_Rig;
    SMissionSettings m_Settings;
    CFakeConsole m_Console;
    CFakeArrows m_Arrows;
    SPlayerStep m_Step;
};

TEST_F(PlayerUpdateTest, AShipWithoutShieldExplodesAndTheConsoleSaysWhoDiedForFiveSeconds)
{
    Ship().SetShield(0.0f, false);
    StepAt(1.0);
    EXPECT_FALSE(Ship().IsAlive());
    ASSERT_EQ(m_Console.m_Shown.size(), 1u);
    EXPECT_EQ(m_Console.m_Shown[0].first, "<0xFF20C040>Vey <0xFFFFFFFF>has died");
    EXPECT_FLOAT_EQ(m_Console.m_Shown[0].second, 5.0f);
    EXPECT_EQ((*m_Rig.m_Player->GetMissionStatistics())[STAT_SHIP_DEATHS].m_Integer, 1);
    // The ship is still dead in this step, and neither the message nor the death may be counted
    // again.
    StepAt(1.1);
    EXPECT_EQ(m_Console.m_Shown.size(), 1u);
    EXPECT_EQ((*m_Rig.m_Player->GetMissionStatistics())[STAT_SHIP_DEATHS].m_Integer, 1);
}

TEST_F(PlayerUpdateTest, AShipOffScreenForTheWholeScreenTimerIsDestroyed)
{
    Ship().SetPosition(30.0f, 0.0f, 0.0f, true);
    StepAt(0.0);
    EXPECT_EQ(m_Arrows.m_Shows, 1);
    EXPECT_EQ(m_Arrows.m_Slot, 0);
    EXPECT_EQ(m_Arrows.m_Colour, 0xFF20C040u) << "the profile's first colour";
    // 30 / 10 x 10 is past the menu's side (13.333 - 1.5): the arrow stands 2.5 inside it.
    EXPECT_NEAR(m_Arrows.m_Position.x, 40.0f / 3.0f - 2.5f, 1e-4f);
    EXPECT_NEAR(m_Arrows.m_Position.y, 0.0f, 1e-6f);
    StepAt(4.0);
    // Four of eight seconds are left. Two steps of 0.1 would add up to only 0.2, so the timer must
    // compare clock times and not sum m_Dt.
    EXPECT_NEAR(m_Arrows.m_Remaining, 4.0, 1e-9);
    EXPECT_TRUE(Ship().IsAlive());
    // The limit itself counts as expired: exactly eight seconds after leaving, the ship is gone.
    StepAt(8.0);
    EXPECT_FALSE(Ship().IsAlive());
    EXPECT_EQ(m_Console.m_Shown.size(), 1u);
    EXPECT_EQ(m_Arrows.m_Hides, 1);
}

TEST_F(PlayerUpdateTest, ComingBackOnScreenStopsTheTimer)
{
    Ship().SetPosition(30.0f, 0.0f, 0.0f, true);
    StepAt(0.0);
    Ship().SetPosition(0.0f, 0.0f, 0.0f, true);
    StepAt(5.0);
    EXPECT_EQ(m_Arrows.m_Hides, 1);
    EXPECT_FALSE(m_Rig.m_Player->GetOffscreenSince().has_value());
    Ship().SetPosition(0.0f, 30.0f, 0.0f, true);
    StepAt(7.0);
    // The second absence began at 7, so only seven seconds have passed at 14. A timer still
    // running from 0 would have destroyed the ship by now.
    StepAt(14.0);
    EXPECT_TRUE(Ship().IsAlive());
    // The arrow is shown once for each time the ship leaves, at 0 and at 7, and the step at 14
    // adds no further call.
    EXPECT_EQ(m_Arrows.m_Shows, 2);
}

} // namespace
