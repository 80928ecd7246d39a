/*
 * Describes one mesh vertex to the graphics layer: position at byte 0, normal at 12, texture
 * coordinates at 24.
 */
#include "Graphics/MeshDrawVertex.h"

namespace Corvath
{

const SVertexDeclaration& MeshDrawVertexLayout()
{
    static const SVertexDeclaration layout{{{0, 0, kVertexFloat3, kVertexPosition, 0},
                                            {0, 12, kVertexFloat3, kVertexNormal, 0},
                                            {0, 24, kVertexFloat2, kVertexTexCoord, 0}}};
    return layout;
}

} // namespace Corvath
