#pragma once

#include "Core/Particles/ParticleData.h"

#include <cstddef>
#include <cstdint>

class CParticleGroup;
class CParticleType;

// One pooled particle. The system keeps it in its type's list and its group's list; the two indices are its
// places there, so that it can be taken out by swapping with the last entry.
struct SParticle
{
    CParticleType* type = nullptr;
    int32_t geometry = 0;
    CParticleGroup* group = nullptr;
    bool dying = false;
    float age = 0.0f;
    float life = 1.0f;
    // Drawn in [0, 1) from the system's generator whenever the particle is reset.
    float random = 0.0f;
    SParticleData current;
    SParticleData start;
    SParticleData end;

    size_t typeIndex = 0;
    size_t groupIndex = 0;

    // Takes the index only when the particle's type has that many geometries.
    void SetGeometry(int32_t index);
};
