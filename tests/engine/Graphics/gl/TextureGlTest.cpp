/*
 * Checks textures from file to screen: the tests load or create them through the engine, draw or
 * clear them with the bare device, and compare the pixels read back. The fixture leaves the device
 * in a state where a drawn pixel is exactly one texel, so expected colours can be compared without
 * tolerance, apart from one rounding case. Drawing needs a vertex declaration that matches the
 * vertex type in use, and the volume test replaces the fixture's declaration for that reason. Each
 * test releases the engine texture it obtained.
 */
#include "Graphics/Texture.h"
#include "Graphics/TextureManager.h"

#include "GlGraphics.h"

#include "../DdsTestFile.h"
#include "../TextureTestFiles.h"
#include "../TextureTestImages.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using namespace platform::gpu;

// Must match the declaration made in SetUp: position at byte 0, colour at 12, coordinates at 16,
// 24 bytes in all.
struct TexturedVertex
{
    float x, y, z;
    Color color;
    float u, v;
};

// Carries a third texture coordinate to choose the depth, so a vertex takes 28 bytes and needs a
// declaration of its own.
struct VolumeVertex
{
    float x, y, z;
    Color color;
    float u, v, w;
};

// Draws loaded textures over the whole back buffer with the bare device, which shows their pixels as they
// are: positions in clip space, no lighting, the first stage selecting the texture colour, point sampling
// (the graphics object asked for linear filtering).
class TextureGl : public GlGraphics
{
protected:
    void SetUp() override
    {
        // The base class comes first, because the states below override what the graphics object
        // has set on the device.
        GlGraphics::SetUp();
        ASSERT_EQ(Device().SetRenderState(RenderState::Lighting, 0), Result::Ok);
        // The graphics object set up its camera and a simple material on the device.
        for (const TransformState transform :
             {TransformState::World, TransformState::View, TransformState::Projection})
        {
            ASSERT_EQ(Device().SetTransform(transform, Matrix::Identity()), Result::Ok);
        }
        // With culling off, the winding of the strip's triangles does not matter.
        ASSERT_EQ(Device().SetRenderState(RenderState::CullMode, CullNone), Result::Ok);
        // Linear filtering would blend neighbouring texels, and the tests compare exact colours.
        ASSERT_EQ(Device().SetSamplerState(0, SamplerState::MinFilter, FilterPoint), Result::Ok);
        ASSERT_EQ(Device().SetSamplerState(0, SamplerState::MagFilter, FilterPoint), Result::Ok);
        ASSERT_EQ(Device().SetTextureStageState(0, TextureStageState::ColorOp, TextureOpSelectArg1),
                  Result::Ok);
        ASSERT_EQ(Device().SetTextureStageState(0, TextureStageState::ColorArg1, TextureArgTexture),
                  Result::Ok);
        const VertexElement elements[] = {{0, 0, DeclFloat3, VertexUsagePosition, 0},
                                          {0, 12, DeclColor, VertexUsageColor, 0},
                                          {0, 16, DeclFloat2, VertexUsageTexCoord, 0}};
        std::shared_ptr<VertexDeclaration> declaration;
        ASSERT_EQ(Device().CreateVertexDeclaration(elements, declaration), Result::Ok);
        ASSERT_EQ(Device().SetVertexDeclaration(declaration), Result::Ok);
    }

    // Returns a value, so it has to use EXPECT: the ASSERT macros only compile in functions
    // returning void. A failed step is therefore recorded and the remaining ones still run.
    Image DrawCovering(const Corvath::ITexture& texture)
    {
        // Clip space has y pointing up while v grows downwards, so v = 0 goes with y = 1 to put
        // the image's first row at the top.
        const TexturedVertex strip[] = {{-1.0f, 1.0f, 0.5f, 0xFFFFFFFF, 0.0f, 0.0f},
                                        {1.0f, 1.0f, 0.5f, 0xFFFFFFFF, 1.0f, 0.0f},
                                        {-1.0f, -1.0f, 0.5f, 0xFFFFFFFF, 0.0f, 1.0f},
                                        {1.0f, -1.0f, 0.5f, 0xFFFFFFFF, 1.0f, 1.0f}};
        EXPECT_EQ(Device().SetTexture(0, texture.GetHandle()), Result::Ok);
        EXPECT_EQ(Device().BeginScene(), Result::Ok);
        // The 2 counts triangles, not vertices; a strip needs two vertices more than it has
        // triangles, hence four.
        EXPECT_EQ(Device().DrawPrimitiveUP(PrimitiveType::TriangleStrip, 2, strip, sizeof(TexturedVertex)),
                  Result::Ok);
        EXPECT_EQ(Device().EndScene(), Result::Ok);
        Image image;
        EXPECT_EQ(Device().GetBackBufferData(image), Result::Ok);
        return image;
    }

    TextureTestFiles m_Files;
};

// The parameter is handed to GetTexture as its second argument, and the picture has to be the same
// for both values.
class TextureGlMipLevels : public TextureGl, public testing::WithParamInterface<bool>
{
};

TEST_P(TextureGlMipLevels, APngDrawsUprightWithItsTopLeftPixelAtTheFirstCoordinate)
{
    const std::string path = m_Files.Write("quarters.png", EncodePng(4, 4, 32, QuartersOf(4, 4)));
    Corvath::ITexture* const texture = Corvath::CTextureManager::Instance()->GetTexture(path, GetParam());
    ASSERT_NE(texture, nullptr);
    const Image drawn = DrawCovering(*texture);
    EXPECT_EQ(drawn.At(0, 0), 0xFFFF0000u);
    EXPECT_EQ(drawn.At(kSize - 1, 0), 0xFF00FF00u);
    EXPECT_EQ(drawn.At(0, kSize - 1), 0xFF0000FFu);
    // With a back buffer 64 pixels wide, pixel 16 samples at 16.5 / 64 * 4 = 1.03, which is texel
    // 1, the last one of the red quarter. The quarter must therefore fill its area and not just
    // the corner.
    EXPECT_EQ(drawn.At(kSize / 4, kSize / 4), 0xFFFF0000u);
    texture->Release();
}

INSTANTIATE_TEST_SUITE_P(WithAndWithout, TextureGlMipLevels, testing::Bool());

TEST_F(TextureGl, AHalfFloatRenderTargetCanBeClearedAndSaved)
{
    Corvath::ITexture* const target = Graphics().CreateTexture(16, 16, 1, true, true);
    ASSERT_NE(target, nullptr);
    // The cast is not checked at run time, so it relies on CreateTexture having made a
    // two-dimensional texture.
    const auto handle = std::static_pointer_cast<Texture>(target->GetHandle());
    ASSERT_EQ(handle->GetFormat(), Format::A16B16G16R16F);
    // Clear acts on the bound render target, so the texture is bound just for that call and taken
    // off again before it is read.
    ASSERT_EQ(Device().SetRenderTarget(0, handle), Result::Ok);
    ASSERT_EQ(Device().Clear(ClearTarget, 0xFF0080FF, 1.0f, 0), Result::Ok);
    ASSERT_EQ(Device().SetRenderTarget(0, nullptr), Result::Ok);

    Image cleared;
    ASSERT_EQ(Device().GetRenderTargetData(*handle, cleared), Result::Ok);
    EXPECT_EQ(RedOf(cleared.At(8, 8)), 0);
    // 0x80 is 128 / 255, which a half float can only approximate, so the way back to a byte may be
    // off by one. Red and blue are 0.0 and 1.0, which are stored exactly.
    EXPECT_NEAR(GreenOf(cleared.At(8, 8)), 0x80, 1);
    EXPECT_EQ(BlueOf(cleared.At(8, 8)), 0xFF);

    const std::string path = m_Files.Path("target.dds");
    ASSERT_TRUE(target->SaveToFile(std::wstring(path.begin(), path.end())));
    // The file is opened as a BMP although its name ends in .dds: the name does not decide the
    // format that SaveToFile writes.
    const Corvath::ImagePtr saved(FreeImage_Load(FIF_BMP, path.c_str(), 0));
    ASSERT_NE(saved, nullptr);
    RGBQUAD pixel{};
    // FreeImage counts rows from the bottom, which makes no difference in an image of one colour.
    ASSERT_TRUE(FreeImage_GetPixelColor(saved.get(), 8, 8, &pixel));
    EXPECT_EQ(pixel.rgbBlue, 0xFF);
    EXPECT_EQ(pixel.rgbRed, 0);
    target->Release();
}

// A 4x4x4 volume whose slices are red, green, blue and white, front to back.
std::string SlicedVolumeFile()
{
    DdsTestFile file;
    const Color slices[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    for (const Color slice : slices)
    {
        // Sixteen texels are one 4x4 slice, and a volume's slices follow one another in the file,
        // so the order of the colours is the order in depth.
        file.pixels.insert(file.pixels.end(), 16, slice);
    }
    const std::vector<std::byte> bytes = file.Bytes();
    // The length is passed because the data contains zero bytes, at which a plain character
    // pointer would end the string.
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The parameter is the index of the slice, 0 at the front.
class TextureGlVolumeSlice : public TextureGl, public testing::WithParamInterface<int>
{
};

TEST_P(TextureGlVolumeSlice, SamplingAtADepthShowsThatSliceOfTheFile)
{
    Corvath::IVolumeTexture* const volume =
        Graphics().LoadVolumeTexture(m_Files.Write("NoiseVolume.dds", SlicedVolumeFile()));
    ASSERT_NE(volume, nullptr);
    ASSERT_EQ(volume->GetHandle()->GetLevelSize(0), (LevelSize{4, 4, 4}));
    // Takes the place of the declaration from SetUp, whose two coordinates could not select a
    // depth.
    const VertexElement elements[] = {{0, 0, DeclFloat3, VertexUsagePosition, 0},
                                      {0, 12, DeclColor, VertexUsageColor, 0},
                                      {0, 16, DeclFloat3, VertexUsageTexCoord, 0}};
    std::shared_ptr<VertexDeclaration> declaration;
    ASSERT_EQ(Device().CreateVertexDeclaration(elements, declaration), Result::Ok);
    ASSERT_EQ(Device().SetVertexDeclaration(declaration), Result::Ok);
    ASSERT_EQ(Device().SetTexture(0, volume->GetHandle()), Result::Ok);

    // Aims at the middle of the slice, away from the border to its neighbours: slice 2 gives 2.5 /
    // 4 = 0.625, halfway between 0.5 and 0.75.
    const float w = (static_cast<float>(GetParam()) + 0.5f) / 4.0f;
    // All corners share one coordinate, so the whole back buffer shows a single texel and any
    // pixel would do for the check.
    const VolumeVertex strip[] = {{-1.0f, 1.0f, 0.5f, 0xFFFFFFFF, 0.5f, 0.5f, w},
                                  {1.0f, 1.0f, 0.5f, 0xFFFFFFFF, 0.5f, 0.5f, w},
                                  {-1.0f, -1.0f, 0.5f, 0xFFFFFFFF, 0.5f, 0.5f, w},
                                  {1.0f, -1.0f, 0.5f, 0xFFFFFFFF, 0.5f, 0.5f, w}};
    ASSERT_EQ(Device().BeginScene(), Result::Ok);
    ASSERT_EQ(Device().DrawPrimitiveUP(PrimitiveType::TriangleStrip, 2, strip, sizeof(VolumeVertex)),
              Result::Ok);
    ASSERT_EQ(Device().EndScene(), Result::Ok);
    Image drawn;
    ASSERT_EQ(Device().GetBackBufferData(drawn), Result::Ok);
    // Has to stay in the same order as the colours in SlicedVolumeFile.
    const Color slices[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    EXPECT_EQ(drawn.At(kSize / 2, kSize / 2), slices[GetParam()]);
    // The device lets go of the texture before the test gives up its own reference.
    ASSERT_EQ(Device().SetTexture(0, nullptr), Result::Ok);
    volume->Release();
}

// Range leaves out its end, so the slices are 0 to 3.
INSTANTIATE_TEST_SUITE_P(EachSlice, TextureGlVolumeSlice, testing::Range(0, 4));

} // namespace
