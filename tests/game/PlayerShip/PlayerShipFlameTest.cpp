/*
 * Checks the engine flame of a ship from its start to its end. Build puts together a ship with or
 * without an engine, and PrepareForMission then starts the flame, so hull, engine, simulation and
 * position are set before it. Step moves the flame along with the body, and exploding or leaving
 * the world makes the ship let go of it.
 */
#include "PlayerShipDoubles.h"
#include "ShipDoubles.h"

#include "Component/PlainComponents.h"
#include "Core/Particles/ParticleEmitter.h"
#include "Core/Particles/ParticleEmitterCommands.h"
#include "Physics/Body.h"
#include "Physics/Simulation.h"

#include <gtest/gtest.h>

#include <numbers>

namespace
{

// A ship of the first socket's hull; the engine, when given, in that socket.
class PlayerShipFlameTest : public testing::Test
{
protected:
    // A plain method and not the constructor, because it takes an argument and the fatal
    // assertions need a function that returns void.
    void Build(const bool withEngine)
    {
        SObjectStats stats{0.0f};
        stats.m_Engine = 1.0f;
        m_Ship->SetPlayer(&m_Pilot);
        ASSERT_TRUE(m_Ship->SetHull(m_Pilot.Hold(MakeHull({126}, stats))));
        if (withEngine)
        {
            ASSERT_TRUE(m_Ship->InstallComponent(
                0, m_Pilot.Hold(std::make_unique<CEngineComponent>(SComponentDesc{})), false));
        }
        m_Mission.m_Simulation = &m_Simulation;
        // A place away from the origin shows that the flame starts from the ship's position and
        // not from zero.
        m_Ship->SetPosition(2.0f, 1.0f, 0.0f, true);
        m_Ship->PrepareForMission();
    }

    Corvath::CSimulation m_Simulation;
    CRecordingMission m_Mission;
    CFakePilot m_Pilot;
    PlayerShipHolder m_Ship = MakePlayerShip();
};

TEST_F(PlayerShipFlameTest, AShipWithAnEngineBurnsAFlameBehindItWithTheEnginesValues)
{
    Build(true);
    const SParticleEmitter* const flame = m_Ship->GetFlame();
    ASSERT_NE(flame, nullptr);
    EXPECT_FLOAT_EQ(flame->rateMinimum, 50.0f);
    EXPECT_FLOAT_EQ(flame->rateMaximum, 75.0f);
    EXPECT_FLOAT_EQ(flame->particleLife, 0.25f);
    EXPECT_FLOAT_EQ(flame->startTemplate.size, 0.7f);
    EXPECT_EQ(flame->type, m_Mission.GetSharedParticleType());
    // The flame sits 0.75 behind the centre. The ship faces along x, so it starts at 2 - 0.75 =
    // 1.25, and the jet points to -x.
    EXPECT_FLOAT_EQ(flame->position[0], 2.0f - 0.75f);
    EXPECT_FLOAT_EQ(flame->position[1], 1.0f);
    const CParticleEmitterCommand_Jet* const jet = m_Ship->GetFlameJet();
    ASSERT_NE(jet, nullptr);
    EXPECT_FLOAT_EQ(jet->m_Direction[0], -1.0f);
    EXPECT_FLOAT_EQ(jet->m_SpeedMinimum, 5.0f);
    EXPECT_FLOAT_EQ(jet->m_SpeedMaximum, 6.0f);
}

TEST_F(PlayerShipFlameTest, AShipWithoutAnEngineHasNoFlame)
{
    Build(false);
    EXPECT_EQ(m_Ship->GetFlame(), nullptr);
}

TEST_F(PlayerShipFlameTest, TheFlameFollowsTheShipsTurnAndMotionEachStep)
{
    Build(true);
    // A quarter turn makes the ship face along y, so its rear, the flame and the jet all move to
    // the -y side.
    m_Ship->GetBody()->SetAngle(std::numbers::pi_v<float> / 2.0f, true);
    m_Ship->GetBody()->SetVelocity({3.0f, 4.0f, 0.0f});
    m_Ship->Step(1.0, 1.0f / 30.0f);
    const SParticleEmitter& flame = *m_Ship->GetFlame();
    // Position and velocity are read after the step, since the step itself may change the values
    // set above.
    const Corvath::Vector3 at = m_Ship->GetBody()->GetPosition();
    EXPECT_NEAR(flame.position[0], at.x, 1e-5f);
    EXPECT_NEAR(flame.position[1], at.y - 0.75f, 1e-5f);
    const Corvath::Vector3 velocity = m_Ship->GetBody()->GetVelocity();
    EXPECT_FLOAT_EQ(flame.velocity[0], velocity.x);
    EXPECT_FLOAT_EQ(flame.velocity[1], velocity.y);
    EXPECT_NEAR(m_Ship->GetFlameJet()->m_Direction[0], 0.0f, 1e-6f);
    EXPECT_NEAR(m_Ship->GetFlameJet()->m_Direction[1], -1.0f, 1e-6f);
}

TEST_F(PlayerShipFlameTest, ExplodingOrLeavingTheWorldStopsTheFlameAndAnotherMissionStartsANewOne)
{
    Build(true);
    // Kept because the ship forgets the flame on exploding, while the emitter itself is still
    // there to be asked whether it is stopping.
    const SParticleEmitter* const first = m_Ship->GetFlame();
    m_Ship->Explode();
    EXPECT_EQ(m_Ship->GetFlame(), nullptr);
    EXPECT_TRUE(first->stopping);

    // Preparing again is enough to get a flame after an explosion, with no need to install the
    // engine again.
    m_Ship->PrepareForMission();
    const SParticleEmitter* const second = m_Ship->GetFlame();
    ASSERT_NE(second, nullptr);
    m_Ship->RemoveFromWorld(m_Simulation);
    EXPECT_EQ(m_Ship->GetFlame(), nullptr);
    EXPECT_TRUE(second->stopping);
}

} // namespace
