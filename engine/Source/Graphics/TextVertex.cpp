/*
 * Turns a placed glyph into six vertices, two triangles that share the diagonal from bottom left
 * to top right.
 */
#include "Graphics/TextVertex.h"

namespace Corvath
{

void WriteGlyphQuad(const SPlacedGlyph& glyph, const float z, STextVertex* const vertices)
{
    const STextureRect& rect = glyph.m_Rect;
    const STextVertex topLeft{glyph.m_Left, glyph.m_Top, z, glyph.m_Colour, rect.m_U0, rect.m_V0};
    const STextVertex topRight{glyph.m_Right, glyph.m_Top, z, glyph.m_Colour, rect.m_U1, rect.m_V0};
    const STextVertex bottomLeft{glyph.m_Left, glyph.m_Bottom, z, glyph.m_Colour, rect.m_U0, rect.m_V1};
    const STextVertex bottomRight{glyph.m_Right, glyph.m_Bottom, z, glyph.m_Colour, rect.m_U1, rect.m_V1};
    // The caller provides room for six vertices. Both triangles run in the same winding direction,
    // so culling treats them alike.
    vertices[0] = topLeft;
    vertices[1] = topRight;
    vertices[2] = bottomLeft;
    vertices[3] = bottomLeft;
    vertices[4] = topRight;
    vertices[5] = bottomRight;
}

} // namespace Corvath
