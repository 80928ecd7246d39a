#include "PlayerDoubles.h"

#include <gtest/gtest.h>

namespace
{

TEST(DockRingTest, TheRingsTexturesAreNamedByBackdropAndAction)
{
    EXPECT_EQ(CDockRing::BackdropTexture(0), "Data/Menus/Icons/backdrop_circle_hull.png");
    EXPECT_EQ(CDockRing::BackdropTexture(5), "Data/Menus/Icons/backdrop_circle_ability.png");
    EXPECT_EQ(CDockRing::BackdropTexture(6), "Data/Menus/Icons/backdrop_circle_artifact.png");
    EXPECT_EQ(CDockRing::BackdropTexture(7), "");
    EXPECT_EQ(CDockRing::ActionTexture(0, false), "Data/Menus/dock_empty.png");
    EXPECT_EQ(CDockRing::ActionTexture(3, true), "Data/Menus/dock_wg3_sel.png");
    EXPECT_EQ(CDockRing::ActionTexture(11, false), "Data/Menus/dock_ccw.png");
    EXPECT_EQ(CDockRing::ActionTexture(12, false), "");
    EXPECT_EQ(CDockRing::ActionTexture(-1, true), "");
}

TEST(DockRingTest, SlotsStandAroundTheCentreAtOneAndAQuarter)
{
    float x = 1.0f;
    float y = 1.0f;
    CDockRing::SlotPosition(0, x, y);
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_FLOAT_EQ(y, 0.0f);
    CDockRing::SlotPosition(1, x, y);
    EXPECT_FLOAT_EQ(x, 1.25f);
    EXPECT_NEAR(y, 0.0f, 1e-6f);
    CDockRing::SlotPosition(3, x, y);
    EXPECT_NEAR(x, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(y, 1.25f);
    CDockRing::SlotPosition(6, x, y);
    EXPECT_NEAR(x, -0.8838835f, 1e-6f);
    EXPECT_NEAR(y, -0.8838835f, 1e-6f);
}

TEST(DockRingTest, AMissionsStartGivesTheRingTheIconsOfTheTurretsAndTheAbility)
{
    SPlayerRig rig;
    CPlayerShip& ship = rig.m_Record.GetShip();
    ship.SetHull(rig.Hold(MakeHull({126, 126, 126})));
    CTurretComponent* const turret = rig.Hold(MakeTurret());
    turret->GetDesc().m_Icon = "Data/Menus/Icons/laser.png";
    turret->GetDesc().m_IconHover = "Data/Menus/Icons/laser_hover.png";
    SAbilityDesc dash;
    dash.m_Ability = kAbilityDash;
    CActiveArtifactComponent* const artifact = rig.Hold(MakeArtifact(dash));
    artifact->GetDesc().m_Icon = "Data/Menus/Icons/dash.png";
    ship.InstallComponent(1, turret, false);
    ship.InstallComponent(2, artifact, false);
    ship.RebuildFromComponents();
    rig.m_Player->StartMission();
    const CDockRing& ring = rig.m_Player->GetDockRing();
    EXPECT_EQ(ring.GetIcons(2).m_Icon, "Data/Menus/Icons/laser.png");
    EXPECT_EQ(ring.GetIcons(2).m_Hover, "Data/Menus/Icons/laser_hover.png");
    EXPECT_EQ(ring.GetIcons(1).m_Icon, "");
    EXPECT_EQ(ring.GetIcons(8).m_Icon, "Data/Menus/Icons/dash.png");
    EXPECT_EQ(ring.GetIcons(7).m_Icon, "");
    EXPECT_EQ(ring.GetIcons(12).m_Icon, "");
}

} // namespace
