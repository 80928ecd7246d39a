/*
 * Provides the drawing tools that textured controls share: choosing a state, filling vertex
 * buffers, and drawing tinted quads and lines. A pen sets up its fixed render options once, and
 * each Draw changes just the texture and the tint before applying the set. Buffers belong to the
 * controls, which fill them through the static functions and pass them in when drawing.
 */
#include "Interface/Control/TexturedPen.h"

#include "Graphics/Graphics.h"
#include "Graphics/RenderOption.h"
#include "Graphics/StandardVertexLayouts.h"
#include "Graphics/TextVertex.h"
#include "Interface/FrameDesc.h"

#include <algorithm>
#include <array>

namespace Corvath
{
namespace
{

// Texture-stage codes of the option set.
constexpr int32_t kModulate = 4;
constexpr int32_t kArgTexture = 64;
constexpr int32_t kArgTextureAlpha = 66;
constexpr int32_t kArgTextureFactor = 80;
constexpr int32_t kCullNone = 1;
constexpr int32_t kAddressClamp = 3;
constexpr int32_t kFilterLinear = 2;

// Adds the option on demand, or overwrites its value if the set already has it, so a pen can be
// adjusted after construction.
template <typename Option> void AddOption(CRenderOptionSet& options, const typename Option::ValueType& value)
{
    if (Option* const option = options.GetOption<Option>(true))
    {
        option->SetValue(value);
    }
}

} // namespace

// Picks one state by fixed priority: disabled, pressed, hover, focused, normal. A control that is
// both hovered and focused therefore looks hovered.
uint32_t LookState(const bool enabled, const bool pressed, const bool hovered, const bool focused)
{
    if (!enabled)
    {
        return STATE_DISABLED;
    }
    if (pressed)
    {
        return STATE_PRESSED;
    }
    if (hovered)
    {
        return STATE_HOVER;
    }
    return focused ? STATE_FOCUSED : STATE_NORMAL;
}

CTexturedPen::CTexturedPen()
{
    IGraphics* const graphics = IGraphics::Instance();
    // Without a graphics object the pen stays empty, and both Draw and DrawLines return without
    // drawing.
    if (graphics == nullptr)
    {
        return;
    }
    // These two pointers are kept because their values change with every Draw; the options below
    // stay the same.
    m_Texture = m_Options.GetOption<CROTexture>(true);
    m_TextureFactor = m_Options.GetOption<CROTextureFactor>(true);
    AddOption<CROTextureColorOp>(m_Options, kModulate);
    AddOption<CROTextureColorArg0>(m_Options, kArgTexture);
    AddOption<CROTextureColorArg1>(m_Options, kArgTextureFactor);
    AddOption<CROTextureAlphaMode>(m_Options, kModulate);
    AddOption<CROTextureAlphaArg0>(m_Options, kArgTextureAlpha);
    AddOption<CROTextureAlphaArg1>(m_Options, kArgTextureFactor);
    AddOption<CROLightingEnable>(m_Options, false);
    AddOption<CRODepthEnable>(m_Options, false);
    AddOption<CRODepthWriteEnable>(m_Options, false);
    AddOption<CROCullMode>(m_Options, kCullNone);
    m_VertexType = CountedPtr<IVertexType>::Adopt(graphics->GetVertexType(PositionColorTexCoordLayout()));
}

void CTexturedPen::ClampTextures()
{
    AddOption<CROTextureAddressU>(m_Options, kAddressClamp);
    AddOption<CROTextureAddressV>(m_Options, kAddressClamp);
}

void CTexturedPen::FilterMipsLinearly()
{
    AddOption<CROTextureMipFilter>(m_Options, kFilterLinear);
}

// Creates the buffer on first use and rewrites it in place afterwards. Its capacity is fixed by
// that first call, so a later call with fewer vertices fits, while one with more is ignored.
void CTexturedPen::Fill(CountedPtr<IVertexBuffer>& buffer, std::span<const STextVertex> vertices)
{
    IGraphics* const graphics = IGraphics::Instance();
    const auto count = static_cast<int32_t>(vertices.size());
    if (!buffer && graphics != nullptr)
    {
        buffer = CountedPtr<IVertexBuffer>::Adopt(
            graphics->CreateVertexBuffer(count, kPositionColorTexCoordVertexSize));
    }
    if (!buffer || buffer->GetVertexCount() < count)
    {
        return;
    }
    // If the lock fails, the buffer keeps its former contents.
    if (void* const memory = buffer->Lock())
    {
        std::copy(vertices.begin(), vertices.end(), static_cast<STextVertex*>(memory));
        buffer->Unlock();
    }
}

void CTexturedPen::FillQuad(CountedPtr<IVertexBuffer>& buffer, float width, float height,
                            const STexCoords& uv)
{
    // Centres the quad on the origin with y pointing up: 200 by 40 gives x from -100 to 100 and y
    // from -20 to 20. The vertices run left to right along the top and then along the bottom, an
    // order Draw relies on to form two triangles from four points.
    const float hw = width / 2.0f;
    const float hh = height / 2.0f;
    const std::array<STextVertex, 4> quad{{{-hw, hh, 0.0f, 0xFFFFFFFF, uv.m_LeftU, uv.m_TopV},
                                           {hw, hh, 0.0f, 0xFFFFFFFF, uv.m_RightU, uv.m_TopV},
                                           {-hw, -hh, 0.0f, 0xFFFFFFFF, uv.m_LeftU, uv.m_BottomV},
                                           {hw, -hh, 0.0f, 0xFFFFFFFF, uv.m_RightU, uv.m_BottomV}}};
    Fill(buffer, quad);
}

void CTexturedPen::Draw(IGraphics& graphics, IVertexBuffer* quad, ITexture* texture,
                        platform::gpu::Color colour)
{
    if (texture == nullptr || quad == nullptr || m_Texture == nullptr || m_TextureFactor == nullptr)
    {
        return;
    }
    // The texture and tint must be stored before Apply, or the quad would be drawn with those of
    // the previous call.
    m_Texture->SetTexture(texture);
    m_TextureFactor->SetValue(colour);
    m_Options.Apply();
    graphics.SetVertexType(m_VertexType.Get());
    graphics.SetStreamSource(0, quad);
    graphics.DrawPrimitives(5, 0, 2);
}

// Leaves the render options alone, so lines are drawn with whatever settings are active. The count
// is in primitives, not vertices.
void CTexturedPen::DrawLines(IGraphics& graphics, IVertexBuffer* lines, const int32_t primitiveType,
                             const int32_t count) const
{
    if (lines == nullptr || !m_VertexType)
    {
        return;
    }
    graphics.SetVertexType(m_VertexType.Get());
    graphics.SetStreamSource(0, lines);
    graphics.DrawPrimitives(primitiveType, 0, count);
}

} // namespace Corvath
