#pragma once

#include "ThreadState.h"

#include <cstdint>

namespace platform
{

// Asks the other threads of the process, one at a time, for their state: each is sent a signal whose
// handler records its own registers and backtrace. Used only by the crash thread.
class ThreadSnapshots
{
public:
    // Installs the handler.
    ThreadSnapshots();
    ThreadSnapshots(const ThreadSnapshots&) = delete;
    ThreadSnapshots& operator=(const ThreadSnapshots&) = delete;

    // False when the thread did not answer within a short time: it blocks the signal, or is stuck.
    bool Take(uint32_t threadId, ThreadState& state);

private:
    bool m_Ready = false;
};

} // namespace platform
