/*
 * Describes vertices with a position at byte 0, a colour at 12 and, where present, texture
 * coordinates from 16 in steps of 8; the vertex data must keep these offsets. Each layout is built
 * on its first call and returned by reference, so callers share one object.
 */
#include "Graphics/StandardVertexLayouts.h"

namespace Corvath
{

namespace
{
constexpr SVertexElement kPosition{0, 0, kVertexFloat3, kVertexPosition, 0};
constexpr SVertexElement kColor{0, 12, kVertexColor, kVertexColorUsage, 0};

constexpr SVertexElement TexCoord(const uint16_t offset, const int32_t index)
{
    return SVertexElement{0, offset, kVertexFloat2, kVertexTexCoord, index};
}
} // namespace

const SVertexDeclaration& PositionColorLayout()
{
    static const SVertexDeclaration layout{{kPosition, kColor}};
    return layout;
}

const SVertexDeclaration& PositionColorTexCoordLayout()
{
    static const SVertexDeclaration layout{{kPosition, kColor, TexCoord(16, 0)}};
    return layout;
}

const SVertexDeclaration& PositionColorThreeTexCoordsLayout()
{
    static const SVertexDeclaration layout{
        {kPosition, kColor, TexCoord(16, 0), TexCoord(24, 1), TexCoord(32, 2)}};
    return layout;
}

} // namespace Corvath
