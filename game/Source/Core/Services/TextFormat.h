#pragma once

#include <cstddef>

// printf-style formatting that never writes past the buffer: at most size - 1 characters and always a
// terminator inside it. Returns the number of characters written.
size_t FormatText(char* buffer, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
