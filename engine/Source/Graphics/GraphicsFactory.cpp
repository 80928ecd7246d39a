/*
 * Creates sprites, fonts, texts, splines and particle systems for one graphics object, and holds
 * the pointer to the current factory. Allocation does not throw, so a caller gets null when there
 * is no memory for the object itself. Objects whose Create reports failure are released and also
 * come back as null.
 */
#include "Graphics/GraphicsFactory.h"

#include "Graphics/Font.h"
#include "Graphics/OldParticleSystem.h"
#include "Graphics/Spline.h"
#include "Graphics/Sprite.h"
#include "Graphics/Text.h"
#include "Graphics/XFNTFile.h"

#include <new>

namespace Corvath
{

namespace
{
// Not owned: replacing it deletes nothing, so whoever sets a factory must also clear the pointer
// before the factory goes.
IGraphicsFactory* g_Factory = nullptr;

template <typename Char> CText<Char>* NewText(IGraphics& graphics, const int32_t capacity)
{
    auto* const text = new (std::nothrow) CText<Char>(graphics);
    if (text != nullptr)
    {
        text->Reserve(capacity);
    }
    return text;
}
} // namespace

IGraphicsFactory* IGraphicsFactory::Instance()
{
    return g_Factory;
}

void IGraphicsFactory::SetInstance(IGraphicsFactory* const factory)
{
    g_Factory = factory;
}

CSprite* CDXGraphicsFactory::CreateSprite(const float width, const float height,
                                          const STextureRect* const textureRect, ITexture* const texture)
{
    auto* const sprite = new (std::nothrow) CSprite(m_Graphics);
    if (sprite != nullptr && !sprite->Create(width, height, textureRect, texture))
    {
        // The object is given up through its reference count, not with delete; the caller never
        // sees it.
        sprite->Release();
        return nullptr;
    }
    return sprite;
}

CFont* CDXGraphicsFactory::CreateFont(const std::string& fileName)
{
    // A file that fails to load leaves the table empty.
    CXFNTFile file;
    // The result is not looked at, so the caller still gets a font, and CFont falls back to a unit
    // scale of 1 for an empty table.
    file.Load(fileName);
    auto* const font = new (std::nothrow) CFont;
    if (font != nullptr)
    {
        font->LoadGlyphs(file);
    }
    return font;
}

CText<char>* CDXGraphicsFactory::CreateText(const int32_t capacity)
{
    return NewText<char>(m_Graphics, capacity);
}

CText<char16_t>* CDXGraphicsFactory::CreateWideText(const int32_t capacity)
{
    return NewText<char16_t>(m_Graphics, capacity);
}

CSpline* CDXGraphicsFactory::CreateSpline(const int32_t capacity)
{
    auto* const spline = new (std::nothrow) CSpline(m_Graphics);
    if (spline != nullptr)
    {
        spline->Reserve(capacity);
    }
    return spline;
}

COldParticleSystem* CDXGraphicsFactory::CreateOldParticleSystem(const int32_t capacity)
{
    auto* const system = new (std::nothrow) COldParticleSystem(m_Graphics);
    // The null test must come first, as the nothrow allocation may have given nothing to call
    // Create on.
    if (system != nullptr && !system->Create(capacity))
    {
        system->Release();
        return nullptr;
    }
    return system;
}

} // namespace Corvath
