#include "Toolbox/RandGen.h"

#include <gtest/gtest.h>

TEST(RandGen, FollowsTheLinearCongruentialRule)
{
    RandGen generator;
    generator.SetSeed(1);
    EXPECT_EQ(generator.Next(), 2745024u);
    uint32_t expected = 2745024u;
    for (int i = 0; i < 5; ++i)
    {
        expected = expected * 214013u + 2531011u;
        EXPECT_EQ(generator.Next(), expected);
    }
    EXPECT_EQ(generator.GetSeed(), expected);

    generator.SetSeed(0);
    EXPECT_EQ(generator.Next(), 2531011u);
    EXPECT_EQ(generator.Next(), 505908858u);
}

TEST(RandGen, NextFloatStaysBelowOne)
{
    RandGen generator;
    // This seed makes the next value 0xFFFFFFFF, the one most likely to round up to 1.0.
    generator.SetSeed((0xFFFFFFFFu - 2531011u) * 0xB9B33155u);
    // 214013 * 0xB9B33155 == 1 (mod 2^32): check that the chosen seed really gives the top value.
    RandGen probe;
    probe.SetSeed(generator.GetSeed());
    ASSERT_EQ(probe.Next(), 0xFFFFFFFFu);
    const float value = generator.NextFloat();
    EXPECT_LT(value, 1.0f);
    EXPECT_GT(value, 0.99f);
}
