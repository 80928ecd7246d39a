/*
 * Checks the vector helpers at inputs where plain formulas break down: rounding, parallel vectors
 * and vectors with no usable length.
 */
#include "GameObject/ObjectMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

constexpr float kPi = 3.14159265f;

TEST(ObjectMathTest, RotatingAboutZTurnsCounterClockwiseAndKeepsZ)
{
    const Corvath::Vector3 turned = Vec3RotateZ({1, 0, 7}, kPi / 2);
    EXPECT_NEAR(turned.x, 0, 1e-6);
    EXPECT_NEAR(turned.y, 1, 1e-6);
    EXPECT_FLOAT_EQ(turned.z, 7);
}

TEST(ObjectMathTest, AngleBetweenVectorsIsAnswerableForEveryPair)
{
    struct SAngleCase
    {
        Corvath::Vector3 m_A;
        Corvath::Vector3 m_B;
        float m_Angle;
    };
    // Vectors in the same direction can round to a cosine just above 1, where acos gives NaN, and
    // a zero vector has no direction; both must answer 0.
    const std::vector<SAngleCase> cases = {
        {{1, 0, 0}, {0, 2, 0}, kPi / 2}, {{1, 1, 0}, {3, 3, 0}, 0},
        {{1, 0, 0}, {-4, 0, 0}, kPi},    {{0.1f, 0.3f, 0.7f}, {0.1f, 0.3f, 0.7f}, 0},
        {{0, 0, 0}, {1, 0, 0}, 0},
    };
    for (const SAngleCase& angle : cases)
    {
        const float result = Vec3AngleBetween(angle.m_A, angle.m_B);
        EXPECT_FALSE(std::isnan(result));
        // acos is steep near 1: a cosine off by 6e-8 already moves the angle by about 3.5e-4.
        EXPECT_NEAR(result, angle.m_Angle, 1e-3);
    }
}

TEST(ObjectMathTest, NormalizingIntoAnotherVectorLeavesItAloneForTinyInput)
{
    Vec2 out{9, 9};
    // Too short to normalize, so out keeps its 9.
    Vec2NormalizeTo({0.0005f, 0}, out);
    EXPECT_FLOAT_EQ(out.x, 9);
    Vec2NormalizeTo({3, 4}, out);
    EXPECT_FLOAT_EQ(out.x, 0.6f);
    EXPECT_FLOAT_EQ(out.y, 0.8f);
}

} // namespace
