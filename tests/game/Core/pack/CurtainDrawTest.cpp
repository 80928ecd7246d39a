// What reaches the device when the curtain is drawn after a frame's outline passes.

#include "Core/Overlays/Curtain.h"
#include "Core/Overlays/PostProcessing.h"
#include "Vandek/GameConfig.h"

#include "DataSet.h"
#include "RecordingGraphics.h"

#include "Graphics/RenderState.h"
#include "Graphics/Texture.h"

#include "platform/gpu/RenderState.h"
#include "platform/gpu/TextureStageState.h"

namespace
{
using platform::gpu::RenderState;
using platform::gpu::TextureStageState;

class CurtainDrawTest : public RecordingGraphics
{
protected:
    void SetUp() override
    {
        RecordingGraphics::SetUp();
        DataSet::MountBuiltPack();
    }
    void TearDown() override { m_Outlines.Release(); }

    CPostProcessing m_Outlines;
};

// A picture leaves stage 0 combining its texture with the texture factor, as the splash's does; the outline
// passes then bind their targets to stage 0 and unbind them. The closed curtain must still be black: its
// stage takes the diffuse colour, and the passes' shaders are gone.
TEST_F(CurtainDrawTest, AfterTheOutlinePassesTheCurtainsOwnStatesReachTheDevice)
{
    Corvath::ITexture* const picture = Graphics().CreateTexture(4, 4, 1, false, false);
    ASSERT_NE(picture, nullptr);
    Graphics().SetTexture(0, picture);
    Graphics().SetTextureColorArg1(0, Corvath::TextureArgument::kTextureFactor);
    Graphics().SetTextureAlphaMode(0, platform::gpu::TextureOpSelectArg1);
    ASSERT_TRUE(m_Outlines.CreateTargets(Graphics(), kWidth, kHeight));
    m_Outlines.LoadShaders(Graphics());

    const SVolumeSetting master;
    CCurtain curtain(master);
    ASSERT_TRUE(Graphics().BeginScene());
    m_Outlines.Run(Graphics());
    Device().ClearCalls();
    curtain.Draw(Graphics());
    Graphics().EndScene();
    ASSERT_NE(Device().GetCallText().find("DrawPrimitiveUP"), std::string::npos) << Device().GetCallText();

    const platform::gpu::DeviceState& state = Device().GetState();
    EXPECT_EQ(state.textures[0], nullptr);
    EXPECT_EQ(state.Get(0, TextureStageState::ColorOp), uint32_t{platform::gpu::TextureOpModulate});
    EXPECT_EQ(state.Get(0, TextureStageState::ColorArg1), uint32_t{platform::gpu::TextureArgTexture});
    EXPECT_EQ(state.Get(0, TextureStageState::ColorArg2), uint32_t{platform::gpu::TextureArgDiffuse});
    EXPECT_EQ(state.Get(0, TextureStageState::AlphaOp), uint32_t{platform::gpu::TextureOpModulate});
    EXPECT_EQ(state.Get(0, TextureStageState::AlphaArg2), uint32_t{platform::gpu::TextureArgDiffuse});
    EXPECT_EQ(state.Get(RenderState::AlphaBlendEnable), 1u);
    EXPECT_EQ(state.Get(RenderState::SrcBlend), uint32_t{platform::gpu::BlendSrcAlpha});
    EXPECT_EQ(state.Get(RenderState::DestBlend), uint32_t{platform::gpu::BlendInvSrcAlpha});
    EXPECT_EQ(state.Get(RenderState::Lighting), 0u);
    EXPECT_EQ(state.vertexShader, nullptr);
    EXPECT_EQ(state.pixelShader, nullptr);
    picture->Release();
}
} // namespace
