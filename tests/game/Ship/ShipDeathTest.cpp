/*
 * Checks what a ship does when it explodes, is removed or is marked as killed by the host: its
 * sound, blast, network message, money and dropped objects. Ships are made from a definition that
 * each test adjusts first, and the effects are read from the recording mission. Chance is
 * controlled by seeding the global random generator just before a death, or by passing a draw
 * directly to the drop helpers.
 */
#include "ShipDoubles.h"

#include "Ship/ShipDrops.h"

#include "Toolbox/RandGen.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// The seed whose next draw is exactly 0.
uint32_t SeedBeforeZero()
{
    // The generator steps by x * 214013 + 2531011 modulo 2^32. Getting the seed that leads to 0
    // takes the inverse of the multiplier, which exists because the multiplier is odd.
    uint32_t inverse = 214013u;
    for (int i = 0; i < 5; ++i)
    {
        // Newton's step doubles the number of correct low bits. An odd number is its own inverse
        // modulo 8, so the bits go 3, 6, 12, 24, 48, and five rounds are more than the 32 bits
        // need. The arithmetic relies on unsigned wrap-around.
        inverse *= 2u - 214013u * inverse;
    }
    // Solves x * 214013 + 2531011 = 0 modulo 2^32 for x.
    return (0u - 2531011u) * inverse;
}

class ShipDeathTest : public ::testing::Test
{
protected:
    ShipHolder MakeDyingShip(float rate, int32_t minimum, int32_t maximum)
    {
        m_Desc->m_MoneyDropRate = rate;
        m_Desc->m_MoneyDropMin = minimum;
        m_Desc->m_MoneyDropMax = maximum;
        return MakeShip(*m_Desc);
    }

    SModelFiles m_Files;
    CRecordingMission m_Mission;
    std::unique_ptr<SShipDesc> m_Desc = MakeShipDesc();
};

TEST_F(ShipDeathTest, ACertainDropOfTenAlwaysDropsTen)
{
    // The seed that draws 0 is included because it is the lowest end of the range; the amount
    // cannot vary, as minimum and maximum are equal.
    for (const uint32_t seed : {1u, 77u, 123456u, SeedBeforeZero()})
    {
        GlobalRandGen().SetSeed(seed);
        const ShipHolder ship = MakeDyingShip(1.0f, 10, 10);
        ship->Explode();
        ASSERT_EQ(m_Mission.m_Money.size(), 1u) << seed;
        EXPECT_EQ(m_Mission.m_Money[0].m_Amount, 10);
        // The mission outlives each ship, so its list must be emptied for the size check of the
        // next pass.
        m_Mission.m_Money.clear();
    }
}

// The comparison with the rate includes equality, so a draw of 0 still passes a rate of 0.
TEST_F(ShipDeathTest, ARateOfZeroDropsOnlyWhenTheDrawIsExactlyZero)
{
    GlobalRandGen().SetSeed(12345u);
    MakeDyingShip(0.0f, 5, 5)->Explode();
    EXPECT_TRUE(m_Mission.m_Money.empty());
    GlobalRandGen().SetSeed(SeedBeforeZero());
    MakeDyingShip(0.0f, 5, 5)->Explode();
    EXPECT_EQ(m_Mission.m_Money.size(), 1u);
}

TEST_F(ShipDeathTest, TheDeathPlaysItsSoundTellsTheClientsAndLeavesTheShipRemoved)
{
    // The kill message is expected from a host, and the mission does not host by default.
    m_Mission.m_Hosting = true;
    const ShipHolder ship = MakeDyingShip(0.0f, 0, 0);
    ship->SetNetworkId(42);
    ship->Explode();
    EXPECT_EQ(m_Mission.CountSounds(CShip::kSoundDeath), 1u);
    ASSERT_EQ(m_Mission.m_Kills.size(), 1u);
    EXPECT_EQ(m_Mission.m_Kills[0].m_NetworkId, 42u);
    // An explosion sends true with the kill; a plain removal sends false.
    EXPECT_TRUE(m_Mission.m_Kills[0].m_Flag);
    EXPECT_EQ(ship->GetLifeState(), ELifeState::Removed);
    ASSERT_FALSE(m_Mission.m_Specs.empty()) << "the blast";
    EXPECT_EQ(m_Mission.m_Specs[0].m_WeaponType, kWeaponExplosion);
}

TEST_F(ShipDeathTest, ARemovedShipIsKilledOnTheClientsAndOnAClientWaitsForTheHost)
{
    m_Mission.m_Hosting = true;
    const ShipHolder ship = MakeDyingShip(1.0f, 10, 10);
    ship->SetNetworkId(8);
    ship->Remove();
    ASSERT_EQ(m_Mission.m_Kills.size(), 1u);
    EXPECT_FALSE(m_Mission.m_Kills[0].m_Flag);
    EXPECT_EQ(ship->GetLifeState(), ELifeState::Removed);
    EXPECT_TRUE(m_Mission.m_Money.empty()) << "removed, not destroyed";

    m_Mission.m_Hosting = false;
    m_Mission.m_Authority = false;
    const ShipHolder remote = MakeDyingShip(1.0f, 10, 10);
    remote->Remove();
    // Without authority, Remove leaves the ship alive.
    EXPECT_TRUE(remote->IsAlive());
}

TEST(ShipDropsTest, DropFactorsLandAwayFromTheCentre)
{
    for (const float draw : {0.0001f, 0.25f, 0.4999f, 0.5f, 0.75f, 0.9999f})
    {
        const float factor = DropFactor(draw);
        EXPECT_GE(std::fabs(factor), 0.5f) << draw;
        EXPECT_LT(std::fabs(factor), 1.0f) << draw;
        // Draws below one half go to the negative side, the rest to the positive side.
        EXPECT_EQ(factor < 0.0f, draw < 0.5f) << draw;
    }
}

TEST(ShipDropsTest, ChoicesArePickedByWeight)
{
    SDropEntry entry;
    // The weights add up to 4, so index 4 owns the draws below 0.25 and index 7 the rest.
    entry.m_Choices = {{4, 1.0f}, {7, 3.0f}};
    EXPECT_EQ(PickDropChoice(entry, 0.2f)->m_DefinitionIndex, 4);
    EXPECT_EQ(PickDropChoice(entry, 0.3f)->m_DefinitionIndex, 7);
    EXPECT_EQ(PickDropChoice(entry, 0.99999f)->m_DefinitionIndex, 7);
    // With a total weight of 0 there is nothing to pick, and callers get null.
    entry.m_Choices = {{4, 0.0f}};
    EXPECT_EQ(PickDropChoice(entry, 0.5f), nullptr);
}

TEST_F(ShipDeathTest, DropsAreMadeFromTheOwnSetAndLandAroundTheDropperOrInPlace)
{
    SDropEntry entry;
    entry.m_Chance = 1.0f;
    entry.m_Count = 3;
    entry.m_Choices = {{9, 1.0f}};
    m_Desc->m_Drops = {entry};
    m_Desc->m_MoneyDropRate = 0.0f;
    // The mission's create hook returns bare pointers, so this vector owns the drops and keeps
    // them alive for the checks.
    std::vector<ShipHolder> made;
    const auto desc = MakeShipDesc();
    m_Mission.m_Create = [&](uint32_t, uint32_t)
    {
        made.push_back(MakeShip(*desc));
        return made.back().get();
    };
    const ShipHolder ship = MakeShip(*m_Desc, 0x03000001);
    ship->SetOwnForces(4);
    ship->SetPosition(10.0f, 0.0f, 0.0f, true);
    ship->Explode();
    ASSERT_EQ(m_Mission.m_Created.size(), 3u);
    // The top byte comes from the dropper's own id, 0x03000001, and the low part is the chosen
    // index, 9.
    EXPECT_EQ(m_Mission.m_Created[0], 0x03000009u);
    for (const ShipHolder& drop : made)
    {
        const Corvath::Vector3 at = drop->GetPosition();
        // The dropper's body is the unit circle: half its box is 1.
        EXPECT_GE(std::fabs(at.x - 10.0f), 0.5f);
        EXPECT_LE(std::fabs(at.x - 10.0f), 1.0f);
        EXPECT_EQ(drop->GetForces(), 4u);
        EXPECT_EQ(drop->GetSpawner(), ship.get());
        EXPECT_EQ(drop->GetShield(), drop->GetStats().m_Shield);
    }

    m_Desc->m_DropInPlace = true;
    // Releases the first three drops so that the indices below refer to the second ship's.
    made.clear();
    const ShipHolder still = MakeShip(*m_Desc, 0x03000001);
    still->SetPosition(-4.0f, 2.0f, 0.0f, true);
    still->Explode();
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(made[0]->GetPosition().x, -4.0f);
    EXPECT_EQ(made[0]->GetPosition().y, 2.0f);
}

TEST_F(ShipDeathTest, AClientRollsTheDropsButMakesNone)
{
    m_Mission.m_Authority = false;
    SDropEntry entry;
    entry.m_Chance = 1.0f;
    entry.m_Count = 2;
    entry.m_Choices = {{9, 1.0f}};
    m_Desc->m_Drops = {entry};
    MakeShip(*m_Desc)->Explode();
    // The mission records each creation request even when it returns null, so an empty list means
    // none was made.
    EXPECT_TRUE(m_Mission.m_Created.empty());
}

} // namespace

namespace
{

TEST_F(ShipDeathTest, TheHostsKillMarkExplodesTheShipAtItsNextUpdateOnly)
{
    struct SRow
    {
        const char* m_Name;
        bool m_Marked;
        ELifeState m_After;
        size_t m_DeathSounds;
    };
    const SRow rows[] = {
        {"a marked ship with its shield explodes and is removed", true, ELifeState::Removed, 1},
        {"an unmarked one flies on", false, ELifeState::Alive, 0},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        m_Mission.m_Sounds.clear();
        const ShipHolder ship = MakeDyingShip(0.0f, 0, 0);
        // The shield is not empty, so an explosion can only come from the mark.
        ASSERT_GT(ship->ShipLifeValue(), 0.0f);
        if (row.m_Marked)
        {
            ship->MarkNetworkKilled();
        }
        // Marked, not yet exploded: the explosion waits for the ship's own update.
        EXPECT_EQ(ship->GetLifeState(), ELifeState::Alive);
        ship->Update();
        EXPECT_EQ(ship->GetLifeState(), row.m_After);
        EXPECT_EQ(m_Mission.CountSounds(CShip::kSoundDeath), row.m_DeathSounds);
        // A client tells nobody of a death the host decided.
        EXPECT_TRUE(m_Mission.m_Kills.empty());
    }
}

} // namespace
