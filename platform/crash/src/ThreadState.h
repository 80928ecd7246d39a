#pragma once

#include "MachineRegisters.h"

#include <array>
#include <cstdint>
#include <ucontext.h>

namespace platform
{

inline constexpr uint32_t kLargestBacktrace = 64;

// What the dump tells of one thread: its registers where it was stopped and the return addresses of
// its stack, innermost first.
struct ThreadState
{
    uint32_t threadId = 0;
    RegisterSet registers{};
    std::array<uintptr_t, kLargestBacktrace> frames{};
    uint32_t frameCount = 0;
};

// Run by the thread itself, inside a signal handler, with the context the signal stopped it in.
void CaptureThreadState(uint32_t threadId, const ucontext_t& context, ThreadState& state);

// The unwinder finds its tables on first use; doing that at set-up keeps it out of a crash.
void PrepareBacktraces();

} // namespace platform
