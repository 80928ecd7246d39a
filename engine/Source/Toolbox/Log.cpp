/*
 * Passes messages on to the program's log, dropping them while there is no log or when the log has
 * their level disabled.
 */
#include "Toolbox/Log.h"

#include "Toolbox/Log2.h"

#include <cstdarg>

namespace Corvath
{

void Log2Write(int level, uint32_t messageId, const char* sourcePath, const char* format, ...)
{
    Log2* const log = Log2::Existing();
    if (log == nullptr || !log->IsEnabled(level, messageId))
    {
        return;
    }
    va_list arguments;
    va_start(arguments, format);
    log->WriteV(level, messageId, sourcePath, format, arguments);
    va_end(arguments);
}

LogSource::LogSource(uint32_t fileId, const char* path) : m_FileId(fileId), m_Path(path)
{
    // Instance makes the log on first use, so Log2Write finds one afterwards.
    Log2::Instance().RegisterSourceFile(fileId, path);
}

} // namespace Corvath
