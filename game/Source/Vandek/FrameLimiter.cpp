#include "Vandek/FrameLimiter.h"

#include "platform/kernel/Time.h"

namespace
{
constexpr double kTargetFrameSeconds = 1.0 / 60.0;
constexpr double kSlowFrameSeconds = 1.0 / 30.0;
} // namespace

uint32_t FrameLimiterSleepMilliseconds(double frameDeltaSeconds)
{
    if (frameDeltaSeconds < kTargetFrameSeconds)
    {
        // Half the time left: the frame after this one tells how much more is needed.
        return static_cast<uint32_t>((kTargetFrameSeconds - frameDeltaSeconds) * 500.0);
    }
    if (frameDeltaSeconds < kSlowFrameSeconds)
    {
        return 1;
    }
    return 0;
}

void LimitFrameRate(double frameDeltaSeconds)
{
    if (const uint32_t milliseconds = FrameLimiterSleepMilliseconds(frameDeltaSeconds))
    {
        platform::Sleep(milliseconds);
    }
}
