#include "Core/Particles/GameParticleSet.h"
#include "Core/Particles/ParticleEmitter.h"
#include "CountingAllocator.h"

#include <gtest/gtest.h>

namespace
{

TEST(ParticleAllocation, AFullRunningSystemAllocatesNothing)
{
    CGameParticleSet set(nullptr);
    CParticleSystem& system = set.m_System;
    set.m_RandomGeometry.m_Geometries = {0, 3, 7, 23};

    // A steady fountain that keeps the system at its live limit: 1,500 new particles a step, each living
    // a second, so that as many die as are born.
    SParticleEmitter& fountain = *system.CreateEmitter();
    fountain.type = set.m_Additive;
    fountain.group = set.m_FadeAndSizeGroup;
    fountain.budgetClass = 0;
    fountain.budgetExempt = true;
    fountain.rateMinimum = 15000.0f;
    fountain.rateMaximum = 15000.0f;
    fountain.particleLife = 1.0f;
    fountain.AddCommand(&set.m_LocationSphere);
    fountain.AddCommand(&set.m_ExplosionColour);
    fountain.AddCommand(&set.m_RandomGeometry);

    // Short bursts come and go every step, as the world's sparks do.
    const auto spark = [&]
    {
        SParticleEmitter& burst = *system.CreateEmitter();
        burst.type = set.m_Alpha;
        burst.group = set.m_SizeAndColourGroup;
        burst.burst = true;
        burst.maximumCount = 20;
        burst.AddCommand(&set.m_SparkColour);
    };

    for (int step = 0; step < 100; ++step)
    {
        spark();
        system.Update(0.1f);
    }
    ASSERT_EQ(system.GetLiveCount(), CGameParticleSet::kLiveLimit);

    const long before = ThreadAllocationCount();
    for (int step = 0; step < 1000; ++step)
    {
        spark();
        system.Update(0.1f);
    }
    EXPECT_EQ(ThreadAllocationCount() - before, 0);
    EXPECT_EQ(system.GetLiveCount(), CGameParticleSet::kLiveLimit);
}

} // namespace
