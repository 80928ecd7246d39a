/*
 * Computes the tilt of a ship's model from its motion and builds the matrix that places it.
 * StepShipSway changes the sway it is given, and ShipWorldMatrix only reads it, so the step comes
 * first in a frame.
 */
#include "Ship/ShipSway.h"

#include "Core/GameMath.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kEasing = 10.0f;

// With row vectors the left factor acts first, so the order of arguments matters.
Corvath::Matrix4 Product(const Corvath::Matrix4& a, const Corvath::Matrix4& b)
{
    Corvath::Matrix4 out{};
    for (size_t r = 0; r < 4; ++r)
    {
        for (size_t c = 0; c < 4; ++c)
        {
            float sum = 0.0f;
            for (size_t k = 0; k < 4; ++k)
            {
                sum += a[4 * r + k] * b[4 * k + c];
            }
            out[4 * r + c] = sum;
        }
    }
    return out;
}
} // namespace

void StepShipSway(SShipSway& sway, const float maxSway, const float topSpeed,
                  const Corvath::Vector3& velocity, const float angle, const float dt)
{
    if (topSpeed == 0.0f)
    {
        return;
    }
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // Turns the velocity into the ship's own axes: heading 90 degrees with velocity (0, 5) gives
    // forward 5 and side 0.
    const float forward = velocity.x * c + velocity.y * s;
    const float side = velocity.y * c - velocity.x * s;
    const float limit = std::fabs(maxSway);
    sway.m_Pitch += dt * kEasing * (-maxSway * forward / topSpeed - sway.m_Pitch);
    // The clamp is needed for speeds above the top speed and for long steps: a dt of 0.15 moves
    // 1.5 times the gap, past the target.
    sway.m_Pitch = std::clamp(sway.m_Pitch, -limit, limit);
    sway.m_Roll += dt * kEasing * (maxSway * side / topSpeed - sway.m_Roll);
    sway.m_Roll = std::clamp(sway.m_Roll, -limit, limit);
}

Corvath::Matrix4 ShipWorldMatrix(const SShipSway& sway, const float scale, const float angle,
                                 const Corvath::Vector3& position)
{
    const Corvath::Matrix4 scaling{scale, 0, 0, 0, 0, scale, 0, 0, 0, 0, scale, 0, 0, 0, 0, 1};
    Corvath::Matrix4 world = Product(scaling, MakeRotationZ(angle));
    // Written after the scaling, so the position itself is not scaled.
    world[12] = position.x;
    world[13] = position.y;
    world[14] = position.z;
    return Product(Product(MakeRotationY(sway.m_Pitch), MakeRotationX(sway.m_Roll)), world);
}
