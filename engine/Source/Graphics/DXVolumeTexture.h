#pragma once

#include "Graphics/Texture.h"

#include "platform/gpu/Result.h"

namespace Corvath
{

class CDXGraphics;
struct SDdsVolume;

// A three-dimensional A8R8G8B8 texture on the graphics object's device, filled from a DDS volume file.
class CDXVolumeTexture : public IVolumeTexture
{
public:
    explicit CDXVolumeTexture(CDXGraphics& graphics);

    // With a zero side no device texture is made, and the call succeeds.
    bool Create(int32_t width, int32_t height, int32_t depth, int32_t mipLevels) override;
    // Drops the old contents first; the sizes become the file's.
    bool LoadFromFile(const std::string& fileName) override;

    // Keeps the depth; the third argument is the level count.
    bool Recreate(int32_t width, int32_t height, int32_t mipLevels) override;
    const SLockedRect* Lock() override { return nullptr; }
    void Unlock() override {}
    bool CopyImage(FIBITMAP* /*image*/) override { return false; }
    bool CopyBitmap(const SBitmapRecord& /*bitmap*/) override { return false; }
    bool LoadImage(FIBITMAP* /*image*/) override { return false; }
    bool SaveToFile(const std::wstring& /*fileName*/) override { return false; }
    std::shared_ptr<platform::gpu::BaseTexture> GetHandle() const override { return m_Texture; }

    platform::gpu::Result GetLastResult() const { return m_LastResult; }

private:
    // The object tells the graphics object of its end, so that the render-state record forgets it.
    ~CDXVolumeTexture() override;

    platform::gpu::Result MakeDeviceTexture(int32_t width, int32_t height, int32_t depth, int32_t mipLevels);
    // No device texture and all sizes 0.
    void Forget();
    bool Fill(const SDdsVolume& volume);

    CDXGraphics& m_Graphics;
    platform::gpu::Result m_LastResult = platform::gpu::Result::Ok;
    std::shared_ptr<platform::gpu::VolumeTexture> m_Texture;
};

} // namespace Corvath
