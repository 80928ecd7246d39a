/*
 * Checks the rotation matrices by turning the unit axes with them. Vectors are rows multiplied
 * from the left, so turning the x axis reads out the matrix's first row, and a sign error or a
 * transposed matrix shows up as an axis pointing the wrong way.
 */
#include "Core/GameMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{

// The row vector times the matrix.
Corvath::Vector3 Turn(const Corvath::Matrix4& m, const Corvath::Vector3& v)
{
    return {v.x * m[0] + v.y * m[4] + v.z * m[8], v.x * m[1] + v.y * m[5] + v.z * m[9],
            v.x * m[2] + v.y * m[6] + v.z * m[10]};
}

TEST(GameMathRotationTest, RotationsAboutXAndYTurnTheOtherAxesAndKeepTheirOwn)
{
    const float quarter = std::numbers::pi_v<float> / 2;
    const Corvath::Matrix4 aboutY = MakeRotationY(quarter);
    const Corvath::Vector3 x = Turn(aboutY, {1, 0, 0});
    // The cosine of a float quarter turn is not exactly 0, hence the tolerance.
    EXPECT_NEAR(x.x, 0.0f, 1e-6f);
    EXPECT_NEAR(x.z, -1.0f, 1e-6f) << "row (cos, 0, -sin)";
    EXPECT_NEAR(Turn(aboutY, {0, 1, 0}).y, 1.0f, 1e-6f);
    EXPECT_NEAR(Turn(aboutY, {0, 0, 1}).x, 1.0f, 1e-6f);

    const Corvath::Matrix4 aboutX = MakeRotationX(quarter);
    const Corvath::Vector3 y = Turn(aboutX, {0, 1, 0});
    EXPECT_NEAR(y.y, 0.0f, 1e-6f);
    EXPECT_NEAR(y.z, 1.0f, 1e-6f) << "row (0, cos, sin)";
    EXPECT_NEAR(Turn(aboutX, {1, 0, 0}).x, 1.0f, 1e-6f);
    EXPECT_NEAR(Turn(aboutX, {0, 0, 1}).y, -1.0f, 1e-6f);
    // The corner element takes no part in Turn, so it is checked separately.
    EXPECT_EQ(aboutX[15], 1.0f);
    EXPECT_EQ(aboutY[15], 1.0f);
}

} // namespace
