#pragma once

#include "Graphics/StandardVertexLayouts.h"
#include "Graphics/TextureRect.h"

#include "platform/gpu/Colors.h"

namespace Corvath
{

// The vertex of text, sprites and old particles, in the position, colour and texture-coordinate layout.
struct STextVertex
{
    float m_X = 0.0f;
    float m_Y = 0.0f;
    float m_Z = 0.0f;
    platform::gpu::Color m_Colour = 0xFFFFFFFF;
    float m_U = 0.0f;
    float m_V = 0.0f;
};
static_assert(sizeof(STextVertex) == kPositionColorTexCoordVertexSize);

// A glyph given its place by a layout: its edges in text units and its rectangle on the font page.
struct SPlacedGlyph
{
    float m_Left = 0.0f;
    float m_Right = 0.0f;
    float m_Top = 0.0f;
    float m_Bottom = 0.0f;
    STextureRect m_Rect;
    platform::gpu::Color m_Colour = 0xFFFFFFFF;
};

inline constexpr int32_t kVerticesPerGlyph = 6;

// The glyph's quad as two triangles at depth z: top left, top right, bottom left, then bottom left, top
// right, bottom right.
void WriteGlyphQuad(const SPlacedGlyph& glyph, float z, STextVertex* vertices);

} // namespace Corvath
