#pragma once

#include "platform/gpu/DeviceState.h"
#include "platform/gpu/Result.h"

#include <cstdint>

namespace platform::gpu
{

// The memory that replaces stream 0 in DrawPrimitiveUP.
struct UserVertices
{
    uint64_t length = 0;
    uint32_t stride = 0;
};

// Vertices first to last (inclusive) are about to be read: every stream the declaration names must be
// bound, unlocked and long enough; with user vertices, the declaration may only name stream 0.
Result CheckVertexRange(const DeviceState& state, int64_t firstVertex, int64_t lastVertex,
                        const UserVertices* userVertices);

struct IndexRange
{
    uint32_t smallest = 0;
    uint32_t largest = 0;
};

// The smallest and largest of count indices from startIndex; InvalidCall when they run past the buffer
// or the buffer is locked.
Result FindIndexRange(const IndexBuffer& indices, uint32_t startIndex, uint32_t count, IndexRange& range);

} // namespace platform::gpu
