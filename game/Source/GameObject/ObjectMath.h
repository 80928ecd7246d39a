#pragma once

#include "Core/GameMath.h"

#include "Math/Vector3.h"

#include <cstdint>

// The bit of mask number n: 1 << (n - 1) for n from 1 to 32, no bit otherwise.
constexpr uint32_t MaskBit(const int32_t n)
{
    return n >= 1 && n <= 32 ? 1u << (n - 1) : 0u;
}

// The vector turned counter-clockwise about z; z is kept.
Corvath::Vector3 Vec3RotateZ(const Corvath::Vector3& vector, float angle);

// The angle in radians between two vectors, acos of a . b / (|a| |b|); 0 when either has no length.
float Vec3AngleBetween(const Corvath::Vector3& a, const Corvath::Vector3& b);

// Writes the vector scaled to length 1 into out when its squared length exceeds 0.000001; otherwise out is
// left as it is.
void Vec2NormalizeTo(const Vec2& vector, Vec2& out);
