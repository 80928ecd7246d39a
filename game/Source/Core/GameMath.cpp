/*
 * Numeric helpers that keep no state: spring steps and the Vec2 functions change their arguments
 * in place, while the matrix makers return new values. Angles are in radians. A vector is
 * multiplied from the left, so each matrix row shows where one axis goes.
 */
#include "Core/GameMath.h"

#include <cmath>

namespace
{
void SpringComponent(float& velocity, float target, float& position, float dt)
{
    // From rest at 0 with target 1 and dt 0.1, the acceleration is 64, the position becomes 0.32
    // and the velocity 6.4. Steps must stay short: dt 0.25 would throw the position to 2, past the
    // target.
    const float acceleration = (target - position) * 64.0f - velocity * 16.0f;
    // Must come before the velocity update, or the acceleration would count again: the example
    // would reach 0.96.
    position += velocity * dt + acceleration * dt * dt * 0.5f;
    velocity += acceleration * dt;
}
} // namespace

void SpringStep3(Corvath::Vector3& velocity, const Corvath::Vector3& target, Corvath::Vector3& position,
                 float dt)
{
    SpringComponent(velocity.x, target.x, position.x, dt);
    SpringComponent(velocity.y, target.y, position.y, dt);
    SpringComponent(velocity.z, target.z, position.z, dt);
}

void SpringStep1(float& velocity, float target, float& position, float dt)
{
    SpringComponent(velocity, target, position, dt);
}

Corvath::Matrix4 MakeRotationZ(float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // A quarter turn takes the x axis to y.
    return {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

Corvath::Matrix4 MakeRotationY(float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // A quarter turn takes the z axis to x.
    return {c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1};
}

Corvath::Matrix4 MakeRotationX(float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // A quarter turn takes the y axis to z.
    return {1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1};
}

Corvath::Matrix4 QuatToMatrix(float x, float y, float z, float w)
{
    const float xx = x * x;
    const float yy = y * y;
    const float zz = z * z;
    const float xy = x * y;
    const float xz = x * z;
    const float yz = y * z;
    const float wx = w * x;
    const float wy = w * y;
    const float wz = w * z;
    // With z = w = 0.7071 and x = y = 0 the first row is (0, 1, 0, 0), the same as MakeRotationZ
    // for a quarter turn. A quaternion not of unit length gives a matrix that is no pure rotation.
    return {1 - 2 * (yy + zz),
            2 * (xy + wz),
            2 * (xz - wy),
            0, //
            2 * (xy - wz),
            1 - 2 * (xx + zz),
            2 * (yz + wx),
            0, //
            2 * (xz + wy),
            2 * (yz - wx),
            1 - 2 * (xx + yy),
            0, //
            0,
            0,
            0,
            1};
}

bool FloatsDiffer(float a, float b)
{
    // A NaN on either side compares as not different.
    return std::fabs(a - b) > 0.01f;
}

void Vec2Rotate(Vec2& vector, float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // Both results are computed before the assignment because each needs the old x and y.
    const float x = vector.x * c - vector.y * s;
    const float y = vector.y * c + vector.x * s;
    vector = {x, y};
}

void Vec2Normalize(Vec2& vector)
{
    const float lengthSquared = vector.x * vector.x + vector.y * vector.y;
    // The limit keeps the division away from zero, so callers cannot count on unit length
    // afterwards. (3, 4) has squared length 25, scale 0.2 and becomes (0.6, 0.8).
    if (lengthSquared > 0.000001f)
    {
        const float scale = 1.0f / std::sqrt(lengthSquared);
        vector.x *= scale;
        vector.y *= scale;
    }
}
