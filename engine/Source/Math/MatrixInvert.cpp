/*
 * Inverts a 4x4 matrix by row steps that turn a working copy into the identity. The same steps,
 * applied to a second matrix that starts as the identity, build the inverse there.
 */
#include "Math/MatrixInvert.h"

#include <array>
#include <utility>

namespace Corvath
{

namespace
{

// rows[r][c] is row r, column c.
using Rows = std::array<std::array<double, 4>, 4>;

Rows ToRows(ConstMatrixSpan m)
{
    Rows rows;
    for (int r = 0; r < 4; ++r)
    {
        for (int c = 0; c < 4; ++c)
        {
            // Storage is by column: row 1, column 2 is m[1 + 4 * 2], which is m[9].
            rows[r][c] = m[r + 4 * c];
        }
    }
    return rows;
}

void StoreRows(const Rows& rows, MatrixSpan m)
{
    for (int r = 0; r < 4; ++r)
    {
        for (int c = 0; c < 4; ++c)
        {
            m[r + 4 * c] = static_cast<float>(rows[r][c]);
        }
    }
}

// Brings a non-zero entry to (i, i) by swapping in the first later row that has one; false when none has.
bool FindPivot(Rows& matrix, Rows& inverse, int i)
{
    if (matrix[i][i] != 0.0)
    {
        return true;
    }
    // Only later rows are candidates, as earlier ones already hold finished pivots.
    for (int j = i + 1; j < 4; ++j)
    {
        if (matrix[j][i] != 0.0)
        {
            std::swap(matrix[i], matrix[j]);
            // Both matrices must swap the same rows, or the result would no longer match the
            // input.
            std::swap(inverse[i], inverse[j]);
            return true;
        }
    }
    return false;
}

} // namespace

bool Invert(ConstMatrixSpan in, MatrixSpan out)
{
    Rows matrix = ToRows(in);
    Rows inverse = ToRows(kIdentityMatrix);
    for (int i = 0; i < 4; ++i)
    {
        if (!FindPivot(matrix, inverse, i))
        {
            return false;
        }
        // Copied because the division changes the entry itself. For the row 2 0 0 4, pivot 2 gives
        // 1 0 0 2; read afresh it would be 1 after the first column and leave the 4 undivided.
        const double pivot = matrix[i][i];
        for (int c = 0; c < 4; ++c)
        {
            matrix[i][c] /= pivot;
            inverse[i][c] /= pivot;
        }
        // Rows above the pivot are cleared as well, so no back substitution is needed.
        for (int j = 0; j < 4; ++j)
        {
            if (j == i)
            {
                continue;
            }
            // Copied because the entry becomes zero at column i, which would leave the later
            // columns unchanged.
            const double factor = matrix[j][i];
            for (int c = 0; c < 4; ++c)
            {
                matrix[j][c] -= factor * matrix[i][c];
                inverse[j][c] -= factor * inverse[i][c];
            }
        }
    }
    StoreRows(inverse, out);
    return true;
}

} // namespace Corvath
