// Any bytes as a mesh file of the engine's own format.

#include "FuzzMemoryBound.h"
#include "MeshFileFuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzMemoryBound memory(size);
    FuzzMeshFile(data, size);
    return 0;
}
