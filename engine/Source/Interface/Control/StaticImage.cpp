/*
 * Draws a textured, tinted rectangle that can be turned about its centre. The base class stores
 * texture, colour, angle and texture coordinates, while the standard class adds the render options
 * and a vertex buffer. Changes of size or texture coordinates refill the buffer at once; texture,
 * colour and angle are read on each Draw and need no rebuild.
 */
#include "Interface/Control/StaticImage.h"

#include "Graphics/Graphics.h"
#include "Graphics/RenderOption.h"
#include "Graphics/StandardVertexLayouts.h"
#include "Interface/Control/ControlEvents.h"
#include "Interface/Control/FactoryAccess.h"
#include "Interface/Control/TexturedPen.h"
#include "Interface/ControlCodes.h"

#include "platform/gpu/Matrix.h"

#include <cmath>
#include <new>

namespace Corvath
{
namespace
{

constexpr int32_t kModulate = 4;
constexpr int32_t kAddressClamp = 3;
constexpr int32_t kFilterNone = 0;

// Creates the option if the set lacks it and then sets its value; if no option can be obtained,
// the setting is skipped.
template <typename Option> void AddOption(CRenderOptionSet& options, const typename Option::ValueType& value)
{
    if (Option* const option = options.GetOption<Option>(true))
    {
        option->SetValue(value);
    }
}

} // namespace

CStaticImage::CStaticImage(CInterface* interface, const SFrameDesc* desc, float x, float y, float width,
                           float height)
    : IControl(interface, desc, x, y, width, height)
{
    m_Type = kStaticTextCode;
    m_HitTestable = 0;
    m_FocusMode = FOCUS_NONE;
}

void CStaticImage::SetTexCoords(float leftU, float topV, float rightU, float bottomV)
{
    m_LeftU = leftU;
    m_TopV = topV;
    m_RightU = rightU;
    m_BottomV = bottomV;
}

void CStaticImage::SetTexture(ITexture* texture)
{
    // Share is used for a pointer the caller keeps its own reference to, in contrast to Adopt,
    // which takes over a reference already handed out.
    m_Texture = CountedPtr<ITexture>::Share(texture);
}

void CStaticImage::SetColor(uint32_t colour)
{
    m_Colour = colour;
}

void CStaticImage::SetAngle(float angle)
{
    // In radians, because Draw passes it straight to std::cos and std::sin.
    m_Angle = angle;
}

CStandardStaticImage::CStandardStaticImage(CInterface* interface, const SFrameDesc* desc, float x, float y,
                                           float width, float height)
    : CStaticImage(interface, desc, x, y, width, height)
{
    if (IGraphics* const graphics = IGraphics::Instance())
    {
        // These two are created without a value because Draw fills them in each time. If there was
        // no graphics object at construction they do not exist, and Draw returns early.
        m_Options.GetOption<CROTexture>(true);
        m_Options.GetOption<CROTextureFactor>(true);
        AddOption<CROTextureColorOp>(m_Options, kModulate);
        AddOption<CROTextureColorArg0>(m_Options, TextureArgument::kTexture);
        AddOption<CROTextureColorArg1>(m_Options, TextureArgument::kTextureFactor);
        AddOption<CROTextureAlphaMode>(m_Options, kModulate);
        AddOption<CROTextureAlphaArg0>(m_Options,
                                       TextureArgument::kTexture | TextureArgument::kAlphaReplicate);
        AddOption<CROTextureAlphaArg1>(m_Options, TextureArgument::kTextureFactor);
        AddOption<CROLightingEnable>(m_Options, false);
        AddOption<CRODepthEnable>(m_Options, false);
        AddOption<CRODepthWriteEnable>(m_Options, false);
        AddOption<CROCullMode>(m_Options, 1);
        AddOption<CROTextureMipFilter>(m_Options, kFilterNone);
        AddOption<CROTextureAddressU>(m_Options, kAddressClamp);
        AddOption<CROTextureAddressV>(m_Options, kAddressClamp);
        m_VertexType = CountedPtr<IVertexType>::Adopt(graphics->GetVertexType(PositionColorTexCoordLayout()));
    }
    // The base constructor has set the size by now, so the first quad can be built without waiting
    // for a resize.
    Rebuild();
}

void CStandardStaticImage::Rebuild()
{
    CTexturedPen::FillQuad(m_Quad, m_Width, m_Height, {m_LeftU, m_TopV, m_RightU, m_BottomV});
}

void CStandardStaticImage::SetTexCoords(float leftU, float topV, float rightU, float bottomV)
{
    // The base class must store the coordinates first, since Rebuild reads them from the fields.
    CStaticImage::SetTexCoords(leftU, topV, rightU, bottomV);
    Rebuild();
}

void CStandardStaticImage::SetSize(float width, float height)
{
    CStaticImage::SetSize(width, height);
    Rebuild();
}

void CStandardStaticImage::Grow(float dw, float dh)
{
    CStaticImage::Grow(dw, dh);
    Rebuild();
}

void CStandardStaticImage::Draw(IGraphics& graphics)
{
    CROTexture* const texture = m_Options.GetOption<CROTexture>(false);
    CROTextureFactor* const factor = m_Options.GetOption<CROTextureFactor>(false);
    if (texture == nullptr || factor == nullptr)
    {
        return;
    }
    // Both values must be in the option set before Apply below sends the set to the device.
    texture->SetTexture(m_Texture.Get());
    factor->SetValue(m_Colour);
    graphics.PushWorldMatrix();
    // Only the x and y axes are turned. The quad is centred on the local origin, so it spins in
    // place; an angle of 0 gives cosine 1 and sine 0, which leaves the identity matrix.
    platform::gpu::Matrix rotation = platform::gpu::Matrix::Identity();
    const float cosine = std::cos(m_Angle);
    const float sine = std::sin(m_Angle);
    rotation.At(0, 0) = cosine;
    rotation.At(0, 1) = sine;
    rotation.At(1, 0) = -sine;
    rotation.At(1, 1) = cosine;
    graphics.MultiplyWorldMatrix(rotation);
    // A missing texture or quad skips just the drawing, so the pop below still balances the push.
    if (m_Texture && m_Quad)
    {
        m_Options.Apply();
        graphics.SetVertexType(m_VertexType.Get());
        graphics.SetStreamSource(0, m_Quad.Get());
        graphics.DrawPrimitives(5, 0, 2);
    }
    graphics.PopWorldMatrix();
}

IFrame* CreateStandardStaticImage(CInterface* interface, IFrame* parent, float x, float y, float width,
                                  float height, const SFrameDesc* desc)
{
    if (interface == nullptr)
    {
        return nullptr;
    }
    auto* const image = new (std::nothrow) CStandardStaticImage(interface, desc, x, y, width, height);
    PlaceInClientFrame(image, parent);
    return image;
}

} // namespace Corvath
