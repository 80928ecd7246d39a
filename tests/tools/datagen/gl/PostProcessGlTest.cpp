/*
 * Runs two pixel shaders of the built data pack, sobel and then blur, on an OpenGL device and
 * checks the glow they leave around a white square. The fixture loads one vertex shader and one
 * quad layout that both passes share, and keeps a list of the other resources so that they are
 * released before the base fixture is torn down. The picture goes from a first texture through
 * sobel into a second, and from there through blur into the back buffer, which is read back and
 * probed at four pixels. The passes must run in this order, since each reads what the one before
 * it drew.
 */
#include "../DataSet.h"
#include "gl/GlGraphics.h"

#include "Graphics/Shader.h"
#include "Graphics/Texture.h"
#include "Graphics/VertexType.h"
#include "gl/FullScreenQuad.h"

#include "platform/gpu/Image.h"
#include "platform/gpu/RenderState.h"

namespace
{

using namespace Corvath;
using platform::gpu::Color;
using platform::gpu::RenderState;
using platform::gpu::Result;

// Colours are packed with alpha in the top byte, then red, green and blue.
constexpr Color kWhite = 0xFFFFFFFF;
constexpr Color kClear = 0x00000000;

using FullScreenQuad::kQuad;
using FullScreenQuad::kQuadDeclaration;
using FullScreenQuad::QuadVertex;

// The brightness of a pixel of the back buffer: its largest colour channel.
uint32_t Brightness(const Color color)
{
    // Alpha is left out, so opaque black counts as 0. For 0xFF102030 the channels are 16, 32 and
    // 48, and the result is 48.
    return std::max({(color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF});
}

class PostProcessGlTest : public GlGraphics
{
protected:
    void SetUp() override
    {
        // The base fixture is set up before Graphics() and Device() are used, and torn down last.
        GlGraphics::SetUp();
        // The pack has to be mounted before a path under "Data/" is opened.
        DataSet::MountBuiltPack();
        m_Vertex = Graphics().CreateVertexShader("Data/explosion.vs", "main");
        ASSERT_NE(m_Vertex, nullptr);
        ASSERT_TRUE(m_Vertex->SetMatrixConstantByName("wvp", platform::gpu::Matrix::Identity()));
        m_QuadType = Graphics().GetVertexType(kQuadDeclaration);
        ASSERT_NE(m_QuadType, nullptr);
        // Without the depth test, a quad cannot be held back by the depth of what was drawn before
        // it.
        ASSERT_EQ(Device().SetRenderState(RenderState::ZEnable, 0), Result::Ok);
        ASSERT_EQ(Device().SetRenderState(RenderState::CullMode, 1), Result::Ok);
    }

    void TearDown() override
    {
        // TearDown also runs when an assertion in SetUp has failed, so the two shared members
        // below may still be null.
        for (IResource* const resource : m_Resources)
        {
            resource->Release();
        }
        if (m_QuadType != nullptr)
        {
            m_QuadType->Release();
        }
        if (m_Vertex != nullptr)
        {
            m_Vertex->Release();
        }
        GlGraphics::TearDown();
    }

    // Hands over the reference that creation returned: TearDown releases it once, and the caller
    // must not. Null comes back as null and is not listed, which lets the caller assert on it
    // afterwards.
    template <typename Resource> Resource* Keep(Resource* resource)
    {
        if (resource != nullptr)
        {
            m_Resources.push_back(resource);
        }
        return resource;
    }

    // Within a scene, draws the quad through the shared vertex shader and the pixel shader, reading stage 0
    // from the source.
    void DrawQuad(IPixelShader& pixel, ITexture& source)
    {
        EXPECT_EQ(Device().SetVertexShader(m_Vertex->GetHandle()), Result::Ok);
        EXPECT_EQ(Device().SetPixelShader(pixel.GetHandle()), Result::Ok);
        EXPECT_EQ(Device().SetVertexDeclaration(m_QuadType->GetHandle()), Result::Ok);
        EXPECT_EQ(Device().SetTexture(0, source.GetHandle()), Result::Ok);
        // A strip of 2 triangles takes 4 vertices, read straight from kQuad.
        EXPECT_EQ(Device().DrawPrimitiveUP(platform::gpu::PrimitiveType::TriangleStrip, 2, kQuad,
                                           sizeof(QuadVertex)),
                  Result::Ok);
        // Unbinds the source, so that a later pass does not find it still bound to stage 0.
        EXPECT_EQ(Device().SetTexture(0, nullptr), Result::Ok);
    }

    IVertexShader* m_Vertex = nullptr;
    IVertexType* m_QuadType = nullptr;
    std::vector<IResource*> m_Resources;
};

TEST_F(PostProcessGlTest, AnOutlineGlowsAroundWhatIsDrawnAndNotInsideIt)
{
    // The first target holds an opaque white square from pixel 16 to 47 on transparent black.
    ITexture* const first = Keep(Graphics().CreateTexture(kSize, kSize, 1, true, false));
    // Sobel writes here, because a pass should not draw into the texture it reads.
    ITexture* const second = Keep(Graphics().CreateTexture(kSize, kSize, 1, true, false));
    ASSERT_TRUE(first != nullptr && second != nullptr);
    ASSERT_EQ(Device().BeginScene(), Result::Ok);
    Graphics().SetRenderTarget(0, first);
    ASSERT_EQ(Device().Clear(platform::gpu::ClearTarget, kClear, 1.0f, 0), Result::Ok);
    // The right and bottom edges are exclusive, so 48 makes 47 the last pixel. While the scissor
    // test is on, Clear fills just this rectangle, which draws the square without any geometry.
    ASSERT_EQ(Device().SetScissorRect({16, 16, 48, 48}), Result::Ok);
    ASSERT_EQ(Device().SetRenderState(RenderState::ScissorTestEnable, 1), Result::Ok);
    ASSERT_EQ(Device().Clear(platform::gpu::ClearTarget, kWhite, 1.0f, 0), Result::Ok);
    // Left on, the test would confine the later clears and both quads to the square.
    ASSERT_EQ(Device().SetRenderState(RenderState::ScissorTestEnable, 0), Result::Ok);

    IPixelShader* const sobel = Keep(Graphics().CreatePixelShader("Data/sobel.psh", "main"));
    IPixelShader* const blur = Keep(Graphics().CreatePixelShader("Data/blur.psh", "main"));
    ASSERT_TRUE(sobel != nullptr && blur != nullptr);
    // The step between neighbouring texels in texture coordinates, which run from 0 to 1. Sobel is
    // given twice this step and blur exactly one.
    const float texel = 1.0f / static_cast<float>(kSize);
    ASSERT_TRUE(sobel->SetFloatConstantByName("tx", 2.0f * texel));
    ASSERT_TRUE(sobel->SetFloatConstantByName("ty", 2.0f * texel));
    ASSERT_TRUE(blur->SetFloatConstantByName("tx", texel));
    ASSERT_TRUE(blur->SetFloatConstantByName("ty", texel));

    Graphics().SetRenderTarget(0, second);
    ASSERT_EQ(Device().Clear(platform::gpu::ClearTarget, kClear, 1.0f, 0), Result::Ok);
    DrawQuad(*sobel, *first);

    // The blurred edges are laid over a black frame by their alpha.
    Graphics().SetRenderTarget(0, nullptr);
    ASSERT_EQ(Device().Clear(platform::gpu::ClearTarget, 0xFF000000, 1.0f, 0), Result::Ok);
    // Each pixel becomes source * alpha + frame * (1 - alpha). Over black, a pixel with alpha 0
    // therefore stays black.
    ASSERT_EQ(Device().SetRenderState(RenderState::AlphaBlendEnable, 1), Result::Ok);
    ASSERT_EQ(Device().SetRenderState(RenderState::SrcBlend, platform::gpu::BlendSrcAlpha), Result::Ok);
    ASSERT_EQ(Device().SetRenderState(RenderState::DestBlend, platform::gpu::BlendInvSrcAlpha), Result::Ok);
    DrawQuad(*blur, *second);
    ASSERT_EQ(Device().EndScene(), Result::Ok);
    platform::gpu::Image image;
    ASSERT_EQ(Device().GetBackBufferData(image), Result::Ok);

    // Column 16 is the first of the square and row 47 its last, so both probes sit on an edge. The
    // centre is 16 pixels from the nearest edge, and (2, 2) is 14 pixels short of the square both
    // ways. The gap between the limits 128 and 16 leaves room for differences in filtering.
    EXPECT_GT(Brightness(image.At(16, 32)), 128u) << "the left edge";
    EXPECT_GT(Brightness(image.At(32, 47)), 128u) << "the bottom edge";
    EXPECT_LT(Brightness(image.At(32, 32)), 16u) << "inside the square";
    EXPECT_LT(Brightness(image.At(2, 2)), 16u) << "far outside";
}

} // namespace
