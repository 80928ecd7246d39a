#pragma once

#include "Core/Particles/ParticleGeometry.h"

#include <cstdint>
#include <vector>

namespace Corvath
{
class ITexture;
}

class CParticleSystem;
struct SParticle;

// What the particles of one kind look like: their texture, how they blend, and the shapes they may take.
// Blend factors are Direct3D's numbers (2 one, 5 source alpha, 6 inverse source alpha).
class CParticleType
{
public:
    explicit CParticleType(CParticleSystem* system) : m_System(system) {}
    CParticleType(const CParticleType&) = delete;
    CParticleType& operator=(const CParticleType&) = delete;
    ~CParticleType();

    CParticleSystem* GetSystem() const { return m_System; }

    // A new empty geometry at the end of the list.
    SParticleGeometry& AddGeometry();
    int32_t GetGeometryCount() const { return static_cast<int32_t>(m_Geometries.size()); }
    // Null outside 0 .. count - 1.
    const SParticleGeometry* GetGeometry(int32_t index) const;

    // Takes a reference on the new texture and lets go of the old one.
    void SetTexture(Corvath::ITexture* texture);
    Corvath::ITexture* GetTexture() const { return m_Texture; }

    bool m_BlendEnable = true;
    int32_t m_SourceBlend = 5;
    int32_t m_DestinationBlend = 6;

    // The live particles of this type; the system keeps the list.
    std::vector<SParticle*> m_Particles;

private:
    CParticleSystem* m_System;
    std::vector<SParticleGeometry> m_Geometries;
    Corvath::ITexture* m_Texture = nullptr;
};
