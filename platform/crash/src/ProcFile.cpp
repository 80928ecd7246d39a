/*
 * Reads /proc files into the caller's buffer with plain system calls; the returned view points
 * into that buffer, and the per-thread reader builds its path on the stack.
 */
#include "ProcFile.h"

#include "CrashFileWriter.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform
{

std::string_view ReadProcFile(const char* path, char* buffer, size_t capacity)
{
    const int descriptor = open(path, O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
    {
        return {};
    }
    size_t used = 0;
    // One read may return less than asked, so reading goes on until 0 marks the end; an error
    // keeps what came before it.
    while (used < capacity)
    {
        const ssize_t got = read(descriptor, buffer + used, capacity - used);
        if (got < 0 && errno == EINTR)
        {
            continue;
        }
        if (got <= 0)
        {
            break;
        }
        used += static_cast<size_t>(got);
    }
    close(descriptor);
    return {buffer, used};
}

std::string_view ReadThreadProcFile(uint32_t threadId, std::string_view leaf, char* buffer, size_t capacity)
{
    constexpr std::string_view kFolder = "/proc/self/task/";
    char path[64];
    char digits[20];
    const size_t digitCount = FormatDecimal(threadId, digits);
    // The 1 is the slash, and >= leaves a byte for the NUL: a ten-digit id takes 16 + 10 + 1, so a
    // leaf may have 36 characters.
    if (kFolder.size() + digitCount + 1 + leaf.size() >= sizeof path)
    {
        return {};
    }
    char* end = std::copy(kFolder.begin(), kFolder.end(), path);
    end = std::copy_n(digits, digitCount, end);
    *end++ = '/';
    end = std::copy(leaf.begin(), leaf.end(), end);
    *end = '\0';
    return ReadProcFile(path, buffer, capacity);
}

} // namespace platform
