// The device leaves GL state alone that has not changed since the last draw; these draw twice or more
// with a change in between and look for the change in the picture.

#include "GlDeviceFixture.h"

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{

using namespace platform::gpu;

constexpr Color kYellow = 0xFFFFFF00;
// Both differ from the texture's blue and white, so a pixel's colour tells whether it came from
// the texture or the vertices, and from which of the two squares.
constexpr Color kFirstDiffuse = kGreen;
constexpr Color kSecondDiffuse = kYellow;
// Texture coordinates past the right edge: texel 0 under wrapping, texel 1 under clamping.
constexpr float kU = 1.25f;

// A vertex buffer of two screen-filling squares (green, then yellow) drawn as strips through one
// declaration, and a 2×1 texture of blue and white on stage 0, which stage 0 shows.
class CachedDrawScene
{
public:
    // Keeps a reference, so the device must outlive the scene. Resources wait for Prepare, because
    // gtest's fatal assertions return from the function and cannot stand in a constructor.
    explicit CachedDrawScene(Device& device) : m_Device(device) {}

    // Leaves the device ready for Draw: the buffer on stream 0 from its first byte, the
    // declaration, the texture and the stage states are all set. Tests then change one thing at a
    // time from this known start.
    void Prepare()
    {
        ASSERT_EQ(m_Device.CreateVertexBuffer(8 * sizeof(TexturedVertex), m_Vertices), Result::Ok);
        WriteSquare(0, kFirstDiffuse);
        WriteSquare(4, kSecondDiffuse);
        ASSERT_EQ(m_Device.SetStreamSource(0, m_Vertices, 0, sizeof(TexturedVertex)), Result::Ok);
        // The offsets follow TexturedVertex: three floats take bytes 0 to 11, the colour 12 to 15
        // and the two texture coordinates 16 to 23, which makes a stride of 24.
        UseDeclaration({{0, 0, DeclFloat3, VertexUsagePosition, 0},
                        {0, 12, DeclColor, VertexUsageColor, 0},
                        {0, 16, DeclFloat2, VertexUsageTexCoord, 0}});
        m_Texture = MakeTexture({kBlue, kWhite});
        ASSERT_EQ(m_Device.SetTexture(0, m_Texture), Result::Ok);
        // Selecting the first argument passes the texel through unmodulated, so the diffuse
        // colours stay out of the picture until ShowDiffuse.
        Stage(TextureStageState::ColorOp, TextureOpSelectArg1);
        Stage(TextureStageState::ColorArg1, TextureArgTexture);
    }

    Device& GetDevice() { return m_Device; }
    const std::shared_ptr<Texture>& BoundTexture() const { return m_Texture; }
    const std::shared_ptr<VertexBuffer>& Vertices() const { return m_Vertices; }

    // A failed assertion in this and the other void helpers returns from the helper alone. The
    // caller carries on unless it checks for the failure, for example with
    // ASSERT_NO_FATAL_FAILURE.
    void State(RenderState state, uint32_t value)
    {
        ASSERT_EQ(m_Device.SetRenderState(state, value), Result::Ok);
    }
    void Stage(TextureStageState state, uint32_t value)
    {
        ASSERT_EQ(m_Device.SetTextureStageState(0, state, value), Result::Ok);
    }
    // Stage 0 shows the vertices' diffuse colour in place of the texture.
    void ShowDiffuse()
    {
        // ColorArg1 keeps naming the texture, so setting ColorOp back to TextureOpSelectArg1 is
        // enough to show it again.
        Stage(TextureStageState::ColorOp, TextureOpSelectArg2);
        Stage(TextureStageState::ColorArg2, TextureArgDiffuse);
    }

    // Makes a texture of one level and one row, as wide as the list is long. A failed creation is
    // recorded and gives back null, since a function that returns a value cannot use ASSERT_EQ.
    std::shared_ptr<Texture> MakeTexture(const std::vector<Color>& texels)
    {
        std::shared_ptr<Texture> texture;
        EXPECT_EQ(m_Device.CreateTexture(static_cast<uint32_t>(texels.size()), 1, 1, UsageNone,
                                         Format::A8R8G8B8, texture),
                  Result::Ok);
        if (texture != nullptr)
        {
            Fill(*texture, texels);
        }
        return texture;
    }

    // Copies the list as one unbroken run, which fits the one-row textures of MakeTexture; the
    // list must not be longer than the row. The texture can stay bound meanwhile, which is how the
    // rewriting tests use it.
    static void Fill(Texture& texture, const std::vector<Color>& texels)
    {
        LockedRect locked;
        ASSERT_EQ(texture.LockRect(0, locked), Result::Ok);
        std::memcpy(locked.bits, texels.data(), texels.size() * sizeof(Color));
        ASSERT_EQ(texture.UnlockRect(0), Result::Ok);
    }

    // Another texture in place of the bound one: what a draw shows if its changes did not take.
    void BindRedTexture() { ASSERT_EQ(m_Device.SetTexture(0, MakeTexture({kRed, kRed})), Result::Ok); }

    void UseDeclaration(std::initializer_list<VertexElement> elements)
    {
        std::shared_ptr<VertexDeclaration> declaration;
        ASSERT_EQ(m_Device.CreateVertexDeclaration({elements.begin(), elements.size()}, declaration),
                  Result::Ok);
        ASSERT_EQ(m_Device.SetVertexDeclaration(declaration), Result::Ok);
    }

    // Clockwise corners, so that the default culling keeps the square.
    static std::array<TexturedVertex, 4> Square(Color diffuse)
    {
        // All four corners have the same u, so the whole square samples one texel. In a texture
        // two texels wide, 1.25 wraps to 0.25, inside texel 0, while clamping stops at the right
        // edge, in texel 1.
        return {{{-1.0f, 1.0f, 0.5f, diffuse, kU, 0.5f},
                 {1.0f, 1.0f, 0.5f, diffuse, kU, 0.5f},
                 {-1.0f, -1.0f, 0.5f, diffuse, kU, 0.5f},
                 {1.0f, -1.0f, 0.5f, diffuse, kU, 0.5f}}};
    }

    // Overwrites four vertices of the shared buffer in place, without touching the stream binding.
    // The position counts vertices, not bytes: 4 gives byte offset 96 and a length of 96, the
    // second square.
    void WriteSquare(uint32_t firstVertex, Color diffuse)
    {
        void* data = nullptr;
        ASSERT_EQ(m_Vertices->Lock(firstVertex * sizeof(TexturedVertex), 4 * sizeof(TexturedVertex), data),
                  Result::Ok);
        const std::array<TexturedVertex, 4> strip = Square(diffuse);
        std::memcpy(data, strip.data(), sizeof strip);
        ASSERT_EQ(m_Vertices->Unlock(), Result::Ok);
    }

    // A buffer of its own holding one square.
    std::shared_ptr<VertexBuffer> MakeSquareBuffer(Color diffuse)
    {
        std::shared_ptr<VertexBuffer> buffer;
        EXPECT_EQ(m_Device.CreateVertexBuffer(4 * sizeof(TexturedVertex), buffer), Result::Ok);
        void* data = nullptr;
        // The copy of four whole vertices relies on offset 0 with size 0 locking the entire
        // buffer, as in Direct3D.
        if (buffer != nullptr && buffer->Lock(0, 0, data) == Result::Ok)
        {
            const std::array<TexturedVertex, 4> strip = Square(diffuse);
            std::memcpy(data, strip.data(), sizeof strip);
            EXPECT_EQ(buffer->Unlock(), Result::Ok);
        }
        return buffer;
    }

    // Two strip triangles use four vertices, counted from the stream's offset. With offset 0 that
    // is the green square; the yellow one is reached only by moving the offset or by indices.
    void Draw() { ASSERT_EQ(m_Device.DrawPrimitive(PrimitiveType::TriangleStrip, 0, 2), Result::Ok); }

private:
    Device& m_Device;
    std::shared_ptr<VertexBuffer> m_Vertices;
    std::shared_ptr<Texture> m_Texture;
};

class GlDrawStateCacheFixture : public GlDeviceFixture
{
protected:
    void SetUp() override
    {
        GlDeviceFixture::SetUp();
        // A fatal failure in the base SetUp returns only from there and may leave no device, so
        // Device() must not be dereferenced before this check.
        if (!HasFatalFailure())
        {
            RemakeScene();
        }
    }

    // A scene of new resources in place of the old ones, which go once the device lets them go.
    void RemakeScene()
    {
        // The assignment destroys the old scene before Prepare makes any new resource, so objects
        // that only the old scene held are gone by then. Those still bound in the device last at
        // least until Prepare binds others.
        m_Scene = std::make_unique<CachedDrawScene>(Device());
        ASSERT_NO_FATAL_FAILURE(m_Scene->Prepare());
    }

    // The scene goes before the device that it refers to and that made its resources. Open also
    // calls this override before it makes the first window, when m_Scene is still null and the
    // reset does nothing.
    void TearDown() override
    {
        m_Scene.reset();
        GlDeviceFixture::TearDown();
    }

    CachedDrawScene& Scene() { return *m_Scene; }
    // Reads the whole back buffer back on each call and picks pixel (32, 32), so a test can look
    // at the picture between two draws.
    Color Centre() { return BackBuffer().At(kSize / 2, kSize / 2); }

    std::unique_ptr<CachedDrawScene> m_Scene;
};

// One row of the parameterised test below: what to set before the first draw, what to change
// before the second, and the centre colour expected after each.
struct ChangeCase
{
    // Becomes the last part of the test's name, so it must be unique in the list and made of
    // letters, digits and underscores, as gtest requires.
    const char* name;
    std::function<void(CachedDrawScene&)> before;
    std::function<void(CachedDrawScene&)> change;
    Color first;  // the centre after a draw with the state of `before`
    Color second; // and after a second draw on top of it, with the change
};

// gtest finds this by argument-dependent lookup and prints the name in place of the struct's raw
// bytes.
void PrintTo(const ChangeCase& change, std::ostream* out)
{
    *out << change.name;
}

const auto kNothing = [](CachedDrawScene&) {};

Matrix Translation(float x)
{
    Matrix matrix = Matrix::Identity();
    matrix.At(3, 0) = x;
    return matrix;
}

class GlStateChangeBetweenDrawsTest : public GlDrawStateCacheFixture,
                                      public ::testing::WithParamInterface<ChangeCase>
{
};

// Nothing is cleared between the draws, and both squares lie at depth 0.5. The second can cover
// the first only because the default depth comparison lets equal depths pass.
TEST_P(GlStateChangeBetweenDrawsTest, TheSecondDrawShowsTheChange)
{
    GetParam().before(Scene());
    Scene().Draw();
    EXPECT_EQ(Centre(), GetParam().first);
    GetParam().change(Scene());
    Scene().Draw();
    EXPECT_EQ(Centre(), GetParam().second);
}

// Where the second colour equals the first, the change holds back a draw that would otherwise be red.
INSTANTIATE_TEST_SUITE_P(
    Changes, GlStateChangeBetweenDrawsTest,
    ::testing::Values(
        ChangeCase{"TextureFactor",
                   [](CachedDrawScene& scene)
                   {
                       // The factor shows only while an argument of the stage names it, so this
                       // comes before the first draw and the change then alters the factor alone.
                       scene.Stage(TextureStageState::ColorArg1, TextureArgTFactor);
                       scene.State(RenderState::TextureFactor, kRed);
                   },
                   [](CachedDrawScene& scene) { scene.State(RenderState::TextureFactor, kGreen); }, kRed,
                   kGreen},
        ChangeCase{"ColourOperation", kNothing, [](CachedDrawScene& scene) { scene.ShowDiffuse(); }, kBlue,
                   kFirstDiffuse},
        ChangeCase{"AnotherTexture", kNothing, [](CachedDrawScene& scene) { scene.BindRedTexture(); }, kBlue,
                   kRed},
        ChangeCase{"TextureRewrittenUnderLock", kNothing,
                   [](CachedDrawScene& scene) {
                       // The same texture object stays bound and no SetTexture follows, so the new
                       // texels have to show without any change of binding.
                       CachedDrawScene::Fill(*scene.BoundTexture(), {kRed, kRed});
                   },
                   kBlue, kRed},
        ChangeCase{"SamplerAddressing", kNothing,
                   [](CachedDrawScene& scene) {
                       ASSERT_EQ(scene.GetDevice().SetSamplerState(0, SamplerState::AddressU, AddressClamp),
                                 Result::Ok);
                   },
                   kBlue, kWhite},
        ChangeCase{"BlendingThatKeepsTheTarget", kNothing,
                   [](CachedDrawScene& scene)
                   {
                       scene.State(RenderState::AlphaBlendEnable, 1);
                       // The result is source times zero plus target times one: red adds nothing
                       // and the blue already there stays.
                       scene.State(RenderState::SrcBlend, BlendZero);
                       scene.State(RenderState::DestBlend, BlendOne);
                       scene.BindRedTexture();
                   },
                   kBlue, kBlue},
        ChangeCase{"ColourWritesOff", kNothing,
                   [](CachedDrawScene& scene)
                   {
                       scene.State(RenderState::ColorWriteEnable, 0);
                       scene.BindRedTexture();
                   },
                   kBlue, kBlue},
        ChangeCase{"CullingOfClockwiseFaces", kNothing,
                   [](CachedDrawScene& scene)
                   {
                       // The square's corners run clockwise, so this mode drops both of its
                       // triangles, and the red texture never reaches the target.
                       scene.State(RenderState::CullMode, CullClockwise);
                       scene.BindRedTexture();
                   },
                   kBlue, kBlue},
        ChangeCase{"DepthTestThatPassesNothing", kNothing,
                   [](CachedDrawScene& scene)
                   {
                       scene.State(RenderState::ZEnable, ZBufferOn);
                       scene.State(RenderState::ZFunc, CompareNever);
                       scene.BindRedTexture();
                   },
                   kBlue, kBlue},
        ChangeCase{"ScissorAwayFromTheCentre", kNothing,
                   [](CachedDrawScene& scene)
                   {
                       scene.State(RenderState::ScissorTestEnable, 1);
                       // Only pixels 0 to 15 in each direction can be written, which leaves out
                       // the centre at (32, 32).
                       ASSERT_EQ(scene.GetDevice().SetScissorRect({0, 0, 16, 16}), Result::Ok);
                       scene.BindRedTexture();
                   },
                   kBlue, kBlue},
        ChangeCase{"ViewportAwayFromTheCentre", kNothing,
                   [](CachedDrawScene& scene)
                   {
                       // Unlike the scissor, the viewport scales the square: all of it is drawn in
                       // red, but squeezed into the 16×16 corner.
                       ASSERT_EQ(scene.GetDevice().SetViewport({0, 0, 16, 16, 0.0f, 1.0f}), Result::Ok);
                       scene.BindRedTexture();
                   },
                   kBlue, kBlue},
        ChangeCase{"WorldMovedOffScreen", kNothing,
                   [](CachedDrawScene& scene)
                   {
                       // The square spans x from -1 to 1. Moved by 10 it lies between 9 and 11,
                       // wholly outside the visible range.
                       ASSERT_EQ(scene.GetDevice().SetTransform(TransformState::World, Translation(10.0f)),
                                 Result::Ok);
                       scene.BindRedTexture();
                   },
                   kBlue, kBlue},
        ChangeCase{
            "MaterialOfALitSquare",
            [](CachedDrawScene& scene)
            {
                // Without lights the lit colour is the material's emissive one.
                scene.State(RenderState::Lighting, 1);
                // The lit colour takes the place of the vertex diffuse, so the stage must select
                // diffuse for the material to be seen at all.
                scene.ShowDiffuse();
                ASSERT_EQ(scene.GetDevice().SetMaterial({.emissive = {1.0f, 0.0f, 0.0f, 1.0f}}), Result::Ok);
            },
            [](CachedDrawScene& scene) {
                ASSERT_EQ(scene.GetDevice().SetMaterial({.emissive = {0.0f, 0.0f, 1.0f, 1.0f}}), Result::Ok);
            },
            kRed, kBlue},
        ChangeCase{"VerticesRewrittenUnderLock", [](CachedDrawScene& scene) { scene.ShowDiffuse(); },
                   [](CachedDrawScene& scene) { scene.WriteSquare(0, kSecondDiffuse); }, kFirstDiffuse,
                   kSecondDiffuse},
        ChangeCase{"StreamOffset", [](CachedDrawScene& scene) { scene.ShowDiffuse(); },
                   [](CachedDrawScene& scene)
                   {
                       // The offset is 4 × 24 = 96 bytes, the start of the yellow square. Buffer,
                       // stride and draw call stay the same, so the offset alone decides which
                       // vertices are read.
                       ASSERT_EQ(scene.GetDevice().SetStreamSource(
                                     0, scene.Vertices(), 4 * sizeof(TexturedVertex), sizeof(TexturedVertex)),
                                 Result::Ok);
                   },
                   kFirstDiffuse, kSecondDiffuse},
        ChangeCase{"AnotherVertexBuffer", [](CachedDrawScene& scene) { scene.ShowDiffuse(); },
                   [](CachedDrawScene& scene)
                   {
                       // This reference ends with the lambda, before the second draw, which
                       // therefore needs the device to keep the bound buffer alive.
                       const std::shared_ptr<VertexBuffer> yellow = scene.MakeSquareBuffer(kSecondDiffuse);
                       ASSERT_EQ(scene.GetDevice().SetStreamSource(0, yellow, 0, sizeof(TexturedVertex)),
                                 Result::Ok);
                   },
                   kFirstDiffuse, kSecondDiffuse},
        ChangeCase{"DeclarationWithoutTheColour", [](CachedDrawScene& scene) { scene.ShowDiffuse(); },
                   [](CachedDrawScene& scene)
                   {
                       // Vertices without a diffuse colour are white.
                       scene.UseDeclaration({{0, 0, DeclFloat3, VertexUsagePosition, 0},
                                             {0, 16, DeclFloat2, VertexUsageTexCoord, 0}});
                   },
                   kFirstDiffuse, kWhite}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST_F(GlDrawStateCacheFixture, SwitchingBetweenTwoGeneratedProgramsAndBackDrawsEachRight)
{
    // The pair of operations runs twice, so the last two turns go back to programs already used.
    // Neighbouring turns expect different colours, and a program left over from the turn before
    // would show.
    const std::pair<uint32_t, Color> operations[] = {{TextureOpSelectArg1, kBlue},
                                                     {TextureOpSelectArg2, kFirstDiffuse},
                                                     {TextureOpSelectArg1, kBlue},
                                                     {TextureOpSelectArg2, kFirstDiffuse}};
    // Set once ahead of the loop, so that the operation is the only thing that changes between
    // draws.
    Scene().Stage(TextureStageState::ColorArg2, TextureArgDiffuse);
    for (const auto& [operation, expected] : operations)
    {
        Scene().Stage(TextureStageState::ColorOp, operation);
        Scene().Draw();
        EXPECT_EQ(Centre(), expected) << "colour operation " << operation;
    }
}

TEST_F(GlDrawStateCacheFixture, AClearBetweenDrawsLeavesColourWritesOff)
{
    Scene().State(RenderState::ColorWriteEnable, 0);
    // Draws nothing visible, but makes the closed colour mask the state last drawn with. OpenGL
    // clears obey that mask, so the clear has to open it, and the next draw needs it closed again
    // although no render state was set in between.
    Scene().Draw();
    ASSERT_EQ(Device().Clear(ClearTarget, kRed, 1.0f, 0), Result::Ok);
    Scene().Draw();
    EXPECT_EQ(Centre(), kRed) << "the clear writes every channel; the draw after it none";
}

TEST_F(GlDrawStateCacheFixture, AClearBetweenDrawsLeavesDepthWritesOff)
{
    Scene().State(RenderState::ZWriteEnable, 0);
    // With a strict comparison, a square at 0.5 fails against a stored 0.5. Under the default
    // comparison the last draw would pass either way and prove nothing.
    Scene().State(RenderState::ZFunc, CompareLess);
    Scene().Draw();
    // In OpenGL a depth clear obeys the depth write mask, so writes must be on for the clear and
    // off again for the draw that follows.
    ASSERT_EQ(Device().Clear(ClearZBuffer, 0, 1.0f, 0), Result::Ok);
    Scene().Draw();
    // Had the second draw written its depth, this one at the same depth would fail the test.
    Scene().BindRedTexture();
    Scene().Draw();
    EXPECT_EQ(Centre(), kRed);
}

TEST_F(GlDrawStateCacheFixture, PresentBetweenDrawsLeavesTheScissorTestOn)
{
    Scene().State(RenderState::ScissorTestEnable, 1);
    // Covers the left half, x from 0 to 31. Of the two pixels read below, x = 4 lies inside and x
    // = 60 outside.
    ASSERT_EQ(Device().SetScissorRect({0, 0, static_cast<int32_t>(kSize / 2), static_cast<int32_t>(kSize)}),
              Result::Ok);
    Scene().Draw();
    ASSERT_EQ(Device().EndScene(), Result::Ok);
    ASSERT_EQ(Device().Present(), Result::Ok);
    ASSERT_EQ(Device().BeginScene(), Result::Ok);
    // Red tells the draw after Present from the blue one before it; if the scissor test were off
    // by then, x = 60 would be red too.
    Scene().BindRedTexture();
    Scene().Draw();
    const Image image = BackBuffer();
    EXPECT_EQ(image.At(4, kSize / 2), kRed);
    // The back buffer here keeps what it held before the Present: the black of the first clear.
    EXPECT_EQ(image.At(kSize - 4, kSize / 2), kBlack)
        << "the scissor rectangle limits the draw after Present";
}

TEST_F(GlDrawStateCacheFixture, AResetReturnsTheSamplersToTheirDefaults)
{
    ASSERT_EQ(Device().SetSamplerState(0, SamplerState::AddressU, AddressClamp), Result::Ok);
    Scene().Draw();
    // Shows that clamping had reached the sampler. Without this, the blue at the end could also
    // come from a state that never took effect.
    ASSERT_EQ(Centre(), kWhite);
    ASSERT_EQ(Device().EndScene(), Result::Ok);
    ASSERT_EQ(Device().Present(), Result::Ok);
    // The scene gives up its resources before the Reset, and RemakeScene makes and binds new ones
    // after it. Prepare sets no sampler state, so the addressing seen afterwards is what the Reset
    // left.
    m_Scene.reset();
    ASSERT_EQ(Device().Reset(Parameters()), Result::Ok);
    ASSERT_EQ(Device().BeginScene(), Result::Ok);
    ASSERT_NO_FATAL_FAILURE(RemakeScene());
    Scene().Draw();
    EXPECT_EQ(Centre(), kBlue) << "coordinates wrap again after the reset";
}

TEST_F(GlDrawStateCacheFixture, ATextureMadeAfterTheBoundOneWentIsBoundInItsPlace)
{
    Scene().Draw();
    ASSERT_EQ(Centre(), kBlue);
    // The last reference goes: a new texture may get the released one's GL name.
    ASSERT_EQ(Device().SetTexture(0, nullptr), Result::Ok);
    // The old scene holds the last reference once the stage is empty. RemakeScene drops it before
    // creating the new texture, which is what makes reuse of the name possible.
    ASSERT_NO_FATAL_FAILURE(RemakeScene());
    // Prepare fills the new texture with the same blue as the old one, so only other texels can
    // show which of the two is sampled.
    CachedDrawScene::Fill(*Scene().BoundTexture(), {kRed, kRed});
    Scene().Draw();
    EXPECT_EQ(Centre(), kRed);
}

TEST_F(GlDrawStateCacheFixture, DrawingIntoATargetTheBackBufferAndTheTargetAgainFillsEach)
{
    // As large as the back buffer, so the same coordinates are the centre of both.
    const std::shared_ptr<Texture> target = MakeRenderTarget(kSize);
    ASSERT_NE(target, nullptr);
    ASSERT_EQ(Device().SetRenderTarget(0, target), Result::Ok);
    Scene().Draw();
    // A null target brings back the back buffer. The next draw shows green, not blue, so each
    // surface can be told by its colour.
    ASSERT_EQ(Device().SetRenderTarget(0, nullptr), Result::Ok);
    Scene().ShowDiffuse();
    Scene().Draw();
    EXPECT_EQ(Centre(), kFirstDiffuse);
    EXPECT_EQ(TargetPixels(*target).At(kSize / 2, kSize / 2), kBlue);

    ASSERT_EQ(Device().SetRenderTarget(0, target), Result::Ok);
    Scene().BindRedTexture();
    // ShowDiffuse left the stage on its second argument; without this the draw would be green and
    // the red texture would not be seen.
    Scene().Stage(TextureStageState::ColorOp, TextureOpSelectArg1);
    Scene().Draw();
    EXPECT_EQ(TargetPixels(*target).At(kSize / 2, kSize / 2), kRed);
    EXPECT_EQ(Centre(), kFirstDiffuse) << "the back buffer keeps the draw before";
}

TEST_F(GlDrawStateCacheFixture, AShaderOfTheCallersBetweenGeneratedProgramsDrawsInTurn)
{
    constexpr const char* kRedShader = R"(#version 450
layout(location = 0) out vec4 color;
void main()
{
    color = vec4(1.0, 0.0, 0.0, 1.0);
}
)";
    std::shared_ptr<Shader> red;
    std::string log;
    ASSERT_EQ(Device().CreateShader(ShaderType::Pixel, kRedShader, red, &log), Result::Ok) << log;
    // A null shader hands the pixel stage back to the generated program. The caller's shader reads
    // no input and is red whatever texture is bound, and the third turn checks the way back.
    const std::pair<std::shared_ptr<Shader>, Color> turns[] = {
        {nullptr, kBlue}, {red, kRed}, {nullptr, kBlue}};
    for (const auto& [shader, expected] : turns)
    {
        ASSERT_EQ(Device().SetPixelShader(shader), Result::Ok);
        Scene().Draw();
        EXPECT_EQ(Centre(), expected);
    }
}

TEST_F(GlDrawStateCacheFixture, IndexedDrawsFollowTheBoundIndexBuffer)
{
    // Makes four indices for one square's strip: 0 gives 0 to 3, the green square, and 4 gives 4
    // to 7, the yellow one.
    const auto makeIndices = [this](uint16_t first)
    {
        std::shared_ptr<IndexBuffer> indices;
        EXPECT_EQ(Device().CreateIndexBuffer(4 * sizeof(uint16_t), Format::Index16, indices), Result::Ok);
        void* data = nullptr;
        EXPECT_EQ(indices->Lock(0, 0, data), Result::Ok);
        // Adding to a uint16_t yields an int, which braces refuse to narrow without the casts.
        const uint16_t strip[] = {first, static_cast<uint16_t>(first + 1), static_cast<uint16_t>(first + 2),
                                  static_cast<uint16_t>(first + 3)};
        std::memcpy(data, strip, sizeof strip);
        EXPECT_EQ(indices->Unlock(), Result::Ok);
        return indices;
    };
    const std::shared_ptr<IndexBuffer> firstSquare = makeIndices(0);
    const std::shared_ptr<IndexBuffer> secondSquare = makeIndices(4);
    Scene().ShowDiffuse();
    const std::pair<std::shared_ptr<IndexBuffer>, Color> turns[] = {
        {firstSquare, kFirstDiffuse}, {secondSquare, kSecondDiffuse}, {firstSquare, kFirstDiffuse}};
    for (const auto& [indices, expected] : turns)
    {
        ASSERT_EQ(Device().SetIndices(indices), Result::Ok);
        // The range of 8 vertices from 0 takes in both squares, so the call is the same on each
        // turn and only the bound index buffer picks the square.
        ASSERT_EQ(Device().DrawIndexedPrimitive(PrimitiveType::TriangleStrip, 0, 0, 8, 0, 2), Result::Ok);
        EXPECT_EQ(Centre(), expected);
    }
}

TEST_F(GlDrawStateCacheFixture, AnIndexedDrawAfterAPlainOneWithNothingChangedReadsTheIndices)
{
    std::shared_ptr<IndexBuffer> indices;
    ASSERT_EQ(Device().CreateIndexBuffer(4 * sizeof(uint16_t), Format::Index16, indices), Result::Ok);
    void* data = nullptr;
    ASSERT_EQ(indices->Lock(0, 0, data), Result::Ok);
    const uint16_t secondSquare[] = {4, 5, 6, 7};
    std::memcpy(data, secondSquare, sizeof secondSquare);
    ASSERT_EQ(indices->Unlock(), Result::Ok);
    // Bound before the plain draw, which ignores it. Between the two draws no state changes at
    // all; only the kind of draw call does.
    ASSERT_EQ(Device().SetIndices(indices), Result::Ok);
    Scene().ShowDiffuse();
    Scene().Draw();
    ASSERT_EQ(Centre(), kFirstDiffuse);
    // Vertices 4 to 7 are yellow. If the indices were ignored, the strip would start at vertex 0
    // and the centre would stay green.
    ASSERT_EQ(Device().DrawIndexedPrimitive(PrimitiveType::TriangleStrip, 0, 0, 8, 0, 2), Result::Ok);
    EXPECT_EQ(Centre(), kSecondDiffuse);
}

TEST_F(GlDrawStateCacheFixture, ADrawFromMemoryBetweenDrawsOfTheBoundBufferLeavesEachItsVertices)
{
    Scene().ShowDiffuse();
    // The shared buffer holds no red vertices, so red can come only from this array, drawn through
    // the same declaration.
    const std::array<TexturedVertex, 4> red = CachedDrawScene::Square(kRed);
    const std::pair<bool, Color> turns[] = {{false, kFirstDiffuse}, {true, kRed}, {false, kFirstDiffuse}};
    for (const auto& [fromMemory, expected] : turns)
    {
        if (fromMemory)
        {
            ASSERT_EQ(
                Device().DrawPrimitiveUP(PrimitiveType::TriangleStrip, 2, red.data(), sizeof(TexturedVertex)),
                Result::Ok);
        }
        else
        {
            // A draw from memory leaves no stream bound, as in Direct3D.
            ASSERT_EQ(Device().SetStreamSource(0, Scene().Vertices(), 0, sizeof(TexturedVertex)), Result::Ok);
            Scene().Draw();
        }
        EXPECT_EQ(Centre(), expected) << (fromMemory ? "from memory" : "from the buffer");
    }
}

TEST_F(GlDrawStateCacheFixture, TheBuffersOfAResetStartClearedWhateverTheWritesWereBefore)
{
    Scene().State(RenderState::ZWriteEnable, 0);
    Scene().State(RenderState::ColorWriteEnable, 0);
    // Leaves both write masks closed as the last drawn state. Clears in OpenGL obey those masks,
    // so buffers cleared during the Reset would keep undefined contents if the masks stayed
    // closed.
    Scene().Draw();
    ASSERT_EQ(Device().EndScene(), Result::Ok);
    ASSERT_EQ(Device().Present(), Result::Ok);
    m_Scene.reset();
    ASSERT_EQ(Device().Reset(Parameters()), Result::Ok);
    ASSERT_EQ(Device().BeginScene(), Result::Ok);
    ASSERT_NO_FATAL_FAILURE(RemakeScene());
    // No clear: the square passes the default depth test only against the far depth the buffer starts at.
    Scene().Draw();
    // Blue needs a starting depth of at least the square's 0.5, and colour writes that are on
    // again although nothing here sets them after the Reset.
    EXPECT_EQ(Centre(), kBlue);
}

} // namespace
