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

// Writes "Crash.dmp", "Crash.klog" and "Crash.info" in the current directory, only when the dump and the log
// could both be created. Each replaces the earlier crash's file once it is complete and on the disk; a file
// that could not be written leaves the earlier one and is named on standard error.
void WriteCrashFiles(const FaultRecord& fault, const CrashFileSources& sources);

} // namespace platform
