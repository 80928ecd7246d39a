/*
 * Makes a 32-bit volume texture on the graphics object's device, blank at given sizes or filled
 * from a DDS file. Loading clears the object, parses the file in system memory, creates a device
 * texture with the parsed top level's sides and level count, then copies the levels in through box
 * locks. m_LastResult holds the outcome of Create and of the locks; a file that cannot be read or
 * parsed leaves it as it was.
 */
#include "Graphics/DXVolumeTexture.h"

#include "Graphics/DXGraphics.h"
#include "Graphics/DdsVolumeReader.h"
#include "Graphics/TextureFileReader.h"

#include <cstring>

namespace Corvath
{

namespace
{
using platform::gpu::Result;

constexpr size_t kBytesPerPixel = 4;

// Copies packed slices of packed rows into a locked box, whose pitches may be wider.
void CopyLevel(const SVolumeLevel& level, const platform::gpu::LockedBox& box)
{
    const size_t rowBytes = size_t{level.m_Width} * kBytesPerPixel;
    const std::byte* source = level.m_Pixels.data();
    for (uint32_t slice = 0; slice < level.m_Depth; ++slice)
    {
        auto* const sliceStart =
            static_cast<std::byte*>(box.bits) + static_cast<size_t>(slice) * box.slicePitch;
        for (uint32_t row = 0; row < level.m_Height; ++row, source += rowBytes)
        {
            // The source has no gaps, but the box may: with a width of 3 a row is 12 bytes, and at
            // a rowPitch of 16 row 1 is read from byte 12 and written at byte 16 of its slice.
            std::memcpy(sliceStart + static_cast<size_t>(row) * box.rowPitch, source, rowBytes);
        }
    }
}
} // namespace

CDXVolumeTexture::CDXVolumeTexture(CDXGraphics& graphics) : m_Graphics(graphics)
{
}

CDXVolumeTexture::~CDXVolumeTexture()
{
    IGraphics::ForgetDeletedResource(this);
}

bool CDXVolumeTexture::Create(const int32_t width, const int32_t height, const int32_t depth,
                              const int32_t mipLevels)
{
    m_Texture.reset();
    // A negative number would become a huge one in the casts of MakeDeviceTexture: -1 turns into
    // 4294967295.
    if (width < 0 || height < 0 || depth < 0 || mipLevels < 0)
    {
        m_LastResult = Result::InvalidCall;
        return false;
    }
    const bool empty = width == 0 || height == 0 || depth == 0;
    // For an empty volume m_Texture stays null from the reset above, so GetHandle returns null
    // although the call succeeds.
    m_LastResult = empty ? Result::Ok : MakeDeviceTexture(width, height, depth, mipLevels);
    if (platform::gpu::Failed(m_LastResult))
    {
        m_Texture.reset();
        return false;
    }
    m_Width = width;
    m_Height = height;
    m_Depth = depth;
    m_MipLevels = mipLevels;
    return true;
}

Result CDXVolumeTexture::MakeDeviceTexture(const int32_t width, const int32_t height, const int32_t depth,
                                           const int32_t mipLevels)
{
    platform::gpu::Device* const device = m_Graphics.GetDevice();
    if (device == nullptr)
    {
        return Result::InvalidCall;
    }
    return device->CreateVolumeTexture(static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                                       static_cast<uint32_t>(depth), static_cast<uint32_t>(mipLevels),
                                       platform::gpu::Format::A8R8G8B8, m_Texture);
}

bool CDXVolumeTexture::Recreate(const int32_t width, const int32_t height, const int32_t mipLevels)
{
    // After Forget the kept depth is 0, so no device texture is made here until Create or
    // LoadFromFile has set a depth.
    return Create(width, height, m_Depth, mipLevels);
}

void CDXVolumeTexture::Forget()
{
    m_Texture.reset();
    m_Width = 0;
    m_Height = 0;
    m_Depth = 0;
    m_MipLevels = 0;
}

bool CDXVolumeTexture::LoadFromFile(const std::string& fileName)
{
    Forget();
    const std::optional<std::vector<std::byte>> bytes = ReadTextureFile(fileName);
    const std::optional<SDdsVolume> volume = bytes ? ReadDdsVolume(*bytes) : std::nullopt;
    if (!volume)
    {
        return false;
    }
    // A parsed volume has at least one level and no side above kMaxVolumeSide, so front() is valid
    // and the casts to int32_t lose nothing.
    const SVolumeLevel& top = volume->m_Levels.front();
    if (!Create(static_cast<int32_t>(top.m_Width), static_cast<int32_t>(top.m_Height),
                static_cast<int32_t>(top.m_Depth), static_cast<int32_t>(volume->m_Levels.size())) ||
        !Fill(*volume))
    {
        // When Fill fails, Create has already stored the sizes and a texture that is at best
        // partly filled; both are dropped.
        Forget();
        return false;
    }
    return true;
}

// Relies on a device texture with as many levels as the volume. LoadFromFile provides it: parsed
// sides are never 0, so Create does not take its empty path.
bool CDXVolumeTexture::Fill(const SDdsVolume& volume)
{
    for (uint32_t level = 0; level < volume.m_Levels.size(); ++level)
    {
        platform::gpu::LockedBox box;
        m_LastResult = m_Texture->LockBox(level, box);
        if (platform::gpu::Failed(m_LastResult))
        {
            return false;
        }
        CopyLevel(volume.m_Levels[level], box);
        m_LastResult = m_Texture->UnlockBox(level);
    }
    return true;
}

} // namespace Corvath
