#include "Graphics/TextureManager.h"

#include "Graphics/Graphics.h"
#include "Graphics/Texture.h"

namespace Corvath
{

namespace
{
CTextureManager* g_TextureManager = nullptr;
} // namespace

CTextureManager::CTextureManager(IGraphics& graphics) : m_Graphics(graphics)
{
    g_TextureManager = this;
}

CTextureManager::~CTextureManager()
{
    m_Cache.ReleaseAll();
    g_TextureManager = nullptr;
}

ITexture* CTextureManager::GetTexture(const std::string& fileName, const bool withMipLevels)
{
    // The cache looks the name up under its lock, which the removal of a dying texture takes too.
    if (const auto cached = m_Cache.Take(fileName))
    {
        return static_cast<ITexture*>(*cached);
    }
    ITexture* const texture = m_Graphics.LoadTexture(fileName, withMipLevels);
    if (texture != nullptr)
    {
        m_Cache.Insert(fileName, texture);
    }
    return texture;
}

CTextureManager* CTextureManager::Instance()
{
    return g_TextureManager;
}

} // namespace Corvath
