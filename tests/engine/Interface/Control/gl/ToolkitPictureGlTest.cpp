#include "GoldenImage.h"
#include "gl/GlGraphics.h"

#include "Interface/Control/Dialog.h"
#include "Interface/Control/Popup.h"
#include "Interface/Control/ProgressBar.h"
#include "Interface/Control/Slider.h"
#include "Interface/Interface.h"
#include "Interface/InterfaceFactory.h"
#include "Interface/PopupDesc.h"
#include "System/SystemClock.h"
#include "Toolbox/RandGen.h"

#include <memory>

namespace
{

using namespace Corvath;
using platform::gpu::Color;
using platform::gpu::Image;

constexpr Color kBlue = 0xFF0000FF;
constexpr Color kGreen = 0xFF00FF00;
constexpr Color kWhite = 0xFFFFFFFF;

// An interface over the 64 x 64 back buffer at scale 8: root (x, y) lands on pixel (32 + 4x, 32 - 4y).
class ToolkitPictureGlTest : public GlGraphics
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
        m_Interface.reset();
        GlGraphics::TearDown();
    }

    Image DrawInterface()
    {
        EXPECT_TRUE(Graphics().BeginScene());
        m_Interface->Draw(Graphics());
        EXPECT_TRUE(Graphics().EndScene());
        Image image;
        EXPECT_EQ(Device().GetBackBufferData(image), platform::gpu::Result::Ok);
        EXPECT_TRUE(Graphics().Present());
        return image;
    }

    SystemClock m_Clock;
    std::unique_ptr<CInterface> m_Interface;
};

TEST_F(ToolkitPictureGlTest, ADialogWithAPopupASliderAndAProgressBarLooksAsBefore)
{
    GlobalRandGen().SetSeed(25);
    CInterfaceFactory& factory = *m_Interface->GetFactory();
    auto* const dialog =
        dynamic_cast<CDialog*>(factory.CreateDialog(nullptr, m_Interface.get(), 14.0f, 14.0f));
    ASSERT_NE(dialog, nullptr);
    auto* const slider =
        dynamic_cast<CSlider*>(factory.CreateSlider(nullptr, dialog, 0.0f, 4.5f, 10.0f, 1.0f));
    ASSERT_NE(slider, nullptr);
    slider->SetValue(0.25f);
    auto* const bar =
        dynamic_cast<CProgressBar*>(factory.CreateProgressBar(nullptr, dialog, 0.0f, 2.5f, 10.0f, 1.0f));
    ASSERT_NE(bar, nullptr);
    bar->SetValue(0.6f);

    SPopupDesc desc;
    desc.SetButtonCount(2);
    auto* const popup = dynamic_cast<CPopup*>(factory.CreatePopup(&desc, nullptr, -3.0f, 10.0f, 4.0f));
    ASSERT_NE(popup, nullptr);
    CPopup::Open(dialog, popup);
    ASSERT_EQ(popup->GetParent(), dialog);

    const Image image = DrawInterface();
    EXPECT_EQ(GoldenImage::Compare("dialog-popup-slider-progress", image), "");
    // Children of the dialog lie in its client, half a unit below the dialog's centre. The bar fills 60 %
    // of its width from the left: root x -5 to 1 at y 2.
    EXPECT_EQ(image.At(20, 24), kGreen) << "inside the fill";
    EXPECT_NE(image.At(40, 24), kGreen) << "beyond the fill";
    // The slider's track runs across its middle at root y 4, pixel row 16.
    EXPECT_EQ(image.At(40, 16), kWhite) << "the track";
    // The popup's two buttons sit on its bottom row.
    EXPECT_EQ(image.At(20, 47), kBlue) << "the first button";
    EXPECT_EQ(image.At(44, 47), kBlue) << "the second button";
}

} // namespace
