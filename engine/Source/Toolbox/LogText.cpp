/*
 * Writes formatted log messages to standard output and, when one is open, to a log file. LogText
 * gathers the variable arguments and passes them to the single TextLog, which drops messages that
 * are disabled, on an unknown channel or below the channel's threshold. One lock covers the check
 * and all pieces of a message, so lines from several threads do not mix.
 */
#include "Toolbox/LogText.h"

#include "System/System.h"
#include "Toolbox/LogNames.h"

#include <cstdarg>

namespace Corvath
{

namespace
{
constexpr size_t kMessageBytes = size_t{8} * 1024;
} // namespace

TextLog& TextLog::Instance()
{
    static TextLog log;
    return log;
}

void TextLog::Write(int channel, int level, const char* format, va_list arguments)
{
    // Read before the text log's lock is taken: the system object's lock comes first.
    const double seconds = CSystem::SharedClockTime();
    const std::lock_guard lock(m_Lock);
    const bool known = channel >= 0 && static_cast<size_t>(channel) < m_Thresholds.size();
    if (!m_Enabled || !known || level < m_Thresholds[static_cast<size_t>(channel)])
    {
        return;
    }
    // Longer text is cut at 8191 bytes and still terminated.
    char message[kMessageBytes];
    std::vsnprintf(message, sizeof message, format, arguments);
    char prefix[128];
    std::snprintf(prefix, sizeof prefix,
                  "[%llu] [%s] [%s]: ", static_cast<unsigned long long>(seconds * 1'000'000.0),
                  LogLevelName(level), LogChannelName(channel));
    // Depths 0 and 1 give no tab; depth 3 gives two.
    for (int32_t tab = 1; tab < m_IndentDepth; ++tab)
    {
        Put("\t");
    }
    Put(prefix);
    Put(message);
    Put("\n");
}

void TextLog::Put(const char* piece)
{
    std::fputs(piece, stdout);
    if (m_File != nullptr)
    {
        std::fputs(piece, m_File);
        std::fflush(m_File);
    }
}

void LogText(int channel, int level, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    TextLog::Instance().Write(channel, level, format, arguments);
    va_end(arguments);
}

} // namespace Corvath
