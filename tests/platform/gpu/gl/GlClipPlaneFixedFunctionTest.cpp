/*
 * Cuts a square with a user clip plane in the fixed-function path and checks the exact column of
 * the cut, with lighting off and on.
 */
#include "GlFixedFunctionFixture.h"

namespace
{
using namespace platform::gpu;

struct ClipCase
{
    const char* name;
    bool lighting;
};

void PrintTo(const ClipCase& clip, std::ostream* out)
{
    *out << clip.name;
}

class GlClipPlaneFixedFunctionTest : public GlFixedFunctionFixture,
                                     public ::testing::WithParamInterface<ClipCase>
{
};

// Pixel n of 64 has its centre at x = n / 32 - 1, so x ≥ 0.3 keeps the pixels from 42 on.
TEST_P(GlClipPlaneFixedFunctionTest, CutsAtTheColumnOfThePlane)
{
    SetState(RenderState::Lighting, GetParam().lighting ? 1 : 0);
    // White ambient light times a white ambient material gives white without any light source, so
    // the lit case expects the same colours as the unlit one.
    SetState(RenderState::Ambient, kWhite);
    ASSERT_EQ(Device().SetMaterial({.ambient = {1.0f, 1.0f, 1.0f, 1.0f}}), Result::Ok);
    // The plane keeps points where 1 * x - 0.3 is at least 0. It is plane 2, so bit 2 of the mask
    // enables it.
    ASSERT_EQ(Device().SetClipPlane(2, {1.0f, 0.0f, 0.0f, -0.3f}), Result::Ok);
    SetState(RenderState::ClipPlaneEnable, 1u << 2);
    DrawSquare({}, kPositionOnly);

    const Image image = BackBuffer();
    for (const uint32_t row : {0u, 32u, 63u})
    {
        // Column 41 has x = 0.28125 and is cut; column 42 has x = 0.3125 and stays.
        EXPECT_EQ(image.At(41, row), kBlack) << "row " << row;
        EXPECT_EQ(image.At(42, row), kWhite) << "row " << row;
    }
    EXPECT_EQ(image.At(63, 32), kWhite);
}

INSTANTIATE_TEST_SUITE_P(Lighting, GlClipPlaneFixedFunctionTest,
                         ::testing::Values(ClipCase{"Unlit", false}, ClipCase{"Lit", true}),
                         [](const ::testing::TestParamInfo<ClipCase>& info) { return info.param.name; });

} // namespace
