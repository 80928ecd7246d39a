/*
 * Compiles small GLSL shaders through the graphics object, draws one full-screen quad with them
 * and checks the colours that come out. The fixture holds one vertex shader, one quad layout and
 * the pixel shader that the test makes; sources are written to files first and compiled from
 * there. A test makes its pixel shader, sets the constants it needs by name, then calls DrawQuad,
 * which binds the handles straight on the device and returns the finished frame.
 */
#include "../ShaderFiles.h"
#include "GlGraphics.h"

#include "FullScreenQuad.h"
#include "Graphics/Shader.h"
#include "Graphics/Texture.h"
#include "Graphics/VertexType.h"

#include "platform/gpu/Image.h"

#include <string>

namespace
{

using namespace Corvath;
using platform::gpu::Color;
using platform::gpu::Result;

constexpr Color kBlack = 0xFF000000;
constexpr Color kRed = 0xFFFF0000;
constexpr Color kGreen = 0xFF00FF00;
constexpr Color kBlue = 0xFF0000FF;

// The post-processing vertex shader: the quad through "wvp", its texture coordinate handed on.
constexpr const char* kFullScreenSource = R"(#version 450
layout(location = 0) in vec4 position;
layout(location = 3) in vec4 diffuse;
layout(location = 8) in vec4 texCoord0;
layout(location = 0) out vec4 v_Diffuse;
layout(location = 2) out vec4 v_TexCoord0;
uniform mat4 wvp;
void main()
{
    gl_Position = vec4(position.xyz, 1.0) * wvp;
    v_Diffuse = diffuse;
    v_TexCoord0 = texCoord0;
}
)";

// Full red once "tx" is 2 / width on the 64-pixel-wide back buffer, black while it is unset.
constexpr const char* kTexelSource = R"(#version 450
layout(location = 0) out vec4 result;
uniform float tx;
void main()
{
    result = vec4(tx * 32.0, 0.0, 0.0, 1.0);
}
)";

// The uniform is plain color, while the tests set it under the name $color.
constexpr const char* kGlowSource = R"(#version 450
layout(location = 0) out vec4 result;
uniform vec4 color;
void main()
{
    result = color;
}
)";

// Input location 2 is where the vertex shader puts v_TexCoord0; the two numbers have to agree.
// Binding 0 is the stage that the test gives the target to.
constexpr const char* kCopySource = R"(#version 450
layout(location = 2) in vec4 texCoord0;
layout(binding = 0) uniform sampler2D scene;
layout(location = 0) out vec4 result;
void main()
{
    result = texture(scene, texCoord0.xy);
}
)";

using FullScreenQuad::kQuad;
using FullScreenQuad::kQuadDeclaration;
using FullScreenQuad::QuadVertex;

class ShaderGlTest : public GlGraphics
{
protected:
    void SetUp() override
    {
        GlGraphics::SetUp();
        m_Vertex = Graphics().CreateVertexShader(m_Files.Write("fullscreen.vs", kFullScreenSource), "main");
        ASSERT_NE(m_Vertex, nullptr);
        // An unset constant is zero, and a zero matrix would collapse the quad into a single
        // point.
        ASSERT_TRUE(m_Vertex->SetMatrixConstantByName("wvp", platform::gpu::Matrix::Identity()));
        m_QuadType = Graphics().GetVertexType(kQuadDeclaration);
        ASSERT_NE(m_QuadType, nullptr);
        // DrawQuad clears colour but not depth, so a depth test would compare against whatever
        // earlier frames left.
        ASSERT_EQ(Device().SetRenderState(platform::gpu::RenderState::ZEnable, 0), Result::Ok);
    }

    void TearDown() override
    {
        for (IResource* const resource : {static_cast<IResource*>(m_Pixel), static_cast<IResource*>(m_Vertex),
                                          static_cast<IResource*>(m_QuadType)})
        {
            if (resource != nullptr)
            {
                resource->Release();
            }
        }
        GlGraphics::TearDown();
    }

    IPixelShader* MakePixelShader(const char* name, const char* source)
    {
        // One pointer holds the shader for TearDown, so a test calls this once: a second call
        // would overwrite it without a release. Null means the source did not compile.
        m_Pixel = Graphics().CreatePixelShader(m_Files.Write(name, source), "main");
        return m_Pixel;
    }

    // Draws the quad through the shaders as a whole frame on black and answers the back buffer.
    platform::gpu::Image DrawQuad()
    {
        EXPECT_EQ(Device().SetVertexShader(m_Vertex->GetHandle()), Result::Ok);
        EXPECT_EQ(Device().SetPixelShader(m_Pixel->GetHandle()), Result::Ok);
        EXPECT_EQ(Device().SetVertexDeclaration(m_QuadType->GetHandle()), Result::Ok);
        EXPECT_EQ(Device().Clear(platform::gpu::ClearTarget, kBlack, 1.0f, 0), Result::Ok);
        EXPECT_EQ(Device().BeginScene(), Result::Ok);
        EXPECT_EQ(Device().DrawPrimitiveUP(platform::gpu::PrimitiveType::TriangleStrip, 2, kQuad,
                                           sizeof(QuadVertex)),
                  Result::Ok);
        EXPECT_EQ(Device().EndScene(), Result::Ok);
        platform::gpu::Image image;
        EXPECT_EQ(Device().GetBackBufferData(image), Result::Ok);
        EXPECT_EQ(Device().Present(), Result::Ok);
        return image;
    }

    ShaderFiles m_Files;
    IVertexShader* m_Vertex = nullptr;
    IPixelShader* m_Pixel = nullptr;
    IVertexType* m_QuadType = nullptr;
};

TEST_F(ShaderGlTest, AFloatConstantSetByNameChangesWhatThePixelShaderWrites)
{
    IPixelShader* const texel = MakePixelShader("texel.psh", kTexelSource);
    ASSERT_NE(texel, nullptr);
    EXPECT_EQ(DrawQuad().At(32, 32), kBlack) << "an unset constant is zero";

    // 2 / 64 = 0.03125, and the shader's factor of 32 turns that into 1.0, full red.
    ASSERT_TRUE(texel->SetFloatConstantByName("tx", 2.0f / static_cast<float>(Graphics().GetWidth())));
    EXPECT_EQ(DrawQuad().At(32, 32), kRed);
}

TEST_F(ShaderGlTest, TheDollarColourReachesTheUniformColour)
{
    IPixelShader* const glow = MakePixelShader("glow.psh", kGlowSource);
    ASSERT_NE(glow, nullptr);
    ASSERT_TRUE(glow->SetVectorConstantByName("$color", {0.0f, 1.0f, 0.0f, 1.0f}));
    EXPECT_EQ(DrawQuad().At(10, 50), kGreen);
    // The second value shows that a later setting replaces one already used in a draw.
    ASSERT_TRUE(glow->SetVectorConstantByName("$color", {0.0f, 0.0f, 1.0f, 1.0f}));
    EXPECT_EQ(DrawQuad().At(50, 10), kBlue);
}

TEST_F(ShaderGlTest, ASourceThatDoesNotCompileGivesNull)
{
    // The null result also ends up in m_Pixel, which TearDown then skips.
    EXPECT_EQ(MakePixelShader("broken.psh", "#version 450\nvoid main() { undeclared = 1.0; }\n"), nullptr);
}

TEST_F(ShaderGlTest, AnEntryFunctionOfAnotherNameIsWhatRuns)
{
    const std::string source = R"(#version 450
layout(location = 0) out vec4 result;
uniform vec4 color;
void Glow()
{
    result = color;
}
)";
    // Called directly, as MakePixelShader always asks for main. The source has no main of its own,
    // so Glow has to become the entry point.
    m_Pixel = Graphics().CreatePixelShader(m_Files.Write("entry.psh", source), "Glow");
    ASSERT_NE(m_Pixel, nullptr);
    ASSERT_TRUE(m_Pixel->SetVectorConstantByName("$color", {1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(DrawQuad().At(32, 32), kRed);
}

TEST_F(ShaderGlTest, TheFullScreenQuadCopiesARenderTargetUpright)
{
    ITexture* const target = Graphics().CreateTexture(GlGraphics::kSize, GlGraphics::kSize, 1, true, false);
    ASSERT_NE(target, nullptr);
    Graphics().SetRenderTarget(0, target);
    // Blue with a red top-left quarter.
    ASSERT_EQ(Device().Clear(platform::gpu::ClearTarget, kBlue, 1.0f, 0), Result::Ok);
    // Set after the target is bound, because binding puts the rectangle over the whole target. The
    // clear that follows the scissor switch then reddens pixels 0 to 31 both ways.
    ASSERT_EQ(Device().SetScissorRect({0, 0, GlGraphics::kSize / 2, GlGraphics::kSize / 2}), Result::Ok);
    ASSERT_EQ(Device().SetRenderState(platform::gpu::RenderState::ScissorTestEnable, 1), Result::Ok);
    ASSERT_EQ(Device().Clear(platform::gpu::ClearTarget, kRed, 1.0f, 0), Result::Ok);
    ASSERT_EQ(Device().SetRenderState(platform::gpu::RenderState::ScissorTestEnable, 0), Result::Ok);
    Graphics().SetRenderTarget(0, nullptr);

    ASSERT_NE(MakePixelShader("copy.psh", kCopySource), nullptr);
    // The target is no longer being drawn to at this point; GL leaves sampling from a bound target
    // undefined.
    ASSERT_EQ(Device().SetTexture(0, target->GetHandle()), Result::Ok);
    const platform::gpu::Image image = DrawQuad();
    ASSERT_EQ(Device().SetTexture(0, nullptr), Result::Ok);
    target->Release();

    // One pixel in each quarter: an upside-down copy would show red at (8, 56), a mirrored one at
    // (56, 8).
    EXPECT_EQ(image.At(8, 8), kRed);
    EXPECT_EQ(image.At(56, 8), kBlue);
    EXPECT_EQ(image.At(8, 56), kBlue);
    EXPECT_EQ(image.At(56, 56), kBlue);
}

} // namespace
