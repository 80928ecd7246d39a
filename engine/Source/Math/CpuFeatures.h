#pragma once

namespace Corvath
{

// The processor features that choose between the engine's plain and SSE code.
struct CpuFeatures
{
    bool sse = false;
    bool sse2 = false;
    bool sse3 = false;
};

// Asks the processor (CPUID) which features it has.
CpuFeatures ReadCpuFeatures();

} // namespace Corvath
