#pragma once

#include "FaultRecord.h"

#include "platform/crash/CrashHandling.h"

#include <cstdint>

namespace platform
{

struct CrashFileSources
{
    CrashLogWriter writeLog = nullptr;
    int64_t localOffsetSeconds = 0;
    uint32_t crashThreadId = 0;
};

// Creates "Crash.dmp", "Crash.klog" and "Crash.info" in the current directory, replacing earlier ones, and
// writes them only when the dump and the log could both be created; each is flushed to the disk.
void WriteCrashFiles(const FaultRecord& fault, const CrashFileSources& sources);

} // namespace platform
