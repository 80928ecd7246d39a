/*
 * Checks the device record held by a light: the values a new light starts with, and that both ways
 * of copying carry over the whole record. The copy test uses a record that shares no value with a
 * new light, so a forgotten member shows up.
 */
#include "Graphics/Light.h"

#include <gtest/gtest.h>

namespace
{

using Corvath::CLight;
using platform::gpu::Light;

TEST(LightTest, NewLightIsAWhitePointLightAtTheOrigin)
{
    // The two cone angles are in radians: theta is a quarter of pi and phi half of pi.
    const Light expected{.type = platform::gpu::LightPoint,
                         .diffuse = {1, 1, 1, 1},
                         .specular = {0, 0, 0, 0},
                         .ambient = {0, 0, 0, 0},
                         .position = {0, 0, 0},
                         .direction = {0, 0, 1},
                         .range = 1,
                         .falloff = 1,
                         .attenuation0 = 0,
                         .attenuation1 = 1,
                         .attenuation2 = 0,
                         .theta = 0.7853982f,
                         .phi = 1.5707964f};
    EXPECT_EQ(CLight().m_Record, expected);
}

// Every one of the 26 values differs from a new light's.
Light DistinctRecord()
{
    return Light{.type = platform::gpu::LightSpot,
                 .diffuse = {0.1f, 0.2f, 0.3f, 0.4f},
                 .specular = {0.5f, 0.6f, 0.7f, 0.8f},
                 .ambient = {0.9f, 0.15f, 0.25f, 0.35f},
                 .position = {1, 2, 3},
                 .direction = {4, 5, 6},
                 .range = 7,
                 .falloff = 8,
                 .attenuation0 = 9,
                 .attenuation1 = 10,
                 .attenuation2 = 11,
                 .theta = 0.25f,
                 .phi = 0.5f};
}

TEST(LightTest, CopiesTakeEveryValue)
{
    CLight source;
    source.m_Record = DistinctRecord();

    // The target starts with the default values, so a member that CopyFrom skipped would keep its
    // default and break the comparison.
    CLight copied;
    copied.CopyFrom(source);
    EXPECT_EQ(copied.m_Record, DistinctRecord());
    // The copy constructor is a separate path and has to give the same result.
    EXPECT_EQ(CLight(source).m_Record, DistinctRecord());
}

} // namespace
