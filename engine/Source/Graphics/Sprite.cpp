/*
 * Draws a textured rectangle as a strip of four vertices, with one corner at the origin and the
 * opposite one at width and height. Create stores the size, makes the buffer, works out the
 * texture coordinates and then writes the vertices, so WriteQuad depends on all of the earlier
 * steps. The texture can be replaced later without touching the vertices.
 */
#include "Graphics/Sprite.h"

#include "Graphics/Graphics.h"
#include "Graphics/StandardVertexLayouts.h"
#include "Graphics/TextVertex.h"

#include "platform/gpu/PrimitiveType.h"

namespace Corvath
{

namespace
{
constexpr int32_t kSpriteVertices = 4;
} // namespace

CSprite::CSprite(IGraphics& graphics) : m_Graphics(graphics)
{
    m_Material.m_AlphaBlending = true;
    m_Material.m_DepthTest = false;
    m_Material.m_CullMode = 1;
}

CSprite::~CSprite() = default;

bool CSprite::Create(const float width, const float height, const STextureRect* const textureRect,
                     ITexture* const texture)
{
    m_Width = width;
    m_Height = height;
    if (!m_VertexType)
    {
        m_VertexType =
            CountedPtr<IVertexType>::Adopt(m_Graphics.GetVertexType(PositionColorTexCoordLayout()));
    }
    // The old buffer and texture go first, so a failed creation leaves the sprite with neither,
    // though with the new size.
    m_VertexBuffer.Reset();
    SetTexture(nullptr);
    m_VertexBuffer = CountedPtr<IVertexBuffer>::Adopt(
        m_Graphics.CreateVertexBuffer(kSpriteVertices, kPositionColorTexCoordVertexSize));
    if (!m_VertexBuffer)
    {
        return false;
    }
    const STextureRect whole{0.0f, 0.0f, 1.0f, 1.0f};
    const STextureRect& shown = textureRect != nullptr ? *textureRect : whole;
    // The order must match xs and ys in WriteQuad. For a 64 by 32 sprite, corner 1 pairs (U1, V0)
    // with position (64, 0) and corner 2 pairs (U0, V1) with (0, 32).
    m_Corners = {{{shown.m_U0, shown.m_V0},
                  {shown.m_U1, shown.m_V0},
                  {shown.m_U0, shown.m_V1},
                  {shown.m_U1, shown.m_V1}}};
    SetTexture(texture);
    WriteQuad();
    return true;
}

ITexture* CSprite::SetTexture(ITexture* const texture)
{
    // The new texture is shared before the old one is let go, so setting the current texture again
    // does not drop it in between.
    CountedPtr<ITexture> held = CountedPtr<ITexture>::Share(texture);
    m_Texture = std::move(held);
    // The material's first stage must follow m_Texture on every change, or it would still name the
    // previous texture.
    m_Material.m_Stages[0].m_Texture = m_Texture.Get();
    return m_Texture.Get();
}

int32_t CSprite::GetPartPrimitiveType(int32_t /*part*/) const
{
    return static_cast<int32_t>(platform::gpu::PrimitiveType::TriangleStrip);
}

// A buffer that cannot be locked stays unwritten.
void CSprite::WriteQuad()
{
    auto* const vertices = static_cast<STextVertex*>(m_VertexBuffer->Lock());
    if (vertices == nullptr)
    {
        return;
    }
    const float xs[] = {0.0f, m_Width, 0.0f, m_Width};
    const float ys[] = {0.0f, 0.0f, m_Height, m_Height};
    for (size_t corner = 0; corner < m_Corners.size(); ++corner)
    {
        vertices[corner] = {xs[corner],           ys[corner], 1.0f, 0xFFFFFFFF, m_Corners[corner].m_U,
                            m_Corners[corner].m_V};
    }
    m_VertexBuffer->Unlock();
}

} // namespace Corvath
