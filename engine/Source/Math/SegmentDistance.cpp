#include "Math/SegmentDistance.h"

#include <cmath>

namespace Corvath
{

float DistancePointToSegment(const Vector3& point, const Vector3& start, const Vector3& end)
{
    const float dx = point.x - start.x;
    const float dy = point.y - start.y;
    const float ex = end.x - start.x;
    const float ey = end.y - start.y;
    const float along = dx * ex + dy * ey;
    float distanceSquared = dx * dx + dy * dy;
    if (along > 0.0f)
    {
        const float lengthSquared = ex * ex + ey * ey;
        if (along >= lengthSquared)
        {
            // Past the end: the squared distance to the end point, |d - e|^2.
            distanceSquared = distanceSquared - 2.0f * along + lengthSquared;
        }
        else
        {
            distanceSquared -= along * along / lengthSquared;
        }
    }
    // Rounding can leave a point on the segment slightly below zero.
    return distanceSquared > 0.0f ? std::sqrt(distanceSquared) : 0.0f;
}

} // namespace Corvath
