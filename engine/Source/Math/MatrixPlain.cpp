#include "Math/MatrixCode.h"

#include <algorithm>
#include <utility>

namespace Corvath
{

void MultiplyPlain(MatrixSpan out, ConstMatrixSpan a, ConstMatrixSpan b)
{
    // Built aside so that out may be one of the inputs. The sum starts with the first product, as the SSE
    // code does, so that the two agree to the last bit.
    Matrix4 product;
    for (size_t c = 0; c < 4; ++c)
    {
        for (int r = 0; r < 4; ++r)
        {
            float sum = a[r] * b[4 * c];
            for (int k = 1; k < 4; ++k)
            {
                sum += a[r + 4 * k] * b[k + 4 * c];
            }
            product[r + 4 * c] = sum;
        }
    }
    std::copy(product.begin(), product.end(), out.begin());
}

void TransposePlain(MatrixSpan out, ConstMatrixSpan in)
{
    Matrix4 transposed;
    for (int c = 0; c < 4; ++c)
    {
        for (int r = 0; r < 4; ++r)
        {
            transposed[r + 4 * c] = in[c + 4 * r];
        }
    }
    std::copy(transposed.begin(), transposed.end(), out.begin());
}

void TransposeInPlacePlain(MatrixSpan m)
{
    for (int c = 1; c < 4; ++c)
    {
        for (int r = 0; r < c; ++r)
        {
            std::swap(m[r + 4 * c], m[c + 4 * r]);
        }
    }
}

} // namespace Corvath
