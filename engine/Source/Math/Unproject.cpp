/*
 * Recovers the world point behind a window position by building the combined matrix, inverting it
 * and applying the inverse to the normalised point; out is written only on success.
 */
#include "Math/Unproject.h"

#include "Math/MatrixInvert.h"

#include <cmath>

namespace Corvath
{

bool Unproject(ConstMatrixSpan a, ConstMatrixSpan b, ConstMatrixSpan c, Vector3& out, double windowX,
               double windowY, double depth, const ViewportRect& viewport)
{
    const double width = static_cast<double>(viewport.right) - viewport.left;
    const double height = static_cast<double>(viewport.bottom) - viewport.top;
    if (width == 0.0 || height == 0.0)
    {
        return false;
    }

    Matrix4 ab;
    Multiply(ab, a, b);
    Matrix4 cab;
    Multiply(cab, c, ab);
    Matrix4 inverse;
    if (!Invert(cab, inverse))
    {
        return false;
    }

    // The left and top edges map to -1, the right and bottom to 1: with left 0 and right 800,
    // windowX 600 gives 600 * 2 / 800 - 1 = 0.5.
    const double normalised[4] = {(windowX - viewport.left) * 2.0 / width - 1.0,
                                  (windowY - viewport.top) * 2.0 / height - 1.0, depth * 2.0 - 1.0, 1.0};
    double world[4] = {};
    for (int r = 0; r < 4; ++r)
    {
        for (int k = 0; k < 4; ++k)
        {
            // Element (r, k) sits at r + 4 * k, so this multiplies the inverse by a column vector.
            world[r] += inverse[r + 4 * k] * normalised[k];
        }
    }
    const double w = world[3];
    if (std::fabs(w) < 0.000001)
    {
        return false;
    }
    out = Vector3{static_cast<float>(world[0] / w), static_cast<float>(world[1] / w),
                  static_cast<float>(world[2] / w)};
    return true;
}

} // namespace Corvath
