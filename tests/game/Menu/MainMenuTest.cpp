/*
 * Drives a built main menu the way a player would, with key taps, clicks, pad input and frame
 * events, and then reads back which page is visible, what has focus, which captions the frames
 * hold, which sounds were recorded and how often exit was asked for. The plain tests start on the
 * title page. PageTest runs the same checks over a table of pages, and ChangeSoundTest over a
 * table of events. The caption checks walk the frame tree, so they also see pages that are not on
 * show. Title buttons are addressed by index, in the order of the first test's caption list.
 */
#include "MenuFixture.h"

#include "Interface/Control/StaticText.h"
#include "Interface/GuiCodes.h"

#include <string>
#include <vector>

namespace
{

// The captions a page's frames show, in the order they were made.
std::vector<std::string> TextsOf(const Corvath::IFrame& frame)
{
    // The walk is depth first: a child's own caption comes before those of the frames inside it.
    // The frame passed in adds no caption of its own, even if it is a text.
    std::vector<std::string> texts;
    for (size_t i = 0; i < frame.GetChildCount(); ++i)
    {
        // The cast gives null for a child of another type, which adds no text itself but is still
        // searched below.
        if (const auto* const text = dynamic_cast<const Corvath::CStaticText*>(frame.GetChild(i)))
        {
            texts.push_back(text->GetText());
        }
        for (const std::string& inner : TextsOf(*frame.GetChild(i)))
        {
            texts.push_back(inner);
        }
    }
    return texts;
}

// The match is exact and includes the colour tag, so "<0xFFAAAAAA>Host" and "<0xFFFFFFFF>Host"
// count as different captions.
bool Shows(const Corvath::IFrame& frame, const std::string& text)
{
    for (const std::string& shown : TextsOf(frame))
    {
        if (shown == text)
        {
            return true;
        }
    }
    return false;
}

// Climbs the parents from the frame upwards. A frame counts as inside itself, and null is inside
// nothing, so a menu without any focus gives false.
bool IsInside(const Corvath::IFrame* frame, const Corvath::IFrame& ancestor)
{
    for (; frame != nullptr; frame = frame->GetParent())
    {
        if (frame == &ancestor)
        {
            return true;
        }
    }
    return false;
}

using MainMenuTest = MenuFixture;

TEST_F(MainMenuTest, TheTitleShowsItsSevenButtonsInAColumnFromBelowTheCentre)
{
    const std::vector<std::string> captions{"Host",     "Join",    "Profiles", "Editor",
                                            "Download", "Options", "Exit"};
    const std::vector<Corvath::IFrame*>& buttons = m_Menu->GetTitleButtons();
    // The loop indexes captions by button row, so a differing size has to end the test here.
    ASSERT_EQ(buttons.size(), captions.size());
    for (size_t row = 0; row < buttons.size(); ++row)
    {
        SCOPED_TRACE(captions[row]);
        ASSERT_NE(buttons[row], nullptr);
        EXPECT_TRUE(buttons[row]->IsEnabled());
        // Each button holds its caption twice at the same time, once in grey and once in white,
        // and the search finds both whatever the pointer is over.
        EXPECT_TRUE(Shows(*buttons[row], "<0xFFAAAAAA>" + captions[row]));
        EXPECT_TRUE(Shows(*buttons[row], "<0xFFFFFFFF>" + captions[row]));
        float x = 0.0f;
        float y = 0.0f;
        // Converts the button's own origin in place, so x and y go in as zero and come out as its
        // position in the root frame.
        buttons[row]->ToRoot(x, y);
        EXPECT_FLOAT_EQ(x, 0.0f);
        // Each row lies one button height below the last: row 0 at -1, row 1 at -2.25, and row 6
        // at -1 - 7.5 = -8.5.
        EXPECT_FLOAT_EQ(y, -1.0f - 1.25f * static_cast<float>(row));
        EXPECT_FLOAT_EQ(buttons[row]->GetWidth(), 10.0f);
        EXPECT_FLOAT_EQ(buttons[row]->GetHeight(), 1.25f);
    }
    EXPECT_EQ(m_Menu->GetVisiblePage(), PAGE_TITLE);
    EXPECT_TRUE(Shows(*m_Menu->GetPage(PAGE_TITLE), "<0xFFFFFFFF>v0.1.0 <0xFF606060>(44)"));
}

TEST_F(MainMenuTest, ThePointerSpansSixHundredPixelsHighAndTheDisplaysAspectWideAtItsSpeed)
{
    Make(1280, 720);
    const Corvath::SPointerBlock& block = m_Menu->GetPointer().GetPointer();
    // The height stays at 600 and the width follows the display: 600 * 1280 / 720 is about
    // 1066.67.
    EXPECT_FLOAT_EQ(block.m_Maximum.x, 600.0f * 1280.0f / 720.0f);
    EXPECT_FLOAT_EQ(block.m_Maximum.y, 600.0f);
    EXPECT_FLOAT_EQ(block.m_Maximum.z, -20.0f);
    EXPECT_FLOAT_EQ(block.m_Minimum.x, 0.0f);
    EXPECT_FLOAT_EQ(block.m_Minimum.y, 0.0f);
    EXPECT_FLOAT_EQ(block.m_Minimum.z, -100.0f);
    EXPECT_FLOAT_EQ(block.m_Sensitivity, 2.25f);
    EXPECT_EQ(m_Menu->GetViewport(), (SMenuViewport{160, 0, 1120, 720}));
    EXPECT_EQ(m_Menu->GetInterface().GetFirstPointer(), &m_Menu->GetPointer());
    // Releasing takes the pointer off the interface's list, which is empty afterwards.
    m_Menu->ReleasePointer();
    EXPECT_EQ(m_Menu->GetInterface().GetPointerCount(), 0u);
}

TEST_F(MainMenuTest, TheOptionsPageHasItsFourButtonsAndBack)
{
    // The page is never shown here; its frames already exist and can be searched while the title
    // is visible.
    const Corvath::CScreen& page = *m_Menu->GetPage(PAGE_OPTIONS);
    for (const char* caption : {"Graphics", "Sound", "Network", "Controls", "Back"})
    {
        EXPECT_TRUE(Shows(page, std::string("<0xFFAAAAAA>") + caption)) << caption;
    }
}

// One page with what is expected of it. Adding a row to kPages runs every PageTest on that page.
struct SPageRow
{
    // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char* name;
    EMainMenuPage page;
    // The page that a secondary click, Escape and a pad's back button lead to.
    EMainMenuPage back;
    // True if showing the page puts the focus on a frame within it and not on the page itself.
    bool focusesFirstControl;
};

// The fixture is already a test class, so only the parameter interface is added to it.
class PageTest : public MenuFixture, public testing::WithParamInterface<SPageRow>
{
};

TEST_P(PageTest, ShowingThePageFocusesItsFirstControlOnlyOnTheFourThatDoSo)
{
    m_Menu->ShowPage(GetParam().page);
    const Corvath::CScreen& page = *m_Menu->GetPage(GetParam().page);
    const Corvath::IFrame* const focused = m_Menu->GetInterface().GetFocusedFrame();
    EXPECT_EQ(m_Menu->GetVisiblePage(), GetParam().page);
    // IsInside also accepts the page itself, so focus resting on the page has to be ruled out
    // separately. Three rows of the table expect true; the fourth such page is PAGE_RESULTS, which
    // has its own test below.
    EXPECT_EQ(focused != &page && IsInside(focused, page), GetParam().focusesFirstControl);
}

TEST_P(PageTest, ASecondaryClickAnywhereShowsThePageBehind)
{
    m_Menu->ShowPage(GetParam().page);
    RightClick();
    EXPECT_EQ(m_Menu->GetVisiblePage(), GetParam().back);
}

TEST_P(PageTest, EscapeShowsThePageBehind)
{
    m_Menu->ShowPage(GetParam().page);
    Tap(m_Keyboard, kEscape);
    EXPECT_EQ(m_Menu->GetVisiblePage(), GetParam().back);
}

TEST_P(PageTest, APadsBackShowsThePageBehind)
{
    m_Players[0].SetControlCount(20);
    // Action 9 is the one that BindMenuControls takes as the menu's back button; here it sits on
    // code 1 of device 2, the pad.
    m_Players[0].AddBinding(9, 2, 1);
    // The pointer keeps its own lists of bindings, so a player's new binding reaches it through
    // this call.
    m_Menu->BindMenuControls();
    m_Menu->ShowPage(GetParam().page);
    Tap(m_Pad, 1);
    EXPECT_EQ(m_Menu->GetVisiblePage(), GetParam().back);
}

TEST_P(PageTest, OnlyAnUnfilledPageSaysSoAndEachHasItsBack)
{
    const EMainMenuPage page = GetParam().page;
    // Of the pages in kPages only PAGE_DOWNLOAD is absent from this list, so it alone must show
    // the placeholder text. A page that gets its content has to be added here.
    const bool filled = page == PAGE_OPTIONS || page == PAGE_GRAPHICS || page == PAGE_SOUND ||
                        page == PAGE_NETWORK || page == PAGE_CONTROLS || page == PAGE_CONTROLLER_SETUP ||
                        page == PAGE_HOST || page == PAGE_OFFICIAL || page == PAGE_CUSTOM ||
                        page == PAGE_ARCADE || page == PAGE_NETWORK_GAME || page == PAGE_JOIN ||
                        page == PAGE_EDITOR || page == PAGE_PROFILES || page == PAGE_PROFILE_VIEW ||
                        page == PAGE_CUSTOMIZE || page == PAGE_AWARDS;
    EXPECT_EQ(Shows(*m_Menu->GetPage(GetParam().page), "<0xFF606060>Not available yet"), !filled);
    EXPECT_TRUE(Shows(*m_Menu->GetBackButton(GetParam().page), "<0xFFAAAAAA>Back"));
}

// The title and the results page are left out because a secondary click changes nothing there.
const SPageRow kPages[] = {
    {"Profiles", PAGE_PROFILES, PAGE_TITLE, false},
    {"ProfileView", PAGE_PROFILE_VIEW, PAGE_PROFILES, false},
    {"Customize", PAGE_CUSTOMIZE, PAGE_PROFILES, false},
    {"Awards", PAGE_AWARDS, PAGE_PROFILES, false},
    {"Host", PAGE_HOST, PAGE_TITLE, true},
    {"Official", PAGE_OFFICIAL, PAGE_HOST, false},
    {"Custom", PAGE_CUSTOM, PAGE_HOST, false},
    {"Arcade", PAGE_ARCADE, PAGE_HOST, false},
    // Back to the category of the list used last, the first one before any.
    {"NetworkGame", PAGE_NETWORK_GAME, PAGE_OFFICIAL, false},
    {"Join", PAGE_JOIN, PAGE_TITLE, true},
    {"Download", PAGE_DOWNLOAD, PAGE_TITLE, true},
    {"Editor", PAGE_EDITOR, PAGE_TITLE, false},
    {"Options", PAGE_OPTIONS, PAGE_TITLE, false},
    {"Graphics", PAGE_GRAPHICS, PAGE_OPTIONS, false},
    {"Sound", PAGE_SOUND, PAGE_OPTIONS, false},
    {"Network", PAGE_NETWORK, PAGE_OPTIONS, false},
    {"Controls", PAGE_CONTROLS, PAGE_OPTIONS, false},
    {"ControllerSetup", PAGE_CONTROLLER_SETUP, PAGE_CONTROLS, false},
};

INSTANTIATE_TEST_SUITE_P(Pages, PageTest, testing::ValuesIn(kPages),
                         [](const testing::TestParamInfo<SPageRow>& row) { return row.param.name; });

TEST_F(MainMenuTest, TheTitleAndResultsPagesFocusAsTheirRuleSays)
{
    // The menu starts on the title, where the first button must not take the focus, unlike the
    // first control of the results page below.
    EXPECT_FALSE(IsInside(m_Menu->GetInterface().GetFocusedFrame(), *m_Menu->GetTitleButtons().front()));
    m_Menu->ShowPage(PAGE_RESULTS);
    EXPECT_TRUE(IsInside(m_Menu->GetInterface().GetFocusedFrame(), *m_Menu->GetPage(PAGE_RESULTS)));
    EXPECT_NE(m_Menu->GetInterface().GetFocusedFrame(), m_Menu->GetPage(PAGE_RESULTS));
}

TEST_F(MainMenuTest, ASecondaryClickOnTheTitleOrTheResultsChangesNothing)
{
    RightClick();
    EXPECT_EQ(m_Menu->GetVisiblePage(), PAGE_TITLE);
    m_Menu->ShowPage(PAGE_RESULTS);
    RightClick();
    EXPECT_EQ(m_Menu->GetVisiblePage(), PAGE_RESULTS);
}

TEST_F(MainMenuTest, TheResultsPageShowsItsStatusAndFourPlayerPanelsAndContinueShowsProfiles)
{
    const Corvath::CScreen& page = *m_Menu->GetPage(PAGE_RESULTS);
    EXPECT_TRUE(Shows(page, "<0xFFAAAAAA>Mission Status:"));
    EXPECT_TRUE(Shows(page, "<0xFFFFFFFF>Success"));
    const std::vector<std::string> texts = TextsOf(page);
    // The count of four stands for one "Results" heading in each player panel; the next line does
    // the same for the value 5.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "<0xFFAAAAAA>Results"), 4);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "<0xFFAAAAAA>5"), 4);
    m_Menu->ShowPage(PAGE_RESULTS);
    // On this page the button in the back position leads on to the profiles, while a secondary
    // click leaves the page standing.
    LeftClickOn(*m_Menu->GetBackButton(PAGE_RESULTS));
    EXPECT_EQ(m_Menu->GetVisiblePage(), PAGE_PROFILES);
}

// The arrow keys move the pointer; Return clicks what it points at.
TEST_F(MainMenuTest, DownAndReturnShowTheOptionsPageAndEscapeTheTitleAgain)
{
    // Index 5 is "Options" in the title's column.
    const Corvath::IFrame& options = *m_Menu->GetTitleButtons()[5];
    m_Keyboard.Set(kDown, 1.0f);
    // Held by reference across the loop, which relies on the list being updated in place while the
    // frames run.
    const std::vector<Corvath::IFrame*>& hovered = m_Menu->GetInterface().GetHoveredFrames();
    // Stops as soon as the pointer reaches the button, and after 120 frames at the latest, so a
    // pointer that does not move fails the test instead of hanging it.
    for (int frame = 0; frame < 120 && std::find(hovered.begin(), hovered.end(), &options) == hovered.end();
         ++frame)
    {
        Frame();
    }
    // The key is let go before the click so that the pointer stays on the button.
    m_Keyboard.Set(kDown, 0.0f);
    ASSERT_NE(std::find(hovered.begin(), hovered.end(), &options), hovered.end())
        << "the pointer never got there";
    Tap(m_Keyboard, kReturn);
    EXPECT_EQ(m_Menu->GetVisiblePage(), PAGE_OPTIONS);
    Tap(m_Keyboard, kEscape);
    EXPECT_EQ(m_Menu->GetVisiblePage(), PAGE_TITLE);
    // Escape on the options page only goes back; it must not count as an exit.
    EXPECT_EQ(m_Exits, 0);
}

TEST_F(MainMenuTest, KeypadEnterClicksAsReturnDoes)
{
    PointAt(*m_Menu->GetTitleButtons()[5]);
    Tap(m_Keyboard, kKeypadEnter);
    EXPECT_EQ(m_Menu->GetVisiblePage(), PAGE_OPTIONS);
}

TEST_F(MainMenuTest, ExitEndsTheProgramWithoutAQuestion)
{
    LeftClickOn(*m_Menu->GetTitleButtons().back());
    EXPECT_EQ(m_Exits, 1);
    EXPECT_FALSE(m_Menu->GetPopups().AnyOpen());
}

TEST_F(MainMenuTest, APadsOkClicksAndItsStickMovesThePointer)
{
    // The second player's bindings are used, so the menu cannot be listening to the first player
    // alone.
    m_Players[1].SetControlCount(20);
    m_Players[1].AddBinding(8, 2, 0);
    m_Players[1].AddBinding(1, 2, 7); // a stick's downward half
    m_Menu->BindMenuControls();
    const Corvath::IFrame& options = *m_Menu->GetTitleButtons()[5];
    const std::vector<Corvath::IFrame*>& hovered = m_Menu->GetInterface().GetHoveredFrames();
    m_Pad.Set(7, 1.0f);
    for (int frame = 0; frame < 120 && std::find(hovered.begin(), hovered.end(), &options) == hovered.end();
         ++frame)
    {
        Frame();
    }
    m_Pad.Set(7, 0.0f);
    // Code 0 is the pad button bound to action 8 above. The options page opens only if the stick
    // has brought the pointer onto its button, so the loop needs no check of its own.
    Tap(m_Pad, 0);
    EXPECT_EQ(m_Menu->GetVisiblePage(), PAGE_OPTIONS);
}

TEST_F(MainMenuTest, ThePointerEnteringAFrameAndAClickPlayTheirSounds)
{
    PointAt(*m_Menu->GetTitleButtons()[5]);
    EXPECT_NE(std::find(m_Sounds.begin(), m_Sounds.end(), MENU_SOUND_ENTER), m_Sounds.end());
    // Forgets the sounds made on the way to the button, so that only those of the click are
    // counted.
    m_Sounds.clear();
    LeftClickOn(*m_Menu->GetTitleButtons()[5]);
    EXPECT_EQ(std::count(m_Sounds.begin(), m_Sounds.end(), MENU_SOUND_CLICK), 1);
}

TEST_F(MainMenuTest, AClickThatItsOwnHandlerConsumesIsSilent)
{
    Corvath::IFrame& options = *m_Menu->GetTitleButtons()[5];
    // Returning true marks the event as handled. The menu's reaction then stays out altogether: no
    // click sound is played and the page does not change.
    options.AddHandler(
        Corvath::kButtonCode, 0, [](Corvath::IFrame*, Corvath::SEvent, void*, void*) { return true; },
        nullptr);
    LeftClickOn(options);
    EXPECT_EQ(std::count(m_Sounds.begin(), m_Sounds.end(), MENU_SOUND_CLICK), 0);
    EXPECT_EQ(m_Menu->GetVisiblePage(), PAGE_TITLE);
}

// An event fired at a frame and the exact sounds that must follow it.
struct SChangeRow
{
    const char* name;
    uint32_t kind;
    // Handed over as the event's data: 1 for a change the player made, 0 for one made by the
    // program.
    uint8_t byUser;
    std::vector<uint32_t> heard;
};

class ChangeSoundTest : public MenuFixture, public testing::WithParamInterface<SChangeRow>
{
};

TEST_P(ChangeSoundTest, OnlyTheUsersChangesOfCheckBoxesAndSlidersAreHeard)
{
    uint8_t byUser = GetParam().byUser;
    // The event is fired on the Host button and not on a real check box or slider, so the sound
    // can depend only on the event's code and the byte behind the pointer.
    m_Menu->GetTitleButtons()[0]->FireEvent(GetParam().kind, 0, &byUser);
    EXPECT_EQ(m_Sounds, GetParam().heard);
}

// A list choice sounds like a click even with the byte at 0, whereas check boxes and sliders need
// it to be 1.
INSTANTIATE_TEST_SUITE_P(
    Changes, ChangeSoundTest,
    testing::Values(SChangeRow{"CheckBoxByUser", Corvath::kCheckBoxCode, 1, {MENU_SOUND_CHECK}},
                    SChangeRow{"CheckBoxByProgram", Corvath::kCheckBoxCode, 0, {}},
                    SChangeRow{"SliderByUser", Corvath::kSliderCode, 1, {MENU_SOUND_SLIDER}},
                    SChangeRow{"SliderByProgram", Corvath::kSliderCode, 0, {}},
                    SChangeRow{"ListChoice", Corvath::kListElementCode, 0, {MENU_SOUND_CLICK}}),
    [](const testing::TestParamInfo<SChangeRow>& row) { return row.param.name; });

TEST_F(MainMenuTest, WithoutASoundPlayerTheMenuStaysSilentAndWorks)
{
    // Only the clock is filled in, so the menu has no sound player to call.
    SMainMenuServices services;
    services.clock = &m_Clock;
    // Each image comes back as a null pointer, so the menu must also be built without any
    // textures.
    const MenuTextureLoader noImages = [](const std::string&)
    { return Corvath::CountedPtr<Corvath::ITexture>(); };
    CMainMenu menu(std::move(services), noImages, {});
    menu.GetTitleButtons()[5]->FireEvent(Corvath::kButtonCode, 0);
    EXPECT_EQ(menu.GetVisiblePage(), PAGE_OPTIONS);
}

} // namespace
