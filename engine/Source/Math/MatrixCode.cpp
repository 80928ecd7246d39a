/*
 * Holds the pointers through which matrix operations are called and sets them together from one
 * table.
 */
#include "Math/MatrixCode.h"

namespace Corvath
{

// Starting with the plain code lets calls made before SelectMatrixCode work without SSE.
MultiplyFunction Multiply = &MultiplyPlain;
TransposeFunction Transpose = &TransposePlain;
TransposeInPlaceFunction TransposeInPlace = &TransposeInPlacePlain;

const MatrixCode& MatrixCodeFor(const CpuFeatures& features)
{
    if (features.sse && features.sse2 && features.sse3)
    {
        return kSseMatrixCode;
    }
    return kPlainMatrixCode;
}

void SelectMatrixCode()
{
    const MatrixCode& code = MatrixCodeFor(ReadCpuFeatures());
    Multiply = code.multiply;
    Transpose = code.transpose;
    TransposeInPlace = code.transposeInPlace;
}

} // namespace Corvath
