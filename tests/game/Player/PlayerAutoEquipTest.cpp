/*
 * Fits a player's ship from its inventory with AutoEquipShip and checks which component ends in
 * which socket. Each table row gives the hull's sockets, the parts in the inventory and the
 * expected part for each socket; the test builds them, sets the hull, fits the ship and compares
 * pointers. The hull has to be set before the fit, because the sockets come from it. Two plain
 * tests cover a ship without a hull and a ship whose socket is already taken.
 */
#include "PlayerDoubles.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

constexpr int32_t kBullet = 1;
constexpr int32_t kMissile = 2;
constexpr int32_t kNano = 7;

// One inventory component: its kind, for a turret its weapon type and shot drain per second, its cost
// and size.
struct SPart
{
    uint32_t m_Kind;
    int32_t m_Weapon;
    float m_Drain;
    int32_t m_Cost;
    // Small unless a row says otherwise, so only the rows about size need to name one.
    int32_t m_Size = kSizeSmall;
};

struct SEquipRow
{
    const char* m_Name;
    std::vector<uint32_t> m_SocketTypes;
    // May be shorter than m_SocketTypes or empty: a socket without an entry keeps the size
    // MakeHull gave it.
    std::vector<int32_t> m_SocketSizes;
    std::vector<SPart> m_Parts;
    // Per socket, the index in m_Parts of the component it ends with, -1 for none.
    std::vector<int32_t> m_Expected;
};

// Only a turret is built here, since it needs a weapon type and a cannon that gives it a drain;
// the other kinds come from MakeDefined. The caller owns the result.
std::unique_ptr<CComponent> MakePart(const SPart& part, int32_t id)
{
    if (part.m_Kind != kComponentTurret)
    {
        return MakeDefined(id, part.m_Kind, part.m_Cost, part.m_Size);
    }
    SComponentDesc desc;
    desc.m_Id = id;
    desc.m_Cost = part.m_Cost;
    desc.m_Size = part.m_Size;
    desc.m_Stats.m_Weight = 0.0f;
    auto turret = std::make_unique<CTurretComponent>(desc, part.m_Weapon);
    SCannonDesc cannon;
    // One shot a second, so that the drain is the shot's energy.
    cannon.m_Rate = 1.0f;
    cannon.m_StartEnergy = part.m_Drain;
    turret->InsertCannon(cannon, -1);
    return turret;
}

class PlayerAutoEquipTest : public testing::TestWithParam<SEquipRow>
{
};

TEST_P(PlayerAutoEquipTest, TheShipIsFittedPassByPass)
{
    const SEquipRow& row = GetParam();
    SPlayerRig rig;
    auto hull = MakeHull(row.m_SocketTypes);
    for (size_t i = 0; i < row.m_SocketSizes.size(); ++i)
    {
        hull->SetSocketSize(static_cast<int32_t>(i), row.m_SocketSizes[i]);
    }
    // The rig's record takes ownership, so the hull lies in the inventory along with the parts,
    // and this pointer stays good for SetHull below.
    CHullComponent* const installed = rig.Hold(std::move(hull));
    std::vector<const CComponent*> parts;
    for (size_t i = 0; i < row.m_Parts.size(); ++i)
    {
        // Ids run from 10 in row order, so part 2 gets id 12 and no two parts share one.
        parts.push_back(rig.Hold(MakePart(row.m_Parts[i], static_cast<int32_t>(i) + 10)));
    }
    CPlayerShip& ship = rig.m_Record.GetShip();
    ship.SetHull(installed);
    rig.m_Player->AutoEquipShip();
    // A wrong socket count ends the test here, before the loop asks for sockets by index.
    ASSERT_EQ(ship.GetSocketCount(), static_cast<int32_t>(row.m_Expected.size()));
    for (size_t socket = 0; socket < row.m_Expected.size(); ++socket)
    {
        SCOPED_TRACE(socket);
        const int32_t expected = row.m_Expected[socket];
        // Pointers are compared, so two parts of the same kind and cost still count as different.
        EXPECT_EQ(ship.GetSocketComponent(static_cast<int32_t>(socket)),
                  expected >= 0 ? parts[static_cast<size_t>(expected)] : nullptr);
    }
}

// In TurretSocketsPreferAWeaponTypeNotYetFitted, socket 0 takes part 0 for its drain of 0.5,
// socket 1 takes the missile turret at cost 10 ahead of the bullet turret at 30 because its type
// is new, and socket 2 gets the bullet turret left over. In
// ANanoTurretTakesTheFirstEmptySocketThatFits, the nano turret at cost 2 gets socket 1 although a
// shield at 50 fits there too. In OpenSocketsPreferAKindNotYetFitted, the shield at 8 goes first,
// then the engine at 5.
INSTANTIATE_TEST_SUITE_P(
    Passes, PlayerAutoEquipTest,
    testing::Values(
        SEquipRow{"SingleKindSocketsTakeTheDearestOfTheirKind",
                  {kComponentEngine, kComponentShield},
                  {},
                  {{kComponentEngine, 0, 0, 5}, {kComponentEngine, 0, 0, 9}, {kComponentShield, 0, 0, 3}},
                  {1, 2}},
        SEquipRow{"AComponentLargerThanItsSocketIsPassedOver",
                  {kComponentEngine},
                  {kSizeSmall},
                  {{kComponentEngine, 0, 0, 90, kSizeLarge}, {kComponentEngine, 0, 0, 5}},
                  {1}},
        SEquipRow{"TheFirstTurretSocketTakesTheLowestDrain",
                  {kComponentTurret},
                  {},
                  {{kComponentTurret, kBullet, 2.0f, 50}, {kComponentTurret, kBullet, 1.0f, 5}},
                  {1}},
        SEquipRow{"OfEqualDrainsTheDearerTurretTakesTheFirstTurretSocket",
                  {kComponentTurret, kComponentTurret},
                  {},
                  {{kComponentTurret, kBullet, 1.0f, 10}, {kComponentTurret, kBullet, 1.0f, 20}},
                  {1, 0}},
        SEquipRow{"TurretSocketsPreferAWeaponTypeNotYetFitted",
                  {kComponentTurret, kComponentTurret, kComponentTurret},
                  {},
                  {{kComponentTurret, kBullet, 0.5f, 1},
                   {kComponentTurret, kBullet, 1.0f, 30},
                   {kComponentTurret, kMissile, 1.0f, 10}},
                  {0, 2, 1}},
        SEquipRow{"ANanoTurretTakesTheFirstEmptySocketThatFits",
                  {kComponentTurret, 126},
                  {},
                  {{kComponentTurret, kBullet, 1.0f, 1},
                   {kComponentTurret, kNano, 3.0f, 2},
                   {kComponentShield, 0, 0, 50}},
                  {0, 1}},
        SEquipRow{"TheNanoPassLeavesTheFirstTurretWhereItIs",
                  {kComponentTurret, kComponentTurret},
                  {},
                  {{kComponentTurret, kNano, 1.0f, 1}, {kComponentTurret, kBullet, 2.0f, 1}},
                  {0, 1}},
        SEquipRow{"OpenSocketsPreferAKindNotYetFitted",
                  {kComponentShield | kComponentEngine, kComponentShield | kComponentEngine},
                  {},
                  {{kComponentEngine, 0, 0, 5}, {kComponentShield, 0, 0, 3}, {kComponentShield, 0, 0, 8}},
                  {2, 0}},
        SEquipRow{"ANewKindIsNotDisplacedByANewWeaponType",
                  {kComponentTurret, 126},
                  {},
                  {{kComponentTurret, kBullet, 1.0f, 1},
                   {kComponentTurret, kMissile, 2.0f, 2},
                   {kComponentShield, 0, 0, 50}},
                  {0, 2}},
        SEquipRow{"ASocketNothingFitsStaysEmpty",
                  {kComponentBattery, kComponentTurret},
                  {},
                  {{kComponentShield, 0, 0, 5}},
                  {-1, -1}}),
    [](const auto& info) { return info.param.m_Name; });

TEST(PlayerAutoEquipEdgeTest, WithoutAHullNothingIsFitted)
{
    SPlayerRig rig;
    // The inventory holds a component, so an empty inventory cannot be why nothing is installed.
    CComponent* const shield = rig.Hold(MakeDefined(4));
    rig.m_Player->AutoEquipShip();
    EXPECT_FALSE(shield->IsInstalled());
}

TEST(PlayerAutoEquipEdgeTest, ARefitStartsFromEmptySockets)
{
    SPlayerRig rig;
    CPlayerShip& ship = rig.m_Record.GetShip();
    ship.SetHull(rig.Hold(MakeHull({kComponentShield})));
    CComponent* const cheap = rig.Hold(MakeDefined(4, kComponentShield, 1));
    CComponent* const dear = rig.Hold(MakeDefined(5, kComponentShield, 9));
    // The cheaper shield takes the only socket beforehand. A fit that kept filled sockets would
    // leave it there and never reach the one that costs 9.
    ASSERT_TRUE(ship.InstallComponent(0, cheap, false));
    rig.m_Player->AutoEquipShip();
    EXPECT_EQ(ship.GetSocketComponent(0), dear);
    // Besides losing the socket, the component itself must no longer count as installed.
    EXPECT_FALSE(cheap->IsInstalled());
}

} // namespace
