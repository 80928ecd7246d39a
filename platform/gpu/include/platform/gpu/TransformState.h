#pragma once

#include <cstdint>

namespace platform::gpu
{

// The transforms of the fixed-function pipeline, with Direct3D's numbers. All start as the identity.
enum class TransformState : uint32_t
{
    View = 2,
    Projection = 3,
    Texture0 = 16, // Texture0 + n transforms the texture coordinates of stage n
    Texture1 = 17,
    Texture2 = 18,
    Texture3 = 19,
    Texture4 = 20,
    Texture5 = 21,
    Texture6 = 22,
    Texture7 = 23,
    World = 256,
};

} // namespace platform::gpu
