#pragma once

#include <cstdint>

// How long to sleep before a frame, from the last frame's duration (taken as a 32-bit float), so that the
// game aims at 60 frames a second: half the time left to 1/60 s, 1 ms for a frame between 1/60 s and
// 1/30 s, nothing for a frame of exactly 1/60 s or of 1/30 s or more.
uint32_t FrameLimiterSleepMilliseconds(float frameDeltaSeconds);

void LimitFrameRate(float frameDeltaSeconds);
