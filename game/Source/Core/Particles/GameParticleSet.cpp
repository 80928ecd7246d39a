/*
 * Sets up a ready-made particle system in its constructor: two particle types that share one atlas
 * but blend differently, four groups with their commands, and the colour range for explosions. The
 * position of a quad in its table is the geometry index that a particle of that type uses, so
 * reordering a table changes what existing effects show. The groups are given pointers to command
 * members of this object, which must therefore outlive the system.
 */
#include "Core/Particles/GameParticleSet.h"

#include "Core/Particles/ParticleType.h"

#include <array>

namespace
{
constexpr int32_t kBlendOne = 2;
constexpr int32_t kBlendSourceAlpha = 5;
constexpr int32_t kBlendInverseSourceAlpha = 6;

// Size of the quad and the atlas rectangle it shows, from corner u0, v0 to u1, v1. For example {1,
// 0.5, 0.125, 0, 0.25, 0.0625} is half as high as wide and shows one half of the second cell in
// the first row.
struct SAtlasQuad
{
    float width;
    float height;
    float u0, v0, u1, v1;
};

// The additive type's shapes on the atlas of 0.125-unit cells.
constexpr std::array<SAtlasQuad, CGameParticleSet::kAdditiveGeometryCount> kAdditiveQuads = {{
    {1, 1, 0, 0, 0.125f, 0.125f},
    {1, 0.5f, 0.125f, 0, 0.25f, 0.0625f},
    {1, 0.5f, 0.125f, 0.0625f, 0.25f, 0.125f},
    {1, 1, 0, 0.25f, 0.125f, 0.375f},
    {1, 1, 0.125f, 0.25f, 0.25f, 0.375f},
    {1, 1, 0, 0.375f, 0.125f, 0.5f},
    {1, 1, 0.125f, 0.375f, 0.25f, 0.5f},
    {1, 1, 0.25f, 0.25f, 0.375f, 0.375f},
    {1, 1, 0.375f, 0.25f, 0.5f, 0.375f},
    {1, 1, 0.25f, 0.375f, 0.375f, 0.5f},
    {1, 1, 0.375f, 0.375f, 0.5f, 0.5f},
    {1, 1, 0, 0.125f, 0.125f, 0.25f},
    {1, 1, 0.125f, 0.125f, 0.25f, 0.25f},
    {1, 1, 0, 0.5f, 0.125f, 0.625f},
    {1, 1, 0.125f, 0.5f, 0.25f, 0.625f},
    {1, 1, 0, 0.625f, 0.125f, 0.75f},
    {1, 1, 0.125f, 0.625f, 0.25f, 0.75f},
    {1, 1, 0.25f, 0.5f, 0.375f, 0.625f},
    {1, 1, 0.375f, 0.5f, 0.5f, 0.625f},
    {1, 1, 0.25f, 0.625f, 0.375f, 0.75f},
    {1, 1, 0.375f, 0.625f, 0.5f, 0.75f},
    {1, 1, 0, 0.75f, 0.125f, 0.875f},
    {1, 1, 0.125f, 0.75f, 0.25f, 0.875f},
    {2, 1, 0.25f, 0.0625f, 0.5f, 0.125f},
}};

// The last additive shape, a streak, starts at the particle and reaches two units along x.
constexpr int32_t kStreakGeometry = 23;

// The second shape covers two cells side by side; the additive streak uses one half of the same
// area, v 0.0625 to 0.125.
constexpr std::array<SAtlasQuad, CGameParticleSet::kAlphaGeometryCount> kAlphaQuads = {{
    {1, 1, 0, 0, 0.125f, 0.125f},
    {2, 0.5f, 0.25f, 0, 0.5f, 0.125f},
}};

// Returns the new geometry so that the caller can still adjust it, as the streak needs.
SParticleGeometry& AddQuad(CParticleType& type, const SAtlasQuad& quad)
{
    SParticleGeometry& geometry = type.AddGeometry();
    geometry.SetQuad(quad.width, quad.height);
    geometry.SetQuadTexture(quad.u0, quad.v0, quad.u1, quad.v1);
    return geometry;
}
} // namespace

CGameParticleSet::CGameParticleSet(Corvath::ITexture* const atlas)
{
    m_System.m_LiveLimit = kLiveLimit;
    m_System.m_UpdateLimit = kUpdateLimit;
    m_System.ReservePool();

    m_Additive = m_System.CreateType();
    m_Additive->SetTexture(atlas);
    // Adds the source times its alpha to what is already there, so overlapping particles brighten
    // and their order makes no difference.
    m_Additive->m_SourceBlend = kBlendSourceAlpha;
    m_Additive->m_DestinationBlend = kBlendOne;
    for (int32_t index = 0; index < kAdditiveGeometryCount; ++index)
    {
        const SAtlasQuad& quad = kAdditiveQuads[static_cast<size_t>(index)];
        SParticleGeometry& geometry = AddQuad(*m_Additive, quad);
        if (index == kStreakGeometry)
        {
            // Half of the width 2 is a shift of 1, taking the quad from -1..1 to 0..2.
            geometry.Shift(quad.width / 2.0f);
        }
    }

    m_Alpha = m_System.CreateType();
    m_Alpha->SetTexture(atlas);
    // Ordinary transparency: what lies behind is dimmed by the source's alpha, so here the drawing
    // order does show.
    m_Alpha->m_SourceBlend = kBlendSourceAlpha;
    m_Alpha->m_DestinationBlend = kBlendInverseSourceAlpha;
    for (const SAtlasQuad& quad : kAlphaQuads)
    {
        AddQuad(*m_Alpha, quad);
    }

    m_FadeGroup1 = m_System.CreateChild();
    // One fade command serves three groups, so a change to its settings reaches all of them.
    m_FadeGroup1->AddCommand(&m_SharpFade);
    m_FadeGroup2 = m_System.CreateChild();
    m_FadeGroup2->AddCommand(&m_SharpFade);
    m_FadeAndSizeGroup = m_System.CreateChild();
    m_FadeAndSizeGroup->AddCommand(&m_SharpFade);
    m_FadeAndSizeGroup->AddCommand(&m_LerpSize);
    m_SizeAndColourGroup = m_System.CreateChild();
    m_SizeAndColourGroup->AddCommand(&m_LerpSizeAndColour);

    // In HSV order the hue stays between 0.79 and 0.875 (285 to 315 degrees) from start to end,
    // while saturation drops from 0.8..1 to 0..0.5 and the fourth component goes from 1 to 0.
    const float explosionStartMinimum[4] = {0.7916667f, 0.8f, 0.8f, 1.0f};
    const float explosionStartMaximum[4] = {0.875f, 1.0f, 1.0f, 1.0f};
    const float explosionEndMinimum[4] = {0.7916667f, 0.0f, 0.8f, 0.0f};
    const float explosionEndMaximum[4] = {0.875f, 0.5f, 1.0f, 0.0f};
    for (int i = 0; i < 4; ++i)
    {
        m_ExplosionColour.m_StartMinimum[i] = explosionStartMinimum[i];
        m_ExplosionColour.m_StartMaximum[i] = explosionStartMaximum[i];
        m_ExplosionColour.m_EndMinimum[i] = explosionEndMinimum[i];
        m_ExplosionColour.m_EndMaximum[i] = explosionEndMaximum[i];
    }
}
