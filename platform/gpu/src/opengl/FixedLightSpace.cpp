/*
 * Carries normals, points and directions between spaces for lighting, using Direct3D's row-vector
 * convention. The normal matrix is built from a 3×3 product and its cofactors, while the two
 * transforms differ only in whether translation applies.
 */
#include "FixedLightSpace.h"

namespace platform::gpu
{

namespace
{
using Matrix3 = std::array<std::array<float, 3>, 3>;

// The inner sum runs over four terms, so a non-zero last column in the first matrix also
// contributes; for an affine one that term is zero.
Matrix3 UpperProduct(const Matrix& first, const Matrix& second)
{
    Matrix3 product{};
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
        {
            for (int k = 0; k < 4; ++k)
            {
                product[row][column] += first.At(row, k) * second.At(k, column);
            }
        }
    }
    return product;
}

// Wrapping the indices modulo 3 builds the sign in, so no alternating factor is needed. Row 0,
// column 1 gives m12·m20 − m10·m22.
float Cofactor(const Matrix3& m, int row, int column)
{
    const int r0 = (row + 1) % 3;
    const int r1 = (row + 2) % 3;
    const int c0 = (column + 1) % 3;
    const int c1 = (column + 2) % 3;
    return m[r0][c0] * m[r1][c1] - m[r0][c1] * m[r1][c0];
}
} // namespace

std::array<float, 9> NormalMatrix(const Matrix& world, const Matrix& view)
{
    const Matrix3 m = UpperProduct(world, view);
    const float determinant =
        m[0][0] * Cofactor(m, 0, 0) + m[0][1] * Cofactor(m, 0, 1) + m[0][2] * Cofactor(m, 0, 2);
    std::array<float, 9> result{};
    // Avoids dividing by zero. For comparison, a uniform scale of 2 has cofactors of 4 on the
    // diagonal and a determinant of 8, giving 0.5.
    if (determinant == 0.0f)
    {
        return result;
    }
    // The inverse is the transposed cofactor matrix over the determinant, so its transpose is the
    // cofactor matrix itself.
    auto element = result.begin();
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
        {
            *element++ = Cofactor(m, row, column) / determinant;
        }
    }
    return result;
}

// The result is not divided by w, so the matrix should be affine.
Vector3 TransformPoint(const Vector3& point, const Matrix& matrix)
{
    const auto column = [&](int c)
    {
        return point.x * matrix.At(0, c) + point.y * matrix.At(1, c) + point.z * matrix.At(2, c) +
               matrix.At(3, c);
    };
    return {column(0), column(1), column(2)};
}

Vector3 TransformDirection(const Vector3& direction, const Matrix& matrix)
{
    const auto column = [&](int c)
    { return direction.x * matrix.At(0, c) + direction.y * matrix.At(1, c) + direction.z * matrix.At(2, c); };
    return {column(0), column(1), column(2)};
}

} // namespace platform::gpu
