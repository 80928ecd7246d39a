/*
 * Checks what a player is given when a mission starts and what it hands over when the mission
 * ends. The first half fits a ship from a table row, starts a mission and reads back the two
 * action values. The second half gives the ship a hull of known shield and battery, then follows
 * the mission's statistics from StartMission through the counting calls into the profile at
 * EndMission. In both halves the ship is fitted and rebuilt before StartMission, because the start
 * reads what the ship carries.
 */
#include "PlayerDoubles.h"

#include <gtest/gtest.h>

namespace
{

struct SStartRow
{
    const char* m_Name;
    bool m_Turret;
    bool m_Ability;
    // The expected values are action numbers: 1 is the weapon group, 8 the ability and 7 the
    // gravity beam.
    int32_t m_Current;
    int32_t m_Last;
};

class PlayerMissionStartTest : public testing::TestWithParam<SStartRow>
{
};

TEST_P(PlayerMissionStartTest, TheFirstActionIsAWeaponGroupElseTheAbilityElseTheGravityBeam)
{
    SPlayerRig rig;
    CPlayerShip& ship = rig.m_Record.GetShip();
    ship.SetHull(rig.Hold(MakeHull({126, 126})));
    if (GetParam().m_Turret)
    {
        ship.InstallComponent(0, rig.Hold(MakeTurret()), false);
    }
    if (GetParam().m_Ability)
    {
        SAbilityDesc dash;
        dash.m_Ability = kAbilityDash;
        ship.InstallComponent(1, rig.Hold(MakeArtifact(dash)), false);
    }
    ship.RebuildFromComponents();
    rig.m_Player->StartMission();
    EXPECT_EQ(rig.m_Player->GetCurrentAction(), GetParam().m_Current);
    EXPECT_EQ(rig.m_Player->GetLastAction(), GetParam().m_Last);
    EXPECT_EQ(rig.m_Player->GetActionState(), CPlayer::kStateIdle);
    EXPECT_EQ(rig.m_Player->GetHotkeyLatch(), CPlayer::kNoHotkey);
    EXPECT_EQ(rig.m_Hud->m_DockIcons[0], GetParam().m_Current);
}

// The last action takes the next choice in the same order as the current one. With a turret and an
// ability that gives 1 and 8; with a turret alone the ability is passed over, giving 1 and 7; with
// neither, both fall to 7.
INSTANTIATE_TEST_SUITE_P(Ships, PlayerMissionStartTest,
                         testing::Values(SStartRow{"TurretAndAbility", true, true, 1, 8},
                                         SStartRow{"TurretOnly", true, false, 1, 7},
                                         SStartRow{"AbilityOnly", false, true, 8, 7},
                                         SStartRow{"Neither", false, false, 7, 7}),
                         [](const auto& info) { return info.param.m_Name; });

class PlayerMissionTest : public testing::Test
{
protected:
    PlayerMissionTest()
    {
        SObjectStats stats{0.0f};
        stats.m_Shield = 50.0f;
        stats.m_Battery = 20.0f;
        m_Rig.m_Record.GetShip().SetHull(m_Rig.Hold(MakeHull({126}, stats)));
        m_Rig.m_Record.GetShip().RebuildFromComponents();
    }

    SPlayerRig m_Rig;
};

TEST_F(PlayerMissionTest, AMissionStartsWithFullBarsAFreshStatisticAndTheAimAhead)
{
    CPlayerShip& ship = m_Rig.m_Record.GetShip();
    // A quarter turn makes "ahead" the +y direction, so the aim is expected at (0, 2), two units
    // from the ship. The shield is lowered to 1 so that reading 50 afterwards proves the start
    // refilled it.
    ship.SetOrientation(1.5707964f, true);
    ship.SetShield(1.0f, false);
    m_Rig.m_Player->StartMission();
    EXPECT_FLOAT_EQ(ship.GetShield(), 50.0f);
    EXPECT_FLOAT_EQ(ship.GetBattery(), 20.0f);
    EXPECT_NEAR(m_Rig.m_Player->GetAim().x, 0.0f, 1e-5f);
    EXPECT_NEAR(m_Rig.m_Player->GetAim().y, 2.0f, 1e-5f);
    ASSERT_NE(m_Rig.m_Player->GetMissionStatistics(), nullptr);
    EXPECT_EQ((*m_Rig.m_Player->GetMissionStatistics())[STAT_SHIP_DEATHS].m_Integer, 0);
    EXPECT_EQ(m_Rig.m_Hud->m_Shield.second, 50.0f);
}

TEST_F(PlayerMissionTest, EndingTheMissionAddsItsStatisticsToTheProfileOnce)
{
    m_Rig.m_Player->StartMission();
    m_Rig.m_Player->CountMissionResult(true);
    // The sign decides what is counted: a shield change of -7.5 becomes 7.5 damage received, and a
    // battery change of +3 becomes 3 recovered.
    m_Rig.m_Player->OnShieldChange(-7.5f);
    m_Rig.m_Player->OnBatteryChange(3.0f);
    m_Rig.m_Player->EndMission();
    // The first call has already added the statistics and dropped them, so this one must add
    // nothing; otherwise the passed missions would read 2 and the damage 15.
    m_Rig.m_Player->EndMission();
    EXPECT_EQ(m_Rig.m_Profile.m_Statistics[STAT_MISSIONS_PASSED].m_Integer, 1);
    EXPECT_FLOAT_EQ(m_Rig.m_Profile.m_Statistics[STAT_DAMAGE_RECEIVED].m_Real, 7.5f);
    EXPECT_FLOAT_EQ(m_Rig.m_Profile.m_Statistics[STAT_BATTERY_RECOVERED].m_Real, 3.0f);
    EXPECT_EQ(m_Rig.m_Player->GetMissionStatistics(), nullptr);
}

TEST_F(PlayerMissionTest, ChangesOutsideAMissionCountNowhere)
{
    // No mission was started, so there are no statistics to count into. The money still has to
    // change, since it belongs to the player and not to the mission.
    m_Rig.m_Player->OnShieldChange(-4.0f);
    m_Rig.m_Player->AddMoney(10);
    m_Rig.m_Player->EndMission();
    EXPECT_FLOAT_EQ(m_Rig.m_Profile.m_Statistics[STAT_DAMAGE_RECEIVED].m_Real, 0.0f);
    EXPECT_EQ(m_Rig.m_Player->GetMoney(), 10);
}

} // namespace
