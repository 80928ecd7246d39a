#include "GlGraphics.h"

#include "../FontTestFile.h"
#include "../TextureTestFiles.h"
#include "../TextureTestImages.h"

#include "Graphics/Camera.h"
#include "Graphics/Font.h"
#include "Graphics/GraphicsFactory.h"
#include "Graphics/Text.h"
#include "Graphics/TextureManager.h"

#include <algorithm>
#include <string>

namespace
{

using platform::gpu::Color;
using platform::gpu::Image;
using platform::gpu::Matrix;

// The bounding box of the pixels that are not black.
struct SPixelBox
{
    uint32_t left = UINT32_MAX;
    uint32_t top = UINT32_MAX;
    uint32_t right = 0; // exclusive
    uint32_t bottom = 0;

    bool operator==(const SPixelBox&) const = default;
};

SPixelBox LitPixels(const Image& image)
{
    SPixelBox box;
    for (uint32_t y = 0; y < image.height; ++y)
    {
        for (uint32_t x = 0; x < image.width; ++x)
        {
            if ((image.At(x, y) & 0x00FFFFFF) != 0)
            {
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                       std::max(box.bottom, y + 1)};
            }
        }
    }
    return box;
}

// A 16x16 font page, transparent but for a white square from texel 4 to 11 on both axes: the glyph of "A".
Color PageTexel(const uint32_t x, const uint32_t y)
{
    const bool inside = x >= 4 && x < 12 && y >= 4 && y < 12;
    return inside ? 0xFFFFFFFF : 0x00000000;
}

class TextGlTest : public GlGraphics
{
protected:
    TextureTestFiles m_Files;
};

TEST_F(TextGlTest, ARenderedLetterCoversItsGlyphsPixelBox)
{
    // Quads are as high as the glyph of "!", whose cell is the capital letter's here.
    Corvath::GlyphTable glyphs = TestGlyphs();
    glyphs['A' - Corvath::kFirstGlyphCharacter] = {0.25f, 0.25f, 0.75f, 0.75f};
    glyphs['!' - Corvath::kFirstGlyphCharacter] = {0.0f, 0.0f, 0.5f, 0.5f};
    Corvath::IGraphicsFactory& factory = *Corvath::IGraphicsFactory::Instance();
    Corvath::CFont* const font = factory.CreateFont(m_Files.Write("test.xfnt", FontFileBytes(glyphs)));
    ASSERT_NE(font, nullptr);
    Corvath::ITexture* const page = Corvath::CTextureManager::Instance()->GetTexture(
        m_Files.Write("test.png", EncodePng(16, 16, 32, PageTexel)), false);
    ASSERT_NE(page, nullptr);
    font->SetTexture(page);
    page->Release();
    Corvath::CText<char>* const text = factory.CreateText(1);
    ASSERT_NE(text, nullptr);
    text->SetFont(font);
    font->Release();

    // "A" is one unit square at scale 1; at scale 16, left in a box 32 wide, it spans x -16 to 0 and
    // y 8 to -8. One unit is one pixel of the 64x64 back buffer.
    ASSERT_TRUE(text->SetText("A", 32.0f, 0.0f, 16.0f, Corvath::kAlignLeft, 0, 0, 0, false));
    ASSERT_TRUE(Graphics().BeginScene());
    Graphics().SetLightingEnable(false);
    Corvath::CCamera clipSpace;
    clipSpace.SetViewport(platform::gpu::Rect{0, 0, kSize, kSize});
    Graphics().SetCamera(clipSpace, false);
    Matrix pixels = Matrix::Identity();
    pixels.At(0, 0) = 2.0f / kSize;
    pixels.At(1, 1) = 2.0f / kSize;
    Graphics().SetWorldMatrix(pixels);
    Graphics().DrawRenderable(*text);
    ASSERT_TRUE(Graphics().EndScene());
    Image image;
    ASSERT_EQ(Device().GetBackBufferData(image), platform::gpu::Result::Ok);
    EXPECT_EQ(LitPixels(image), (SPixelBox{16, 24, 32, 40}));
    EXPECT_EQ(image.At(24, 32), 0xFFFFFFFFu);
    text->Release();
}

} // namespace
