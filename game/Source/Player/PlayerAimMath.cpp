/*
 * Bounds a point by turning it into the camera's axes, clamping it there and turning it back, and
 * supplies the two distance curves that the aim assistance multiplies together.
 */
#include "Player/PlayerAimMath.h"

#include <algorithm>
#include <cmath>

float AimAssistWeight(const float d)
{
    const float near = 1.0f - d * 0.33333334f;
    return near * near * near;
}

float AimAssistPull(const float d)
{
    // Both branches give 1.9 at d = 2. Past d = 3 the result is negative, so such distances have
    // to be left out beforehand.
    return d <= 2.0f ? 0.95f * d : (1.0f - (d - 2.0f)) * 1.9f;
}

float ScreenHalfHeight(const float cameraZ)
{
    return -0.5f * cameraZ;
}

float ScreenHalfWidth(const float cameraZ)
{
    return ScreenHalfHeight(cameraZ) * 1.3333334f;
}

Corvath::Vector3 TurnedBy(const Corvath::Vector3& v, const float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

bool ClampToScreen(Corvath::Vector3& point, const Corvath::Vector3& eye, const float angle)
{
    const float h = ScreenHalfHeight(eye.z);
    const float w = ScreenHalfWidth(eye.z);
    const Corvath::Vector3 relative = TurnedBy({point.x - eye.x, point.y - eye.y, 0.0f}, -angle);
    const Corvath::Vector3 kept{std::clamp(relative.x, -w, w), std::clamp(relative.y, -h, h), 0.0f};
    // Exact comparison works here because clamp returns a value already in range unchanged.
    if (kept.x == relative.x && kept.y == relative.y)
    {
        return false;
    }
    const Corvath::Vector3 back = TurnedBy(kept, angle);
    point = {back.x + eye.x, back.y + eye.y, point.z};
    return true;
}
