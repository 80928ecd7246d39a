// Any bytes as a mesh file of the engine's own format.

#include "MeshFileFuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzMeshFile(data, size);
    return 0;
}
