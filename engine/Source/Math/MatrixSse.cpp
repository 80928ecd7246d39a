#include "Math/MatrixCode.h"

#include <xmmintrin.h>

namespace Corvath
{

namespace
{

struct Columns
{
    __m128 column[4];
};

Columns LoadColumns(ConstMatrixSpan m)
{
    return Columns{{_mm_loadu_ps(&m[0]), _mm_loadu_ps(&m[4]), _mm_loadu_ps(&m[8]), _mm_loadu_ps(&m[12])}};
}

void StoreColumns(const Columns& columns, MatrixSpan m)
{
    for (size_t c = 0; c < 4; ++c)
    {
        _mm_storeu_ps(&m[4 * c], columns.column[c]);
    }
}

Columns Transposed(Columns columns)
{
    _MM_TRANSPOSE4_PS(columns.column[0], columns.column[1], columns.column[2], columns.column[3]);
    return columns;
}

} // namespace

void MultiplySse(MatrixSpan out, ConstMatrixSpan a, ConstMatrixSpan b)
{
    // Column c of the product is the sum over k of column k of a times b[k + 4c]. Every input is read before
    // the first store, so out may be a or b.
    const Columns left = LoadColumns(a);
    Columns product;
    for (size_t c = 0; c < 4; ++c)
    {
        __m128 sum = _mm_mul_ps(left.column[0], _mm_set1_ps(b[4 * c]));
        for (int k = 1; k < 4; ++k)
        {
            sum = _mm_add_ps(sum, _mm_mul_ps(left.column[k], _mm_set1_ps(b[k + 4 * c])));
        }
        product.column[c] = sum;
    }
    StoreColumns(product, out);
}

void TransposeSse(MatrixSpan out, ConstMatrixSpan in)
{
    StoreColumns(Transposed(LoadColumns(in)), out);
}

void TransposeInPlaceSse(MatrixSpan m)
{
    StoreColumns(Transposed(LoadColumns(m)), m);
}

} // namespace Corvath
