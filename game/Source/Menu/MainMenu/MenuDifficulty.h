#pragma once

#include <cstdint>

// The steps of a campaign's difficulty slider: one per difficulty its mask allows (bits 0 to 4 for
// difficulties 1 to 5), in increasing order.

// The number of allowed difficulties, at least 1: an empty mask counts as one step.
int32_t DifficultyStepCount(uint32_t mask);
// The difficulty of a step; 1 when the mask is empty or the step is past its allowed difficulties.
int32_t DifficultyOfStep(uint32_t mask, int32_t step);
// The step of a difficulty: how many allowed difficulties lie below it.
int32_t StepOfDifficulty(uint32_t mask, int32_t difficulty);
