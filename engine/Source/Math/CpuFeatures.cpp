/*
 * Fills the SSE flags from the compiler's built-in processor checks, turning each integer into a
 * bool.
 */
#include "Math/CpuFeatures.h"

namespace Corvath
{

CpuFeatures ReadCpuFeatures()
{
    return CpuFeatures{
        .sse = __builtin_cpu_supports("sse") != 0,
        .sse2 = __builtin_cpu_supports("sse2") != 0,
        .sse3 = __builtin_cpu_supports("sse3") != 0,
    };
}

} // namespace Corvath
