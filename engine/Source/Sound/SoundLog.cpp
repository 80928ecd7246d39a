/*
 * Passes printf-style lines to the text log and turns OpenAL's error state into warnings. Reading
 * alGetError also resets the error, so ALFailed reports an error once and ClearALError simply
 * discards the result.
 */
#include "SoundLog.h"

#include "Toolbox/Log.h"
#include "Toolbox/LogNames.h"
#include "Toolbox/LogText.h"

#include <AL/al.h>

#include <cstdarg>

namespace Corvath
{

void LogSound(int level, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    TextLog::Instance().Write(LOG_CHANNEL_SOUND, level, format, arguments);
    va_end(arguments);
}

bool ALFailed(const char* failureFormat)
{
    const ALenum error = alGetError();
    if (error == AL_NO_ERROR)
    {
        return false;
    }
    LogSound(LOG_WARN, failureFormat, error);
    return true;
}

void ClearALError()
{
    alGetError();
}

} // namespace Corvath
