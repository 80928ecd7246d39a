/*
 * Checks the ship's artifact abilities from start to end: what starts them, what they cost and
 * what state they leave behind. The fixture joins a ship to a fake pilot that supplies the aim,
 * and each test installs one artifact before calling StartAbility. Cost, cooldown and effect are
 * checked apart, because a start can be refused at different points with different traces. Dash
 * and shield switch off collision damage while they run, so their ends are checked for switching
 * it back on.
 */
#include "PlayerShipDoubles.h"
#include "ShipDoubles.h"

#include "Physics/CollisionEvent.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// A map tile's body, for the tip sensor to touch.
class CFakeTile : public IMatterObject
{
public:
    // The map tile tag is what makes the teleport treat this body as an obstacle; the body only
    // has to exist for the collision event to name it.
    CFakeTile() : IMatterObject(kTagMapTile)
    {
        Corvath::SCircleShapeDesc circle;
        Corvath::SBodyDesc desc;
        desc.m_Shapes.Append(&circle);
        SetBody(std::unique_ptr<Corvath::CBody>(Corvath::CBody::Create(desc)));
    }
    IGameObject* Clone() const override { return nullptr; }
    Corvath::CModel* GetModel() override { return nullptr; }
    void Draw(Corvath::IGraphics&, float, bool) override {}
};

// Top speed 2, battery 100; the ability costs 10 to start.
class PlayerShipAbilityTest : public testing::Test
{
protected:
    PlayerShipAbilityTest()
    {
        SObjectStats stats{0.0f};
        stats.m_Engine = 2.0f;
        stats.m_Shield = 100.0f;
        stats.m_Battery = 100.0f;
        m_Ship->SetPlayer(&m_Pilot);
        m_Ship->SetHull(m_Pilot.Hold(MakeHull({126}, stats)));
        // The shield starts below its maximum of 100, so that both a gain and a loss would show.
        m_Ship->SetShield(80.0f, false);
        m_Ship->SetBattery(100.0f, false);
        m_Mission.m_Hosting = true;
        m_Mission.m_Time = 20.0;
    }

    CActiveArtifactComponent* Install(int32_t ability, float cooldown = 5.0f)
    {
        SAbilityDesc desc;
        desc.m_Ability = ability;
        desc.m_Cooldown = cooldown;
        desc.m_StartEnergy = 10.0f;
        CActiveArtifactComponent* const artifact = m_Pilot.Hold(MakeArtifact(desc));
        // Socket 0 is used each time, so a test that calls this in a loop tries one ability after
        // another on the same ship.
        m_Ship->InstallComponent(0, artifact, false);
        return artifact;
    }

    CRecordingMission m_Mission;
    CFakePilot m_Pilot;
    // Declared last, so the ship is destroyed before the pilot that holds its components.
    PlayerShipHolder m_Ship = MakePlayerShip();
};

struct SDashRow
{
    const char* m_Name;
    float m_AimLength;
    float m_Expected;
};

class PlayerShipDashTest : public PlayerShipAbilityTest, public testing::WithParamInterface<SDashRow>
{
};

TEST_P(PlayerShipDashTest, TheDashLengthIsTheAimBroughtIntoThreeToTwenty)
{
    CActiveArtifactComponent* const dash = Install(kAbilityDash);
    m_Pilot.m_AssistedAim = {0.0f, GetParam().m_AimLength, 0.0f};
    // The ship faces +x while the aim lies on y. A dash along x can therefore only come from the
    // heading, which is what the row without an aim checks.
    m_Ship->SetOrientation(0.0f, true);
    ASSERT_TRUE(m_Ship->StartAbility(20.0, 1.0f / 30.0f));
    const SDashState& state = dash->GetDash();
    const float dx = state.m_Target.x - state.m_Start.x;
    const float dy = state.m_Target.y - state.m_Start.y;
    EXPECT_NEAR(std::hypot(dx, dy), GetParam().m_Expected, 1e-4f);
    if (GetParam().m_AimLength == 0.0f)
    {
        EXPECT_NEAR(dx, 3.0f, 1e-4f) << "straight ahead";
    }
    // The time allowed is the length divided by the top speed of 2, not by the dash speed of 10: a
    // dash of 7 gets 3.5 seconds.
    EXPECT_NEAR(state.m_TimeLeft, GetParam().m_Expected / 2.0f, 1e-4f);
    EXPECT_TRUE(state.m_Active);
    // The speed limit has to be off, or the dash could not go beyond the top speed of 2.
    EXPECT_FALSE(m_Ship->GetLimitInput());
    EXPECT_FALSE(m_Ship->GetCollideDamage());
    EXPECT_TRUE(m_Ship->HasMoved());
    EXPECT_NEAR(std::hypot(m_Ship->GetBody()->GetVelocity().x, m_Ship->GetBody()->GetVelocity().y), 10.0f,
                1e-3f)
        << "five top speeds";
    EXPECT_EQ(m_Mission.CountSounds(CPlayerShip::kSoundDash), 1u);
    EXPECT_FLOAT_EQ(m_Ship->GetBattery(), 90.0f);
}

INSTANTIATE_TEST_SUITE_P(Rows, PlayerShipDashTest,
                         testing::Values(SDashRow{"NoAimGoesThreeAhead", 0.0f, 3.0f},
                                         SDashRow{"AFarAimGoesTwenty", 50.0f, 20.0f},
                                         SDashRow{"AShortAimGoesThree", 1.0f, 3.0f},
                                         SDashRow{"AnAimBetweenGoesItsLength", 7.0f, 7.0f}),
                         [](const testing::TestParamInfo<SDashRow>& info) { return info.param.m_Name; });

TEST_F(PlayerShipAbilityTest, TheDashSteersTowardItsTargetAndItsEndBrakes)
{
    Install(kAbilityDash);
    m_Pilot.m_AssistedAim = {5.0f, 0.0f, 0.0f};
    ASSERT_TRUE(m_Ship->StartAbility(20.0, 1.0f / 30.0f));
    m_Ship->Step(20.0, 1.0f / 30.0f);
    // The move input is the way left to the target, 5 along x from the origin, and the steering's
    // second value equals the dash speed, 5 x 2 = 10.
    EXPECT_FLOAT_EQ(m_Ship->GetMoveInput().x, 5.0f);
    EXPECT_FLOAT_EQ(m_Ship->GetSteeringInput().second, 10.0f);
    // Ending the dash restores both switches and brakes from 10 to 2, which is the top speed
    // again.
    m_Ship->EndDash();
    EXPECT_TRUE(m_Ship->GetLimitInput());
    EXPECT_TRUE(m_Ship->GetCollideDamage());
    EXPECT_NEAR(m_Ship->GetBody()->GetVelocity().x, 2.0f, 1e-3f) << "a fifth of the dash speed is left";
}

TEST_F(PlayerShipAbilityTest, TeleportIntoATileIsRefusedWithItsSoundButStartsTheCooldown)
{
    CActiveArtifactComponent* const teleport = Install(kAbilityTeleport);
    CFakeTile tile;
    // The contact is reported by hand, with no physics step: the ship learns from this event that
    // its tip sensor is inside a tile.
    m_Ship->OnEvent(Corvath::CCollisionEvent(m_Ship->GetTipSensor(), tile.GetBody(), nullptr));
    m_Pilot.m_AssistedAim = {4.0f, 0.0f, 0.0f};
    EXPECT_FALSE(m_Ship->StartAbility(20.0, 1.0f / 30.0f));
    EXPECT_EQ(m_Mission.CountSounds(CPlayerShip::kSoundRefused), 1u);
    EXPECT_EQ(teleport->GetLastUse(), 20.0);
    // Used at 20 with a cooldown of 5, so at 24 one second is still missing.
    EXPECT_FALSE(teleport->IsReady(24.0));
    EXPECT_FLOAT_EQ(m_Ship->GetPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(m_Ship->GetBattery(), 100.0f) << "a refusal costs nothing";
}

TEST_F(PlayerShipAbilityTest, TeleportIntoTheOpenJumpsShortOfTheAim)
{
    Install(kAbilityTeleport);
    m_Pilot.m_AssistedAim = {4.0f, 0.0f, 0.0f};
    EXPECT_TRUE(m_Ship->StartAbility(20.0, 1.0f / 30.0f));
    // The jump stops 0.1 short of the aim, 4 - 0.1 = 3.9. What is left of the aim, 0.1, goes back
    // into both of the pilot's aims, so the aimed point stays where it was in the world.
    EXPECT_NEAR(m_Ship->GetPosition().x, 3.9f, 1e-4f);
    EXPECT_NEAR(m_Pilot.m_Aim.x, 0.1f, 1e-5f);
    EXPECT_NEAR(m_Pilot.m_AssistedAim.x, 0.1f, 1e-5f);
}

TEST_F(PlayerShipAbilityTest, AbilitiesWithoutEffectAnswerTrueAndChangeNothingButTheCost)
{
    for (const int32_t ability : {int32_t{kAbilityRoll}, int32_t{kAbilityOverdrive}})
    {
        SCOPED_TRACE(ability);
        m_Ship->SetBattery(100.0f, false);
        // The last use is kept by the artifact, so a newly installed one can start at the same
        // time 20 without waiting for the cooldown of the one before.
        CActiveArtifactComponent* const artifact = Install(ability);
        EXPECT_TRUE(m_Ship->StartAbility(20.0, 1.0f / 30.0f));
        EXPECT_EQ(artifact->GetLastUse(), 20.0);
        EXPECT_FLOAT_EQ(m_Ship->GetShield(), 80.0f);
        EXPECT_FLOAT_EQ(m_Ship->GetPosition().x, 0.0f);
        EXPECT_FLOAT_EQ(m_Ship->GetBattery(), 90.0f);
        EXPECT_TRUE(m_Mission.m_Sounds.empty());
    }
}

TEST_F(PlayerShipAbilityTest, AbilityNoneAndOnePastTheLastAnswerFalse)
{
    // These are the numbers just outside the range of abilities on either side. They must be
    // turned down before the cost is taken.
    for (const int32_t ability : {0, 14})
    {
        SCOPED_TRACE(ability);
        m_Ship->SetBattery(100.0f, false);
        Install(ability);
        EXPECT_FALSE(m_Ship->StartAbility(20.0, 1.0f / 30.0f));
        EXPECT_FLOAT_EQ(m_Ship->GetBattery(), 100.0f);
    }
}

TEST_F(PlayerShipAbilityTest, TooLittleBatteryPlaysTheRefusedSoundAndTheCooldownHoldsTheNextUse)
{
    Install(kAbilityRecharge);
    // The battery holds exactly the cost of 10, which is the edge case: equal is not enough.
    m_Ship->SetBattery(10.0f, false);
    EXPECT_FALSE(m_Ship->StartAbility(20.0, 1.0f / 30.0f)) << "the battery must hold more than the cost";
    EXPECT_EQ(m_Mission.CountSounds(CPlayerShip::kSoundRefused), 1u);
    m_Ship->SetBattery(100.0f, false);
    // This start at the same time succeeds, so a refusal for lack of battery does not begin the
    // cooldown, unlike the blocked teleport.
    EXPECT_TRUE(m_Ship->StartAbility(20.0, 1.0f / 30.0f));
    // 80 + 50 would be 130 and is cut to the hull's 100.
    EXPECT_FLOAT_EQ(m_Ship->GetShield(), 100.0f) << "recharge adds 50, up to the maximum";
    EXPECT_FALSE(m_Ship->StartAbility(21.0, 1.0f / 30.0f)) << "cooling down";
    // A start at the very time of the last use is refused as well, with no time passed of the five
    // seconds needed.
    EXPECT_FALSE(m_Ship->StartAbility(20.0, 1.0f / 30.0f));
}

TEST_F(PlayerShipAbilityTest, TheShieldAbilityRunsUntilItEnds)
{
    Install(kAbilityShield);
    EXPECT_TRUE(m_Ship->StartAbility(20.0, 1.0f / 30.0f));
    EXPECT_TRUE(m_Ship->IsShieldAbilityOn());
    EXPECT_FALSE(m_Ship->GetCollideDamage());
    EXPECT_EQ(m_Mission.CountSounds(CPlayerShip::kSoundShield), 1u);
    EXPECT_TRUE(m_Ship->ContinueAbility(20.1, 1.0f / 30.0f));
    // The shield does not end by itself within this test; EndAbility has to be called for the ship
    // to take collision damage again.
    m_Ship->EndAbility(20.2);
    EXPECT_FALSE(m_Ship->IsShieldAbilityOn());
    EXPECT_TRUE(m_Ship->GetCollideDamage());
}

} // namespace
