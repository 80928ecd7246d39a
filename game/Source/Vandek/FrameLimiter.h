#pragma once

#include <cstdint>

// How long to sleep before a frame, from the last frame's duration, so that the game aims at 60 frames a
// second.
uint32_t FrameLimiterSleepMilliseconds(double frameDeltaSeconds);

void LimitFrameRate(double frameDeltaSeconds);
