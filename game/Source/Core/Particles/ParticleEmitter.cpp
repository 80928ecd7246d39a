/*
 * Lets one emitter serve many times: Stop hands it to the system's queue, and Reset frees the
 * commands it owns and restores the defaults. Both clear the way for the next use, since Reset
 * also lowers the flag that blocks a second Stop.
 */
#include "Core/Particles/ParticleEmitter.h"

#include "Core/Particles/ParticleCommand.h"
#include "Core/Particles/ParticleSystem.h"

// The system is itself a group, so a new emitter feeds the system's own particle list until group
// is changed.
SParticleEmitter::SParticleEmitter(CParticleSystem* const owner) : system(owner), group(owner)
{
}

SParticleEmitter::~SParticleEmitter()
{
    Reset(nullptr);
}

void SParticleEmitter::AddCommand(CParticleEmitterCommand* const command)
{
    if (command != nullptr)
    {
        commands.push_back(command);
    }
}

void SParticleEmitter::Stop()
{
    // A second stop must not queue the emitter twice: it would be recycled twice.
    if (stopping)
    {
        return;
    }
    stopping = true;
    system->QueueStopping(*this);
}

void SParticleEmitter::Reset(CParticleGroup* const rootGroup)
{
    // Each entry with the flag set deletes its command, so an owned command may be listed only
    // once and in one emitter. Shared commands must still exist here, because their flag is read.
    for (CParticleEmitterCommand* const command : commands)
    {
        if (command->m_Owned)
        {
            delete command;
        }
    }
    commands.clear();
    active = true;
    stopping = false;
    firstPass = false;
    budgetExempt = false;
    budgetClass = 1;
    type = nullptr;
    geometry = 0;
    group = rootGroup;
    age = 0.0f;
    lifetime = 0.0f;
    emittedCount = 0;
    maximumCount = 0;
    burst = false;
    rateMinimum = 1.0f;
    rateMaximum = 1.0f;
    rateAccumulator = 0.0f;
    for (int axis = 0; axis < 3; ++axis)
    {
        position[axis] = 0.0f;
        velocity[axis] = 0.0f;
    }
    particleLife = 1.0f;
    startTemplate = SParticleData{};
    endTemplate = SParticleData{};
}
