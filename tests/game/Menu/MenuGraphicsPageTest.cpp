/*
 * Checks the graphics options page against a fake adapter and configuration held in m_Settings.
 * Display modes are split by colour depth into two sorted lists, and the slider's step is an index
 * into the list of the chosen depth. Accept hands the choices to m_Settings, which records what
 * was applied, what was written and how often the program was told to end. Changing full screen
 * puts a confirmation in between.
 */
#include "MenuFixture.h"

#include "Menu/MainMenu/MenuGraphicsPage.h"

#include "Interface/Control/CheckBox.h"
#include "Interface/Control/RadioButton.h"
#include "Interface/Control/Slider.h"
#include "Interface/Control/StaticText.h"
#include "Interface/ControlCodes.h"

#include <string>

namespace
{

// Kinds 1 (16-bit) and 4 (32-bit colour).
constexpr int32_t k16 = 1;
constexpr int32_t k32 = 4;

class MenuGraphicsPageTest : public MenuFixture
{
protected:
    // The adapter and configuration are filled before the base SetUp, which makes the menu with
    // m_Settings as one of its services.
    void SetUp() override
    {
        // The adapter's order, with repeats in another kind; 1024x768 has no 16-bit mode.
        m_Settings->adapter.modes = {{1024, 768, 60, k32}, {800, 600, 75, k32}, {800, 600, 60, k16},
                                     {800, 600, 60, k32},  {640, 480, 60, k16}, {640, 480, 60, k32},
                                     {800, 600, 75, k16}};
        m_Settings->config.m_Width = 800;
        m_Settings->config.m_Height = 600;
        m_Settings->config.m_RefreshRate = 75;
        // Counted in bits, unlike a mode's kind: 32 here goes with k32, whose value is 4.
        m_Settings->config.m_ColorDepth = 32;
        m_Settings->config.m_Fullscreen = false;
        MenuFixture::SetUp();
    }
    CGraphicsPage& Page() { return *m_Menu->GetGraphicsPage(); }
    void ShowGraphics()
    {
        m_Menu->ShowPage(PAGE_OPTIONS);
        m_Menu->ShowPage(PAGE_GRAPHICS);
    }
    std::string Resolution() { return Page().GetResolutionText()->GetText(); }
    // Button 0 confirms and 1 cancels. A failed ASSERT leaves only this helper, so the calling
    // test would still go on.
    void Answer(size_t button)
    {
        ASSERT_TRUE(m_Menu->GetPopups().IsOpen(MENU_POPUP_CONFIRMATION));
        m_Menu->GetPopups()
            .Get(MENU_POPUP_CONFIRMATION)
            ->GetItem(button)
            ->m_Button->FireEvent(Corvath::kButtonCode, 0);
    }
};

TEST_F(MenuGraphicsPageTest, EachModeOnceAscendingByAreaAndRateInEachDepth)
{
    const auto sizes = [](const std::vector<Corvath::DisplayMode>& modes)
    {
        std::vector<std::string> texts;
        for (const Corvath::DisplayMode& mode : modes)
        {
            texts.push_back(std::to_string(mode.width) + "x" + std::to_string(mode.height) + "@" +
                            std::to_string(mode.refreshRate) + "/" + std::to_string(mode.formatKind));
        }
        return texts;
    };
    // The seven modes part into four and three. The areas 307200, 480000 and 786432 set the order,
    // and the two 800x600 modes are then ordered by rate, 60 before 75.
    EXPECT_EQ(sizes(Page().GetModes().trueColour),
              (std::vector<std::string>{"640x480@60/4", "800x600@60/4", "800x600@75/4", "1024x768@60/4"}));
    EXPECT_EQ(sizes(Page().GetModes().highColour),
              (std::vector<std::string>{"640x480@60/1", "800x600@60/1", "800x600@75/1"}));
}

TEST_F(MenuGraphicsPageTest, ShowsTheConfiguredModeAndTheDepthSwitchKeepsTheStep)
{
    ShowGraphics();
    // Steps count from 0: in the 32-bit list, 640x480 is 0, 800x600 at 60 Hz is 1 and the
    // configured 75 Hz mode is 2.
    EXPECT_EQ(Page().GetResolution()->GetStep(), 2);
    EXPECT_EQ(Resolution(), "<0xFFAAAAAA>800x600 75 Hz");
    EXPECT_NE(Page().GetDepthButton(true)->GetChecked(), 0);

    Page().GetResolution()->SetStep(3);
    EXPECT_EQ(Resolution(), "<0xFFAAAAAA>1024x768 60 Hz");
    // The 16-bit list has no fourth mode: the text stays.
    Page().GetDepthButton(false)->SetChecked(1);
    EXPECT_EQ(Resolution(), "<0xFFAAAAAA>1024x768 60 Hz");
    // Step 1 is 800x600 at 60 Hz in both lists, so switching the depth back leaves the text as it
    // is.
    Page().GetResolution()->SetStep(1);
    EXPECT_EQ(Resolution(), "<0xFFAAAAAA>800x600 60 Hz");
    Page().GetDepthButton(true)->SetChecked(1);
    EXPECT_EQ(Resolution(), "<0xFFAAAAAA>800x600 60 Hz");
}

TEST_F(MenuGraphicsPageTest, AcceptWithFullScreenUnchangedAppliesAtOnceAndWrites)
{
    ShowGraphics();
    Page().GetResolution()->SetStep(3);
    Page().GetCheck(GRAPHICS_MONEY_AMOUNT)->SetState(0);
    Page().Accept();
    EXPECT_FALSE(m_Menu->GetPopups().AnyOpen());
    ASSERT_TRUE(m_Settings->applied.has_value());
    // Full screen did not change, so the mode is applied for real and not merely stored, and the
    // program is not ended.
    EXPECT_FALSE(m_Settings->appliedStoreOnly);
    EXPECT_EQ(m_Settings->applied->mode, (Corvath::DisplayMode{1024, 768, 60, k32}));
    EXPECT_FALSE(m_Settings->applied->drawMoneyPickups);
    EXPECT_TRUE(m_Settings->applied->drawItemPickups);
    EXPECT_EQ(m_Settings->writes, 1);
    EXPECT_EQ(m_Settings->written.m_Width, 1024u);
    EXPECT_EQ(m_Settings->ends, 0);
}

TEST_F(MenuGraphicsPageTest, AChangedFullScreenAsksAndCancelLeavesTheFileOkRestarts)
{
    ShowGraphics();
    // The configuration starts windowed, so ticking the box is the change that makes Accept ask.
    Page().GetCheck(GRAPHICS_FULL_SCREEN)->SetState(1);
    Page().Accept();
    EXPECT_EQ(m_Menu->GetPopups().Get(MENU_POPUP_CONFIRMATION)->GetMessage(),
              std::string("<0xFFAAAAAA>") + CGraphicsPage::kRestartQuestion);
    Answer(1);
    EXPECT_FALSE(m_Settings->applied.has_value());
    EXPECT_EQ(m_Settings->writes, 0);

    // Cancelling left the box ticked on the page, so a second Accept asks the same question.
    Page().Accept();
    Answer(0);
    ASSERT_TRUE(m_Settings->applied.has_value());
    // After Ok the choices are only stored and written, and the program is ended once so that they
    // count from the next start.
    EXPECT_TRUE(m_Settings->appliedStoreOnly);
    EXPECT_TRUE(m_Settings->written.m_Fullscreen);
    EXPECT_EQ(m_Settings->writes, 1);
    EXPECT_EQ(m_Settings->ends, 1);
}

TEST_F(MenuGraphicsPageTest, ShowingThePageAgainDropsWhatWasNotApplied)
{
    ShowGraphics();
    Page().GetCheck(GRAPHICS_ONLINE_GRAVITY)->SetState(0);
    Page().GetResolution()->SetStep(0);
    m_Menu->ShowPage(PAGE_OPTIONS);
    m_Menu->ShowPage(PAGE_GRAPHICS);
    // Both controls are back at the configuration's values, because nothing was accepted before
    // the page was left.
    EXPECT_NE(Page().GetCheck(GRAPHICS_ONLINE_GRAVITY)->GetState(), 0);
    EXPECT_EQ(Resolution(), "<0xFFAAAAAA>800x600 75 Hz");
}

TEST_F(MenuGraphicsPageTest, ThePointerOverTheResolutionSliderLightsItsCaption)
{
    ShowGraphics();
    m_Menu->AttachPointer();
    PointAt(*Page().GetResolution());
    EXPECT_STREQ(Page().GetResolutionCaption()->GetText(), "<0xFFFFFFFF>Resolution");
    PointAt(*Page().GetAcceptButton());
    // White is the caption's colour under the pointer; it turns grey again once the pointer rests
    // on another control.
    EXPECT_STREQ(Page().GetResolutionCaption()->GetText(), "<0xFFAAAAAA>Resolution");
}

} // namespace
