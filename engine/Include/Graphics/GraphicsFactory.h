#pragma once

#include <cstdint>
#include <string>

namespace Corvath
{

class CFont;
class COldParticleSystem;
class CSpline;
class CSprite;
class IGraphics;
class ITexture;
struct STextureRect;
template <typename Char> class CText;

// Creates the device-independent drawables for callers that know only the factory. The graphics device
// makes it and keeps it in the factory global. Each new object has one reference, the caller's; null when
// it cannot be allocated.
class IGraphicsFactory
{
public:
    IGraphicsFactory() = default;
    IGraphicsFactory(const IGraphicsFactory&) = delete;
    IGraphicsFactory& operator=(const IGraphicsFactory&) = delete;
    virtual ~IGraphicsFactory() = default;

    // A sprite of that size showing the rectangle of the texture (the whole texture without one); null when
    // its vertex buffer cannot be made.
    virtual CSprite* CreateSprite(float width, float height, const STextureRect* textureRect,
                                  ITexture* texture) = 0;
    // A font with the glyphs of the font file; a file that cannot be read gives a font without glyphs. The
    // caller gives it its page with CFont::SetTexture.
    virtual CFont* CreateFont(const std::string& fileName) = 0;
    // Text objects with room for that many glyphs; without that room they make it when they lay out.
    virtual CText<char>* CreateText(int32_t capacity) = 0;
    virtual CText<char16_t>* CreateWideText(int32_t capacity) = 0;
    // A spline with room for that many samples; without that room it makes it when it is given points.
    virtual CSpline* CreateSpline(int32_t capacity) = 0;
    // A particle system with room for that many particles; null when their vertex buffer cannot be made.
    virtual COldParticleSystem* CreateOldParticleSystem(int32_t capacity) = 0;

    // The factory that exists, or null.
    static IGraphicsFactory* Instance();
    static void SetInstance(IGraphicsFactory* factory);
};

class CDXGraphicsFactory : public IGraphicsFactory
{
public:
    explicit CDXGraphicsFactory(IGraphics& graphics) : m_Graphics(graphics) {}

    CSprite* CreateSprite(float width, float height, const STextureRect* textureRect,
                          ITexture* texture) override;
    CFont* CreateFont(const std::string& fileName) override;
    CText<char>* CreateText(int32_t capacity) override;
    CText<char16_t>* CreateWideText(int32_t capacity) override;
    CSpline* CreateSpline(int32_t capacity) override;
    COldParticleSystem* CreateOldParticleSystem(int32_t capacity) override;

    IGraphics& GetGraphics() const { return m_Graphics; }

private:
    IGraphics& m_Graphics;
};

} // namespace Corvath
