/*
 * Forwards printf-style messages to the shared text log on the network channel, passing the
 * arguments on as a va_list.
 */
#include "Network/NetLog.h"

#include "Toolbox/LogNames.h"
#include "Toolbox/LogText.h"

#include <cstdarg>

namespace Corvath
{

void LogNetwork(int level, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    TextLog::Instance().Write(LOG_CHANNEL_NETWORK, level, format, arguments);
    va_end(arguments);
}

} // namespace Corvath
