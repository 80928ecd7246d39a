/*
 * Wraps vsnprintf so that the result is the length actually stored, which callers can use as an
 * offset.
 */
#include "Core/Services/TextFormat.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

size_t FormatText(char* buffer, size_t size, const char* format, ...)
{
    if (size == 0)
    {
        return 0;
    }
    va_list arguments;
    va_start(arguments, format);
    const int wanted = std::vsnprintf(buffer, size, format, arguments);
    va_end(arguments);
    if (wanted < 0)
    {
        buffer[0] = '\0';
        return 0;
    }
    // vsnprintf reports the untruncated length: 12 characters into a buffer of 8 give 7.
    return std::min(static_cast<size_t>(wanted), size - 1);
}
