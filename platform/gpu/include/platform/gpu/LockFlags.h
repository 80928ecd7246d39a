#pragma once

#include <cstdint>

namespace platform::gpu
{

enum LockFlags : uint32_t
{
    LockNone = 0,
    LockReadOnly = 0x10, // the caller only reads: the graphics card's copy stays as it is
};

} // namespace platform::gpu
