// Any bytes as a MilkShape 3D file; inputs tagged as the engine's own format are left to its own fuzzer.

#include "FuzzMemoryBound.h"
#include "MeshFileFuzzCheck.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzMemoryBound memory(size);
    if (size >= 4 && std::memcmp(data, "XMSH", 4) == 0)
    {
        return 0;
    }
    FuzzMeshFile(data, size);
    return 0;
}
