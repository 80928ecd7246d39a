#pragma once

#include "Graphics/MeshDrawVertex.h"
#include "Graphics/MeshVertex.h"

#include <span>

namespace Corvath
{

class CSkeleton;

// The corner as the skeleton's final matrices move it. The influences count up to the first that names no
// bone of the skeleton: none leaves the corner as it is, one takes its bone's matrix whatever the weight,
// more blend their bones' matrices by weight / 100. The normal is renormalised unless it is nearly zero.
SMeshDrawVertex SkinCorner(const SMeshVertex& corner, const CSkeleton& skeleton);

// Every corner of the groups in order, three per triangle: the layout of a mesh's vertex buffer.
void SkinGroups(std::span<const SMeshGroup> groups, const CSkeleton& skeleton, SMeshDrawVertex* out);

} // namespace Corvath
