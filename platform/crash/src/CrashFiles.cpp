#include "CrashFiles.h"

#include "CrashDumpFile.h"

#include "platform/crash/CrashFileNames.h"
#include "platform/crash/CrashInfo.h"

#include <fcntl.h>
#include <unistd.h>

namespace platform
{

namespace
{
// Readable by the player only: the files hold the program's memory layout and its log.
int CreateCrashFile(const char* name)
{
    return open(name, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
}

void CloseIfOpen(int descriptor)
{
    if (descriptor >= 0)
    {
        close(descriptor);
    }
}
} // namespace

void WriteCrashFiles(const FaultRecord& fault, const CrashFileSources& sources)
{
    const int dump = CreateCrashFile(kCrashDumpFileName);
    const int log = CreateCrashFile(kCrashLogFileName);
    const int info = CreateCrashFile(kCrashInfoFileName);
    if (dump >= 0 && log >= 0)
    {
        WriteCrashDump(dump, fault, sources.crashThreadId);
        fsync(dump);
        if (sources.writeLog != nullptr)
        {
            sources.writeLog(log);
        }
        fsync(log);
        if (info >= 0)
        {
            WriteCrashInfo(info, sources.localOffsetSeconds);
            fsync(info);
        }
    }
    CloseIfOpen(dump);
    CloseIfOpen(log);
    CloseIfOpen(info);
}

} // namespace platform
