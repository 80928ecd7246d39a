/*
 * Implements the texture option, which differs from the value options in holding a counted
 * reference and a file name. Every way of changing the texture releases the old reference first or
 * takes the new one beforehand, so the option holds at most one at a time after each call.
 */
#include "Graphics/Graphics.h"
#include "Graphics/RenderOption.h"
#include "Graphics/Texture.h"
#include "Graphics/TextureManager.h"

#include <new>

namespace Corvath
{

namespace
{
// A reference of its own, or null for null and for a texture that is being destroyed.
ITexture* Referenced(ITexture* texture)
{
    return texture != nullptr ? static_cast<ITexture*>(texture->AddRef()) : nullptr;
}

// Takes the pointer by reference to null it, so that Unload followed by the destructor releases
// only once.
void Release(ITexture*& texture)
{
    if (texture != nullptr)
    {
        texture->Release();
        texture = nullptr;
    }
}
} // namespace

CROTexture::~CROTexture()
{
    Release(m_Texture);
}

void CROTexture::SetTexture(ITexture* texture)
{
    // Referenced first, so that setting the held texture again cannot destroy it.
    ITexture* const held = Referenced(texture);
    Release(m_Texture);
    m_Texture = held;
}

// Takes over the caller's reference without adding one, unlike SetTexture.
void CROTexture::AdoptTexture(ITexture* texture)
{
    Release(m_Texture);
    m_Texture = texture;
}

IRenderOption* CROTexture::Clone() const
{
    auto* const clone = new (std::nothrow) CROTexture;
    if (clone == nullptr)
    {
        return nullptr;
    }
    // The clone needs its own reference, as both destructors release.
    clone->m_Texture = Referenced(m_Texture);
    clone->m_FileName = m_FileName;
    CopyIndexTo(*clone);
    return clone;
}

void CROTexture::CopyFrom(const IRenderOption& other)
{
    if (other.GetId() != kId)
    {
        return;
    }
    const auto& source = static_cast<const CROTexture&>(other);
    SetTexture(source.m_Texture);
    m_FileName = source.m_FileName;
    CopyWordFrom(other);
}

bool CROTexture::Load()
{
    if (m_Texture != nullptr)
    {
        return true;
    }
    CTextureManager* const manager = CTextureManager::Instance();
    if (manager == nullptr)
    {
        return false;
    }
    // Stored without AddRef; this option releases it later.
    m_Texture = manager->GetTexture(m_FileName, true);
    return m_Texture != nullptr;
}

// Keeps the file name, so Load can fetch the texture again; SetDefault clears it too.
void CROTexture::Unload()
{
    Release(m_Texture);
}

void CROTexture::SetDefault()
{
    Release(m_Texture);
    m_FileName.clear();
}

void CROTexture::Capture()
{
    const IGraphics* const graphics = IGraphics::Instance();
    if (graphics != nullptr)
    {
        // The render state keeps its own pointer, hence SetTexture and not AdoptTexture.
        SetTexture(graphics->GetRenderState().m_Stages[static_cast<size_t>(GetIndex())].m_Texture);
    }
}

void CROTexture::Apply() const
{
    IGraphics* const graphics = IGraphics::Instance();
    if (graphics != nullptr)
    {
        graphics->SetTexture(GetIndex(), m_Texture);
    }
}

// Compares pointers, not file names: a loaded and an unloaded option for one file differ.
bool CROTexture::Equals(const IRenderOption& other) const
{
    return SameTarget(other) && static_cast<const CROTexture&>(other).m_Texture == m_Texture;
}

} // namespace Corvath
