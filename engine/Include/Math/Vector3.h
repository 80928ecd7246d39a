#pragma once

namespace Corvath
{

struct Vector3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    // Scales the vector to length 1; a vector whose squared length is at most 0.000001 stays as it is,
    // because its direction means nothing.
    void Normalize();

    static float Distance(const Vector3& a, const Vector3& b);
};

} // namespace Corvath
