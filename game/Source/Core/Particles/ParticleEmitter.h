#pragma once

#include "Core/Particles/ParticleData.h"

#include <cstdint>
#include <vector>

class CParticleEmitterCommand;
class CParticleGroup;
class CParticleSystem;
class CParticleType;

// A source of particles, owned and recycled by its system. It emits at a rate (particles per second, drawn
// between the minimum and the maximum each update) or, as a burst, up to its maximum count as fast as the
// limits allow. Budget class 0 ignores the system's limits in its own loop, 1 respects the per-update limit,
// 2 also the live limit.
struct SParticleEmitter
{
    explicit SParticleEmitter(CParticleSystem* owner);
    SParticleEmitter(const SParticleEmitter&) = delete;
    SParticleEmitter& operator=(const SParticleEmitter&) = delete;
    ~SParticleEmitter();

    // Ignores null.
    void AddCommand(CParticleEmitterCommand* command);
    // Retired at the next update of the system.
    void Stop();
    // Back to the defaults; owned commands are deleted.
    void Reset(CParticleGroup* rootGroup);

    CParticleSystem* system;
    bool active = true;
    bool stopping = false;
    bool firstPass = false;
    bool budgetExempt = false;
    int32_t budgetClass = 1;
    CParticleType* type = nullptr;
    int32_t geometry = 0;
    CParticleGroup* group = nullptr;
    float age = 0.0f;
    // 0: until stopped.
    float lifetime = 0.0f;
    int32_t emittedCount = 0;
    // 0: unlimited.
    int32_t maximumCount = 0;
    bool burst = false;
    float rateMinimum = 1.0f;
    float rateMaximum = 1.0f;
    float rateAccumulator = 0.0f;
    float position[3] = {0.0f, 0.0f, 0.0f};
    float velocity[3] = {0.0f, 0.0f, 0.0f};
    float particleLife = 1.0f;
    SParticleData startTemplate;
    SParticleData endTemplate;
    std::vector<CParticleEmitterCommand*> commands;
};
