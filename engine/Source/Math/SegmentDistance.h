#pragma once

#include "Math/Vector3.h"

namespace Corvath
{

// The distance in the x/y plane from a point to the segment from start to end (z is ignored): the distance
// to the nearest point of the segment, which may be one of its ends.
float DistancePointToSegment(const Vector3& point, const Vector3& start, const Vector3& end);

} // namespace Corvath
