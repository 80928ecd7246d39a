#include "ThreadState.h"

#include <unwind.h>

namespace platform
{

namespace
{
// The unwinder starts inside the signal handler; the frames before the stopped instruction are the
// handler's own and are left out.
struct Walk
{
    uintptr_t stoppedAt;
    ThreadState& state;
    bool reachedStop = false;
};

_Unwind_Reason_Code VisitFrame(_Unwind_Context* context, void* argument)
{
    Walk& walk = *static_cast<Walk*>(argument);
    int beforeInstruction = 0;
    const uintptr_t address = _Unwind_GetIPInfo(context, &beforeInstruction);
    if (address == 0)
    {
        return _URC_END_OF_STACK; // the outermost frame marks its end so
    }
    if (!walk.reachedStop)
    {
        walk.reachedStop = address == walk.stoppedAt;
        if (!walk.reachedStop)
        {
            return _URC_NO_REASON;
        }
    }
    if (walk.state.frameCount == walk.state.frames.size())
    {
        return _URC_END_OF_STACK;
    }
    walk.state.frames[walk.state.frameCount++] = address;
    return _URC_NO_REASON;
}

_Unwind_Reason_Code IgnoreFrame(_Unwind_Context*, void*)
{
    return _URC_NO_REASON;
}
} // namespace

void CaptureThreadState(uint32_t threadId, const ucontext_t& context, ThreadState& state)
{
    state.threadId = threadId;
    state.registers = ReadRegisters(context);
    state.frameCount = 0;
    Walk walk{ProgramCounter(context), state};
    _Unwind_Backtrace(VisitFrame, &walk);
    if (!walk.reachedStop)
    {
        // The unwinder could not cross the signal frame: the stopped instruction is all there is.
        state.frames[0] = walk.stoppedAt;
        state.frameCount = 1;
    }
}

void PrepareBacktraces()
{
    _Unwind_Backtrace(IgnoreFrame, nullptr);
}

} // namespace platform
