#include "Graphics/DXGraphics.h"
#include "Graphics/DXTexture.h"
#include "Graphics/DXVolumeTexture.h"
#include "Graphics/ImageDecoder.h"
#include "Graphics/TextureFileReader.h"

#include <FreeImage.h>

namespace Corvath
{

ITexture* CDXGraphics::CreateTexture(const int32_t width, const int32_t height, const int32_t mipLevels,
                                     const bool renderTarget, const bool halfFloat)
{
    auto* const texture = new CDXTexture(*this);
    if (!texture->Create(width, height, mipLevels, renderTarget, halfFloat))
    {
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
    const std::optional<std::vector<std::byte>> bytes = ReadTextureFile(fileName);
    const ImagePtr image = bytes ? DecodeImage(*bytes, fileName) : nullptr;
    if (image == nullptr)
    {
        return nullptr;
    }
    // The size is recorded: sprites and fonts read it to lay out their pixels.
    ITexture* const texture = CreateTexture(static_cast<int32_t>(FreeImage_GetWidth(image.get())),
                                            static_cast<int32_t>(FreeImage_GetHeight(image.get())),
                                            withMipLevels ? 0 : 1, false, false);
    if (texture != nullptr && !texture->LoadImage(image.get()))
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
