#include "Vandek/FrameLimiter.h"

#include "platform/kernel/Time.h"

#include <cstdint>

namespace
{
constexpr double kTargetFrameSeconds = 1.0 / 60.0;
constexpr double kSlowFrameSeconds = 1.0 / 30.0;
} // namespace

void LimitFrameRate(double frameDeltaSeconds)
{
    if (frameDeltaSeconds < kTargetFrameSeconds)
    {
        // Half the time left: the frame after this one tells how much more is needed.
        platform::Sleep(static_cast<uint32_t>((kTargetFrameSeconds - frameDeltaSeconds) * 500.0));
    }
    else if (frameDeltaSeconds < kSlowFrameSeconds)
    {
        platform::Sleep(1);
    }
}
