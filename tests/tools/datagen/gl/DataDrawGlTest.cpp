/*
 * Loads the shaders, fonts, sprite texture and hull model of the built data pack and, apart from
 * the shaders, which are only compiled, compares the pictures drawn from them with golden images.
 * The fixture mounts the pack before each test; a test then gets its resources, begins a scene,
 * draws, and takes the picture from EndScene, which must follow every scene begun. Resources are
 * reference counted: a test releases its own reference once another object holds the resource or
 * the drawing is over.
 */
#include "../DataSet.h"
#include "GoldenImage.h"
#include "gl/GlGraphics.h"

#include "Graphics/Camera.h"
#include "Graphics/Font.h"
#include "Graphics/GraphicsFactory.h"
#include "Graphics/Light.h"
#include "Graphics/Material.h"
#include "Graphics/MaterialFile.h"
#include "Graphics/Mesh.h"
#include "Graphics/MeshManager.h"
#include "Graphics/Model.h"
#include "Graphics/Shader.h"
#include "Graphics/Sprite.h"
#include "Graphics/Text.h"
#include "Graphics/Texture.h"
#include "Graphics/TextureManager.h"

#include <string>
#include <vector>

namespace
{

using platform::gpu::Image;
using platform::gpu::Matrix;

// A failed ASSERT in the scene helpers returns from the helper only, not from the test that called
// it.
class DataDrawGlTest : public GlGraphics
{
protected:
    void SetUp() override
    {
        GlGraphics::SetUp();
        DataSet::MountBuiltPack();
    }

    // Begins a scene in which one unit is one pixel of the back buffer, the origin at its centre and y up.
    void BeginPixelScene() { BeginScene(1.0f, 0.0f, 0.0f); }

    // The same with y down, as sprites are laid out, and a sprite of that size in the middle.
    void BeginSpriteScene(float width, float height) { BeginScene(-1.0f, -width / 2.0f, height / 2.0f); }

    // Pixels of the back buffer, y scaled by ySign, then moved by the offset in pixels.
    void BeginScene(float ySign, float offsetX, float offsetY)
    {
        ASSERT_TRUE(Graphics().BeginScene());
        Graphics().SetLightingEnable(false);
        // Only the viewport is set, so the world matrix below does the whole mapping from pixels
        // to clip space.
        Corvath::CCamera clipSpace;
        clipSpace.SetViewport(platform::gpu::Rect{0, 0, kSize, kSize});
        Graphics().SetCamera(clipSpace, false);
        // Clip space runs from -1 to 1, two units over kSize pixels, hence 2 / kSize for each
        // pixel. The offsets sit in row 3, where a matrix for row vectors keeps its translation.
        // For a sprite of 40 by 24, ySign is -1 and the offset (-20, 12): corner (0, 0) lands 20
        // left and 12 up, corner (40, 24) lands 20 right and 12 down, so the sprite is centred.
        Matrix pixels = Matrix::Identity();
        pixels.At(0, 0) = 2.0f / kSize;
        pixels.At(1, 1) = ySign * 2.0f / kSize;
        pixels.At(3, 0) = offsetX * 2.0f / kSize;
        pixels.At(3, 1) = offsetY * 2.0f / kSize;
        Graphics().SetWorldMatrix(pixels);
    }

    // Ends the scene and shows it; the picture drawn.
    Image EndScene()
    {
        EXPECT_TRUE(Graphics().EndScene());
        Image image;
        // Read before Present, since a back buffer's contents cannot be relied on once it has been
        // shown.
        EXPECT_EQ(Device().GetBackBufferData(image), platform::gpu::Result::Ok);
        EXPECT_TRUE(Graphics().Present());
        return image;
    }
};

TEST_F(DataDrawGlTest, EveryShaderCompiles)
{
    size_t shaders = 0;
    for (const std::string& name : DataSet::FilesBelow(DataSet::kBuiltFolder))
    {
        Corvath::IResource* shader = nullptr;
        if (DataSet::HasExtension(name, ".vs"))
        {
            shader = Graphics().CreateVertexShader(DataSet::GamePath(name), "main");
        }
        else if (DataSet::HasExtension(name, ".psh"))
        {
            shader = Graphics().CreatePixelShader(DataSet::GamePath(name), "main");
        }
        else
        {
            // Skips the count below, so that it covers shaders only.
            continue;
        }
        ++shaders;
        ASSERT_NE(shader, nullptr) << name;
        shader->Release();
    }
    // A missing or empty folder would otherwise pass without compiling anything.
    EXPECT_GE(shaders, 4u);
}

TEST_F(DataDrawGlTest, TextInEachFontLooksAsBefore)
{
    for (const char* fontName : {"lithos", "digits", "damage"})
    {
        Corvath::IGraphicsFactory& factory = *Corvath::IGraphicsFactory::Instance();
        const std::string folder = "Data/Fonts/";
        Corvath::CFont* const font = factory.CreateFont(folder + fontName + ".xfnt");
        ASSERT_NE(font, nullptr);
        Corvath::ITexture* const page =
            Corvath::CTextureManager::Instance()->GetTexture(folder + fontName + ".png", false);
        ASSERT_NE(page, nullptr) << fontName;
        font->SetTexture(page);
        // The font holds the page from here on, so the test gives up its own reference; the same
        // goes for the font once the text has it.
        page->Release();
        Corvath::CText<char>* const text = factory.CreateText(16);
        ASSERT_NE(text, nullptr);
        text->SetFont(font);
        font->Release();
        ASSERT_TRUE(
            text->SetText("Ag 42\n<red>Hit!", 60.0f, 0.0f, 12.0f, Corvath::kAlignLeft, 0, 0, 0, false));

        BeginPixelScene();
        Graphics().DrawRenderable(*text);
        const Image image = EndScene();
        text->Release();
        // Compare returns an empty string for a match, so on a mismatch its text shows up in the
        // failure.
        EXPECT_EQ(GoldenImage::Compare(std::string("text-") + fontName, image), "") << fontName;
    }
}

// Three boxes 18 wide and 56 high side by side, each with one line: from the box's top, centred and
// ending at the box's bottom.
TEST_F(DataDrawGlTest, ALineSitsAtTheTopMiddleOrBottomOfItsBox)
{
    Corvath::IGraphicsFactory& factory = *Corvath::IGraphicsFactory::Instance();
    Corvath::CFont* const font = factory.CreateFont("Data/Fonts/lithos.xfnt");
    ASSERT_NE(font, nullptr);
    Corvath::ITexture* const page =
        Corvath::CTextureManager::Instance()->GetTexture("Data/Fonts/lithos.png", false);
    ASSERT_NE(page, nullptr);
    font->SetTexture(page);
    page->Release();
    BeginPixelScene();
    // One entry for each box, from left to right; 0 is the top.
    const int32_t blocks[] = {0, Corvath::kBlockCentred, Corvath::kBlockBottom};
    for (size_t column = 0; column < std::size(blocks); ++column)
    {
        Corvath::CText<char>* const text = factory.CreateText(4);
        ASSERT_NE(text, nullptr);
        text->SetFont(font);
        ASSERT_TRUE(
            text->SetText("Ag", 18.0f, 56.0f, 12.0f, Corvath::kAlignCentre, blocks[column], 0, 0, false));
        Matrix placed = Matrix::Identity();
        placed.At(0, 0) = 2.0f / kSize;
        placed.At(1, 1) = 2.0f / kSize;
        // Moves the boxes by whole columns of 21 pixels: columns 0, 1 and 2 give -21, 0 and 21.
        // With boxes 18 wide that leaves a gap of 3 between neighbours. The matrix replaces the
        // one from BeginPixelScene, so it repeats the pixel scale.
        placed.At(3, 0) = (static_cast<float>(column) - 1.0f) * 21.0f * 2.0f / kSize;
        Graphics().SetWorldMatrix(placed);
        Graphics().DrawRenderable(*text);
        text->Release();
    }
    // Released only after the loop, because each of the three texts is given this font.
    font->Release();
    const Image image = EndScene();
    EXPECT_EQ(GoldenImage::Compare("text-block-alignment", image), "");
}

TEST_F(DataDrawGlTest, ATexturedSpriteLooksAsBefore)
{
    Corvath::ITexture* const texture =
        Corvath::CTextureManager::Instance()->GetTexture("Data/Sprites/quarters.png", false);
    ASSERT_NE(texture, nullptr);
    constexpr float kWidth = 40.0f;
    constexpr float kHeight = 24.0f;
    Corvath::CSprite* const sprite =
        Corvath::IGraphicsFactory::Instance()->CreateSprite(kWidth, kHeight, nullptr, texture);
    texture->Release();
    ASSERT_NE(sprite, nullptr);

    // Has to get the sprite's own size, as the offset that centres it is half of that.
    BeginSpriteScene(kWidth, kHeight);
    Graphics().DrawRenderable(*sprite);
    const Image image = EndScene();
    sprite->Release();
    EXPECT_EQ(GoldenImage::Compare("sprite-quarters", image), "");
}

TEST_F(DataDrawGlTest, TheLitHullWithItsMaterialLooksAsBefore)
{
    Corvath::CMesh* const mesh = Corvath::CMeshManager::Instance()->GetMesh("Data/Models/hull.xmsh");
    ASSERT_NE(mesh, nullptr);
    Corvath::CMaterial* const material = Corvath::CMaterialFile("Data/Models/hull.xmat").Load();
    ASSERT_NE(material, nullptr);
    Corvath::CModel* const model = new Corvath::CModel();
    // The model takes hold of the mesh and then the material, which is why both can be released
    // before it is drawn.
    model->SetMesh(mesh, false, false);
    model->SetMaterial(material);
    mesh->Release();
    material->Release();

    // The hull seen from above its ridge, filling most of the picture, lit from the upper left so that each
    // of its faces has a shade of its own.
    ASSERT_TRUE(Graphics().BeginScene());
    // Set up by hand because the fixture's BeginScene switches lighting off.
    Corvath::CCamera clipSpace;
    clipSpace.SetViewport(platform::gpu::Rect{0, 0, kSize, kSize});
    Graphics().SetCamera(clipSpace, false);
    Matrix world = Matrix::Identity();
    world.At(0, 0) = 0.9f;
    world.At(1, 1) = 0.9f;
    // Halves z and then moves it by 0.5, so model depths from -1 to 1 land in 0 to 1: -1 gives 0,
    // and 1 gives 1.
    world.At(2, 2) = 0.5f;
    world.At(3, 2) = 0.5f;
    Graphics().SetWorldMatrix(world);
    Corvath::CLight light;
    light.m_Record.type = platform::gpu::LightDirectional;
    light.m_Record.diffuse = {1.0f, 0.9f, 0.8f, 1.0f};
    // The way the light travels: right, down and into the picture, so it comes from the upper left
    // on the viewer's side. Its length is close to 1, about 0.997.
    light.m_Record.direction = {0.6f, -0.5f, 0.62f};
    Graphics().SetLight(0, light);
    Graphics().SetLightEnable(0, true);
    Graphics().SetAmbientLight(0xFF202040u);
    model->DrawPass(Graphics(), 0);
    const Image image = EndScene();
    model->Release();

    EXPECT_EQ(GoldenImage::Compare("model-hull-lit", image), "");
}

} // namespace
