/*
 * Checks that picking a loading tip advances the generator by one step and takes the new state
 * modulo 84, the number of tips.
 */
#include "Core/States/LoadingStates.h"

#include "Toolbox/RandGen.h"

#include <gtest/gtest.h>

namespace
{

struct STipCase
{
    uint32_t seed;
    uint32_t tip;
};

TEST(LoadingTipTest, TheTipIsTheSeedAfterOneStepModuloTheTipCount)
{
    // One step from s is s * 214013 + 2531011 modulo 2^32.
    const STipCase cases[] = {
        {0, 2531011u % 84},                                     // 2531011 = 30131 * 84 + 7
        {1, (214013u + 2531011u) % 84},                         //
        {0xFFFFFFFFu, (0xFFFFFFFFu * 214013u + 2531011u) % 84}, // wraps
        {12345, (12345u * 214013u + 2531011u) % 84},
    };
    // Worked through, seed 1 gives 2745024 and tip 72; 0xFFFFFFFF acts as -1 modulo 2^32, giving
    // 2316998 and tip 26.
    for (const STipCase& c : cases)
    {
        RandGen generator;
        generator.SetSeed(c.seed);
        RandGen reference;
        reference.SetSeed(c.seed);
        const uint32_t oneStep = reference.Next();

        EXPECT_EQ(PickLoadingTip(generator), c.tip) << "seed " << c.seed;
        EXPECT_LT(c.tip, 84u);
        EXPECT_EQ(generator.GetSeed(), oneStep) << "seed " << c.seed << " advanced once";
    }
    EXPECT_EQ(cases[0].tip, 7u);
}

} // namespace
