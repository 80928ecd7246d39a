/*
 * Renders a screen of nested containers, colour swatches and text through GL and compares the back
 * buffer with a stored picture. Two small controls supply the content, one drawing a coloured
 * strip and the other a prepared text. The fixture mounts the data pack before the font is loaded,
 * and the font must be the factory's default before a caption is built. The test then updates the
 * interface once, draws it within a scene and reads the pixels back before presenting.
 */
#include "DataSet.h"
#include "gl/GlGraphics.h"
#include "gl/GoldenImage.h"

#include "Input/GamePointer.h"
#include "Interface/Container.h"
#include "Interface/ContainerDesc.h"
#include "Interface/Interface.h"
#include "Interface/Screen.h"

#include "Toolbox/CountedPtr.h"
#include "Graphics/Font.h"
#include "Graphics/GraphicsFactory.h"
#include "Graphics/OldMaterial.h"
#include "Graphics/StandardVertexLayouts.h"
#include "Graphics/Text.h"
#include "Graphics/Texture.h"
#include "Graphics/TextureManager.h"
#include "Graphics/VertexType.h"
#include "System/SystemClock.h"

#include <array>
#include <memory>
#include <string>

namespace
{

using namespace Corvath;

// A control that fills its rectangle with one colour.
class CSwatch : public IControl
{
public:
    CSwatch(CInterface* interface, float x, float y, float width, float height, uint32_t colour)
        : IControl(interface, nullptr, x, y, width, height), m_Colour(colour)
    {
        // Unlit, the vertex colours are drawn as given. With depth testing and writing off,
        // controls in the same plane cover each other purely by drawing order.
        m_Material.m_Lighting = false;
        m_Material.m_DepthTest = false;
        m_Material.m_DepthWrite = false;
        m_Material.m_CullMode = 1;
    }

    // The corners are laid out around the origin, so placing the swatch is left to the transform
    // in force when Draw is called.
    void Draw(IGraphics& graphics) override
    {
        const CountedPtr<IVertexType> type =
            CountedPtr<IVertexType>::Adopt(graphics.GetVertexType(PositionColorLayout()));
        // Three floats and a 32-bit colour, 16 bytes in all; the order and size must agree with
        // PositionColorLayout and kPositionColorVertexSize, as the array is handed over as raw
        // memory.
        struct SVertex
        {
            float x, y, z;
            uint32_t colour;
        };
        const float hw = m_Width / 2.0f;
        const float hh = m_Height / 2.0f;
        // Top left, top right, bottom left, bottom right: a strip makes triangles of corners 0-1-2
        // and 1-2-3, hence the count of 2 in the draw call. A 1.2 by 1.4 swatch reaches from -0.6
        // to 0.6 and from -0.7 to 0.7.
        const std::array<SVertex, 4> strip = {SVertex{-hw, hh, 0, m_Colour},
                                              {hw, hh, 0, m_Colour},
                                              {-hw, -hh, 0, m_Colour},
                                              {hw, -hh, 0, m_Colour}};
        graphics.SetOldMaterial(&m_Material, false);
        graphics.SetVertexType(type.Get());
        graphics.DrawUserPrimitives(strip.data(),
                                    static_cast<int32_t>(platform::gpu::PrimitiveType::TriangleStrip),
                                    kPositionColorVertexSize, 2);
    }

private:
    uint32_t m_Colour;
    COldMaterial m_Material;
};

// A control that shows a line of text in the factory's default font, centred on itself.
class CCaption : public IControl
{
public:
    CCaption(CInterface* interface, float x, float y, float width, float height, const std::string& text)
        : IControl(interface, nullptr, x, y, width, height),
          m_Text(CountedPtr<CText<char>>::Adopt(IGraphicsFactory::Instance()->CreateText(16)))
    {
        // The default font is read once, here; setting another on the factory later does not pass
        // through this code again.
        m_Text->SetFont(interface->GetFactory()->GetDefaultFont());
        m_Text->SetText(text, width, height, 0.3f, kAlignLeft, 0, 0, 0, false);
    }

    void Draw(IGraphics& graphics) override { graphics.DrawRenderable(*m_Text); }

private:
    CountedPtr<CText<char>> m_Text;
};

class InterfacePictureGlTest : public GlGraphics
{
protected:
    void SetUp() override
    {
        GlGraphics::SetUp();
        DataSet::MountBuiltPack();
    }

    // The data set's font with its page, as the menus load it.
    static CountedPtr<CFont> LoadFont()
    {
        CountedPtr<CFont> font =
            CountedPtr<CFont>::Adopt(IGraphicsFactory::Instance()->CreateFont("Data/Fonts/lithos.xfnt"));
        if (font)
        {
            ITexture* const page = CTextureManager::Instance()->GetTexture("Data/Fonts/lithos.png", false);
            // A missing page is passed on as null, and only the Release needs the check. The
            // reference from GetTexture is given back once the font has been handed the page.
            font->SetTexture(page);
            if (page != nullptr)
            {
                page->Release();
            }
        }
        return font;
    }
};

TEST_F(InterfacePictureGlTest, AScreenOfNestedContainersWithTextLooksAsBefore)
{
    const CountedPtr<CFont> font = LoadFont();
    ASSERT_TRUE(font);
    SystemClock clock;
    CGamePointer pointer;
    {
        // The inner block ends the interface before the pointer, clock and font it uses, which are
        // declared outside.
        CInterface gui(clock, 0x1001u, kSize, kSize);
        CInterfaceFactory& factory = *gui.GetFactory();
        factory.SetDefaultFont(font.Get());
        CScreen* const screen = factory.CreateScreen(nullptr);

        CContainer* const outer = factory.CreateContainer(screen, -0.3f, 0.1f, 1.2f, 1.4f);
        outer->AddChild(new CSwatch(&gui, 0, 0, 1.2f, 1.4f, 0xFF203080u));
        outer->AddChild(new CCaption(&gui, 0, 0.45f, 1.1f, 0.4f, "Top"));

        // The inner box puts its children's origin at its top-left corner and clips what leaves it.
        SContainerDesc corner;
        corner.m_ChildOrigin = ANCHOR_NORTH_WEST;
        // Going through the slot's creator lets the description with the changed origin be passed
        // along.
        IFrame* const inner =
            factory.GetCreator(SLOT_CONTAINER)(&gui, outer, 0.1f, -0.25f, 0.8f, 0.6f, &corner);
        // From the top-left corner, half the width right and half the height down is the box's
        // centre, so this swatch covers it exactly.
        inner->AddChild(new CSwatch(&gui, 0.4f, -0.3f, 0.8f, 0.6f, 0xFF30A040u));
        // Centred at 0.55 and 1.0 wide, the caption's rectangle runs from 0.05 to 1.05, past the
        // box's right edge at 0.8, which brings the clipping into the picture.
        inner->AddChild(new CCaption(&gui, 0.55f, -0.3f, 1.0f, 0.4f, "Ag42"));

        screen->AddChild(new CCaption(&gui, 0.55f, -0.75f, 0.8f, 0.4f, "QT"));
        screen->Show(false);

        gui.AddPointer(&pointer);
        pointer.ResetNormalizedPosition(Vector3{0.6f, 0.3f, 0.0f});
        gui.Update();

        ASSERT_TRUE(Graphics().BeginScene());
        gui.Draw(Graphics());
        ASSERT_TRUE(Graphics().EndScene());
        // Read before Present, since GL leaves the back buffer's contents undefined after a swap.
        platform::gpu::Image image;
        ASSERT_EQ(Device().GetBackBufferData(image), platform::gpu::Result::Ok);
        EXPECT_TRUE(Graphics().Present());
        EXPECT_EQ(GoldenImage::Compare("nested-containers", image), "");
    }
}

} // namespace
