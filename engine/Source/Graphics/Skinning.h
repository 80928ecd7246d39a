#pragma once

#include "Graphics/MeshDrawVertex.h"
#include "Graphics/MeshVertex.h"

#include <span>

namespace Corvath
{

class CSkeleton;

// Every corner of the groups in order, three per triangle (the layout of a mesh's vertex buffer), as the
// skeleton's final matrices move it. The influences of a corner count up to the first that names no bone of
// the skeleton: none leaves the corner as it is, one takes its bone's matrix whatever the weight, more blend
// their bones' matrices by weight / 100. Positions are moved as (x, y, z, 1), normals turned by the upper
// 3x3 and renormalised unless nearly zero.
void SkinGroups(std::span<const SMeshGroup> groups, const CSkeleton& skeleton, SMeshDrawVertex* out);

} // namespace Corvath
