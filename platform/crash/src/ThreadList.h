#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform
{

// The kernel ids of the process's threads, read from /proc/self/task without allocating; at most as
// many as fit. Returns how many were stored.
size_t ListProcessThreads(std::span<uint32_t> ids);

} // namespace platform
