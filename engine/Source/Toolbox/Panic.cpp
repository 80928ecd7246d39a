#include "Toolbox/Panic.h"

#include "Toolbox/CrashDump.h"
#include "Toolbox/Log.h"

#include <cstdlib>

namespace Corvath
{

namespace
{
// The panic routine belongs to the crash handling, which the log knows by this name.
const LogSource kLog{0xA0C, "Source/Toolbox/CrashDump"};
} // namespace

void Panic(int line, const char* sourcePath, const char* expression, const char* description)
{
    // Without crash handling the process still ends, only without crash files.
    InitCrashHandling();
    Log2Write(LOG_FATAL, kLog.MessageId(__LINE__), kLog.Path(), "Panic occurred at %s:%d", sourcePath, line);
    Log2Write(LOG_FATAL, kLog.MessageId(__LINE__), kLog.Path(), "Expr = '%s', Desc = '%s'",
              expression ? expression : "(null)", description ? description : "(null)");
    // The abort takes the fault path: the crash thread writes the crash files about this thread and its
    // stack, then the process ends by the signal.
    std::abort();
}

} // namespace Corvath
