/*
 * Checks the random generators, the pointer and point arrays, text formatting and the maths
 * helpers against numbers worked out beforehand. Each test builds its own objects, so no state
 * passes between tests. SeedBefore runs the generator's step backwards, which lets a test force a
 * chosen draw. The array tests pin capacities and index edges as well as contents.
 */
#include "Core/GameMath.h"
#include "Core/PointArray.h"
#include "Core/Services/TextFormat.h"
#include "Core/StreamRandGen.h"

#include "Toolbox/PtrArray.h"
#include "Toolbox/RandGen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{

// The seed whose next draw is the given value: the step inverted (214013 is odd, so it has an inverse).
uint32_t SeedBefore(uint32_t value)
{
    // An odd number times itself is 1 modulo 8, so this first guess has 3 correct low bits. Each
    // pass doubles them: 6, 12, 24, 48, which covers all 32, and a further pass changes nothing.
    uint32_t inverse = 214013u;
    for (int i = 0; i < 5; ++i)
    {
        inverse *= 2u - 214013u * inverse;
    }
    return (value - 2531011u) * inverse;
}

TEST(RandGenTest, FollowsTheLinearCongruentialStep)
{
    RandGen generator;
    generator.SetSeed(0);
    EXPECT_EQ(generator.Next(), 2531011u);
    EXPECT_EQ(generator.Next(), 505908858u);
    EXPECT_EQ(generator.GetSeed(), 505908858u);
}

TEST(RandGenTest, NextFloatStaysBelowOneEvenForTheLargestDraw)
{
    RandGen generator;
    generator.SetSeed(SeedBefore(0xFFFFFFFFu));
    // Converted plainly to float, 0xFFFFFFFF rounds up to 2^32, and dividing by 2^32 would then
    // give exactly 1.
    const float largest = generator.NextFloat();
    EXPECT_EQ(generator.GetSeed(), 0xFFFFFFFFu);
    EXPECT_LT(largest, 1.0f);
    EXPECT_GT(largest, 0.999f);
    generator.SetSeed(SeedBefore(0));
    EXPECT_EQ(generator.NextFloat(), 0.0f);
}

TEST(StreamRandGenTest, ANumberDependsOnlyOnTheCounterAndTheKey)
{
    StreamRandGen stream;
    EXPECT_EQ(stream.Next(), (2531011u ^ 0xA7F895E4u) * 214013u + 2531011u);
    EXPECT_EQ(stream.GetCounter(), 1u);

    StreamRandGen a;
    StreamRandGen b;
    // Another seed and two extra draws give b a different history, which must not show once key
    // and counter match.
    b.SetSeed(12345);
    b.Next();
    b.Next();
    for (const int32_t key : {0, 7, -99})
    {
        a.SetKey(key);
        b.SetKey(key);
        a.SetCounter(41);
        b.SetCounter(41);
        const uint32_t first = a.Next();
        EXPECT_EQ(first, b.Next()) << "key " << key;
        EXPECT_EQ(a.GetSeed(), first);
        // The first draw moved the counter on, so the same key now gives another number; hence
        // both counters are set back for each key.
        EXPECT_NE(a.Next(), first);
    }
}

TEST(PtrArrayTest, GrowsTo128ThenDoubles)
{
    Corvath::PtrArray<int> array;
    int value = 0;
    EXPECT_EQ(array.Append(&value), 0u);
    EXPECT_EQ(array.Capacity(), 128u);
    array.Reserve(200);
    EXPECT_EQ(array.Capacity(), 200u);
    while (array.Count() < 200)
    {
        array.Append(nullptr);
    }
    EXPECT_EQ(array.Append(&value), 200u);
    EXPECT_EQ(array.Capacity(), 400u);
    // Count is 201 here, so index 399 reads a slot inside the capacity but past the last entry.
    EXPECT_EQ(array[399], nullptr) << "new slots are zeroed";
}

TEST(PtrArrayTest, InsertMovesTheTailAndGetListItemChecksTheIndex)
{
    int a = 1;
    int b = 2;
    int c = 3;
    Corvath::PtrArray<int> array;
    array.Append(&a);
    array.Append(&c);
    array.Insert(1, &b);
    ASSERT_EQ(array.Count(), 3u);
    EXPECT_EQ(array[0], &a);
    EXPECT_EQ(array[1], &b);
    EXPECT_EQ(array[2], &c);
    EXPECT_EQ(Corvath::GetListItem(2, array), &c);
    EXPECT_EQ(Corvath::GetListItem(3, array), nullptr);
    EXPECT_EQ(Corvath::GetListItem(-1, array), nullptr);
}

TEST(PointArrayTest, InsertAssignAndGrowth)
{
    PointArray points;
    EXPECT_EQ(points.Append({1, 1}), 0u);
    EXPECT_EQ(points.Capacity(), 128u);
    points.Insert(0, {0, 0});
    // Index 5 is beyond the two points present, so the point lands at the end, at index 2, without
    // a gap.
    points.Insert(5, {2, 2});
    ASSERT_EQ(points.Count(), 3u);
    EXPECT_EQ(points[0].x, 0.0f);
    EXPECT_EQ(points[1].x, 1.0f);
    EXPECT_EQ(points[2].x, 2.0f);

    PointArray copy;
    copy.Assign(points);
    points[1] = {9, 9};
    EXPECT_EQ(copy.Count(), 3u);
    EXPECT_EQ(copy[1].y, 1.0f);
}

TEST(FormatTextTest, NeverWritesPastTheBuffer)
{
    char buffer[8];
    std::fill(std::begin(buffer), std::end(buffer), 'X');
    // The result counts the characters written, 7 plus a terminator in 8 bytes, not the 20 of the
    // whole text.
    EXPECT_EQ(FormatText(buffer, sizeof(buffer), "%s", "abcdefghijklmnopqrst"), 7u);
    EXPECT_STREQ(buffer, "abcdefg");
    EXPECT_EQ(FormatText(buffer, sizeof(buffer), "%d", 42), 2u);
    EXPECT_STREQ(buffer, "42");
}

TEST(GameMathTest, FloatComparisonSpringAndRotations)
{
    EXPECT_FALSE(FloatsDiffer(1.0f, 1.01f));
    EXPECT_TRUE(FloatsDiffer(1.0f, 1.02f));

    // a = (10 - 0) * 64 - 2 * 16 = 608; x = 2 * 0.1 + 608 * 0.01 / 2; v = 2 + 60.8.
    float velocity = 2.0f;
    float position = 0.0f;
    SpringStep1(velocity, 10.0f, position, 0.1f);
    EXPECT_FLOAT_EQ(position, 3.24f);
    EXPECT_FLOAT_EQ(velocity, 62.8f);
    Corvath::Vector3 velocity3{2, 0, 0};
    Corvath::Vector3 position3{0, 10, 0};
    // x repeats the numbers above, while y starts at rest on its target and must not move.
    SpringStep3(velocity3, {10, 10, 0}, position3, 0.1f);
    EXPECT_FLOAT_EQ(position3.x, 3.24f);
    EXPECT_FLOAT_EQ(position3.y, 10.0f);

    const float quarter = std::numbers::pi_v<float> / 2;
    const Corvath::Matrix4 rotation = MakeRotationZ(quarter);
    // The row vector (1, 0, 0, 1) times the matrix: its first row, turned a quarter counter-clockwise.
    EXPECT_NEAR(rotation[0], 0.0f, 1e-6f);
    EXPECT_NEAR(rotation[1], 1.0f, 1e-6f);
    EXPECT_NEAR(rotation[4], -1.0f, 1e-6f);
    EXPECT_NEAR(rotation[5], 0.0f, 1e-6f);
    EXPECT_EQ(rotation[10], 1.0f);
    EXPECT_EQ(rotation[15], 1.0f);

    const float half = quarter / 2;
    // A quaternion holds the sine and cosine of half the angle, so this one must reproduce the
    // quarter turn above.
    const Corvath::Matrix4 fromQuaternion = QuatToMatrix(0, 0, std::sin(half), std::cos(half));
    for (size_t i = 0; i < 16; ++i)
    {
        EXPECT_NEAR(fromQuaternion[i], rotation[i], 1e-6f) << i;
    }

    Vec2 vector{1, 0};
    Vec2Rotate(vector, quarter);
    EXPECT_NEAR(vector.x, 0.0f, 1e-6f);
    EXPECT_NEAR(vector.y, 1.0f, 1e-6f);
    Vec2 longer{3, 4};
    Vec2Normalize(longer);
    EXPECT_FLOAT_EQ(longer.x, 0.6f);
    EXPECT_FLOAT_EQ(longer.y, 0.8f);
    // A length of 0.0005 counts as too short to normalise: the vector stays as it is instead of
    // growing to length 1.
    Vec2 tiny{0.0005f, 0.0f};
    Vec2Normalize(tiny);
    EXPECT_EQ(tiny.x, 0.0005f);
}

} // namespace
