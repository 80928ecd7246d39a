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

// Writes one record to the binary log: a printf format and its arguments, from the given source path.
// Each argument is read as its conversion says, so a 64-bit value needs %lld, %llu, %llx or %p.
// Nothing is written before a source file has registered, or below the threshold of the id's file.
void Log2Write(int level, uint32_t messageId, const char* sourcePath, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// A source file's registration with the log, made once at start-up by a namespace-scope object:
//     const Corvath::LogSource kLog{0xA11, "Source/System/SystemClock"};
//     Log2Write(LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(), "...");
// Several files may share one id.
class LogSource
{
public:
    LogSource(uint32_t fileId, const char* path);

    uint32_t MessageId(uint32_t line) const { return LogMessageId(m_FileId, line); }
    const char* Path() const { return m_Path; }

private:
    const uint32_t m_FileId;
    const char* const m_Path;
};

} // namespace Corvath
