#include "Toolbox/CrashDump.h"

#include "Toolbox/CrashReportServer.h"
#include "Toolbox/Log.h"
#include "Toolbox/Log2.h"

#include "platform/crash/CrashHandling.h"

#include <mutex>

namespace Corvath
{

namespace
{
const LogSource kLog{0xA0C, "Source/Toolbox/CrashDump"};

// Runs on the crash thread, which must not wait long for a log that the crashed thread may have locked.
bool WriteProgramLog(int descriptor)
{
    Log2* const log = Log2::Existing();
    return log == nullptr || log->WriteToHandle(descriptor);
}
} // namespace

bool InitCrashHandling()
{
    static std::mutex setUpLock;
    const std::lock_guard lock(setUpLock);
    if (platform::IsCrashHandlingStarted())
    {
        return true;
    }
    if (!platform::StartCrashHandling(WriteProgramLog))
    {
        return false;
    }
    Log2Write(LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(), "Crash dump initialized, using server: %s",
              kGameCrashReportAddress);
    return true;
}

} // namespace Corvath
