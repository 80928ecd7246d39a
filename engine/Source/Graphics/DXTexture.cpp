/*
 * Wraps a device texture that can be sized, locked, filled from images and saved. Create is the
 * one place that replaces the device texture; Recreate and EnsureImageSize go through it. The two
 * image copies first ensure a texture of the right size, then lock it, copy row by row and unlock.
 * Saving takes the opposite path, reading level zero into an image in memory and writing that to a
 * file.
 */
#include "Graphics/DXTexture.h"

#include "Graphics/DXGraphics.h"
#include "Graphics/ImageDecoder.h"
#include "Graphics/WideFileName.h"

#include "platform/gpu/Bitmap.h"

#include <FreeImage.h>

#include <cstring>
#include <filesystem>

namespace Corvath
{

namespace
{
using platform::gpu::Format;
using platform::gpu::Result;

// Holds for A8R8G8B8 and for FreeImage's 32-bit bitmaps alike, so rows are copied without
// converting pixels.
constexpr uint32_t kBytesPerPixel = 4;

// A render target gets only its own usage, whatever the level count. Otherwise 1 level means no
// mipmaps to generate, while 0 or, say, 4 asks the device to generate them.
uint32_t UsageFor(const bool renderTarget, const int32_t mipLevels)
{
    if (renderTarget)
    {
        return platform::gpu::UsageRenderTarget;
    }
    return mipLevels == 1 ? platform::gpu::UsageNone : platform::gpu::UsageAutoGenMipmap;
}
} // namespace

CDXTexture::CDXTexture(CDXGraphics& graphics) : m_Graphics(graphics)
{
}

CDXTexture::~CDXTexture()
{
    IGraphics::ForgetDeletedResource(this);
}

bool CDXTexture::Create(const int32_t width, const int32_t height, const int32_t mipLevels,
                        const bool renderTarget, const bool halfFloat)
{
    // The old device texture goes first, so a refused request leaves none. The recorded size and
    // flags change only on success and may still describe the earlier texture after a failure,
    // which is why EnsureImageSize tests m_Texture as well as the size.
    m_Texture.reset();
    if (width < 0 || height < 0 || mipLevels < 0)
    {
        m_LastResult = Result::InvalidCall;
        return false;
    }
    m_LastResult = width == 0 || height == 0
                       ? Result::Ok
                       : MakeDeviceTexture(width, height, mipLevels, renderTarget, halfFloat);
    if (platform::gpu::Failed(m_LastResult))
    {
        m_Texture.reset();
        return false;
    }
    m_Width = width;
    m_Height = height;
    m_MipLevels = mipLevels;
    m_RenderTarget = renderTarget;
    m_HalfFloat = halfFloat;
    return true;
}

Result CDXTexture::MakeDeviceTexture(const int32_t width, const int32_t height, const int32_t mipLevels,
                                     const bool renderTarget, const bool halfFloat)
{
    platform::gpu::Device* const device = m_Graphics.GetDevice();
    if (device == nullptr)
    {
        return Result::InvalidCall;
    }
    // The casts rely on Create having refused negative values.
    return device->CreateTexture(static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                                 static_cast<uint32_t>(mipLevels), UsageFor(renderTarget, mipLevels),
                                 halfFloat ? Format::A16B16G16R16F : Format::A8R8G8B8, m_Texture);
}

bool CDXTexture::Recreate(const int32_t width, const int32_t height, const int32_t mipLevels)
{
    // The render target and half-float flags carry over from the last successful Create.
    return Create(width, height, mipLevels, m_RenderTarget, m_HalfFloat);
}

const SLockedRect* CDXTexture::Lock()
{
    if (m_Texture == nullptr)
    {
        return nullptr;
    }
    platform::gpu::LockedRect locked;
    m_LastResult = m_Texture->LockRect(0, locked);
    if (platform::gpu::Failed(m_LastResult))
    {
        return nullptr;
    }
    // The caller gets a pointer into this object, so the next successful Lock overwrites what it
    // points to.
    m_Locked = {locked.pitch, locked.bits};
    return &m_Locked;
}

void CDXTexture::Unlock()
{
    if (m_Texture != nullptr)
    {
        m_LastResult = m_Texture->UnlockRect(0);
    }
}

bool CDXTexture::EnsureImageSize(const int32_t width, const int32_t height)
{
    const bool sizeMatches = m_Texture != nullptr && m_Width == width && m_Height == height;
    if (sizeMatches)
    {
        return true;
    }
    // Create also succeeds for a zero width or height but makes no device texture, hence the
    // second test: a 0 by 16 image ends here as false.
    return Create(width, height, 0, false, false) && m_Texture != nullptr;
}

bool CDXTexture::CopyImage(FIBITMAP* const image)
{
    return LoadImage(image);
}

bool CDXTexture::LoadImage(FIBITMAP* const image)
{
    if (image == nullptr)
    {
        return false;
    }
    // Another depth would be read as 32-bit rows beyond its end: it is converted first.
    const ImagePtr converted(FreeImage_GetBPP(image) == 32 ? nullptr : FreeImage_ConvertTo32Bits(image));
    // If the conversion failed, this is the original again, and the depth test below refuses it.
    FIBITMAP* const pixels = converted != nullptr ? converted.get() : image;
    // A bitmap loaded as a header alone has no rows to copy.
    if (FreeImage_GetBPP(pixels) != 32 || FreeImage_GetImageType(pixels) != FIT_BITMAP ||
        !FreeImage_HasPixels(pixels))
    {
        // The type is tested besides the depth because a single-channel float image also has 32
        // bits per pixel.
        return false;
    }
    const auto width = static_cast<int32_t>(FreeImage_GetWidth(pixels));
    const auto height = static_cast<int32_t>(FreeImage_GetHeight(pixels));
    const SLockedRect* const locked = EnsureImageSize(width, height) ? Lock() : nullptr;
    if (locked == nullptr)
    {
        return false;
    }
    auto* const target = static_cast<std::byte*>(locked->m_Bits);
    // FreeImage keeps the bottom row first.
    for (int32_t row = 0; row < height; ++row)
    {
        std::memcpy(target + static_cast<size_t>(row) * static_cast<size_t>(locked->m_Pitch),
                    FreeImage_GetScanLine(pixels, height - 1 - row),
                    static_cast<size_t>(width) * kBytesPerPixel);
    }
    Unlock();
    return true;
}

bool CDXTexture::CopyBitmap(const SBitmapRecord& bitmap)
{
    if (bitmap.m_Pixels == nullptr || bitmap.m_Width <= 0 || bitmap.m_Height <= 0)
    {
        return false;
    }
    const SLockedRect* const locked = EnsureImageSize(bitmap.m_Width, bitmap.m_Height) ? Lock() : nullptr;
    if (locked == nullptr)
    {
        return false;
    }
    // Source rows are packed without padding and are copied in their given order. At a width of 5,
    // a row is 20 bytes and row 2 starts at byte 40 of the source, but at twice the pitch in the
    // target.
    const size_t rowBytes = static_cast<size_t>(bitmap.m_Width) * kBytesPerPixel;
    const auto* const source = static_cast<const std::byte*>(bitmap.m_Pixels);
    auto* const target = static_cast<std::byte*>(locked->m_Bits);
    for (size_t row = 0; row < static_cast<size_t>(bitmap.m_Height); ++row)
    {
        std::memcpy(target + row * static_cast<size_t>(locked->m_Pitch), source + row * rowBytes, rowBytes);
    }
    Unlock();
    return true;
}

// Needs a device texture, which SaveToFile checks first. Render targets cannot be locked, so the
// device copies their pixels out; other textures are read through a read-only lock.
bool CDXTexture::ReadLevelZero(platform::gpu::Image& image)
{
    if (m_RenderTarget)
    {
        platform::gpu::Device* const device = m_Graphics.GetDevice();
        m_LastResult =
            device == nullptr ? Result::InvalidCall : device->GetRenderTargetData(*m_Texture, image);
        return platform::gpu::Succeeded(m_LastResult);
    }
    // The CPU copy holds 32-bit pixels only in the 8-bit formats.
    if (m_HalfFloat)
    {
        m_LastResult = Result::NotAvailable;
        return false;
    }
    platform::gpu::LockedRect locked;
    m_LastResult = m_Texture->LockRect(0, locked, platform::gpu::LockReadOnly);
    if (platform::gpu::Failed(m_LastResult))
    {
        return false;
    }
    const platform::gpu::LevelSize size = m_Texture->GetLevelSize(0);
    image.width = size.width;
    image.height = size.height;
    image.pixels.resize(static_cast<size_t>(size.width) * size.height);
    for (uint32_t row = 0; row < size.height; ++row)
    {
        // The image is addressed in pixels and the locked level in bytes; copying by row drops any
        // padding the pitch adds.
        std::memcpy(image.pixels.data() + static_cast<size_t>(row) * size.width,
                    static_cast<const std::byte*>(locked.bits) + static_cast<size_t>(row) * locked.pitch,
                    size_t{size.width} * kBytesPerPixel);
    }
    // The pixels are already copied, so the unlock result is recorded but does not decide the
    // return value.
    m_LastResult = m_Texture->UnlockRect(0);
    return true;
}

bool CDXTexture::SaveToFile(const std::wstring& fileName)
{
    // A NUL would cut the path short and write some other file.
    platform::gpu::Image image;
    // The read comes last, so it runs only with a device texture and a usable name.
    if (m_Texture == nullptr || fileName.empty() || fileName.find(L'\0') != std::wstring::npos ||
        !ReadLevelZero(image))
    {
        return false;
    }
    // The standard library's own conversion of a wide path throws on anything beyond ASCII.
    return platform::gpu::SaveBitmap(image, std::filesystem::path(Utf8FromWideFileName(fileName)));
}

} // namespace Corvath
