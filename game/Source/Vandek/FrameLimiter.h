#pragma once

// Sleeps before a frame so that the game aims at 60 frames a second, from the last frame's duration.
void LimitFrameRate(double frameDeltaSeconds);
