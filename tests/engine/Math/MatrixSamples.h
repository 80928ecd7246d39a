#pragma once

#include "Math/Matrix4.h"

#include <random>

// Matrices that the tests build from, in the engine's column-by-column layout.

inline Corvath::Matrix4 Translation(float x, float y, float z)
{
    Corvath::Matrix4 m = Corvath::kIdentityMatrix;
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

inline Corvath::Matrix4 Scale(float x, float y, float z)
{
    Corvath::Matrix4 m = Corvath::kIdentityMatrix;
    m[0] = x;
    m[5] = y;
    m[10] = z;
    return m;
}

// A matrix given row by row, as one writes it on paper.
inline Corvath::Matrix4 FromRows(const float (&rows)[4][4])
{
    Corvath::Matrix4 m;
    for (int r = 0; r < 4; ++r)
    {
        for (int c = 0; c < 4; ++c)
        {
            m[r + 4 * c] = rows[r][c];
        }
    }
    return m;
}

inline Corvath::Matrix4 RandomMatrix(std::mt19937& random)
{
    std::uniform_real_distribution<float> element(-10.0f, 10.0f);
    Corvath::Matrix4 m;
    for (float& value : m)
    {
        value = element(random);
    }
    return m;
}
