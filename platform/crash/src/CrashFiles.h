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
// could both be created. They replace the earlier crash's files once the dump and the log are complete and
// on the disk; when either cannot be written whole, none of this crash's files is kept and the earlier ones
// stay as they were. An information file that cannot be written leaves none beside this crash's dump. Each
// file that could not be written is named on standard error with its own error.
void WriteCrashFiles(const FaultRecord& fault, const CrashFileSources& sources);

} // namespace platform
