#pragma once

#include "Core/Particles/ParticleEmitterCommands.h"
#include "Core/Particles/ParticleGroupCommands.h"
#include "Core/Particles/ParticleSystem.h"

namespace Corvath
{
class ITexture;
}

// The particle system every game runs, with its two types on the particle atlas, the groups the world's
// effects feed and the commands they share.
class CGameParticleSet
{
public:
    static constexpr int32_t kLiveLimit = 15000;
    static constexpr int32_t kUpdateLimit = 150;
    static constexpr int32_t kAdditiveGeometryCount = 24;
    static constexpr int32_t kAlphaGeometryCount = 2;
    static constexpr const char* kTextureName = "Data/particles.png";

    // The texture may be null (the particles then draw untextured); the set keeps a reference on it.
    explicit CGameParticleSet(Corvath::ITexture* atlas);

    // Declared first, so that the system, whose groups and emitters hold them without owning them, goes
    // first.
    CParticleGroupCommand_SharpFade m_SharpFade;
    CParticleGroupCommand_LerpData m_LerpSize{false};
    CParticleGroupCommand_LerpData m_LerpSizeAndColour{true};
    CParticleEmitterCommand_ColorRangeHSV m_SparkColour;
    CParticleEmitterCommand_LocationSphere m_LocationSphere;
    CParticleEmitterCommand_RandomGeometry m_RandomGeometry;
    CParticleEmitterCommand_ColorRangeHSV m_ExplosionColour;

    CParticleSystem m_System;
    CParticleType* m_Additive = nullptr;
    CParticleType* m_Alpha = nullptr;
    CParticleGroup* m_FadeGroup1 = nullptr;
    CParticleGroup* m_FadeGroup2 = nullptr;
    CParticleGroup* m_FadeAndSizeGroup = nullptr;
    CParticleGroup* m_SizeAndColourGroup = nullptr;
};
