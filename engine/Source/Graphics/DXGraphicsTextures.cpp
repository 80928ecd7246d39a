/*
 * Makes textures and volume textures for the graphics object, either blank or filled from an image
 * file. The loaders go through the creators, so device failures are recorded in one place. When a
 * later step fails, the half-made object is released and the caller gets null.
 */
#include "Graphics/DXGraphics.h"
#include "Graphics/DXTexture.h"
#include "Graphics/DXVolumeTexture.h"
#include "Graphics/ImageFile.h"

namespace Corvath
{

ITexture* CDXGraphics::CreateTexture(const int32_t width, const int32_t height, const int32_t mipLevels,
                                     const bool renderTarget, const bool halfFloat)
{
    auto* const texture = new CDXTexture(*this);
    if (!texture->Create(width, height, mipLevels, renderTarget, halfFloat))
    {
        // Taken before Release, which may end the object that holds the result.
        m_LastResult = texture->GetLastResult();
        texture->Release();
        return nullptr;
    }
    return texture;
}

IVolumeTexture* CDXGraphics::CreateVolumeTexture(const int32_t width, const int32_t height,
                                                 const int32_t depth, const int32_t mipLevels)
{
    auto* const texture = new CDXVolumeTexture(*this);
    if (!texture->Create(width, height, depth, mipLevels))
    {
        m_LastResult = texture->GetLastResult();
        texture->Release();
        return nullptr;
    }
    return texture;
}

ITexture* CDXGraphics::LoadTexture(const std::string& fileName, const bool withMipLevels)
{
    CImageFile image;
    if (!image.Load(fileName))
    {
        return nullptr;
    }
    // The size is recorded: sprites and fonts read it to lay out their pixels.
    ITexture* const texture =
        CreateTexture(image.GetWidth(), image.GetHeight(), withMipLevels ? 0 : 1, false, false);
    // The texture already has the image's size, so LoadImage writes into it as it is. With another
    // size it would be replaced by a texture with mipmaps, even where a single level was asked
    // for.
    if (texture != nullptr && !texture->LoadImage(image.GetBitmap()))
    {
        texture->Release();
        return nullptr;
    }
    return texture;
}

IVolumeTexture* CDXGraphics::LoadVolumeTexture(const std::string& fileName)
{
    IVolumeTexture* const texture = CreateVolumeTexture(0, 0, 0, 0);
    if (texture != nullptr && !texture->LoadFromFile(fileName))
    {
        texture->Release();
        return nullptr;
    }
    return texture;
}

} // namespace Corvath
