#pragma once

#include "Graphics/Texture.h"

#include "platform/gpu/Image.h"
#include "platform/gpu/Result.h"

namespace Corvath
{

class CDXGraphics;

// A texture on the graphics object's device. A zero width or height makes an object without a device
// texture, which LoadImage and CopyBitmap size on first use.
class CDXTexture : public ITexture
{
public:
    explicit CDXTexture(CDXGraphics& graphics);

    // Render targets cannot be locked; the others generate their smaller levels unless exactly one level is
    // asked for. True also when a zero size leaves the object without a device texture.
    bool Create(int32_t width, int32_t height, int32_t mipLevels, bool renderTarget, bool halfFloat);

    bool Recreate(int32_t width, int32_t height, int32_t mipLevels) override;
    const SLockedRect* Lock() override;
    void Unlock() override;
    bool CopyImage(FIBITMAP* image) override;
    bool CopyBitmap(const SBitmapRecord& bitmap) override;
    bool LoadImage(FIBITMAP* image) override;
    bool SaveToFile(const std::wstring& fileName) override;
    std::shared_ptr<platform::gpu::BaseTexture> GetHandle() const override { return m_Texture; }

    platform::gpu::Result GetLastResult() const { return m_LastResult; }

private:
    // The object tells the graphics object of its end, so that the render-state record forgets it.
    ~CDXTexture() override;

    platform::gpu::Result MakeDeviceTexture(int32_t width, int32_t height, int32_t mipLevels,
                                            bool renderTarget, bool halfFloat);
    // Keeps a device texture of exactly this size, replacing any other with a plain one that generates its
    // mipmaps; false when there is none afterwards.
    bool EnsureImageSize(int32_t width, int32_t height);
    bool ReadLevelZero(platform::gpu::Image& image);

    CDXGraphics& m_Graphics;
    platform::gpu::Result m_LastResult = platform::gpu::Result::Ok;
    std::shared_ptr<platform::gpu::Texture> m_Texture;
    SLockedRect m_Locked;
};

} // namespace Corvath
