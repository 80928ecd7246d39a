#include "Toolbox/Log.h"

#include <cstdarg>
#include <cstdio>

namespace Corvath
{

namespace
{
const char* const kLevelNames[] = {"VERBOSE", "DEBUG", "INFO", "WARN", "ERR", "FATAL"};

const char* LevelName(int level)
{
    return level >= LOG_VERBOSE && level <= LOG_FATAL ? kLevelNames[level] : "?";
}
} // namespace

// Until the binary log exists, records go to standard error as one line each.
void Log2Write(int level, uint32_t messageId, const char* sourcePath, const char* format, ...)
{
    char text[2048];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    std::fprintf(stderr, "[%s] %s:%u: %s\n", LevelName(level), sourcePath, messageId & 0xFFFu, text);
}

} // namespace Corvath
