/*
 * Checks how a ship's derived state follows from its hull and components: weapon groups, stats
 * with their limits, the ability and the power effects. The tests set a hull, install components
 * into its sockets and then read the getters, which must already show the change. The components
 * belong to the pilot's inventory and the ship only points at them, so the pilot is declared first
 * and outlives the ship. Tests that need time, sounds or a speed range also create a mission,
 * which the ship finds without being handed it.
 */
#include "PlayerShipDoubles.h"
#include "ShipDoubles.h"

#include <gtest/gtest.h>

namespace
{

constexpr uint32_t kTurretOnly = kComponentTurret;
constexpr uint32_t kEngineOnly = kComponentEngine;

TEST(PlayerShipStructureTest, TurretSocketsFileWeaponGroupsInOrderAndAnEmptySocketLeavesItsGroupEmpty)
{
    CFakePilot pilot;
    // Sockets 1, 3 and 4 take turrets, the mask 126 included, so they become groups 0, 1 and 2.
    // The engine sockets 0 and 2 use up no group number.
    CHullComponent* const hull =
        pilot.Hold(MakeHull({kEngineOnly, kTurretOnly, kEngineOnly, 126, kTurretOnly}));
    CTurretComponent* const first = pilot.Hold(MakeTurret());
    CTurretComponent* const third = pilot.Hold(MakeTurret());
    const PlayerShipHolder ship = MakePlayerShip();
    ASSERT_TRUE(ship->SetHull(hull));
    ASSERT_TRUE(ship->InstallComponent(1, first, false));
    ASSERT_TRUE(ship->InstallComponent(4, third, false));

    EXPECT_EQ(ship->GetTurretSocketsCounted(), 3u);
    EXPECT_EQ(ship->GetWeaponGroup(0), first);
    EXPECT_EQ(ship->GetWeaponGroup(1), nullptr) << "socket 3 is empty";
    EXPECT_EQ(ship->GetWeaponGroup(2), third);
    EXPECT_EQ(first->GetFireGroup(), 0);
    EXPECT_EQ(third->GetFireGroup(), 2);
    EXPECT_FLOAT_EQ(third->GetMountX(), 0.4f) << "the component sits at its socket";
    EXPECT_FLOAT_EQ(third->GetMountY(), -0.8f);
}

TEST(PlayerShipStructureTest, SevenTurretSocketsMakeOnlySixGroups)
{
    CFakePilot pilot;
    CHullComponent* const hull = pilot.Hold(MakeHull(std::vector<uint32_t>(7, 126)));
    const PlayerShipHolder ship = MakePlayerShip();
    ASSERT_TRUE(ship->SetHull(hull));
    std::vector<CTurretComponent*> turrets;
    for (int32_t socket = 0; socket < 7; ++socket)
    {
        turrets.push_back(pilot.Hold(MakeTurret()));
        // The seventh turret is installed like the others, although no group is left for it.
        ASSERT_TRUE(ship->InstallComponent(socket, turrets.back(), false));
    }
    EXPECT_EQ(ship->GetTurretSocketsCounted(), 7u);
    for (int32_t group = 0; group < CPlayerShip::kWeaponGroupCount; ++group)
    {
        EXPECT_EQ(ship->GetWeaponGroup(group), turrets[static_cast<size_t>(group)]);
    }
    // An index out of range on either side gives nullptr and not a neighbouring turret.
    EXPECT_EQ(ship->GetWeaponGroup(6), nullptr);
    EXPECT_EQ(ship->GetWeaponGroup(-1), nullptr);
}

// One row of the stats test: the parts' totals and speed bonus go in, the limited stats, top speed
// and control come out. The m_ControlSpeed in m_Expected is not compared; m_Control stands for it.
struct SStatsRow
{
    const char* m_Name;
    SObjectStats m_Totals;
    float m_SpeedBonus;
    SObjectStats m_Expected;
    float m_TopSpeed;
    float m_Control;
};

class PlayerShipStatsTest : public testing::TestWithParam<SStatsRow>
{
};

TEST_P(PlayerShipStatsTest, StatsComeFromTheTotalsWithTheirLimits)
{
    const SStatsRow& row = GetParam();
    CFakePilot pilot;
    // The hull weighs nothing, so the engine's record is the whole total beside the ship's own weight.
    CHullComponent* const hull = pilot.Hold(MakeHull({126}));
    SObjectStats parts = row.m_Totals;
    // The ship itself weighs 1, which is taken off here and comes back in the sum: a row of 2
    // gives the engine 1.
    parts.m_Weight -= 1.0f;
    auto* const engine = pilot.Hold(
        std::make_unique<CEngineComponent>(StatsDesc(parts, {SBonusEntry{kBonusSpeed, row.m_SpeedBonus}})));
    const PlayerShipHolder ship = MakePlayerShip();
    ship->SetHull(hull);
    ship->InstallComponent(0, engine, false);

    const SObjectStats& stats = ship->GetStats();
    EXPECT_FLOAT_EQ(stats.m_Weight, row.m_Expected.m_Weight);
    EXPECT_FLOAT_EQ(stats.m_Engine, row.m_Expected.m_Engine);
    EXPECT_FLOAT_EQ(stats.m_Shield, row.m_Expected.m_Shield);
    EXPECT_FLOAT_EQ(stats.m_Battery, row.m_Expected.m_Battery);
    EXPECT_FLOAT_EQ(stats.m_GravityLength, row.m_Expected.m_GravityLength);
    EXPECT_FLOAT_EQ(ship->GetTopSpeed(), row.m_TopSpeed);
    EXPECT_TRUE(std::isfinite(ship->GetTopSpeed()));
    EXPECT_FLOAT_EQ(ship->GetControl(), row.m_Control);
    EXPECT_FLOAT_EQ(ship->GetBody()->GetMass(), row.m_Expected.m_Weight);
    EXPECT_FLOAT_EQ(ship->GetBonus(kBonusSpeed), row.m_SpeedBonus);
}

SObjectStats Stats(float weight, float engine, float control, float shield, float battery, float length)
{
    SObjectStats stats;
    stats.m_Weight = weight;
    stats.m_Engine = engine;
    stats.m_ControlSpeed = control;
    stats.m_Shield = shield;
    stats.m_Battery = battery;
    stats.m_GravityLength = length;
    return stats;
}

// Top speed is engine over weight, times one plus the bonus: an engine of 0 is raised to 1, and 1
// / 2 gives 0.5; 10 / 2 * 1.5 gives 7.5. Shield 0 becomes 1 and battery -5 becomes 0. Control is
// held between 1 and 100 and gravity length between 0 and 100, so 500 and 250 both end at 100.
INSTANTIATE_TEST_SUITE_P(Rows, PlayerShipStatsTest,
                         testing::Values(SStatsRow{"NoEngineStillOne", Stats(2, 0, 5, 50, 20, 4), 0.0f,
                                                   Stats(2, 1, 5, 50, 20, 4), 0.5f, 5.0f},
                                         SStatsRow{"SpeedBonusHalfAgain", Stats(2, 10, 5, 50, 20, 4), 0.5f,
                                                   Stats(2, 10, 5, 50, 20, 4), 7.5f, 5.0f},
                                         SStatsRow{"ShieldAndWeightAtLeastOne", Stats(1, 10, 0, 0, -5, 4),
                                                   0.0f, Stats(1, 10, 0, 1, 0, 4), 10.0f, 1.0f},
                                         SStatsRow{"ControlAndGravityLengthCapped",
                                                   Stats(1, 10, 500, 10, 10, 250), 0.0f,
                                                   Stats(1, 10, 500, 10, 10, 100), 10.0f, 100.0f},
                                         SStatsRow{"GravityLengthNotBelowZero", Stats(1, 10, 2, 10, 10, -3),
                                                   0.0f, Stats(1, 10, 2, 10, 10, 0), 10.0f, 2.0f}),
                         [](const testing::TestParamInfo<SStatsRow>& info) { return info.param.m_Name; });

// A campaign that keeps player ships between its speeds.
class CSpeedRangeMission : public CRecordingMission
{
public:
    bool GetPlayerSpeedRange(float& least, float& most) const override
    {
        least = 1.0f;
        most = 12.0f;
        return true;
    }
};

TEST(PlayerShipStructureTest, TheCampaignClampsTheTopSpeedAfterTheSpeedBonus)
{
    // The ship is not handed this mission, so it has to be alive while the ship works out its
    // speed.
    const CSpeedRangeMission campaign;
    CFakePilot pilot;
    CHullComponent* const hull = pilot.Hold(MakeHull({126}));
    auto* const engine = pilot.Hold(std::make_unique<CEngineComponent>(
        StatsDesc(Stats(0, 10, 1, 1, 1, 1), {SBonusEntry{kBonusSpeed, 0.5f}})));
    const PlayerShipHolder ship = MakePlayerShip();
    ship->SetHull(hull);
    ship->InstallComponent(0, engine, false);
    // The engine gives 10 / 1 * 1.5 = 15, which the range cuts to 12. Clamping before the bonus
    // would leave the 10 alone and end at 15.
    EXPECT_FLOAT_EQ(ship->GetTopSpeed(), 12.0f) << "15 without the campaign";
}

TEST(PlayerShipStructureTest, InstallingAComponentFromAnotherSocketEmptiesThatSocket)
{
    CFakePilot pilot;
    CHullComponent* const hull = pilot.Hold(MakeHull(std::vector<uint32_t>(6, 126)));
    auto* const battery =
        pilot.Hold(std::make_unique<CBatteryComponent>(StatsDesc(Stats(0, 0, 0, 0, 30, 0))));
    const PlayerShipHolder ship = MakePlayerShip();
    ship->SetHull(hull);
    ASSERT_TRUE(ship->InstallComponent(2, battery, false));
    ASSERT_TRUE(ship->InstallComponent(5, battery, false));
    EXPECT_EQ(ship->GetSocketComponent(2), nullptr);
    EXPECT_EQ(ship->GetSocketComponent(5), battery);
    EXPECT_TRUE(battery->IsInstalled());
    // Left in both sockets, the battery would give 60.
    EXPECT_FLOAT_EQ(ship->GetStats().m_Battery, 30.0f) << "counted once";

    // A refused call must not take the component out of its present socket first.
    EXPECT_FALSE(ship->InstallComponent(6, battery, false));
    EXPECT_FALSE(ship->InstallComponent(-1, battery, false));
    // Setting the same hull again is refused rather than carried out, which would have emptied the
    // sockets.
    EXPECT_FALSE(ship->SetHull(hull)) << "the same hull";
    EXPECT_EQ(ship->GetSocketComponent(5), battery) << "nothing changed";
    EXPECT_TRUE(ship->InstallComponent(5, battery, false)) << "already there";

    // Removal goes by the component, not by its socket, and takes its 30 out of the stats at once.
    ship->RemoveComponent(battery);
    EXPECT_EQ(ship->GetSocketComponent(5), nullptr);
    EXPECT_FALSE(battery->IsInstalled());
    EXPECT_FLOAT_EQ(ship->GetStats().m_Battery, 0.0f);
}

TEST(PlayerShipStructureTest, ANewHullEmptiesTheSocketsAndAnActiveArtifactBecomesTheAbility)
{
    CFakePilot pilot;
    CHullComponent* const first = pilot.Hold(MakeHull({126, 126}));
    CHullComponent* const second = pilot.Hold(MakeHull({126}));
    SAbilityDesc dash;
    dash.m_Ability = kAbilityDash;
    CActiveArtifactComponent* const artifact = pilot.Hold(MakeArtifact(dash));
    const PlayerShipHolder ship = MakePlayerShip();
    EXPECT_EQ(ship->GetActiveArtifactName(), "None");
    ship->SetHull(first);
    ship->InstallComponent(1, artifact, false);
    EXPECT_EQ(ship->GetAbility(), artifact);
    EXPECT_EQ(ship->GetActiveArtifactName(), "Dash");
    EXPECT_TRUE(first->IsInstalled());

    // The new hull has one socket, so the artifact's socket 1 is gone. The artifact stays in the
    // inventory, no longer installed, and the ability must not go on pointing at it.
    ASSERT_TRUE(ship->SetHull(second));
    EXPECT_FALSE(first->IsInstalled());
    EXPECT_FALSE(artifact->IsInstalled());
    EXPECT_EQ(ship->GetAbility(), nullptr);
    EXPECT_EQ(ship->GetSocketCount(), 1);
    EXPECT_EQ(ship->GetModel(), nullptr) << "a hull without a mesh has no model";
}

TEST(PlayerShipStructureTest, TheHundredAndFirstPowerEffectIsRefusedWithItsSound)
{
    const CRecordingMission mission;
    CFakePilot pilot;
    const PlayerShipHolder ship = MakePlayerShip();
    ship->SetPlayer(&pilot);
    for (int32_t i = 0; i < 100; ++i)
    {
        // A hundred effects of 0.01 add up to a bonus of 1.0; one more would make it 1.01, well
        // outside the tolerance that the float sums need.
        ship->AddPowerEffect(CPowerEffect(kBonusShield, 0.01f, 0.0f));
    }
    ASSERT_EQ(ship->GetPowerEffectCount(), 100);
    // Adding an effect that fits is silent. The refusal is what plays the sound, and it sends the
    // pilot no notice.
    EXPECT_EQ(mission.CountSounds(CPlayerShip::kSoundPowerEffect), 0u);
    ship->AddPowerEffect(CPowerEffect(kBonusShield, 0.01f, 0.0f));
    EXPECT_EQ(ship->GetPowerEffectCount(), 100);
    EXPECT_EQ(mission.CountSounds(CPlayerShip::kSoundPowerEffect), 1u);
    EXPECT_EQ(pilot.m_PowerNotices, 100);
    EXPECT_NEAR(ship->GetBonus(kBonusShield), 1.0f, 1e-4f);
}

TEST(PlayerShipStructureTest, APowerEffectScalesItsStatUntilItsTimeRunsOut)
{
    CRecordingMission mission;
    CFakePilot pilot;
    CHullComponent* const hull = pilot.Hold(MakeHull({126}, Stats(0, 10, 1, 40, 0, 0)));
    const PlayerShipHolder ship = MakePlayerShip();
    ship->SetPlayer(&pilot);
    ship->SetHull(hull);
    // The effect starts at the mission's time, so the clock is set before it is added: 10 + 2 puts
    // its end at 12.
    mission.m_Time = 10.0;
    ship->AddPowerEffect(CPowerEffect(kBonusShield, 0.5f, 2.0f));
    EXPECT_FLOAT_EQ(ship->GetStats().m_Shield, 60.0f);
    ship->RemoveExpiredPowerEffects(11.9);
    EXPECT_EQ(ship->GetPowerEffectCount(), 1);
    // The end belongs to the expired side: at exactly 12.0 the effect goes.
    ship->RemoveExpiredPowerEffects(12.0);
    EXPECT_EQ(ship->GetPowerEffectCount(), 0);
    EXPECT_FLOAT_EQ(ship->GetStats().m_Shield, 40.0f);
    EXPECT_EQ(mission.CountSounds(CPlayerShip::kSoundPowerEffect), 1u) << "the removal's sound";
    // One notice for the addition and one for the removal.
    EXPECT_EQ(pilot.m_PowerNotices, 2);
}

} // namespace
