#pragma once

#include "Graphics/VertexDeclaration.h"

#include <cstdint>

namespace Corvath
{

// The layouts the drawing classes share, all on stream 0. Each starts with three floats of position and a
// 32-bit ARGB colour.

// Untextured lines and outlines.
inline constexpr int32_t kPositionColorVertexSize = 16;
const SVertexDeclaration& PositionColorLayout();

// Text and sprites: texture coordinate 0 (two floats) after the colour.
inline constexpr int32_t kPositionColorTexCoordVertexSize = 24;
const SVertexDeclaration& PositionColorTexCoordLayout();

// Splines: texture coordinates 0, 1 and 2 (two floats each) after the colour.
inline constexpr int32_t kPositionColorThreeTexCoordsVertexSize = 40;
const SVertexDeclaration& PositionColorThreeTexCoordsLayout();

} // namespace Corvath
