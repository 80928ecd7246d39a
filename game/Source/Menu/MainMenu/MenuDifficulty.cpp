/*
 * Converts between a campaign's difficulties and slider steps by walking the five low bits of the
 * mask from difficulty 1 upwards.
 */
#include "Menu/MainMenu/MenuDifficulty.h"

namespace
{
constexpr int32_t kDifficulties = 5;

bool Allows(const uint32_t mask, const int32_t difficulty)
{
    return (mask >> (difficulty - 1) & 1u) != 0;
}
} // namespace

int32_t DifficultyStepCount(const uint32_t mask)
{
    int32_t count = 0;
    for (int32_t difficulty = 1; difficulty <= kDifficulties; ++difficulty)
    {
        count += Allows(mask, difficulty) ? 1 : 0;
    }
    return count > 0 ? count : 1;
}

int32_t DifficultyOfStep(const uint32_t mask, const int32_t step)
{
    int32_t seen = 0;
    for (int32_t difficulty = 1; difficulty <= kDifficulties; ++difficulty)
    {
        // The counter moves only past allowed difficulties, since && stops at a forbidden one.
        // With mask 0b10110, steps 0, 1 and 2 give 2, 3 and 5.
        if (Allows(mask, difficulty) && seen++ == step)
        {
            return difficulty;
        }
    }
    return 1;
}

int32_t StepOfDifficulty(const uint32_t mask, const int32_t difficulty)
{
    int32_t step = 0;
    for (int32_t below = 1; below < difficulty && below <= kDifficulties; ++below)
    {
        step += Allows(mask, below) ? 1 : 0;
    }
    return step;
}
