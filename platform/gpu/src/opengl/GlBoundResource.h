#pragma once

#include "Gl.h"

#include <cstdint>

namespace platform::gpu
{

// What a binding point was last given: the resource by its id, which is never used again, as well as the
// GL name, which is, so that an object made where a released one was is still bound anew. Both are 0 for
// nothing, a binding point's first state.
struct GlBoundResource
{
    uint32_t resourceId = 0;
    GLuint name = 0;

    bool operator==(const GlBoundResource&) const = default;
};

} // namespace platform::gpu
