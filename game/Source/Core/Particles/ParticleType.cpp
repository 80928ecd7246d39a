/*
 * Keeps the shapes and the counted texture reference with which a type's particles are drawn.
 */
#include "Core/Particles/ParticleType.h"

#include "Graphics/Texture.h"

CParticleType::~CParticleType()
{
    SetTexture(nullptr);
}

SParticleGeometry& CParticleType::AddGeometry()
{
    return m_Geometries.emplace_back();
}

const SParticleGeometry* CParticleType::GetGeometry(const int32_t index) const
{
    if (index < 0 || index >= GetGeometryCount())
    {
        return nullptr;
    }
    return &m_Geometries[static_cast<size_t>(index)];
}

void CParticleType::SetTexture(Corvath::ITexture* const texture)
{
    if (texture != nullptr)
    {
        // Adding before releasing keeps a texture alive when it is set again while this type holds
        // its last reference.
        texture->AddRef();
    }
    if (m_Texture != nullptr)
    {
        m_Texture->Release();
    }
    m_Texture = texture;
}
