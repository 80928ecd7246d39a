/*
 * Draws interface controls through GL into a 64 x 64 back buffer and checks the result against
 * stored golden pictures and single pixels. The fixture builds a fresh interface for each test,
 * BuildScreen fills it with a fixed set of controls, and DrawInterface draws one frame and hands
 * back its pixels. Textures come from MakeTexture, which records them in the fixture so that
 * TearDown can release them once the interface is gone. Creators must be swapped in the factory
 * before any control is built, since they decide which class a slot yields.
 */
#include "GoldenImage.h"
#include "gl/GlGraphics.h"

#include "Graphics/Texture.h"
#include "Interface/Control/Button.h"
#include "Interface/Control/CheckBox.h"
#include "Interface/Control/ListBox.h"
#include "Interface/Control/ListElement.h"
#include "Interface/Control/ScrollBox.h"
#include "Interface/Control/Scrollbar.h"
#include "Interface/Control/StaticImage.h"
#include "Interface/Interface.h"
#include "Interface/InterfaceFactory.h"
#include "Interface/ListBoxDesc.h"
#include "System/SystemClock.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace Corvath;
using platform::gpu::Color;
using platform::gpu::Image;

// Colours are packed with alpha in the top byte, then red, green and blue, so 0xFFFF0000 is opaque
// red.
constexpr Color kRed = 0xFFFF0000;
constexpr Color kGreen = 0xFF00FF00;
constexpr Color kBlue = 0xFF0000FF;
constexpr Color kWhite = 0xFFFFFFFF;

// An interface over the 64 x 64 back buffer at scale 8: root coordinates span -8 to 8 both ways, four
// pixels to the unit, and root (x, y) lands on pixel (32 + 4x, 32 - 4y).
class ControlPictureGlTest : public GlGraphics
{
protected:
    void SetUp() override
    {
        GlGraphics::SetUp();
        m_Interface = std::make_unique<CInterface>(m_Clock, 0x1001u, kSize, kSize);
        m_Interface->SetScale(8.0f);
    }

    void TearDown() override
    {
        // The order matters: the controls go first because they may still refer to the textures,
        // and the graphics that created the textures go last.
        m_Interface.reset();
        for (ITexture* const texture : m_Textures)
        {
            texture->Release();
        }
        m_Textures.clear();
        GlGraphics::TearDown();
    }

    CInterfaceFactory& Factory() { return *m_Interface->GetFactory(); }

    // A texture of width x 1 texels: the left half one colour, the right half another.
    ITexture* MakeTexture(Color left, Color right, int32_t width = 8)
    {
        ITexture* const texture = Graphics().CreateTexture(width, 1, 1, false, false);
        EXPECT_NE(texture, nullptr);
        if (texture == nullptr)
        {
            return nullptr;
        }
        // Recorded before the lock, so TearDown releases the texture even when locking fails.
        m_Textures.push_back(texture);
        const SLockedRect* const locked = texture->Lock();
        EXPECT_NE(locked, nullptr);
        if (locked != nullptr)
        {
            auto* const texels = static_cast<uint32_t*>(locked->m_Bits);
            for (int32_t x = 0; x < width; ++x)
            {
                // With the default width of 8, texels 0 to 3 take the left colour and 4 to 7 the
                // right; an odd width would give the extra texel to the right.
                texels[x] = x < width / 2 ? left : right;
            }
            texture->Unlock();
        }
        return texture;
    }
    ITexture* Solid(Color colour) { return MakeTexture(colour, colour); }

    // Uses EXPECT throughout because ASSERT needs a function returning void; after a failure the
    // test carries on with whatever image was read.
    Image DrawInterface()
    {
        EXPECT_TRUE(Graphics().BeginScene());
        m_Interface->Draw(Graphics());
        EXPECT_TRUE(Graphics().EndScene());
        Image image;
        // Read before Present, as a back buffer's contents cannot be relied on once it has been
        // presented.
        EXPECT_EQ(Device().GetBackBufferData(image), platform::gpu::Result::Ok);
        EXPECT_TRUE(Graphics().Present());
        return image;
    }

    // A button, a checked check box, a scroll bar and a list box of four rows, the first selected and the
    // second focused.
    void BuildScreen(const SFrameDesc* buttonDesc, const SFrameDesc* checkDesc, const SFrameDesc* barDesc,
                     const SFrameDesc* listDesc, const SFrameDesc* rowDesc)
    {
        // Positions are centres, so the check box at (-4, 2.5) sized 6 x 2 covers pixels 4 to 28
        // across and 18 to 26 down. A null description is passed on as it is. A failed ASSERT
        // leaves this helper, not the test that called it.
        IFrame* const root = m_Interface.get();
        ASSERT_NE(Factory().CreateButton(buttonDesc, root, -4.0f, 6.0f, 6.0f, 2.0f), nullptr);
        auto* const box =
            dynamic_cast<CCheckBox*>(Factory().CreateCheckBox(checkDesc, root, -4.0f, 2.5f, 6.0f, 2.0f));
        ASSERT_NE(box, nullptr);
        box->SetState(1);
        // The bar is made by calling the slot's creator directly, so a creator set for
        // SLOT_SCROLLBAR beforehand is the one used here.
        const FrameCreator barCreator = Factory().GetCreator(SLOT_SCROLLBAR);
        auto* const bar =
            dynamic_cast<CScrollbar*>(barCreator(m_Interface.get(), root, 7.0f, 0.0f, 1.0f, 14.0f, barDesc));
        ASSERT_NE(bar, nullptr);
        // Total and page size come before the scroll, so the bar already has its range when it is
        // moved.
        bar->SetTotal(10.0f);
        bar->SetPageSize(4.0f);
        bar->Scroll(3.0f);
        auto* const list =
            dynamic_cast<CListBox*>(Factory().CreateListBox(listDesc, root, -3.0f, -4.0f, 8.0f, 7.0f));
        ASSERT_NE(list, nullptr);
        std::vector<CListElement*> rows;
        // Four rows of height 2 need 8 units while the list is 7 high, so they cannot all fit at
        // once.
        for (int row = 0; row < 4; ++row)
        {
            rows.push_back(
                dynamic_cast<CListElement*>(Factory().CreateListElement(rowDesc, list, 7.0f, 2.0f)));
            ASSERT_NE(rows.back(), nullptr);
        }
        // Rows are laid out once all four are in the list. Selection and focus then go to
        // different rows, so the picture shows the two states apart.
        list->LayoutItems();
        rows[0]->SetSelected(true);
        m_Interface->SetFocus(rows[1]);
    }

    // Declared before the interface that is constructed with it, so it is also destroyed after it.
    SystemClock m_Clock;
    std::unique_ptr<CInterface> m_Interface;
    std::vector<ITexture*> m_Textures;
};

TEST_F(ControlPictureGlTest, AWireframeScreenLooksAsBefore)
{
    BuildScreen(nullptr, nullptr, nullptr, nullptr, nullptr);
    const Image image = DrawInterface();
    EXPECT_EQ(GoldenImage::Compare("wireframe-controls", image), "");
    // The button's centre, (-4, 6), lands on pixel (32 - 16, 32 - 24) = (16, 8).
    EXPECT_EQ(image.At(16, 8), kBlue) << "the button's fill";
}

TEST_F(ControlPictureGlTest, ATexturedScreenLooksAsBefore)
{
    const std::pair<size_t, FrameCreator> textured[] = {
        {SLOT_BUTTON, CreateTexturedButton},
        {SLOT_CHECK_BOX, CreateTexturedCheckBox},
        {SLOT_LIST_BOX, CreateTexturedListBox},
        {SLOT_LIST_ELEMENT, CreateTexturedListElement},
        {SLOT_SCROLLBAR, CreateTexturedScrollbar},
        {SLOT_SCROLL_BOX, CreateTexturedScrollBox},
        {SLOT_SCROLLBAR_BUTTON, CreateTexturedScrollbarButton},
        {SLOT_SCROLLBAR_THUMB, CreateTexturedScrollbarThumb}};
    // Must run before BuildScreen: controls that already exist would not change class.
    for (const auto& [slot, creator] : textured)
    {
        Factory().SetCreator(slot, creator);
    }
    STexturedButtonDesc button;
    button.m_Textures = {Solid(kRed), Solid(kGreen), Solid(kBlue), nullptr, Solid(kWhite)};
    STexturedCheckBoxDesc check;
    check.m_Textures[STATE_NORMAL] = MakeTexture(0xFF404040, 0xFF808080);
    check.m_MarkTextures = {Solid(kRed), Solid(kGreen), Solid(kBlue)};
    STexturedScrollbarDesc bar;
    for (STexturedScrollbarButtonDesc* const arrow : {&bar.m_ForwardButton, &bar.m_BackButton})
    {
        arrow->m_Textures[STATE_NORMAL] = Solid(0xFF00FFFF);
    }
    bar.m_Thumb.m_Textures[STATE_NORMAL] = Solid(0xFFFFFF00);
    bar.m_Thumb.m_CapTextures[STATE_NORMAL] = Solid(0xFFFF00FF);
    // The cap textures come in two runs of five states, so 5 + STATE_NORMAL is the normal state of
    // the second cap.
    bar.m_Thumb.m_CapTextures[5 + STATE_NORMAL] = Solid(0xFFFF00FF);
    SListBoxDesc list;
    // Assigned once the bar's record is complete, so the list's own scroll bar gets the same
    // textures as the free-standing one.
    list.m_ScrollBox.m_Scrollbar = bar;
    SListElementDesc row;
    row.m_Textures[STATE_NORMAL] = MakeTexture(0xFF000080, 0xFF0000C0);
    row.m_Textures[STATE_FOCUSED] = Solid(0xFF00C000);
    BuildScreen(&button, &check, &bar, &list, &row);
    const Image image = DrawInterface();
    EXPECT_EQ(GoldenImage::Compare("textured-controls", image), "");
    EXPECT_EQ(image.At(16, 8), kRed) << "the button's normal texture";
}

struct SOutlineCase
{
    bool focused;
    bool hovered;
    bool outlined;
};

class WireframeButtonGlTest : public ControlPictureGlTest, public testing::WithParamInterface<SOutlineCase>
{
};

TEST_P(WireframeButtonGlTest, IsFilledBlueAndOutlinedWhiteOnlyWhenFocusedOrHovered)
{
    // 6 x 2 at (-4, 6): pixels 4 to 28 across, 4 to 12 down.
    IFrame* const button = Factory().CreateButton(nullptr, m_Interface.get(), -4.0f, 6.0f, 6.0f, 2.0f);
    ASSERT_NE(button, nullptr);
    if (GetParam().focused)
    {
        m_Interface->SetFocus(button);
    }
    button->SetHovered(GetParam().hovered, nullptr);
    const Image image = DrawInterface();
    EXPECT_EQ(image.At(16, 8), kBlue);
    // The button ends at pixel 28, so column 40 is background; the mask drops alpha and compares
    // colour alone.
    EXPECT_EQ(image.At(40, 8) & 0x00FFFFFFu, 0u) << "nothing beside the button";
    bool white = false;
    // The top edge lies at pixel row 4. Scanning rows 2 to 6 finds the line even if rasterising
    // puts it slightly above or below.
    for (uint32_t y = 2; y <= 6; ++y)
    {
        white = white || image.At(16, y) == kWhite;
    }
    EXPECT_EQ(white, GetParam().outlined);
}

INSTANTIATE_TEST_SUITE_P(States, WireframeButtonGlTest,
                         testing::Values(SOutlineCase{false, false, false}, SOutlineCase{true, false, true},
                                         SOutlineCase{false, true, true}));

TEST_F(ControlPictureGlTest, AnImageWithTheRightHalfsCoordinatesShowsOnlyThatHalf)
{
    ITexture* const halves = MakeTexture(kRed, kGreen, 16);
    auto* const image = dynamic_cast<CStaticImage*>(
        Factory().CreateStaticImage(nullptr, m_Interface.get(), 0.0f, 0.0f, 8.0f, 8.0f));
    ASSERT_NE(image, nullptr);
    image->SetTexture(halves);
    // Of the 16 texels, 0 to 7 are red and 8 to 15 green; u from 0.5 to 1 selects the green ones.
    image->SetTexCoords(0.5f, 0.0f, 1.0f, 1.0f);
    const Image picture = DrawInterface();
    // The frame covers pixels 16 to 48 both ways.
    for (const uint32_t x : {18u, 24u, 32u, 46u})
    {
        // Eight texels over 32 pixels give four pixels each. The centre of pixel 18 falls at texel
        // 8.625, past the middle of the first green texel, so even linear filtering mixes in no
        // red there.
        EXPECT_EQ(picture.At(x, 32), kGreen) << x;
    }
    image->SetTexture(nullptr);
    EXPECT_EQ(DrawInterface().At(32, 32) & 0x00FFFFFFu, 0u) << "without a texture nothing is drawn";
}

} // namespace
