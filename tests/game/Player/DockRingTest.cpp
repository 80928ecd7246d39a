/*
 * Checks the ring of slots shown around the player's ship: the textures and icons its slots use,
 * where the slots stand, and how the ring is kept on the screen. Names, positions and placement
 * come from static functions of CDockRing and are compared with fixed values. The icons need a
 * whole player, whose ship is fitted out before the mission starts.
 */
#include "PlayerDoubles.h"

#include <gtest/gtest.h>

namespace
{

TEST(DockRingTest, TheRingsTexturesAreNamedByBackdropAndAction)
{
    EXPECT_EQ(CDockRing::BackdropTexture(0), "Data/Menus/Icons/backdrop_circle_hull.png");
    EXPECT_EQ(CDockRing::BackdropTexture(5), "Data/Menus/Icons/backdrop_circle_ability.png");
    EXPECT_EQ(CDockRing::BackdropTexture(6), "Data/Menus/Icons/backdrop_circle_artifact.png");
    // Backdrops end at 6 and actions at 11. A number outside, negative ones included, gives an
    // empty name.
    EXPECT_EQ(CDockRing::BackdropTexture(7), "");
    EXPECT_EQ(CDockRing::ActionTexture(0, false), "Data/Menus/dock_empty.png");
    EXPECT_EQ(CDockRing::ActionTexture(3, true), "Data/Menus/dock_wg3_sel.png");
    EXPECT_EQ(CDockRing::ActionTexture(11, false), "Data/Menus/dock_ccw.png");
    EXPECT_EQ(CDockRing::ActionTexture(12, false), "");
    EXPECT_EQ(CDockRing::ActionTexture(-1, true), "");
}

TEST(DockRingTest, SlotsStandAroundTheCentreAtOneAndAQuarter)
{
    // Both start away from 0, so the zeros expected for the centre must have been written by the
    // call.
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
    // Slots 1 to 8 stand 45 degrees apart, counted from the right towards the top. Slot 6 is at 5
    // x 45 = 225 degrees, and 1.25 x cos(225) = -0.8838835.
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
    // The components go in before the rebuild, and the rebuild comes before StartMission, after
    // which the ring has its icons.
    ship.InstallComponent(1, turret, false);
    ship.InstallComponent(2, artifact, false);
    ship.RebuildFromComponents();
    rig.m_Player->StartMission();
    const CDockRing& ring = rig.m_Player->GetDockRing();
    // The ring has its own numbering: the turret installed at 1 shows at 2 and the artifact
    // installed at 2 shows at 8. Places without an icon give empty names, and so does 12.
    EXPECT_EQ(ring.GetIcons(2).m_Icon, "Data/Menus/Icons/laser.png");
    EXPECT_EQ(ring.GetIcons(2).m_Hover, "Data/Menus/Icons/laser_hover.png");
    EXPECT_EQ(ring.GetIcons(1).m_Icon, "");
    EXPECT_EQ(ring.GetIcons(8).m_Icon, "Data/Menus/Icons/dash.png");
    EXPECT_EQ(ring.GetIcons(7).m_Icon, "");
    EXPECT_EQ(ring.GetIcons(12).m_Icon, "");
}

} // namespace

namespace
{

struct SPlacementRow
{
    const char* m_Name;
    Corvath::Vector3 m_Point;
    Corvath::Vector3 m_Eye;
    float m_Angle;
    Corvath::Vector3 m_Expected;
};

// A camera 20 away sees 13.333 x 10 to each side; the ring keeps 2 inside that.
const SPlacementRow kPlacements[] = {
    {"inside stays", {3.0f, 4.0f, 0.0f}, {0.0f, 0.0f, -20.0f}, 0.0f, {3.0f, 4.0f, 0.0f}},
    {"right edge", {30.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -20.0f}, 0.0f, {11.333333f, 0.0f, 0.0f}},
    {"lower left corner", {-50.0f, -50.0f, 0.0f}, {0.0f, 0.0f, -20.0f}, 0.0f, {-11.333333f, -8.0f, 0.0f}},
    {"moved camera", {100.0f, 70.0f, 0.0f}, {100.0f, 50.0f, -20.0f}, 0.0f, {100.0f, 58.0f, 0.0f}},
    {"nearer camera", {0.0f, 9.0f, 0.0f}, {0.0f, 0.0f, -10.0f}, 0.0f, {0.0f, 4.0f, 0.0f}},
    // Turned a quarter, the screen's width runs along y.
    {"turned camera", {0.0f, 30.0f, 0.0f}, {0.0f, 0.0f, -20.0f}, 1.5707964f, {0.0f, 11.333333f, 0.0f}},
};

// The field's half height is half the camera's distance, its half width 4/3 of that, and a tenth
// of the distance is taken off both. For the nearer camera that is 10 / 2 - 1 = 4, so a point at y
// = 9 comes back to 4. The limits count from the camera: at y = 50 the upper one is 50 + 8 = 58.
TEST(DockRingTest, TheRingIsKeptInsideTheScreenByATenthOfTheCamerasDistance)
{
    for (const SPlacementRow& row : kPlacements)
    {
        SCOPED_TRACE(row.m_Name);
        const Corvath::Vector3 placed = CDockRing::PlaceOnScreen(row.m_Point, row.m_Eye, row.m_Angle);
        EXPECT_NEAR(placed.x, row.m_Expected.x, 1e-4f);
        EXPECT_NEAR(placed.y, row.m_Expected.y, 1e-4f);
        EXPECT_FLOAT_EQ(placed.z, row.m_Expected.z);
    }
}

} // namespace
