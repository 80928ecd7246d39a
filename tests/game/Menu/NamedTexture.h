#pragma once

#include "Graphics/Texture.h"
#include "Interface/Control/StaticImage.h"
#include "Toolbox/CountedPtr.h"

#include <memory>
#include <string>

// A texture that only carries its name, so that a test can tell which image a control shows.
class NamedTexture final : public Corvath::ITexture
{
public:
    explicit NamedTexture(std::string name) : m_Name(std::move(name)) {}
    const std::string& Name() const { return m_Name; }
    bool Recreate(int32_t, int32_t, int32_t) override { return false; }
    const Corvath::SLockedRect* Lock() override { return nullptr; }
    void Unlock() override {}
    bool CopyImage(FIBITMAP*) override { return false; }
    bool CopyBitmap(const Corvath::SBitmapRecord&) override { return false; }
    bool LoadImage(FIBITMAP*) override { return false; }
    bool SaveToFile(const std::wstring&) override { return false; }
    std::shared_ptr<platform::gpu::BaseTexture> GetHandle() const override { return nullptr; }

private:
    std::string m_Name;
};

// A menu's image loader whose images carry their file names.
inline Corvath::CountedPtr<Corvath::ITexture> LoadNamedTexture(const std::string& name)
{
    return Corvath::CountedPtr<Corvath::ITexture>::Adopt(new NamedTexture(name));
}

// The name of the image a control shows: "(no image)" without a control, empty for another texture.
inline std::string NameOf(const Corvath::CStaticImage* image)
{
    if (image == nullptr)
    {
        return "(no image)";
    }
    const auto* const texture = dynamic_cast<const NamedTexture*>(image->GetTexture());
    return texture != nullptr ? texture->Name() : "";
}
