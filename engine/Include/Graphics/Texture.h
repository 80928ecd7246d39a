#pragma once

#include "Graphics/Resource.h"

#include "platform/gpu/Texture.h"

#include <cstdint>
#include <memory>
#include <string>

struct FIBITMAP;

namespace Corvath
{

// Level 0 of a locked texture: rows of pitch bytes, 32-bit pixels in the texture's format.
struct SLockedRect
{
    int32_t m_Pitch = 0;
    void* m_Bits = nullptr;
};

// An in-memory bitmap: the width and height of its info header and rows of width * 4 bytes, top row first.
struct SBitmapRecord
{
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    const void* m_Pixels = nullptr;
};

// A texture as drawing code sees it. Textures are counted resources; the texture manager caches them by file
// name.
class ITexture : public IResource
{
public:
    // Drops the device texture and makes a new one with the same render-target and half-float choice; false
    // when that fails (the object stays, without a device texture).
    virtual bool Recreate(int32_t width, int32_t height, int32_t mipLevels) = 0;
    // Level 0 for reading and writing, or null.
    virtual const SLockedRect* Lock() = 0;
    virtual void Unlock() = 0;
    // Copy a 32-bit image (rows bottom-up) or a bitmap record (rows top-down) into level 0, resizing the
    // device texture when the sizes differ. False when there is no texture to copy into.
    virtual bool CopyImage(FIBITMAP* image) = 0;
    virtual bool CopyBitmap(const SBitmapRecord& bitmap) = 0;
    virtual bool LoadImage(FIBITMAP* image) = 0;
    // Writes level 0 as a BMP file, whatever the name's extension.
    virtual bool SaveToFile(const std::wstring& fileName) = 0;
    // The device texture, or null when there is none.
    virtual std::shared_ptr<platform::gpu::BaseTexture> GetHandle() const = 0;

    int32_t GetWidth() const { return m_Width; }
    int32_t GetHeight() const { return m_Height; }
    int32_t GetMipLevels() const { return m_MipLevels; }
    bool IsRenderTarget() const { return m_RenderTarget; }
    bool IsHalfFloat() const { return m_HalfFloat; }

protected:
    ITexture() = default;
    ~ITexture() override = default;

    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_MipLevels = 0;
    bool m_RenderTarget = false;
    bool m_HalfFloat = false;
};

// A three-dimensional texture. The two-dimensional operations answer false or null on it.
class IVolumeTexture : public ITexture
{
public:
    virtual bool Create(int32_t width, int32_t height, int32_t depth, int32_t mipLevels) = 0;
    // Replaces the contents with a DDS volume file read through the mount table.
    virtual bool LoadFromFile(const std::string& fileName) = 0;

    int32_t GetDepth() const { return m_Depth; }

protected:
    IVolumeTexture() = default;
    ~IVolumeTexture() override = default;

    int32_t m_Depth = 0;
};

} // namespace Corvath
