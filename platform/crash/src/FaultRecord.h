#pragma once

#include "ThreadState.h"

#include <cstdint>

namespace platform
{

// The fault as the faulting thread recorded it before it handed over to the crash thread.
struct FaultRecord
{
    int signal = 0;
    int code = 0;          // si_code: above 0 when the processor raised it, otherwise it was sent
    uintptr_t address = 0; // the faulting address, for a raised fault
    ThreadState thread;
};

} // namespace platform
