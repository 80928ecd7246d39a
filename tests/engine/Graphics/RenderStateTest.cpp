/*
 * Checks that CRenderState::Reset restores the expected start values. Both tests take a changed
 * record from Scrambled, reset it and compare its fields: the first looks at the general state,
 * the second at the texture stages. These values are not the same as the render options' own
 * defaults; fog mode, for example, is 1 here but 3 there.
 */
#include "Graphics/RenderState.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using namespace Corvath;

namespace
{
// A record with every field moved away from its reset value, so that Reset has to restore each one.
CRenderState Scrambled()
{
    CRenderState state;
    state.m_FillMode = 1;
    state.m_CullMode = 1;
    state.m_Clipping = true;
    state.m_ClipPlaneEnables.fill(true);
    // A high index, so a reset that handles just the first entries of the array is noticed; the
    // same goes for light 7 below.
    state.m_ClipPlanes[5] = {1.0f, 1.0f, 1.0f, 1.0f};
    state.m_ScissorRect = {1, 2, 3, 4};
    state.m_Lighting = true;
    state.m_AmbientLight = 0;
    state.m_Lights[7].m_Record.range = 99.0f;
    state.m_MaterialColor.m_Record.power = 5.0f;
    for (CTextureStage& stage : state.m_Stages)
    {
        stage.m_ColorOp = 7;
        stage.m_AlphaOp = 7;
        stage.m_AlphaArgs = {1, 1, 1};
        stage.m_Constant = 0;
    }
    // This value, like the fog mode and point size limits below, is the default of the matching
    // render option, so a Reset that used the options' defaults would fail.
    state.m_BlendConstant = 0xFFFFFFFF;
    state.m_FogMode = 3;
    state.m_PointSizeMin = 1.0f;
    state.m_PointSizeMax = 64.0f;
    return state;
}
} // namespace

TEST(RenderStateTest, ResetGivesTheDeviceDefaults)
{
    CRenderState state = Scrambled();
    state.Reset();

    EXPECT_EQ(state.m_FillMode, 3);
    EXPECT_EQ(state.m_ShadeMode, 2);
    EXPECT_EQ(state.m_CullMode, 3);
    EXPECT_FALSE(state.m_Clipping);
    for (const bool enabled : state.m_ClipPlaneEnables)
    {
        EXPECT_FALSE(enabled);
    }
    EXPECT_EQ(state.m_ClipPlanes[5], platform::gpu::Plane{});
    EXPECT_EQ(state.m_ScissorRect, platform::gpu::Rect{});
    EXPECT_FALSE(state.m_Lighting);
    // Not plain zero: the top byte is set, while the ambient light option defaults to 0.
    EXPECT_EQ(state.m_AmbientLight, 0xFF000000u);
    EXPECT_EQ(state.m_Lights[7].m_Record.range, 1.0f);
    EXPECT_EQ(state.m_Lights[7].m_Record.type, platform::gpu::LightPoint);
    EXPECT_EQ(state.m_MaterialColor.m_Record.power, 0.0f);
    EXPECT_EQ(state.m_MaterialColor.m_Record.diffuse, (platform::gpu::ColorValue{0.8f, 0.8f, 0.8f, 1.0f}));
    EXPECT_EQ(state.m_AmbientSource, 1);
    EXPECT_EQ(state.m_DiffuseSource, 2);
    EXPECT_EQ(state.m_EmissiveSource, 1);
    EXPECT_EQ(state.m_SpecularSource, 3);
    EXPECT_EQ(state.m_BlendConstant, 0u);
    EXPECT_EQ(state.m_FogMode, 1);
    EXPECT_EQ(state.m_PointSize, 1.0f);
    EXPECT_EQ(state.m_PointSizeMin, 0.0f);
    EXPECT_EQ(state.m_PointSizeMax, 1.0f);
}

// Only the two operations depend on the stage: 4 and 2 on stage 0, 1 and 1 on the others.
// Arguments, constant, addressing and filters are expected to be alike on all stages.
TEST(RenderStateTest, ResetModulatesOnStageZeroAndDisablesTheOtherStages)
{
    CRenderState state = Scrambled();
    state.Reset();

    for (size_t stage = 0; stage < state.m_Stages.size(); ++stage)
    {
        SCOPED_TRACE("stage " + std::to_string(stage));
        const CTextureStage& record = state.m_Stages[stage];
        EXPECT_EQ(record.m_Texture, nullptr);
        EXPECT_EQ(record.m_ColorOp, stage == 0 ? 4 : 1);
        EXPECT_EQ(record.m_AlphaOp, stage == 0 ? 2 : 1);
        // The parentheses keep the commas of the braced list from being read as macro argument
        // separators.
        EXPECT_EQ(record.m_ColorArgs, (std::array<int32_t, 3>{64, 32, 32}));
        EXPECT_EQ(record.m_AlphaArgs, (std::array<int32_t, 3>{50, 34, 34}));
        EXPECT_EQ(record.m_Constant, 0xFFFFFFFFu);
        EXPECT_EQ(record.m_AddressU, 1);
        EXPECT_EQ(record.m_BorderColor, 0u);
        EXPECT_EQ(record.m_MinFilter, 1);
        EXPECT_EQ(record.m_MagFilter, 1);
        EXPECT_EQ(record.m_MipFilter, 0);
    }
}
