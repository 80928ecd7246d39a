/*
 * Passes printf-style messages of the version-1 pack to the shared text log, with damage reports
 * going through the same function at error level and their location in hexadecimal.
 */
#include "FsPackV1Log.h"

#include "Toolbox/Log.h"
#include "Toolbox/LogNames.h"
#include "Toolbox/LogText.h"

#include <cstdarg>

namespace Corvath
{

void LogPackV1(int level, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    TextLog::Instance().Write(LOG_CHANNEL_SYSTEM, level, format, arguments);
    va_end(arguments);
}

void LogPackV1Damage(const char* what, uint64_t where)
{
    LogPackV1(LOG_ERR, "FsPack: damaged pack: %s (%llX)", what, static_cast<unsigned long long>(where));
}

} // namespace Corvath
