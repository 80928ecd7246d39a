#include "Vandek/FrameLimiter.h"

#include "platform/kernel/Time.h"

namespace
{
constexpr float kTargetFrameSeconds = 1.0f / 60.0f;
constexpr float kSlowFrameSeconds = 1.0f / 30.0f;
} // namespace

uint32_t FrameLimiterSleepMilliseconds(const float frameDeltaSeconds)
{
    if (frameDeltaSeconds > kTargetFrameSeconds && frameDeltaSeconds < kSlowFrameSeconds)
    {
        return 1;
    }
    if (frameDeltaSeconds < kTargetFrameSeconds)
    {
        // Half the time left: the frame after this one tells how much more is needed.
        return static_cast<uint32_t>((kTargetFrameSeconds - frameDeltaSeconds) * 500.0f);
    }
    return 0;
}

void LimitFrameRate(const float frameDeltaSeconds)
{
    if (const uint32_t milliseconds = FrameLimiterSleepMilliseconds(frameDeltaSeconds))
    {
        platform::Sleep(milliseconds);
    }
}
