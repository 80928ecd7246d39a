/*
 * Checks the graphics object right after its device is created and again after the device was lost
 * and reset. The reset test changes the recorded render state, a texture stage and a stream, loses
 * the device, and then compares the record, the bindings and the viewport with those of a fresh
 * start. The record has to follow the device here: a setter that compares with stale values would
 * leave out calls the reset device needs.
 */
#include "RecordingGraphics.h"

#include "Graphics/Texture.h"
#include "Graphics/VertexBuffer.h"

#include <tuple>

TEST_F(RecordingGraphics, CreatesItsDeviceInTheChosenMode)
{
    EXPECT_EQ(Graphics().GetWidth(), kWidth);
    EXPECT_EQ(Graphics().GetHeight(), kHeight);
    EXPECT_EQ(Graphics().GetFormatKind(), 3);
    EXPECT_EQ(Device().GetPresentParameters().backBufferWidth, static_cast<uint32_t>(kWidth));
    EXPECT_EQ(Device().GetPresentParameters().presentationInterval, platform::gpu::PresentIntervalImmediate);
}

namespace
{

// The fields that the setters compare, as one comparable value.
auto RecordedFields(const Corvath::CRenderState& state)
{
    // The tuple holds references, so the state must outlive the comparison. The texture stages are
    // not part of it and are compared one by one through StageFields.
    return std::tie(state.m_FillMode, state.m_ShadeMode, state.m_CullMode, state.m_Clipping,
                    state.m_ClipPlaneEnables, state.m_ScissorTest, state.m_ScissorRect, state.m_Lighting,
                    state.m_AmbientLight, state.m_LightEnables, state.m_VertexColor, state.m_AmbientSource,
                    state.m_DiffuseSource, state.m_EmissiveSource, state.m_SpecularSource,
                    state.m_SpecularEnable, state.m_VertexShader, state.m_PixelShader, state.m_DepthEnable,
                    state.m_DepthWrite, state.m_DepthFunction, state.m_StencilEnable, state.m_AlphaBlend,
                    state.m_AlphaTest, state.m_AlphaReference, state.m_AlphaFunction, state.m_SrcBlend,
                    state.m_DestBlend, state.m_TextureFactor, state.m_ColorWrite, state.m_Fog,
                    state.m_FogColor, state.m_FogMode);
}

auto StageFields(const Corvath::CTextureStage& stage)
{
    return std::tie(stage.m_Texture, stage.m_ColorOp, stage.m_ColorArgs, stage.m_AlphaOp, stage.m_AlphaArgs,
                    stage.m_AddressU, stage.m_AddressV, stage.m_MinFilter, stage.m_MagFilter,
                    stage.m_MipFilter);
}

TEST_F(RecordingGraphics, AResetDeviceStartsFromTheDefaultRecordAndNoBinding)
{
    Corvath::ITexture* const texture = Graphics().CreateTexture(16, 16, 1, false, false);
    ASSERT_NE(texture, nullptr);
    Graphics().SetCullMode(1);
    Graphics().SetLightingEnable(false);
    Graphics().SetAlphaBlendEnable(true);
    Graphics().SetTexture(0, texture);
    Graphics().SetTextureColorOp(1, 2);
    Corvath::IVertexBuffer* const buffer = Graphics().CreateVertexBuffer(4, 16);
    ASSERT_NE(buffer, nullptr);
    Graphics().SetStreamSource(2, buffer);
    const Corvath::CRenderState defaults;
    // Makes sure that the setters really changed the record; otherwise the equality after the
    // reset would prove nothing.
    ASSERT_NE(RecordedFields(Graphics().GetRenderState()), RecordedFields(defaults));

    Device().SimulateDeviceLoss();
    // The first query after the loss gives 1 and the next gives 2; the reset follows then, and 0
    // afterwards means the device works again.
    EXPECT_EQ(Graphics().TestCooperativeLevel(), 1);
    EXPECT_EQ(Graphics().TestCooperativeLevel(), 2);
    ASSERT_TRUE(Graphics().ResetDevice());
    EXPECT_EQ(Graphics().TestCooperativeLevel(), 0);

    EXPECT_EQ(RecordedFields(Graphics().GetRenderState()), RecordedFields(defaults));
    for (size_t stage = 0; stage < Corvath::kTextureStageCount; ++stage)
    {
        EXPECT_EQ(StageFields(Graphics().GetRenderState().m_Stages[stage]),
                  StageFields(defaults.m_Stages[stage]))
            << "stage " << stage;
    }
    EXPECT_EQ(Graphics().GetVertexBinding(), Corvath::CVertexBinding{});
    // The record and the device are checked separately, since either could keep the old stream
    // without the other.
    EXPECT_EQ(Device().GetState().streams[2].buffer, nullptr);
    EXPECT_EQ(Graphics().GetCamera().Viewport(), (platform::gpu::Rect{0, 0, kWidth, kHeight}));
    // Texture and buffer are held until here, so the empty bindings above come from the reset and
    // not from the release of the resources.
    buffer->Release();
    texture->Release();
}

} // namespace
