/*
 * Estimates the visible square from the camera's distance to the plane, with a margin of one unit
 * on each half extent.
 */
#include "Map/MapViewRect.h"

#include "Graphics/Camera.h"

#include <cmath>

SMapViewRect MapViewRect(const Corvath::CCamera& camera, const double depth, const float aspectRatio)
{
    // At a distance of 20 the half height is 11; at 4:3 the half width is about 15.67 and r about
    // 19.1.
    const float halfHeight = static_cast<float>((depth - camera.m_Eye.z) * 0.5) + 1.0f;
    const float halfWidth = halfHeight * aspectRatio + 1.0f;
    const float r = std::sqrt(halfWidth * halfWidth + halfHeight * halfHeight);
    return {camera.m_Eye.x - r, camera.m_Eye.y - r, camera.m_Eye.x + r, camera.m_Eye.y + r};
}
