/*
 * Checks 4 by 4 matrix multiplication and transposition in a plain and an SSE form, and the choice
 * between them. The parameterised tests reach each form through a MatrixCode, a table of three
 * function pointers, so both must meet the same expectations. Another test runs the two side by
 * side on random matrices and compares their bits. The rest check which table a set of CPU
 * features leads to, and that selecting one sets the global function pointers as a group.
 */
#include "Math/MatrixCode.h"

#include "MatrixSamples.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <ostream>
#include <string>

namespace
{

using Corvath::Matrix4;
using Corvath::MatrixCode;

// Comparing bit patterns is stricter than comparing floats: 0.0f == -0.0f holds, but their bits
// differ.
std::array<uint32_t, 16> Bits(const Matrix4& m)
{
    std::array<uint32_t, 16> bits;
    for (size_t i = 0; i < m.size(); ++i)
    {
        bits[i] = std::bit_cast<uint32_t>(m[i]);
    }
    return bits;
}

// The name ends up in the test's name, so it may hold only letters, digits and underscores.
struct CodePath
{
    std::string name;
    MatrixCode code;
};

class EachMatrixCode : public testing::TestWithParam<CodePath>
{
protected:
    const MatrixCode& Code() const { return GetParam().code; }
};

TEST_P(EachMatrixCode, IdentityLeavesAMatrixUnchangedOnEitherSide)
{
    // A fixed seed gives the same sequence on each run, so a failure can be repeated.
    std::mt19937 random(1234);
    for (int i = 0; i < 20; ++i)
    {
        const Matrix4 m = RandomMatrix(random);
        Matrix4 product;
        // Exact equality is fair here: each element is one entry times 1 plus entries times 0,
        // which rounds nothing.
        Code().multiply(product, Corvath::kIdentityMatrix, m);
        EXPECT_EQ(product, m);
        Code().multiply(product, m, Corvath::kIdentityMatrix);
        EXPECT_EQ(product, m);
    }
}

TEST_P(EachMatrixCode, MultipliesColumnByColumnWithTheRightFactorActingFirst)
{
    // Translation * scale scales a point first: the translation column stays (1, 2, 3).
    Matrix4 product;
    // Matrices are stored column by column, so elements 12 to 14 hold the translation.
    Code().multiply(product, Translation(1, 2, 3), Scale(2, 3, 4));
    Matrix4 expected = Scale(2, 3, 4);
    expected[12] = 1;
    expected[13] = 2;
    expected[14] = 3;
    EXPECT_EQ(product, expected);

    // Scale * translation scales the translation as well.
    Code().multiply(product, Scale(2, 3, 4), Translation(1, 2, 3));
    // The scale now acts on the translation: 2 * 1 = 2, 3 * 2 = 6 and 4 * 3 = 12.
    expected[12] = 2;
    expected[13] = 6;
    expected[14] = 12;
    EXPECT_EQ(product, expected);
}

TEST_P(EachMatrixCode, MultiplyMayWriteOverEitherInput)
{
    std::mt19937 random(99);
    const Matrix4 a = RandomMatrix(random);
    const Matrix4 b = RandomMatrix(random);
    Matrix4 expected;
    Code().multiply(expected, a, b);

    // Output and input are the same matrix here. Code that stored a result column before it had
    // finished reading the inputs would compute later columns from changed values.
    Matrix4 overLeft = a;
    Code().multiply(overLeft, overLeft, b);
    EXPECT_EQ(overLeft, expected);
    Matrix4 overRight = b;
    Code().multiply(overRight, a, overRight);
    EXPECT_EQ(overRight, expected);
}

TEST_P(EachMatrixCode, TransposeSwapsRowsAndColumns)
{
    Matrix4 m;
    for (size_t i = 0; i < m.size(); ++i)
    {
        // Each element holds its own index, so a wrong result shows where the value came from:
        // expected[1] is 4 because it comes from m[4].
        m[i] = static_cast<float>(i);
    }
    const Matrix4 expected = {0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15};

    Matrix4 transposed;
    Code().transpose(transposed, m);
    EXPECT_EQ(transposed, expected);

    Matrix4 inPlace = m;
    Code().transposeInPlace(inPlace);
    EXPECT_EQ(inPlace, expected);

    // The two-matrix form must also cope with its output being its input, separately from
    // transposeInPlace.
    Matrix4 overInput = m;
    Code().transpose(overInput, overInput);
    EXPECT_EQ(overInput, expected);
}

INSTANTIATE_TEST_SUITE_P(Paths, EachMatrixCode,
                         testing::Values(CodePath{"Plain", Corvath::kPlainMatrixCode},
                                         CodePath{"Sse", Corvath::kSseMatrixCode}),
                         [](const testing::TestParamInfo<CodePath>& info) { return info.param.name; });

// Agreement to the last bit requires the same order of additions in both forms, as float addition
// rounds and is not associative. ASSERT stops at the first mismatch and the message gives its
// round.
TEST(MatrixCode, PlainAndSseAgreeToTheLastBit)
{
    std::mt19937 random(20240611);
    for (int i = 0; i < 200; ++i)
    {
        const Matrix4 a = RandomMatrix(random);
        const Matrix4 b = RandomMatrix(random);
        Matrix4 plain;
        Matrix4 sse;
        Corvath::MultiplyPlain(plain, a, b);
        Corvath::MultiplySse(sse, a, b);
        ASSERT_EQ(Bits(plain), Bits(sse)) << "product " << i;

        Corvath::TransposePlain(plain, a);
        Corvath::TransposeSse(sse, a);
        ASSERT_EQ(Bits(plain), Bits(sse)) << "transpose " << i;

        // Both start again from a, because the in-place forms overwrite their operand.
        plain = a;
        sse = a;
        Corvath::TransposeInPlacePlain(plain);
        Corvath::TransposeInPlaceSse(sse);
        ASSERT_EQ(Bits(plain), Bits(sse)) << "transpose in place " << i;
    }
}

struct FeatureCase
{
    Corvath::CpuFeatures features;
    bool usesSse;
};

// GoogleTest finds this by argument-dependent lookup and prints the three flags in place of the
// raw bytes of the struct.
void PrintTo(const FeatureCase& c, std::ostream* out)
{
    *out << "sse " << c.features.sse << ", sse2 " << c.features.sse2 << ", sse3 " << c.features.sse3;
}

class MatrixCodeChoice : public testing::TestWithParam<FeatureCase>
{
};

TEST_P(MatrixCodeChoice, NeedsSseSse2AndSse3)
{
    const MatrixCode& code = Corvath::MatrixCodeFor(GetParam().features);
    const MatrixCode& expected = GetParam().usesSse ? Corvath::kSseMatrixCode : Corvath::kPlainMatrixCode;
    // The functions are compared one by one, so a table mixing plain and SSE entries would fail.
    EXPECT_EQ(code.multiply, expected.multiply);
    EXPECT_EQ(code.transpose, expected.transpose);
    EXPECT_EQ(code.transposeInPlace, expected.transposeInPlace);
}

// The three middle cases each drop exactly one feature, showing that no two of them are enough for
// SSE.
INSTANTIATE_TEST_SUITE_P(Features, MatrixCodeChoice,
                         testing::Values(FeatureCase{{true, true, true}, true},
                                         FeatureCase{{true, true, false}, false},
                                         FeatureCase{{true, false, true}, false},
                                         FeatureCase{{false, true, true}, false},
                                         FeatureCase{{false, false, false}, false}));

TEST(MatrixCode, SelectionSwitchesAllThreeOperationsTogether)
{
    Corvath::SelectMatrixCode();
    // The expected table comes from this machine's own features, so the test holds with or without
    // SSE3.
    const MatrixCode& chosen = Corvath::MatrixCodeFor(Corvath::ReadCpuFeatures());
    EXPECT_EQ(Corvath::Multiply, chosen.multiply);
    EXPECT_EQ(Corvath::Transpose, chosen.transpose);
    EXPECT_EQ(Corvath::TransposeInPlace, chosen.transposeInPlace);

    // The pointers are global to the process, so they are set to the plain form for whatever runs
    // next. The checks above use EXPECT, which lets the test carry on to this point even when one
    // fails.
    Corvath::Multiply = Corvath::kPlainMatrixCode.multiply;
    Corvath::Transpose = Corvath::kPlainMatrixCode.transpose;
    Corvath::TransposeInPlace = Corvath::kPlainMatrixCode.transposeInPlace;
}

} // namespace
