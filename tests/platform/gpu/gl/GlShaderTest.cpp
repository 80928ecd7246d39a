/*
 * Runs GLSL shaders through the device's Direct3D-style interface and judges them by the pixels
 * they leave. A test compiles a shader, sets its constants by name, binds it and draws a square or
 * strip over the view, then reads pixels back. Where only one shader half is bound, the device
 * supplies the other, so the locations and bindings in the sources have to match what it uses. The
 * tests that expect black without clearing first rely on the fixture's back buffer starting black.
 */
#include "GlDeviceFixture.h"

#include <algorithm>
#include <string>

namespace
{

using namespace platform::gpu;

// The vector stands to the left of the matrix, so it counts as a row vector and the translation is
// read from the matrix's fourth row. Location 3 brings in the vertex colour, and output location 0
// hands it to the pixel half.
constexpr const char* kVertexShader = R"(#version 450
layout(location = 0) in vec4 a_Position;
layout(location = 3) in vec4 a_Diffuse;
layout(location = 0) out vec4 v_Diffuse;
uniform mat4 placement;
void main()
{
    gl_Position = vec4(a_Position.xyz, 1.0) * placement;
    v_Diffuse = a_Diffuse;
}
)";

// The output depends on the uniform alone, so the colour of the drawn square can never be mistaken
// for it.
constexpr const char* kTintShader = R"(#version 450
layout(location = 0) out vec4 color;
uniform vec4 tint;
void main()
{
    color = tint;
}
)";

class GlShaderTest : public GlDeviceFixture
{
protected:
    // Returns null when compilation fails, with the log in the failure message. EXPECT is used
    // because googletest's ASSERT macros need a function returning void, so callers have to check
    // the pointer themselves before using it.
    std::shared_ptr<Shader> Compile(ShaderType type, const char* source)
    {
        std::shared_ptr<Shader> shader;
        std::string log;
        EXPECT_EQ(Device().CreateShader(type, source, shader, &log), Result::Ok) << log;
        return shader;
    }
};

TEST_F(GlShaderTest, ADollarConstantIsSetOnTheUniformOfItsName)
{
    const std::shared_ptr<Shader> tint = Compile(ShaderType::Pixel, kTintShader);
    ASSERT_NE(tint, nullptr);
    // The leading dollar is not part of the GLSL name: "$tint" has to find the uniform tint. Other
    // tests here look a uniform up without it.
    ASSERT_EQ(tint->SetVector(tint->GetConstantByName("$tint"), {0.0f, 1.0f, 1.0f, 1.0f}), Result::Ok);
    ASSERT_EQ(Device().SetPixelShader(tint), Result::Ok);
    DrawSquare(-1.0f, 1.0f, 1.0f, -1.0f, kRed);
    EXPECT_EQ(BackBuffer().At(32, 32), 0xFF00FFFFu);

    // The shader stays bound and is not set again, so the draw itself has to pick up the new
    // value.
    ASSERT_EQ(tint->SetVector(tint->GetConstantByName("$tint"), {1.0f, 1.0f, 0.0f, 1.0f}), Result::Ok);
    DrawSquare(-1.0f, 1.0f, 1.0f, -1.0f, kRed);
    EXPECT_EQ(BackBuffer().At(32, 32), 0xFFFFFF00u) << "a changed value reaches the next draw";
}

TEST_F(GlShaderTest, AMatrixConstantTransformsRowVectors)
{
    const std::shared_ptr<Shader> vertex = Compile(ShaderType::Vertex, kVertexShader);
    ASSERT_NE(vertex, nullptr);
    // Maps x to 0.25x + 0.5, so the full square shrinks to 0.25 to 0.75 across, pixels 40 to 56 of
    // 64, and to pixels 24 to 40 down. Read the wrong way round, the matrix would put 0.5 into w
    // instead, and the square would still cover the centre, which is expected to be black.
    Matrix placement = Matrix::Identity();
    placement.At(0, 0) = 0.25f;
    placement.At(1, 1) = 0.25f;
    placement.At(3, 0) = 0.5f; // the translation row: to the right
    ASSERT_EQ(vertex->SetMatrix(vertex->GetConstantByName("$placement"), placement), Result::Ok);
    ASSERT_EQ(Device().SetVertexShader(vertex), Result::Ok);

    // The fixed-function pixel half takes the shader's diffuse colour.
    DrawSquare(-1.0f, 1.0f, 1.0f, -1.0f, kGreen);

    const Image image = BackBuffer();
    EXPECT_EQ(image.At(48, 32), kGreen);
    EXPECT_EQ(image.At(32, 32), kBlack);
}

TEST_F(GlShaderTest, ClipPlanesCutAShaderInClipSpace)
{
    const std::shared_ptr<Shader> vertex = Compile(ShaderType::Vertex, kVertexShader);
    ASSERT_NE(vertex, nullptr);
    // With the identity, clip space equals the square's own coordinates, so the plane below can be
    // given directly in them. A matrix of zeros, OpenGL's initial value for a uniform, would
    // collapse the square to a point.
    ASSERT_EQ(vertex->SetMatrix(vertex->GetConstantByName("placement"), Matrix::Identity()), Result::Ok);
    ASSERT_EQ(Device().SetVertexShader(vertex), Result::Ok);
    ASSERT_EQ(Device().SetClipPlane(0, {0.0f, -1.0f, 0.0f, 0.0f}), Result::Ok); // keeps y ≤ 0
    // The value is a bit mask in which bit 0 stands for plane 0. A point stays when its product
    // with the plane is not negative: row 16 lies near y = 0.5 and gives -0.5, row 48 near y =
    // -0.5 gives 0.5.
    ASSERT_EQ(Device().SetRenderState(RenderState::ClipPlaneEnable, 1), Result::Ok);
    DrawSquare(-1.0f, 1.0f, 1.0f, -1.0f, kWhite);

    const Image image = BackBuffer();
    EXPECT_EQ(image.At(32, 16), kBlack) << "the upper half is cut";
    EXPECT_EQ(image.At(32, 48), kWhite);
}

// A plane left set but switched off, as the interface's frames leave theirs after clipping, cuts nothing;
// one of several switched on cuts alone.
TEST_F(GlShaderTest, OnlyTheClipPlanesSwitchedOnCutAShader)
{
    const std::shared_ptr<Shader> vertex = Compile(ShaderType::Vertex, kVertexShader);
    ASSERT_NE(vertex, nullptr);
    ASSERT_EQ(vertex->SetMatrix(vertex->GetConstantByName("placement"), Matrix::Identity()), Result::Ok);
    ASSERT_EQ(Device().SetVertexShader(vertex), Result::Ok);
    ASSERT_EQ(Device().SetClipPlane(0, {0.0f, -1.0f, 0.0f, 0.0f}), Result::Ok); // keeps y <= 0
    ASSERT_EQ(Device().SetClipPlane(1, {-1.0f, 0.0f, 0.0f, 0.0f}), Result::Ok); // keeps x <= 0
    ASSERT_EQ(Device().SetRenderState(RenderState::ClipPlaneEnable, 0), Result::Ok);
    DrawSquare(-1.0f, 1.0f, 1.0f, -1.0f, kWhite);
    // The three pixels cover both planes: plane 0 would cut the upper left, plane 1 the lower
    // right, and either one the upper right. The lower left lies inside both and would prove
    // nothing.
    const Image unclipped = BackBuffer();
    EXPECT_EQ(unclipped.At(16, 16), kWhite) << "upper left";
    EXPECT_EQ(unclipped.At(48, 16), kWhite) << "upper right";
    EXPECT_EQ(unclipped.At(48, 48), kWhite) << "lower right";

    // Without this clear, the white of the first draw would remain where the second is cut.
    ASSERT_EQ(Device().Clear(ClearTarget, kBlack, 1.0f, 0), Result::Ok);
    // Binary 10 switches on plane 1 and leaves plane 0 off, so a device that took the value as a
    // count or a plain on/off switch would fail.
    ASSERT_EQ(Device().SetRenderState(RenderState::ClipPlaneEnable, 2), Result::Ok);
    DrawSquare(-1.0f, 1.0f, 1.0f, -1.0f, kWhite);
    const Image rightCut = BackBuffer();
    EXPECT_EQ(rightCut.At(16, 16), kWhite) << "the upper half stays: its plane is off";
    EXPECT_EQ(rightCut.At(48, 16), kBlack) << "the right half is cut";
    EXPECT_EQ(rightCut.At(16, 48), kWhite);
}

TEST_F(GlShaderTest, APixelShaderReadsTheTextureOfItsStage)
{
    constexpr const char* kTextureShader = R"(#version 450
layout(location = 2) in vec4 texCoord0;
layout(binding = 1) uniform sampler2D picture;
layout(location = 0) out vec4 color;
void main()
{
    color = texture(picture, texCoord0.xy);
}
)";
    const std::shared_ptr<Shader> pixel = Compile(ShaderType::Pixel, kTextureShader);
    ASSERT_NE(pixel, nullptr);
    std::shared_ptr<Texture> texture;
    ASSERT_EQ(Device().CreateTexture(1, 1, 1, UsageNone, Format::A8R8G8B8, texture), Result::Ok);
    LockedRect locked;
    ASSERT_EQ(texture->LockRect(0, locked), Result::Ok);
    *static_cast<Color*>(locked.bits) = 0xFF204080;
    ASSERT_EQ(texture->UnlockRect(0), Result::Ok);
    // Stage 1 matches the sampler's binding = 1. Since it is not the first stage, a device that
    // always used stage 0 would be caught.
    ASSERT_EQ(Device().SetTexture(1, texture), Result::Ok);
    ASSERT_EQ(Device().SetPixelShader(pixel), Result::Ok);

    const TexturedVertex strip[] = {{-1.0f, 1.0f, 0.5f, kWhite, 0.5f, 0.5f},
                                    {1.0f, 1.0f, 0.5f, kWhite, 0.5f, 0.5f},
                                    {-1.0f, -1.0f, 0.5f, kWhite, 0.5f, 0.5f},
                                    {1.0f, -1.0f, 0.5f, kWhite, 0.5f, 0.5f}};
    Draw(PrimitiveType::TriangleStrip, strip);
    EXPECT_EQ(BackBuffer().At(32, 32), 0xFF204080u);
}

TEST_F(GlShaderTest, AVolumeTextureIsSampledSliceBySlice)
{
    constexpr const char* kVolumeShader = R"(#version 450
layout(binding = 0) uniform sampler3D volume;
layout(location = 0) out vec4 color;
uniform float depth;
void main()
{
    color = texture(volume, vec3(0.25, 0.25, depth));
}
)";
    const std::shared_ptr<Shader> pixel = Compile(ShaderType::Pixel, kVolumeShader);
    ASSERT_NE(pixel, nullptr);
    std::shared_ptr<VolumeTexture> volume;
    ASSERT_EQ(Device().CreateVolumeTexture(2, 2, 2, 1, Format::A8R8G8B8, volume), Result::Ok);
    LockedBox locked;
    ASSERT_EQ(volume->LockBox(0, locked), Result::Ok);
    // The slices follow one another, four texels each: the first becomes red, the second blue.
    // Filling eight in a row relies on rows of two texels lying without gaps, as the pitches of
    // the lock are not consulted.
    Color* const texels = static_cast<Color*>(locked.bits);
    std::fill(texels, texels + 4, kRed);
    std::fill(texels + 4, texels + 8, kBlue);
    ASSERT_EQ(volume->UnlockBox(0), Result::Ok);
    ASSERT_EQ(Device().SetTexture(0, volume), Result::Ok);
    ASSERT_EQ(Device().SetPixelShader(pixel), Result::Ok);

    // Depth 0.25 is the middle of the first of two slices, (0 + 0.5) / 2, and 0.75 the middle of
    // the second. At the middle even linear filtering returns one slice's colour unmixed.
    ASSERT_EQ(pixel->SetFloat(pixel->GetConstantByName("$depth"), 0.25f), Result::Ok);
    DrawSquare(-1.0f, 1.0f, 1.0f, -1.0f, kWhite);
    EXPECT_EQ(BackBuffer().At(32, 32), kRed);
    ASSERT_EQ(pixel->SetFloat(pixel->GetConstantByName("$depth"), 0.75f), Result::Ok);
    DrawSquare(-1.0f, 1.0f, 1.0f, -1.0f, kWhite);
    EXPECT_EQ(BackBuffer().At(32, 32), kBlue);
}

// The alpha test applies to a caller's pixel shader as to the generated one, and goes with it.
TEST_F(GlShaderTest, TheAlphaTestJudgesAPixelShadersOutput)
{
    const std::shared_ptr<Shader> tint = Compile(ShaderType::Pixel, kTintShader);
    ASSERT_NE(tint, nullptr);
    ASSERT_EQ(Device().SetPixelShader(tint), Result::Ok);
    ASSERT_EQ(Device().SetRenderState(RenderState::AlphaTestEnable, 1), Result::Ok);
    // Greater is strict, so only alphas above 0x80 pass. The tries at 0x7F and 0x81 lie one step
    // to either side, clear of rounding at the limit itself.
    ASSERT_EQ(Device().SetRenderState(RenderState::AlphaRef, 0x80), Result::Ok);
    ASSERT_EQ(Device().SetRenderState(RenderState::AlphaFunc, CompareGreater), Result::Ok);
    // Tells whether the square got through. The clear comes first because a rejected pixel leaves
    // the old colour standing, and white left by an earlier try would count as drawn.
    const auto drawnWithAlpha = [&](uint8_t alpha)
    {
        EXPECT_EQ(Device().Clear(ClearTarget, kBlack, 1.0f, 0), Result::Ok);
        EXPECT_EQ(tint->SetVector(tint->GetConstantByName("tint"), {1.0f, 1.0f, 1.0f, alpha / 255.0f}),
                  Result::Ok);
        DrawSquare(-1.0f, 1.0f, 1.0f, -1.0f, kRed);
        return BackBuffer().At(32, 32) != kBlack;
    };
    EXPECT_FALSE(drawnWithAlpha(0x7F));
    EXPECT_TRUE(drawnWithAlpha(0x81));

    // The test is switched off while the shader is unbound, so binding it again must bring in the
    // present state and not the one it was last drawn with. Alpha 0x7F, rejected above, now has to
    // pass.
    ASSERT_EQ(Device().SetPixelShader(nullptr), Result::Ok);
    ASSERT_EQ(Device().SetRenderState(RenderState::AlphaTestEnable, 0), Result::Ok);
    ASSERT_EQ(Device().SetPixelShader(tint), Result::Ok);
    EXPECT_TRUE(drawnWithAlpha(0x7F)) << "with the test off every alpha is drawn";
}

TEST_F(GlShaderTest, ASourceThatDoesNotCompileFailsWithTheCompilersMessages)
{
    std::shared_ptr<Shader> shader;
    std::string log;
    EXPECT_EQ(Device().CreateShader(ShaderType::Pixel, "#version 450\nvoid main() { undeclared = 1; }\n",
                                    shader, &log),
              Result::Fail);
    // A failed compilation has to leave no shader behind, while the log still names the identifier
    // at fault.
    EXPECT_EQ(shader, nullptr);
    EXPECT_NE(log.find("undeclared"), std::string::npos) << log;
}

TEST_F(GlShaderTest, TheConstantTableHoldsTheCallersUniformsOnly)
{
    const std::shared_ptr<Shader> vertex = Compile(ShaderType::Vertex, kVertexShader);
    ASSERT_NE(vertex, nullptr);
    // The source declares a single uniform, so one added for the device's own use would show up as
    // a second entry. The count also has to hold before entry 0 is read below.
    ASSERT_EQ(vertex->GetConstantCount(), 1u);
    EXPECT_EQ(*vertex->GetConstantDesc(vertex->GetConstant(0)),
              (ShaderConstant{"placement", ConstantType::Matrix4, 1}));
}

} // namespace
