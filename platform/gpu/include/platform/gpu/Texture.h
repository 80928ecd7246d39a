#pragma once

#include "platform/gpu/Format.h"
#include "platform/gpu/LockFlags.h"
#include "platform/gpu/Resource.h"
#include "platform/gpu/Result.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform::gpu
{

enum Usage : uint32_t
{
    UsageNone = 0,
    UsageRenderTarget = 0x1,    // drawn into; has no CPU copy and cannot be locked
    UsageAutoGenMipmap = 0x400, // only level 0 is visible; the smaller levels follow it
};

enum class TextureType
{
    Texture2D,
    Volume,
};

struct LevelSize
{
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t depth = 1;

    bool operator==(const LevelSize&) const = default;
};

// What 2D and volume textures share: their levels, each with a CPU copy that Lock hands out, as in
// Direct3D's managed pool. Level 0 is the largest; each further level halves every side, down to 1.
class BaseTexture : public Resource
{
public:
    TextureType GetType() const { return m_Type; }
    Format GetFormat() const { return m_Format; }
    uint32_t GetUsage() const { return m_Usage; }
    bool IsRenderTarget() const { return (m_Usage & UsageRenderTarget) != 0; }
    bool GeneratesMipmaps() const { return (m_Usage & UsageAutoGenMipmap) != 0; }

    // The levels a caller sees: 1 for a texture that generates its mipmaps.
    uint32_t GetLevelCount() const { return static_cast<uint32_t>(m_Levels.size()); }
    // The levels the graphics card holds: the full chain for a texture that generates its mipmaps.
    uint32_t GetStorageLevelCount() const { return m_StorageLevelCount; }
    LevelSize GetLevelSize(uint32_t level) const;

    // For devices: a level's CPU copy (empty for a render target) and a number that changes when the copy
    // may have been written.
    std::span<const std::byte> GetLevelContents(uint32_t level) const { return m_Levels[level].contents; }
    uint64_t GetLevelVersion(uint32_t level) const { return m_Levels[level].version; }

protected:
    BaseTexture(const void* owner, TextureType type, LevelSize size, uint32_t levels, uint32_t usage,
                Format format);

    Result LockLevel(uint32_t level, void*& bits, uint32_t flags);
    Result UnlockLevel(uint32_t level);
    uint32_t RowPitch(uint32_t level) const;
    uint32_t SlicePitch(uint32_t level) const;

private:
    struct Level
    {
        LevelSize size;
        std::vector<std::byte> contents;
        uint32_t lockCount = 0;
        bool writtenUnderLock = false;
        uint64_t version = 0;
    };

    const TextureType m_Type;
    const uint32_t m_Usage;
    const Format m_Format;
    uint32_t m_StorageLevelCount = 0;
    std::vector<Level> m_Levels;
};

// The number of levels down to 1×1(×1) for a texture of this size.
uint32_t FullMipmapChainLength(LevelSize size);

struct LockedRect
{
    int32_t pitch = 0; // bytes from one row to the next
    void* bits = nullptr;
};

class Texture : public BaseTexture
{
public:
    // levels 0 asks for the full chain.
    Texture(const void* owner, uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
            Format format)
        : BaseTexture(owner, TextureType::Texture2D, {width, height, 1}, levels, usage, format)
    {
    }

    // The rows run from the top of the image; LockReadOnly leaves the graphics card's copy as it is.
    Result LockRect(uint32_t level, LockedRect& locked, uint32_t flags = LockNone);
    Result UnlockRect(uint32_t level) { return UnlockLevel(level); }
};

struct LockedBox
{
    int32_t rowPitch = 0;
    int32_t slicePitch = 0;
    void* bits = nullptr;
};

class VolumeTexture : public BaseTexture
{
public:
    VolumeTexture(const void* owner, LevelSize size, uint32_t levels, Format format)
        : BaseTexture(owner, TextureType::Volume, size, levels, UsageNone, format)
    {
    }

    Result LockBox(uint32_t level, LockedBox& locked, uint32_t flags = LockNone);
    Result UnlockBox(uint32_t level) { return UnlockLevel(level); }
};

} // namespace platform::gpu
