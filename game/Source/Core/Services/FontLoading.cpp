/*
 * Loads textures and fonts through the engine's global graphics and factory instances, handing
 * results back as counted pointers that are empty when the instance is absent.
 */
#include "Core/Services/FontLoading.h"

#include "Graphics/Font.h"
#include "Graphics/Graphics.h"
#include "Graphics/GraphicsFactory.h"
#include "Graphics/Texture.h"

Corvath::CountedPtr<Corvath::ITexture> LoadDeviceTexture(const std::string& fileName)
{
    Corvath::IGraphics* const graphics = Corvath::IGraphics::Instance();
    if (graphics == nullptr)
    {
        return {};
    }
    return Corvath::CountedPtr<Corvath::ITexture>::Adopt(graphics->LoadTexture(fileName, false));
}

Corvath::CountedPtr<Corvath::CFont> LoadFontWithPage(const std::string& fontFile, const std::string& pageFile)
{
    Corvath::IGraphicsFactory* const factory = Corvath::IGraphicsFactory::Instance();
    if (factory == nullptr)
    {
        return {};
    }
    auto font = Corvath::CountedPtr<Corvath::CFont>::Adopt(factory->CreateFont(fontFile));
    if (font)
    {
        // The temporary counted pointer lives until this statement ends, so the raw pointer from
        // Get() stays valid throughout the SetTexture call.
        font->SetTexture(LoadDeviceTexture(pageFile).Get());
    }
    return font;
}
