/*
 * Burns a particle flame behind a ship that has an engine. Starting it builds an emitter in the
 * mission's particle system, and each flight step then moves that emitter to the ship's back and
 * turns its jet. The emitter and its jet command are set and cleared together, because following
 * tests only the emitter before it uses both.
 */
#include "PlayerShip/PlayerShip.h"

#include "Component/Component.h"
#include "Core/Particles/ParticleEmitter.h"
#include "Core/Particles/ParticleEmitterCommands.h"
#include "Core/Particles/ParticleSystem.h"
#include "GameObject/RunningMission.h"
#include "PlayerShip/Socket.h"

#include "Physics/Body.h"

#include <cmath>

namespace
{
// The flame burns this far behind the ship.
constexpr float kFlameOffset = 0.75f;
} // namespace

// One engine in any socket is enough; empty sockets are passed over.
bool CPlayerShip::HasEngine() const
{
    for (const auto& socket : m_Sockets)
    {
        const CComponent* const component = socket->GetComponent();
        if (component != nullptr && component->GetKind() == kComponentEngine)
        {
            return true;
        }
    }
    return false;
}

void CPlayerShip::StartFlame()
{
    // Ends the old flame first, so a repeated call never leaves two burning, and a ship that has
    // lost its engine ends up with none.
    StopFlame();
    IRunningMission* const mission = GetRunningMission();
    if (mission == nullptr || GetBody() == nullptr || !HasEngine())
    {
        return;
    }
    m_Flame = mission->GetParticleSystem().CreateEmitter();
    m_Flame->type = mission->GetSharedParticleType();
    m_Flame->rateMinimum = kFlameRateMinimum;
    m_Flame->rateMaximum = kFlameRateMaximum;
    m_Flame->particleLife = kFlameLife;
    m_Flame->startTemplate.size = kFlameSize;
    m_FlameJet = new CParticleEmitterCommand_Jet(true);
    // Only a starting value; FollowFlame below sets the real direction from the ship's angle.
    m_FlameJet->m_Direction[0] = -1.0f;
    m_FlameJet->m_Direction[1] = 0.0f;
    m_FlameJet->m_Direction[2] = 0.0f;
    m_FlameJet->m_SpeedMinimum = 5.0f;
    m_FlameJet->m_SpeedMaximum = 6.0f;
    m_Flame->AddCommand(m_FlameJet);
    // From red to orange, fully saturated and bright.
    auto* const colours = new CParticleEmitterCommand_ColorRangeHSV(true);
    const float minimum[4] = {0.0f, 1.0f, 1.0f, 1.0f};
    const float maximum[4] = {0.0833f, 1.0f, 1.0f, 1.0f};
    // Start and end get the same range.
    for (int channel = 0; channel < 4; ++channel)
    {
        colours->m_StartMinimum[channel] = minimum[channel];
        colours->m_StartMaximum[channel] = maximum[channel];
        colours->m_EndMinimum[channel] = minimum[channel];
        colours->m_EndMaximum[channel] = maximum[channel];
    }
    m_Flame->AddCommand(colours);
    // Places the emitter at once instead of waiting for the next step.
    FollowFlame();
}

void CPlayerShip::FollowFlame()
{
    if (m_Flame == nullptr || GetBody() == nullptr)
    {
        return;
    }
    const float angle = GetBody()->GetAngle();
    // Opposite to the heading: at angle 0 this is (-1, 0), so the flame sits 0.75 to the left of
    // the ship's centre.
    const float backX = -std::cos(angle);
    const float backY = -std::sin(angle);
    const Corvath::Vector3 position = GetBody()->GetPosition();
    const Corvath::Vector3 velocity = GetBody()->GetVelocity();
    m_Flame->position[0] = position.x + kFlameOffset * backX;
    m_Flame->position[1] = position.y + kFlameOffset * backY;
    m_Flame->position[2] = position.z;
    // The emitter is given the ship's velocity along with its position.
    m_Flame->velocity[0] = velocity.x;
    m_Flame->velocity[1] = velocity.y;
    m_Flame->velocity[2] = velocity.z;
    m_FlameJet->m_Direction[0] = backX;
    m_FlameJet->m_Direction[1] = backY;
    m_FlameJet->m_Direction[2] = 0.0f;
}

void CPlayerShip::StopFlame()
{
    if (m_Flame != nullptr)
    {
        // Has to come before the pointer is dropped, as the emitter can't be reached from here
        // afterwards.
        m_Flame->Stop();
    }
    m_Flame = nullptr;
    m_FlameJet = nullptr;
}
