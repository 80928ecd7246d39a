#pragma once

#include "Math/Matrix4.h"

namespace Corvath
{

// Inverts a matrix by Gauss-Jordan elimination in double precision. A zero pivot is replaced by the first
// later row with a non-zero entry in that column; there is no pivoting by magnitude. False when the matrix is
// singular; out is then left as it was. out may be in.
bool Invert(ConstMatrixSpan in, MatrixSpan out);

} // namespace Corvath
