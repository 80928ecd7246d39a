#pragma once

#include "Math/Vector3.h"

class CParticleGroup;
class CParticleSystem;
class CParticleType;

// What the mission being played offers the objects of its world: the appear and disappear bursts and the
// particles that objects attach to themselves. Without a running mission objects skip that work.
class IRunningMission
{
public:
    virtual void SpawnExplosion(float size, const Corvath::Vector3& point) = 0;
    virtual void SpawnImplosion(float size, const Corvath::Vector3& point) = 0;
    virtual CParticleSystem& GetParticleSystem() = 0;
    // The group under which objects hang the particles that follow them.
    virtual CParticleGroup& GetObjectParticleGroup() = 0;
    // The shared particle texture's type, or null when the game has none.
    virtual CParticleType* GetSharedParticleType() = 0;

protected:
    IRunningMission() = default;
    ~IRunningMission() = default;
};

// The mission registers itself while it runs and clears the registration (null) when it stops.
void SetRunningMission(IRunningMission* mission);
IRunningMission* GetRunningMission();
