/*
 * Exercises what a mission offers the objects living in it: a globally reachable running mission,
 * damage texts, kill messages, positioned sounds, shots and the settings that scale damage. Each
 * test calls the mission, then reads either its answer or what a recording double collected. Time
 * moves only when a test passes it, so Steps pairs every Pass with an Update.
 */
#include "MissionDoubles.h"

#include "Core/Overlays/DamageText.h"
#include "GameObject/RunningMission.h"
#include "Projectile/Shot.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace MissionTesting;

namespace
{

// Makes recording projectiles and answers a shot side of its own.
class CRecordingShotMaker final : public IShotMaker
{
public:
    explicit CRecordingShotMaker(CallLog& log) : m_Log(log) {}

    std::unique_ptr<IMissionProjectile> MakeShot(const SShotSpec& spec, IShot*& shot) override
    {
        // Noted before the refusal below, so a refused request counts too: one shot made and one
        // refused leave two entries.
        m_Types.push_back(spec.m_WeaponType);
        if (!m_Makes)
        {
            return nullptr;
        }
        // Written only when a projectile is made; on refusal the caller's pointer keeps whatever
        // it held.
        shot = m_Shot;
        return std::make_unique<CRecordingProjectile>(m_Log, spec.m_WeaponType, 5);
    }

    CallLog& m_Log;
    // Cleared by a test to make the maker refuse. Its address also serves as the shot token, which
    // gives each maker a distinct, non-null one.
    bool m_Makes = true;
    // A token the mission hands back; nothing reads through it.
    IShot* m_Shot = reinterpret_cast<IShot*>(&m_Makes);
    std::vector<int32_t> m_Types;
};

class MissionObjectServicesTest : public ::testing::Test, protected SMissionFixture
{
protected:
    std::unique_ptr<CMission> RunningMission()
    {
        auto mission = StartedMission();
        mission->SetRunning();
        return mission;
    }

    void Steps(CMission& mission, const int32_t steps)
    {
        for (int32_t step = 0; step < steps; ++step)
        {
            Pass(1.0 / 30.0);
            mission.Update();
        }
    }
};

TEST_F(MissionObjectServicesTest, TheRunningMissionIsTheOneObjectsReach)
{
    const auto mission = RunningMission();
    EXPECT_EQ(GetRunningMission(), static_cast<IRunningMission*>(mission.get()));
    Steps(*mission, 3);
    EXPECT_NEAR(GetRunningMission()->GetGameTime(), mission->GetClock().GetGameTime(), 1e-9);
    EXPECT_NEAR(GetRunningMission()->GetStepLength(), 1.0f / 30.0f, 1e-4f);
}

TEST_F(MissionObjectServicesTest, ADamageNumberAnObjectHoldsIsNeverHandedOutAgain)
{
    const auto mission = RunningMission();
    const std::shared_ptr<CDamageText> held = mission->SpawnDamageText(5, 1.0f, 0xFFFFFFFF, {}, {});
    mission->SpawnDamageText(6, 1.0f, 0xFFFFFFFF, {}, {});
    // 300 steps of 1/30 s are 10 s, enough for both texts to end. The mission drops the held one
    // from its count although the test still owns it.
    Steps(*mission, 300);
    EXPECT_EQ(mission->GetDamageTextCount(), 0u);
    const std::shared_ptr<CDamageText> first = mission->SpawnDamageText(7, 1.0f, 0xFFFFFFFF, {}, {});
    const std::shared_ptr<CDamageText> second = mission->SpawnDamageText(8, 1.0f, 0xFFFFFFFF, {}, {});
    EXPECT_NE(first, held);
    EXPECT_NE(second, held);
    // Still 5, so neither later spawn wrote its 7 or 8 into the text that was held.
    EXPECT_EQ(held->GetShownValue(), 5);
}

TEST_F(MissionObjectServicesTest, KillMessagesGoOutOnlyFromTheHost)
{
    m_Networked = true;
    const auto mission = RunningMission();
    // Forgets anything sent while starting, so the kill message sits at index 0.
    m_Network.m_Sent.clear();
    mission->SendKillObject(0x01020304, true);
    ASSERT_EQ(m_Network.m_Sent.size(), 1u);
    EXPECT_EQ(m_Network.m_Sent[0].m_Id, 52);
    // The id goes least significant byte first, 0x01020304 as 04 03 02 01, and the flag follows as
    // one byte.
    EXPECT_EQ(m_Network.m_Sent[0].m_Payload, (std::vector<uint8_t>{0x04, 0x03, 0x02, 0x01, 0x01}));
    // The role changes while the mission runs, so the mission has to ask for it at each send and
    // not remember it from the start.
    m_Network.m_Host = false;
    mission->SendKillObject(7, false);
    EXPECT_EQ(m_Network.m_Sent.size(), 1u);
    EXPECT_FALSE(mission->IsHosting());
}

TEST_F(MissionObjectServicesTest, ASoundAtAWorldPointPlaysRelativeToTheCamera)
{
    const auto mission = MakeMission();
    PlaceCamera(*mission, {3.0f, 4.0f, -20.0f});
    mission->PlaySoundAt(4001, {5.0f, 5.0f, 0.0f});
    ASSERT_EQ(m_Sounds.m_Played, std::vector<uint32_t>{4001});
    // Point minus camera: 5 - 3 = 2 along x and 5 - 4 = 1 along y.
    EXPECT_FLOAT_EQ(m_Sounds.m_LastPosition.x, 2.0f);
    EXPECT_FLOAT_EQ(m_Sounds.m_LastPosition.y, 1.0f);
}

TEST_F(MissionObjectServicesTest, ShotsNeedAShotMakerAndJoinTheMissionsProjectiles)
{
    const auto alone = RunningMission();
    SShotSpec spec;
    spec.m_WeaponType = kWeaponMissile;
    EXPECT_EQ(alone->LaunchShot(spec), nullptr);

    CRecordingShotMaker maker(m_Log);
    SMissionServices services = Services();
    services.m_Shots = &maker;
    // Launching needs neither Initialize nor Start. The maker is declared before the mission and
    // so outlives it, as the services carry only its address.
    CMission mission(m_Game.Setup(), services);
    EXPECT_EQ(mission.LaunchShot(spec), maker.m_Shot);
    EXPECT_EQ(mission.GetProjectileCount(), 1u);
    maker.m_Makes = false;
    EXPECT_EQ(mission.LaunchShot(spec), nullptr);
    EXPECT_EQ(mission.GetProjectileCount(), 1u);
    EXPECT_EQ(maker.m_Types, (std::vector<int32_t>{kWeaponMissile, kWeaponMissile}));
}

TEST_F(MissionObjectServicesTest, NumbersAndCollisionDamageFollowTheMissionsSettings)
{
    const auto mission = MakeMission();
    EXPECT_TRUE(mission->ShowsDamageNumbers());
    EXPECT_TRUE(mission->ShowsHealingNumbers());
    // One setting switches both damage and healing numbers.
    mission->GetSettings().m_DamageTextShown = false;
    EXPECT_FALSE(mission->ShowsDamageNumbers());
    EXPECT_FALSE(mission->ShowsHealingNumbers());
    mission->GetSettings().m_WallDamage = 0.25f;
    EXPECT_EQ(mission->GetCollisionDamageFactor(), 0.25f);
    mission->GetSettings().m_ProjectileDamageFactor = 3.0f;
    mission->GetSettings().m_PlayerSwayX = 0.5f;
    mission->GetSettings().m_PlayerSwayY = 0.125f;
    const IRunningMission& asked = *mission;
    EXPECT_EQ(asked.GetProjectileDamageFactor(), 3.0f);
    EXPECT_EQ(asked.GetPlayerSwayX(), 0.5f);
    EXPECT_EQ(asked.GetPlayerSwayY(), 0.125f);
}

} // namespace
