/*
 * Checks the float comparison, the colour packing and the float matrix of the GUI maths against
 * expected results. The table-driven tests print the inputs of a failing row, so a new edge case
 * needs only one more row. The tests share no state.
 */
#include "Interface/GuiMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

using Corvath::ColorToARGB;
using Corvath::MakeFloatMatrix;
using Corvath::NearlyEqual;

// The rows at 1 and at 1024 show that the tolerance is relative: 2^-9 above 1024 is 2^-19 of it
// and passes, 2^-7 is 2^-17 of it and fails. For the same reason even 1e-30 is not near zero.
TEST(GuiMathTest, NearlyEqualAllowsAQuarterMillionthOfTheLargerMagnitude)
{
    struct Case
    {
        float a;
        float b;
        bool equal;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {0.0f, 0.0f, true},
        {0.0f, -0.0f, true},
        {1.0f, 1.0f + std::ldexp(1.0f, -17), false},
        {1.0f, 1.0f + std::ldexp(1.0f, -19), true},
        {1024.0f, 1024.0f + std::ldexp(1.0f, -9), true},
        {1024.0f, 1024.0f + std::ldexp(1.0f, -7), false},
        {1e-30f, 0.0f, false},
        {-3.0f, 3.0f, false},
        {nan, nan, false},
        {infinity, infinity, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(NearlyEqual(c.a, c.b), c.equal) << c.a << " " << c.b;
        // The order of the arguments must not matter, as the larger magnitude may be on either
        // side.
        EXPECT_EQ(NearlyEqual(c.b, c.a), c.equal) << c.b << " " << c.a;
    }
}

// Channels are scaled by 255 and not clamped: 0.5 gives 127.5 and so 0x7F, while 1.5 wraps round
// to a smaller value.
TEST(GuiMathTest, ColorToARGBTruncatesEachChannelAndKeepsItsLowByte)
{
    struct Case
    {
        float red;
        float green;
        float blue;
        float alpha;
        uint32_t argb;
    };
    const Case cases[] = {
        {1.0f, 1.0f, 1.0f, 1.0f, 0xFFFFFFFFu},
        {1.0f, 0.0f, 0.0f, 0.5f, 0x7FFF0000u},
        {0.0f, 0.999f, 0.0f, 0.0f, 0x0000FE00u},
        {0.0f, 0.0f, 0.2f, 0.0f, 0x00000033u},
        {1.5f, 0.0f, 0.0f, 0.0f, 0x007E0000u},   // 382 keeps 126
        {0.0f, 0.0f, -0.01f, 0.0f, 0x000000FEu}, // -2.55 truncates to -2: low byte 0xFE
        {std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f, 1e30f, 0x00000000u},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ColorToARGB(c.red, c.green, c.blue, c.alpha), c.argb)
            << c.red << " " << c.green << " " << c.blue << " " << c.alpha;
    }
}

TEST(GuiMathTest, AFloatMatrixStartsAtZeroAndStoresColumnByColumn)
{
    auto matrix = MakeFloatMatrix(3, 2);
    ASSERT_TRUE(matrix.has_value());
    ASSERT_EQ(matrix->m_Values.size(), 6u);
    for (const float value : matrix->m_Values)
    {
        EXPECT_EQ(value, 0.0f);
    }
    // The index is column * rows + row, so At(2, 1) of three rows is value 1 * 3 + 2 = 5.
    matrix->At(2, 0) = 1.0f;
    matrix->At(0, 1) = 2.0f;
    matrix->At(2, 1) = 3.0f;
    EXPECT_EQ(matrix->m_Values[2], 1.0f);
    EXPECT_EQ(matrix->m_Values[3], 2.0f);
    EXPECT_EQ(matrix->m_Values[5], 3.0f);
}

// The third row is 2^30 + 2^15 values, just over the limit. The last product is 1 when kept in 32
// bits, so a check in that width would let it through.
TEST(GuiMathTest, AFloatMatrixOfMoreThanTwoToTheThirtyValuesIsRefused)
{
    struct Case
    {
        uint32_t rows;
        uint32_t columns;
        bool made;
    };
    const Case cases[] = {
        {0, 0, true},
        {1, 1, true},
        {(1u << 15) + 1, 1u << 15, false},
        {1u << 31, 1, false},
        {0xFFFFFFFFu, 0xFFFFFFFFu, false}, // the product overflows 32 bits
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(MakeFloatMatrix(c.rows, c.columns).has_value(), c.made) << c.rows << " x " << c.columns;
    }
}

} // namespace
