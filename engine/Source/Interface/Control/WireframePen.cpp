/*
 * Fills small vertex buffers with coloured points and draws them with one shared material and
 * vertex type. Fill may run at any time after construction, while Begin must come before the Draw
 * calls, since Draw sets nothing but the stream. RectOutline and RectFill supply the points for
 * rectangles centred on the origin.
 */
#include "WireframePen.h"

#include "Graphics/Graphics.h"

#include <algorithm>

namespace Corvath
{

CWireframePen::CWireframePen()
{
    m_Material.m_DepthTest = false;
    m_Material.m_DepthWrite = false;
    m_Material.m_CullMode = 1;
    if (IGraphics* const graphics = IGraphics::Instance())
    {
        m_VertexType = CountedPtr<IVertexType>::Adopt(graphics->GetVertexType(PositionColorLayout()));
    }
}

void CWireframePen::Fill(CountedPtr<IVertexBuffer>& buffer, std::span<const SColourVertex> vertices) const
{
    IGraphics* const graphics = IGraphics::Instance();
    // The first Fill fixes the buffer's capacity; later calls reuse it.
    if (!buffer && graphics != nullptr)
    {
        buffer = CountedPtr<IVertexBuffer>::Adopt(
            graphics->CreateVertexBuffer(static_cast<int32_t>(vertices.size()), kPositionColorVertexSize));
    }
    // A longer list than the buffer holds is dropped whole, leaving the old vertices in place.
    if (!buffer || buffer->GetVertexCount() < static_cast<int32_t>(vertices.size()))
    {
        return;
    }
    if (void* const memory = buffer->Lock())
    {
        std::copy(vertices.begin(), vertices.end(), static_cast<SColourVertex*>(memory));
        buffer->Unlock();
    }
}

void CWireframePen::Begin(IGraphics& graphics) const
{
    graphics.SetOldMaterial(&m_Material, false);
    graphics.SetVertexType(m_VertexType.Get());
}

void CWireframePen::Draw(IGraphics& graphics, IVertexBuffer* buffer, int32_t primitiveType, int32_t count)
{
    if (buffer == nullptr)
    {
        return;
    }
    graphics.SetStreamSource(0, buffer);
    graphics.DrawPrimitives(primitiveType, 0, count);
}

std::array<SColourVertex, 5> RectOutline(float width, float height, platform::gpu::Color colour)
{
    const float hw = width / 2.0f;
    const float hh = height / 2.0f;
    // The first corner is repeated at the end, so five points give the four joined segments.
    return {{{-hw, hh, 0.0f, colour},
             {hw, hh, 0.0f, colour},
             {hw, -hh, 0.0f, colour},
             {-hw, -hh, 0.0f, colour},
             {-hw, hh, 0.0f, colour}}};
}

std::array<SColourVertex, 4> RectFill(float width, float height, platform::gpu::Color colour)
{
    const float hw = width / 2.0f;
    const float hh = height / 2.0f;
    // The strip order is top-left, top-right, bottom-left, bottom-right: the two triangles share
    // the diagonal between the middle points. Going round the corners in turn would not fill the
    // rectangle.
    return {
        {{-hw, hh, 0.0f, colour}, {hw, hh, 0.0f, colour}, {-hw, -hh, 0.0f, colour}, {hw, -hh, 0.0f, colour}}};
}

} // namespace Corvath
