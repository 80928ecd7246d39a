/*
 * Lays out the mipmap levels of textures and keeps their contents in system memory, where callers
 * reach them through counted locks. The constructor fixes the level sizes and buffers; LockRect
 * and LockBox add the pitches to what LockLevel returns. A level draws a new content version when
 * its last lock is released after a writable lock, so changes are announced at unlock and not at
 * lock.
 */
#include "platform/gpu/Texture.h"

#include <algorithm>
#include <bit>

namespace platform::gpu
{

uint32_t FullMipmapChainLength(LevelSize size)
{
    // The chain halves the largest side down to 1, which takes as many levels as that side has
    // bits: 256 by 64 gives 9. The 1u keeps a zero size at one level.
    const uint32_t largest = std::max({size.width, size.height, size.depth, 1u});
    return static_cast<uint32_t>(std::bit_width(largest));
}

namespace
{
LevelSize SizeOfLevel(LevelSize top, uint32_t level)
{
    // Sides shrink separately and stop at 1: level 2 of an 8 by 2 texture is 2 by 1.
    return {std::max(top.width >> level, 1u), std::max(top.height >> level, 1u),
            std::max(top.depth >> level, 1u)};
}

uint32_t VisibleLevelCount(LevelSize size, uint32_t levels, uint32_t usage)
{
    if ((usage & (UsageAutoGenMipmap | UsageRenderTarget)) != 0)
    {
        return 1;
    }
    return levels == 0 ? FullMipmapChainLength(size) : levels;
}
} // namespace

BaseTexture::BaseTexture(const void* owner, TextureType type, LevelSize size, uint32_t levels, uint32_t usage,
                         Format format)
    : Resource(owner), m_Type(type), m_Usage(usage), m_Format(format)
{
    const uint32_t visibleLevels = VisibleLevelCount(size, levels, usage);
    // Generated levels count towards storage but are not visible, so they get no entry in m_Levels
    // and cannot be locked.
    m_StorageLevelCount = GeneratesMipmaps() ? FullMipmapChainLength(size) : visibleLevels;
    m_Levels.resize(visibleLevels);
    for (uint32_t level = 0; level < visibleLevels; ++level)
    {
        // The size must be stored before the buffer is made, because SlicePitch reads it back.
        m_Levels[level].size = SizeOfLevel(size, level);
        if (!IsRenderTarget())
        {
            m_Levels[level].contents.resize(size_t{SlicePitch(level)} * m_Levels[level].size.depth);
        }
    }
}

LevelSize BaseTexture::GetLevelSize(uint32_t level) const
{
    return level < m_Levels.size() ? m_Levels[level].size : LevelSize{0, 0, 0};
}

uint32_t BaseTexture::RowPitch(uint32_t level) const
{
    return m_Levels[level].size.width * BytesPerElement(m_Format);
}

uint32_t BaseTexture::SlicePitch(uint32_t level) const
{
    return RowPitch(level) * m_Levels[level].size.height;
}

Result BaseTexture::LockLevel(uint32_t level, void*& bits, uint32_t flags)
{
    // A render target lives on the graphics card only, as in Direct3D's default pool.
    if (level >= m_Levels.size() || IsRenderTarget())
    {
        return Result::InvalidCall;
    }
    Level& locked = m_Levels[level];
    ++locked.lockCount;
    // Once a writable lock is taken the mark stays, even if a read-only lock follows before the
    // last unlock.
    locked.writtenUnderLock = locked.writtenUnderLock || (flags & LockReadOnly) == 0;
    bits = locked.contents.data();
    return Result::Ok;
}

Result BaseTexture::UnlockLevel(uint32_t level)
{
    if (level >= m_Levels.size() || m_Levels[level].lockCount == 0)
    {
        return Result::InvalidCall;
    }
    Level& locked = m_Levels[level];
    if (--locked.lockCount == 0 && locked.writtenUnderLock)
    {
        locked.writtenUnderLock = false;
        locked.version = NextContentVersion();
    }
    return Result::Ok;
}

Result Texture::LockRect(uint32_t level, LockedRect& locked, uint32_t flags)
{
    void* bits = nullptr;
    const Result result = LockLevel(level, bits, flags);
    if (Succeeded(result))
    {
        // On failure the caller's structure is left as it was.
        locked = {static_cast<int32_t>(RowPitch(level)), bits};
    }
    return result;
}

Result VolumeTexture::LockBox(uint32_t level, LockedBox& locked, uint32_t flags)
{
    void* bits = nullptr;
    const Result result = LockLevel(level, bits, flags);
    if (Succeeded(result))
    {
        locked = {static_cast<int32_t>(RowPitch(level)), static_cast<int32_t>(SlicePitch(level)), bits};
    }
    return result;
}

} // namespace platform::gpu
