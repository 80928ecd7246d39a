#pragma once

#include "Math/Matrix4.h"
#include "Math/Vector3.h"

namespace Corvath
{

// A window rectangle in window coordinates.
struct ViewportRect
{
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

// Maps a window point at a depth back into the world through M = C * (A * B): the point's normalised
// coordinates ((x - left) * 2 / width - 1, (y - top) * 2 / height - 1, depth * 2 - 1, 1) are multiplied by
// the inverse of M and divided by the resulting w. In the Direct3D reading of the same memory M is
// B x A x C, so world, view and projection go in as B, A and C.
// False when M is singular, the viewport is empty, or w is within 0.000001 of 0.
bool Unproject(ConstMatrixSpan a, ConstMatrixSpan b, ConstMatrixSpan c, Vector3& out, double windowX,
               double windowY, double depth, const ViewportRect& viewport);

} // namespace Corvath
