#pragma once

#include "Graphics/ResourceCache.h"

#include <string>

namespace Corvath
{

class IGraphics;
class ITexture;

// The named cache of textures, a global singleton while it exists: one file is loaded once while anybody
// holds its texture. Names are compared exactly, letter case included.
class CTextureManager
{
public:
    explicit CTextureManager(IGraphics& graphics);
    CTextureManager(const CTextureManager&) = delete;
    CTextureManager& operator=(const CTextureManager&) = delete;
    // Releases every cached texture until the cache is empty.
    virtual ~CTextureManager();

    // A counted reference the caller owns, loading the file through the graphics device on a miss; null when
    // the load fails or the cached texture is being destroyed.
    ITexture* GetTexture(const std::string& fileName, bool withMipLevels);

    // The manager that exists, or null.
    static CTextureManager* Instance();

private:
    IGraphics& m_Graphics;
    CResourceCache m_Cache;
};

} // namespace Corvath
