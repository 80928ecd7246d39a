#pragma once

#include "Toolbox/CountedPtr.h"
#include "Graphics/RenderOptionSet.h"
#include "Graphics/Texture.h"
#include "Graphics/VertexBuffer.h"
#include "Graphics/VertexType.h"
#include "Interface/Frame.h"

#include <cstdint>

namespace Corvath
{

// A textured rectangle that can be tinted, cropped to part of its texture and turned about its centre. It
// can be neither hit nor focused.
class CStaticImage : public IControl
{
public:
    CStaticImage(CInterface* interface, const SFrameDesc* desc, float x, float y, float width, float height);

    // The part of the texture shown; (0, 0) is its top left.
    virtual void SetTexCoords(float leftU, float topV, float rightU, float bottomV);
    // Holds a reference of its own; null shows nothing.
    virtual void SetTexture(ITexture* texture);
    // ARGB; multiplies the texture.
    virtual void SetColor(uint32_t colour);
    // Radians, counter-clockwise.
    virtual void SetAngle(float angle);

    float GetLeftU() const { return m_LeftU; }
    float GetTopV() const { return m_TopV; }
    float GetRightU() const { return m_RightU; }
    float GetBottomV() const { return m_BottomV; }
    ITexture* GetTexture() const { return m_Texture.Get(); }
    uint32_t GetColor() const { return m_Colour; }
    float GetAngle() const { return m_Angle; }

protected:
    float m_LeftU = 0.0f;
    float m_TopV = 0.0f;
    float m_RightU = 1.0f;
    float m_BottomV = 1.0f;
    CountedPtr<ITexture> m_Texture;
    uint32_t m_Colour = 0xFFFFFFFF;
    float m_Angle = 0.0f;
};

// The static image drawn as one quad with a render-option set of its own.
class CStandardStaticImage : public CStaticImage
{
public:
    CStandardStaticImage(CInterface* interface, const SFrameDesc* desc, float x, float y, float width,
                         float height);

    void SetTexCoords(float leftU, float topV, float rightU, float bottomV) override;
    void SetSize(float width, float height) override;
    void Grow(float dw, float dh) override;
    void Draw(IGraphics& graphics) override;

    const CRenderOptionSet& GetOptions() const { return m_Options; }

private:
    void Rebuild();

    CRenderOptionSet m_Options;
    CountedPtr<IVertexType> m_VertexType;
    CountedPtr<IVertexBuffer> m_Quad;
};

IFrame* CreateStandardStaticImage(CInterface* interface, IFrame* parent, float x, float y, float width,
                                  float height, const SFrameDesc* desc);

} // namespace Corvath
