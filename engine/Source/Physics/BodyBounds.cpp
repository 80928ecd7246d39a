/*
 * Merges the bounds of a body's shapes into one axis-aligned box, component by component.
 */
#include "Physics/Body.h"

#include <algorithm>

namespace Corvath
{

bool CBody::GetBounds(Vector3& min, Vector3& max) const
{
    // Without shapes there is no box, and min and max keep what the caller had in them.
    if (m_Shapes.Count() == 0)
    {
        return false;
    }
    // Starting from the first shape keeps the origin out of the result.
    Vector3 low = m_Shapes[0]->GetBoundsMin();
    Vector3 high = m_Shapes[0]->GetBoundsMax();
    for (uint32_t i = 1; i < m_Shapes.Count(); ++i)
    {
        const Vector3& shapeLow = m_Shapes[i]->GetBoundsMin();
        const Vector3& shapeHigh = m_Shapes[i]->GetBoundsMax();
        low = {std::min(low.x, shapeLow.x), std::min(low.y, shapeLow.y), std::min(low.z, shapeLow.z)};
        high = {std::max(high.x, shapeHigh.x), std::max(high.y, shapeHigh.y), std::max(high.z, shapeHigh.z)};
    }
    min = low;
    max = high;
    return true;
}

} // namespace Corvath
