#pragma once

#include "Math/Vector3.h"

// The numbers of a player's aim: the screen it stays on and the pull of the aim assistance.

// Objects farther than this from the range sensor's centre do not pull the aim.
inline constexpr float kAimAssistReach = 3.0f;

// The weight of an object d from the range sensor's centre: (1 - d / 3) cubed.
float AimAssistWeight(float d);
// How far an object d from the centre pulls the aim toward it: 0.95 d up to d = 2, then falling to 0
// at d = 3.
float AimAssistPull(float d);

// The visible field at the play plane for a camera at cameraZ (negative): half height |z| / 2 and half
// width 4/3 of it.
float ScreenHalfHeight(float cameraZ);
float ScreenHalfWidth(float cameraZ);

// The point (absolute) kept inside the visible field of a camera at eye turned by angle; true when it
// had to be moved.
bool ClampToScreen(Corvath::Vector3& point, const Corvath::Vector3& eye, float angle);

// Turns v about +z by angle radians.
Corvath::Vector3 TurnedBy(const Corvath::Vector3& v, float angle);

inline Corvath::Vector3 Plus(const Corvath::Vector3& a, const Corvath::Vector3& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Corvath::Vector3 Minus(const Corvath::Vector3& a, const Corvath::Vector3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Corvath::Vector3 Times(const Corvath::Vector3& v, float s)
{
    return {v.x * s, v.y * s, v.z * s};
}
