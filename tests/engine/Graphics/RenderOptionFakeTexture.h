#pragma once

#include "Graphics/Texture.h"

#include <memory>
#include <string>

// A texture without a device behind it, for watching the references that render options take and drop.
class RenderOptionFakeTexture final : public Corvath::ITexture
{
public:
    bool Recreate(int32_t, int32_t, int32_t) override { return false; }
    const Corvath::SLockedRect* Lock() override { return nullptr; }
    void Unlock() override {}
    bool CopyImage(FIBITMAP*) override { return false; }
    bool CopyBitmap(const Corvath::SBitmapRecord&) override { return false; }
    bool LoadImage(FIBITMAP*) override { return false; }
    bool SaveToFile(const std::wstring&) override { return false; }
    std::shared_ptr<platform::gpu::BaseTexture> GetHandle() const override { return nullptr; }
};
