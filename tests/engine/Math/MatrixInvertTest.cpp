/*
 * Checks matrix inversion by multiplying each input by its computed inverse and comparing the
 * product with the identity, so almost no inverse has to be written by hand. The inputs cover
 * pivots that need a row swap, random matrices and singular ones. For singular input the contract
 * is a false result and an output matrix that keeps its old contents.
 */
#include "Math/MatrixInvert.h"

#include "Math/MatrixCode.h"
#include "MatrixSamples.h"

#include <gtest/gtest.h>

#include <ostream>

namespace
{

using Corvath::Matrix4;

void ExpectNearIdentity(const Matrix4& m, float tolerance)
{
    for (size_t i = 0; i < m.size(); ++i)
    {
        EXPECT_NEAR(m[i], Corvath::kIdentityMatrix[i], tolerance) << "element " << i;
    }
}

void ExpectInverse(const Matrix4& m, float tolerance)
{
    Matrix4 inverse;
    // The assertion ends only this helper when inversion fails, so a meaningless product is not
    // compared; the calling test still counts as failed.
    ASSERT_TRUE(Corvath::Invert(m, inverse));
    Matrix4 product;
    Corvath::MultiplyPlain(product, m, inverse);
    ExpectNearIdentity(product, tolerance);
}

TEST(Invert, IdentityIsItsOwnInverse)
{
    Matrix4 inverse;
    ASSERT_TRUE(Corvath::Invert(Corvath::kIdentityMatrix, inverse));
    EXPECT_EQ(inverse, Corvath::kIdentityMatrix);
}

TEST(Invert, ZeroFirstPivotIsSolvedByARowSwap)
{
    const Matrix4 m = FromRows({{0, 2, 0, 1}, {1, 0, 0, 2}, {0, 0, 4, 3}, {0, 0, 0, 1}});
    ExpectInverse(m, 1e-6f);
}

TEST(Invert, ZeroPivotInALaterColumnIsSolvedByARowSwap)
{
    // After the first column is cleared, (1, 1) is 0 and row 3 has to come up.
    const Matrix4 m = FromRows({{1, 1, 0, 0}, {1, 1, 0, 1}, {0, 0, 1, 0}, {0, 1, 0, 0}});
    ExpectInverse(m, 1e-6f);
}

TEST(Invert, RandomMatricesGiveTheIdentityWhenMultipliedBack)
{
    std::mt19937 random(7);
    for (int i = 0; i < 50; ++i)
    {
        // A heavy diagonal keeps the matrices far from singular.
        Matrix4 m = RandomMatrix(random);
        for (int d = 0; d < 4; ++d)
        {
            // Index d + 4 * d walks the diagonal: 0, 5, 10, 15. Elements start within -10 to 10,
            // so the diagonal ends between 30 and 50, while the other three in a row add up to at
            // most 30 in magnitude.
            m[d + 4 * d] += 40.0f;
        }
        ExpectInverse(m, 1e-5f);
    }
}

struct SingularCase
{
    const char* name;
    Matrix4 matrix;
};

void PrintTo(const SingularCase& c, std::ostream* out)
{
    *out << c.name;
}

class SingularMatrix : public testing::TestWithParam<SingularCase>
{
};

TEST_P(SingularMatrix, FailsAndLeavesTheOutputAlone)
{
    // The output starts with recognisable values, so even a partial write before the failure is
    // noticed would show.
    const Matrix4 untouched = Translation(5, 6, 7);
    Matrix4 out = untouched;
    EXPECT_FALSE(Corvath::Invert(GetParam().matrix, out));
    EXPECT_EQ(out, untouched);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SingularMatrix,
    testing::Values(
        SingularCase{"ZeroColumn", FromRows({{1, 0, 2, 0}, {3, 0, 4, 0}, {5, 0, 6, 0}, {0, 0, 0, 1}})},
        SingularCase{"DependentRows", FromRows({{1, 2, 0, 0}, {2, 4, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}})},
        SingularCase{"Zero", Matrix4{}}),
    [](const testing::TestParamInfo<SingularCase>& info) { return info.param.name; });

} // namespace
