/*
 * Draws textured squares and plain bands as four-corner strips in world coordinates. Both pass
 * through Prepare, which binds the object to the first graphics it meets; with another graphics
 * nothing is drawn. Textures are cached by name and released by the destructor, so a pointer from
 * Texture is borrowed and ends with this object. The two kinds of drawing share one material,
 * whose first stage each sets before drawing.
 */
#include "Player/PlayerSprites.h"

#include "Graphics/Graphics.h"
#include "Graphics/Texture.h"
#include "Graphics/VertexType.h"

#include "platform/gpu/PrimitiveType.h"
#include "platform/gpu/SamplerState.h"
#include "platform/gpu/TextureStageState.h"

#include <array>
#include <cmath>

namespace
{

constexpr int32_t kCullNone = 1;

// The layout must agree with SpriteDeclaration: position at byte 0, colour at 12 and texture
// coordinates at 16, 24 bytes in all.
struct SSpriteVertex
{
    float x, y, z;
    uint32_t colour;
    float u, v;
};
static_assert(sizeof(SSpriteVertex) == 24);

const Corvath::SVertexDeclaration& SpriteDeclaration()
{
    static const Corvath::SVertexDeclaration declaration{
        {{0, 0, Corvath::kVertexFloat3, Corvath::kVertexPosition, 0},
         {0, 12, Corvath::kVertexColor, Corvath::kVertexColorUsage, 0},
         {0, 16, Corvath::kVertexFloat2, Corvath::kVertexTexCoord, 0}}};
    return declaration;
}

void DrawStrip(Corvath::IGraphics& graphics, const std::array<SSpriteVertex, 4>& vertices)
{
    // The corners are world points: whatever was drawn before (a ship, its bars) must not move them.
    graphics.SetWorldMatrix(platform::gpu::Matrix::Identity());
    // The last argument counts triangles: a strip of four vertices makes 4 - 2 = 2.
    graphics.DrawUserPrimitives(vertices.data(),
                                static_cast<int32_t>(platform::gpu::PrimitiveType::TriangleStrip),
                                static_cast<int32_t>(sizeof(SSpriteVertex)), 2);
}

} // namespace

CPlayerSprites::CPlayerSprites()
{
    m_Material.m_AlphaBlending = true;
    m_Material.m_DepthWrite = false;
    // With neither depth test nor culling, a quad shows over what was drawn before it and
    // whichever way its corners wind.
    m_Material.m_DepthTest = false;
    m_Material.m_CullMode = kCullNone;
}

CPlayerSprites::~CPlayerSprites()
{
    for (auto& [name, texture] : m_Textures)
    {
        if (texture != nullptr)
        {
            texture->Release();
        }
    }
    if (m_VertexType != nullptr)
    {
        m_VertexType->Release();
    }
}

bool CPlayerSprites::Prepare(Corvath::IGraphics& graphics)
{
    // The vertex type is asked for once. If that gives null, the owner is set all the same and
    // every later Prepare fails.
    if (m_Owner == nullptr)
    {
        m_Owner = &graphics;
        m_VertexType = graphics.GetVertexType(SpriteDeclaration());
    }
    // The textures and the vertex type belong to the graphics that made them.
    return m_Owner == &graphics && m_VertexType != nullptr;
}

Corvath::ITexture* CPlayerSprites::Texture(Corvath::IGraphics& graphics, const std::string& name)
{
    if (name.empty() || !Prepare(graphics))
    {
        return nullptr;
    }
    const auto found = m_Textures.find(name);
    // A null entry is a hit too, so a file that failed to load is not tried again at each drawing.
    if (found != m_Textures.end())
    {
        return found->second;
    }
    Corvath::ITexture* const texture = graphics.LoadTexture(name, false);
    m_Textures.emplace(name, texture);
    return texture;
}

void CPlayerSprites::DrawSquare(Corvath::IGraphics& graphics, Corvath::ITexture* const texture,
                                const Corvath::Vector3& centre, const float halfSize, const float angle,
                                const uint32_t colour)
{
    if (texture == nullptr || !Prepare(graphics))
    {
        return;
    }
    // Both factors already include the half size. At angle 0 with half size 2 and centre (10, 5),
    // corner (1, -1) lands on (12, 3).
    const float c = std::cos(angle) * halfSize;
    const float s = std::sin(angle) * halfSize;
    // Corners (-1, -1), (1, -1), (-1, 1), (1, 1) turned and scaled; v runs downward in the image.
    const auto corner = [&](const float cx, const float cy, const float u, const float v)
    { return SSpriteVertex{centre.x + cx * c - cy * s, centre.y + cx * s + cy * c, centre.z, colour, u, v}; };
    // A strip's triangles share the two middle vertices, so the corners go in a zigzag; listing
    // them round the edge would not fill the square.
    const std::array<SSpriteVertex, 4> vertices{
        corner(-1.0f, -1.0f, 0.0f, 1.0f), corner(1.0f, -1.0f, 1.0f, 1.0f), corner(-1.0f, 1.0f, 0.0f, 0.0f),
        corner(1.0f, 1.0f, 1.0f, 0.0f)};
    m_Material.m_Stages[0] = {texture, platform::gpu::AddressClamp, platform::gpu::TextureOpModulate};
    graphics.SetOldMaterial(&m_Material, true);
    graphics.SetVertexType(m_VertexType);
    DrawStrip(graphics, vertices);
}

void CPlayerSprites::DrawBand(Corvath::IGraphics& graphics, const Corvath::Vector3& from,
                              const Corvath::Vector3& to, const float width, const uint32_t fromColour,
                              const uint32_t toColour)
{
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float length = std::hypot(dx, dy);
    // Tested before the divisions below, since a band without length has no direction. Only x and
    // y count, so two points that differ in z alone draw nothing.
    if (length <= 0.0f || !Prepare(graphics))
    {
        return;
    }
    // The normal scaled to half the width. From (0, 0) to (3, 4) with width 2 the length is 5 and
    // the normal (-0.8, 0.6), which puts each long edge 1 unit from the middle line.
    const float nx = -dy / length * width * 0.5f;
    const float ny = dx / length * width * 0.5f;
    const std::array<SSpriteVertex, 4> vertices{
        SSpriteVertex{from.x + nx, from.y + ny, from.z, fromColour, 0.0f, 0.0f},
        SSpriteVertex{from.x - nx, from.y - ny, from.z, fromColour, 0.0f, 1.0f},
        SSpriteVertex{to.x + nx, to.y + ny, to.z, toColour, 1.0f, 0.0f},
        SSpriteVertex{to.x - nx, to.y - ny, to.z, toColour, 1.0f, 1.0f}};
    // Clears the texture that DrawSquare may have left in the shared material, which would
    // otherwise show on the band.
    m_Material.m_Stages[0] = {};
    graphics.SetOldMaterial(&m_Material, true);
    graphics.SetVertexType(m_VertexType);
    DrawStrip(graphics, vertices);
}
