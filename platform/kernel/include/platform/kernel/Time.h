#pragma once

#include <cstdint>

namespace platform
{

// The monotonic performance counter (nanoseconds on Linux) and the millisecond tick count.
int64_t PerformanceCounter();
int64_t PerformanceFrequency();
uint32_t TickCount();
// The processor's cycle counter where it has one, else the performance counter; for seeds, not for time.
uint64_t CycleCounter();
// Sleep(0) gives up the rest of the time slice, as on Windows.
void Sleep(uint32_t milliseconds);

// Where a clock reads its time from. Clocks take one so that tests can drive them.
class TimeSource
{
public:
    virtual ~TimeSource() = default;
    virtual int64_t Counter() const = 0;
    virtual int64_t CounterFrequency() const = 0;
    virtual uint32_t Ticks() const = 0;
};

// The real clocks of the machine; lives for the whole process.
const TimeSource& SystemTimeSource();

} // namespace platform
