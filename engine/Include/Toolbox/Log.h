#pragma once

#include <cstdint>

namespace Corvath
{

enum LogLevel : int
{
    LOG_VERBOSE = 0,
    LOG_DEBUG = 1,
    LOG_INFO = 2,
    LOG_WARN = 3,
    LOG_ERR = 4,
    LOG_FATAL = 5,
};

// A record's message id: the source file's id in the upper bits, the line of the call below.
constexpr uint32_t LogMessageId(uint32_t fileId, uint32_t line)
{
    return (fileId << 12) + line;
}

// Writes one log record: a printf format and its arguments, from the given source path.
void Log2Write(int level, uint32_t messageId, const char* sourcePath, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

} // namespace Corvath
