/*
 * Draws a two-triangle quad in one colour from vertices refilled on each call, with a material set
 * up once in the constructor.
 */
#include "Menu/Controls/BlackBacking.h"

#include "Graphics/Graphics.h"

#include "platform/gpu/PrimitiveType.h"

namespace
{
constexpr uint32_t kBlack = 0xFF000000u;
constexpr int32_t kCullNone = 1;
} // namespace

CBlackBacking::CBlackBacking()
{
    m_Material.m_Lighting = false;
    m_Material.m_DepthTest = false;
    m_Material.m_DepthWrite = false;
    m_Material.m_CullMode = kCullNone;
}

void CBlackBacking::Draw(Corvath::IGraphics& graphics, const float width, const float height)
{
    // Fetched on the first draw and then kept; after a failure the next draw tries again.
    if (!m_VertexType)
    {
        m_VertexType = Corvath::CountedPtr<Corvath::IVertexType>::Adopt(
            graphics.GetVertexType(Corvath::PositionColorLayout()));
        if (!m_VertexType)
        {
            return;
        }
    }
    const float x = width * 0.5f;
    const float y = height * 0.5f;
    // Strip order, top left, top right, bottom left, bottom right: the two triangles share the
    // diagonal between the middle two.
    m_Vertices = {
        {{-x, y, 0.0f, kBlack}, {x, y, 0.0f, kBlack}, {-x, -y, 0.0f, kBlack}, {x, -y, 0.0f, kBlack}}};
    graphics.SetOldMaterial(&m_Material, false);
    graphics.SetVertexType(m_VertexType.Get());
    graphics.DrawUserPrimitives(m_Vertices.data(),
                                static_cast<int32_t>(platform::gpu::PrimitiveType::TriangleStrip),
                                sizeof(SColouredVertex), 2);
}
