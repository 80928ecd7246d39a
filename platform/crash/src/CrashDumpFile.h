#pragma once

#include "FaultRecord.h"

#include <cstdint>

namespace platform
{

// Writes "Crash.dmp", a text of our own: the signal, the faulting thread with its registers and
// backtrace, every other thread that answers with its own, then the memory map. A frame reads
// "#n 0x<address> <mapped file>+0x<offset in it>". The crash thread leaves itself out.
bool WriteCrashDump(int descriptor, const FaultRecord& fault, uint32_t crashThreadId);

} // namespace platform
