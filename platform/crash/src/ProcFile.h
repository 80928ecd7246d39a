#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform
{

// Reads a file (a /proc file, whose size is not known beforehand) into the buffer until its end or until
// the buffer is full, without allocating. Empty when it cannot be opened.
std::string_view ReadProcFile(const char* path, char* buffer, size_t capacity);

// The same for a file of one thread's folder, /proc/self/task/<id>/<leaf>.
std::string_view ReadThreadProcFile(uint32_t threadId, std::string_view leaf, char* buffer, size_t capacity);

} // namespace platform
