#pragma once

#include <array>
#include <span>

namespace Corvath
{

// A 4x4 matrix stored column by column: row r, column c is at index r + 4c, so the translation sits at
// indices 12, 13 and 14. The graphics code reads the same memory as a Direct3D row-vector matrix.
using Matrix4 = std::array<float, 16>;

// Views that accept a Matrix4, a float[16] or any other run of 16 floats.
using MatrixSpan = std::span<float, 16>;
using ConstMatrixSpan = std::span<const float, 16>;

inline constexpr Matrix4 kIdentityMatrix = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

using MultiplyFunction = void (*)(MatrixSpan out, ConstMatrixSpan a, ConstMatrixSpan b);
using TransposeFunction = void (*)(MatrixSpan out, ConstMatrixSpan in);
using TransposeInPlaceFunction = void (*)(MatrixSpan m);

// The matrix operations of the process. They start with the plain code; SelectMatrixCode (MatrixCode.h)
// switches them once at start-up, so a call costs one indirect jump.
//
// Multiply: out = a * b, out[r + 4c] = sum over k of a[r + 4k] * b[k + 4c]. out may be a or b.
extern MultiplyFunction Multiply;
// Transpose: out[r + 4c] = in[c + 4r]. out may be in.
extern TransposeFunction Transpose;
extern TransposeInPlaceFunction TransposeInPlace;

} // namespace Corvath
