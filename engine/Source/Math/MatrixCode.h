#pragma once

#include "Math/CpuFeatures.h"
#include "Math/Matrix4.h"

namespace Corvath
{

// One implementation of the three matrix operations of Matrix4.h.
struct MatrixCode
{
    MultiplyFunction multiply;
    TransposeFunction transpose;
    TransposeInPlaceFunction transposeInPlace;
};

void MultiplyPlain(MatrixSpan out, ConstMatrixSpan a, ConstMatrixSpan b);
void TransposePlain(MatrixSpan out, ConstMatrixSpan in);
void TransposeInPlacePlain(MatrixSpan m);

// The SSE versions give results identical to the plain ones, bit for bit: they add the same products in the
// same order.
void MultiplySse(MatrixSpan out, ConstMatrixSpan a, ConstMatrixSpan b);
void TransposeSse(MatrixSpan out, ConstMatrixSpan in);
void TransposeInPlaceSse(MatrixSpan m);

inline constexpr MatrixCode kPlainMatrixCode = {&MultiplyPlain, &TransposePlain, &TransposeInPlacePlain};
inline constexpr MatrixCode kSseMatrixCode = {&MultiplySse, &TransposeSse, &TransposeInPlaceSse};

// The SSE code needs a processor that reports SSE, SSE2 and SSE3; any other gets the plain code.
const MatrixCode& MatrixCodeFor(const CpuFeatures& features);

// Points Multiply, Transpose and TransposeInPlace at the code that suits this processor. Runs once at
// start-up, before any other thread uses the matrix operations.
void SelectMatrixCode();

} // namespace Corvath
