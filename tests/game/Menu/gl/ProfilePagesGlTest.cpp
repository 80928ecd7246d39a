/*
 * Drives the profile pages of a real main menu, without a pointer, and checks what reaches the
 * screen. SetUp fills a profile manager, hands it to the menu with a clock and a texture loader,
 * and leaves the menu on the profiles page. The tests then fire control events at buttons, list
 * rows and sliders, and look either at the controls' textures or at captured frames. Frames are
 * compared with golden pictures or, where only a text should differ, with one another, which works
 * because the clock never advances.
 */
#include "DataPictureTest.h"
#include "GoldenImage.h"
#include "TempFolder.h"

#include "Core/Services/FontLoading.h"
#include "Menu/MainMenu/MainMenu.h"
#include "Menu/MainMenu/MenuCustomizePage.h"
#include "Menu/MainMenu/MenuPopups.h"
#include "Menu/MainMenu/MenuProfilePages.h"
#include "ProfileManager/ProfileManager.h"

#include "Graphics/Font.h"
#include "Graphics/Texture.h"
#include "Interface/Control/ListBox.h"
#include "Interface/Control/ListElement.h"
#include "Interface/Control/Popup.h"
#include "Interface/Control/Slider.h"
#include "Interface/Control/StaticImage.h"
#include "Interface/ControlCodes.h"
#include "Interface/Interface.h"
#include "Interface/Screen.h"
#include "System/SystemClock.h"
#include "platform/kernel/Time.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace
{

using platform::gpu::Image;

// A clock that stands still, so that the turning glows are drawn at one angle.
class StillTime final : public platform::TimeSource
{
public:
    // The three readings agree with one another: 1,500,000 counts at 1,000,000 a second are 1.5
    // seconds, and so are 1500 ticks in milliseconds.
    int64_t Counter() const override { return 1'500'000; }
    int64_t CounterFrequency() const override { return 1'000'000; }
    uint32_t Ticks() const override { return 1500; }
};

// The main menu with the built data set over three profiles of fixed colours, glows and statistics.
class ProfilePagesGlTest : public DataPictureTest
{
protected:
    // The order matters: the window is open before the glow sets are read and before the menu asks
    // for device textures, and the profiles exist before the menu shows the page that lists them.
    void SetUp() override
    {
        m_Files.MakeFolder("Save/Profiles");
        m_Profiles.LoadAll();
        OpenWindow("profile pages test", 800, 600);
        // A fatal assertion inside a called function ends only that function, so SetUp has to ask
        // whether one failed before it goes on.
        if (HasFatalFailure())
        {
            return;
        }
        ASSERT_TRUE(m_Profiles.ReadGlowSets());
        const struct
        {
            const char* name;
            uint32_t colour;
            int32_t glow;
            int32_t killed;
        } profiles[] = {{"Ann", 0xFF30C060u, 2, 12}, {"Bo", 0xFF3366CCu, 3, 30}, {"Cy", 0xFFE0A020u, 1, 0}};
        for (const auto& made : profiles)
        {
            SPlayerProfile* const profile = m_Profiles.CreateProfile(made.name);
            ASSERT_NE(profile, nullptr);
            profile->m_Colour1 = made.colour;
            profile->m_Colour2 = 0xFFFFFFFFu;
            profile->m_GlowSet1 = made.glow;
            profile->m_GlowSet2 = 1;
            // One number feeds three values, so the profiles rank alike by each: Ann's 12 gives a
            // play time of 44706 and, by whole-number division, 1 for the first award; Bo's 30
            // gives 111765 and 3; Cy's 0 leaves all three at zero.
            profile->m_Statistics[STAT_ENEMIES_KILLED].m_Integer = made.killed;
            profile->m_Statistics[STAT_PLAY_TIME].m_Real = 3725.5f * static_cast<float>(made.killed);
            profile->m_Awards[0] = made.killed / 10;
        }
        SMainMenuServices services;
        services.clock = &m_Clock;
        services.displayWidth = 800;
        services.displayHeight = 600;
        services.profiles = &m_Profiles;
        // A texture that does not load is still returned as null and the menu carries on; its name
        // is kept in m_Missing, where a later test looks. The lambda holds this fixture's pointer,
        // so the menu must not outlive the fixture.
        const MenuTextureLoader load = [this](const std::string& name)
        {
            Corvath::CountedPtr<Corvath::ITexture> texture = LoadDeviceTexture(name);
            if (!texture)
            {
                m_Missing.insert(name);
            }
            return texture;
        };
        m_Menu = std::make_unique<CMainMenu>(
            std::move(services), load, LoadFontWithPage("Data/Fonts/lithos.xfnt", "Data/Fonts/lithos.png"));
        m_Menu->ShowPage(PAGE_PROFILES);
    }
    void TearDown() override
    {
        // The menu goes first, so that it lets go of its device textures while the base fixture
        // still stands.
        m_Menu.reset();
        DataPictureTest::TearDown();
    }

    // Runs one whole menu frame and returns its picture. Clock and menu are updated before
    // rendering, as in a running game, but since the time source stands still, two calls differ
    // only by what the test changed between them.
    Image Draw()
    {
        m_Clock.Update();
        m_Menu->Update();
        return CaptureFrame([this] { m_Menu->Render(*m_Graphics); });
    }
    CProfilePages& Pages() const { return m_Menu->GetProfilePages(); }
    CCustomizePage& Customize() const { return m_Menu->GetCustomizePage(); }
    void Press(CProfilePages::EButton button)
    {
        // The event goes straight to the button, so neither the pointer's place nor the button's
        // visibility plays a part.
        Pages().GetButton(button)->FireEvent(Corvath::kButtonCode, 0);
    }
    // Rows count from 0 in the list's order. What a choice leads to depends on what was pressed
    // before: after BUTTON_VIEW it opens the profile's view, without it the customize page.
    void Choose(size_t row) { Pages().GetList()->GetItem(row)->FireEvent(Corvath::kListElementCode, 0); }

    // Declaration order counts here: the working directory is built from m_Files and the clock
    // from m_Time, so each source stands above its user and is destroyed after it.
    TempFolder m_Files;
    ScopedWorkingDirectory m_InFiles{m_Files.Root()};
    CProfileManager m_Profiles;
    StillTime m_Time;
    Corvath::SystemClock m_Clock{m_Time};
    std::unique_ptr<CMainMenu> m_Menu;
    std::set<std::string> m_Missing;
};

TEST_F(ProfilePagesGlTest, TheProfilesPageLooksAsBefore)
{
    EXPECT_EQ(GoldenImage::Compare("main-menu-profiles", Draw()), "");
}

TEST_F(ProfilePagesGlTest, AProfilesViewLooksAsBefore)
{
    // View has to be pressed before the row is chosen, or the choice would lead to the customize
    // page instead.
    Press(CProfilePages::BUTTON_VIEW);
    Choose(1);
    EXPECT_EQ(GoldenImage::Compare("main-menu-profile-view", Draw()), "");
}

TEST_F(ProfilePagesGlTest, TheTopScoresLookAsBefore)
{
    Press(CProfilePages::BUTTON_TOP_SCORES);
    EXPECT_EQ(GoldenImage::Compare("main-menu-top-scores", Draw()), "");
}

TEST_F(ProfilePagesGlTest, TheCustomizePageWithTheColourDialogLooksAsBefore)
{
    Choose(1);
    Customize().GetPrimaryButton()->FireEvent(Corvath::kButtonCode, 0);
    EXPECT_EQ(GoldenImage::Compare("main-menu-customize-colour", Draw()), "");
}

// The carousel has five places with the chosen glow set in the middle, so place p shows set step +
// p - 2. At step 0, places 0 and 1 fall before the list and stay empty, while 2, 3 and 4 show sets
// 0, 1 and 2. The last step stands for no glow: with five sets it is step 4, places 0 and 1 show
// sets 2 and 3, and the middle is empty.
TEST_F(ProfilePagesGlTest, TheGlowCarouselShowsItsNeighboursAndNothingBeyondTheList)
{
    Choose(0);
    Customize().GetGlowButton()->FireEvent(Corvath::kButtonCode, 0);
    Corvath::CSlider& slider = *Customize().GetGlowSlider(CCustomizePage::GLOW_FIRST);
    const size_t last = m_Profiles.GetGlowSetCount() - 1;
    // Sets 0 to 2 are read below, and last - 2 is unsigned: with fewer than three sets it would
    // wrap round to a huge index.
    ASSERT_GE(last, 2u);
    const auto shown = [this](size_t place)
    { return Customize().GetCarouselPicture(CCustomizePage::GLOW_FIRST, place)->GetTexture(); };
    const auto texture = [this](size_t index) { return m_Profiles.GetGlowSet(index)->m_Texture.Get(); };
    uint8_t byUser = 1;

    slider.SetStep(0);
    // The test fires the change event itself after setting the step; the event carries a pointer
    // to byUser, which therefore has to live until the call returns.
    slider.FireEvent(Corvath::kSliderCode, Corvath::kSliderChanged, &byUser);
    EXPECT_EQ(shown(0), nullptr);
    EXPECT_EQ(shown(1), nullptr);
    // Without this check the next comparison would also pass if both textures were null.
    EXPECT_NE(shown(2), nullptr);
    EXPECT_EQ(shown(2), texture(0));
    EXPECT_EQ(shown(3), texture(1));
    EXPECT_EQ(shown(4), texture(2));
    EXPECT_EQ(Customize().GetGlowPicture(CCustomizePage::GLOW_FIRST)->GetTexture(), texture(0));

    slider.SetStep(static_cast<uint32_t>(last));
    slider.FireEvent(Corvath::kSliderCode, Corvath::kSliderChanged, &byUser);
    EXPECT_EQ(shown(0), texture(last - 2));
    EXPECT_EQ(shown(1), texture(last - 1));
    EXPECT_EQ(shown(2), nullptr);
    EXPECT_EQ(shown(3), nullptr);
    // The profile stores -1 for no glow, not the index of the last step.
    EXPECT_EQ(m_Profiles.GetProfile(0)->m_GlowSet1, -1);
    EXPECT_EQ(Customize().GetGlowPicture(CCustomizePage::GLOW_FIRST)->GetTexture(), nullptr);
}

// Both input popups of the profile pages: Create's and the first start's. A field drawn without its images
// showed nothing, so a player typed a name blind.
TEST_F(ProfilePagesGlTest, TheNameTypedIntoAnInputPopupShowsInItsField)
{
    const struct
    {
        const char* name;
        EMenuPopup kind;
    } popups[] = {{"Create", MENU_POPUP_TEXT_INPUT}, {"first start", MENU_POPUP_NEW_PROFILE}};
    for (const auto& row : popups)
    {
        SCOPED_TRACE(row.name);
        CMenuPopups& menuPopups = m_Menu->GetPopups();
        menuPopups.Open(row.kind, m_Menu->GetPage(PAGE_PROFILES), "New Profile", nullptr);
        ASSERT_TRUE(menuPopups.IsOpen(row.kind));
        // The popup is drawn once with its field empty; this frame is the base against which the
        // typed name is counted.
        const Image empty = Draw();
        menuPopups.Get(row.kind)->SetEditText(u"Dee");
        const Image typed = Draw();
        // Equal sizes are required, not just expected, because the loop below indexes both
        // pictures with one counter.
        ASSERT_EQ(typed.pixels.size(), empty.pixels.size());
        size_t changed = 0;
        for (size_t index = 0; index < typed.pixels.size(); ++index)
        {
            changed += typed.pixels[index] != empty.pixels[index] ? 1 : 0;
        }
        // Three letters of the menu font at 800 x 600 cover a few hundred pixels; nothing else moves.
        EXPECT_GT(changed, 100u) << "the typed name does not show";
        // The popup is taken down before the next row, so that the second popup is not drawn along
        // with the first.
        menuPopups.Get(row.kind)->RemoveFromParent();
    }
}

// Here the popup is opened by the page's own Create button, whereas the test above opens it
// directly through the popups object.
TEST_F(ProfilePagesGlTest, TheCreatePopupWithATypedNameLooksAsBefore)
{
    Press(CProfilePages::BUTTON_CREATE);
    ASSERT_TRUE(m_Menu->GetPopups().IsOpen(MENU_POPUP_TEXT_INPUT));
    m_Menu->GetPopups().Get(MENU_POPUP_TEXT_INPUT)->SetEditText(u"Dee");
    EXPECT_EQ(GoldenImage::Compare("main-menu-new-profile-typed", Draw()), "");
}

// A text statistic's value is its own text: the row shows it on the profile's view.
TEST_F(ProfilePagesGlTest, ATextStatisticShowsItsTextOnTheView)
{
    // The reference points into the profile itself, so the text written further down lands in the
    // record that the view shows. Only the kind changes at first; the text is still unset, which
    // gives the blank frame.
    SProfileStatistic& record = m_Profiles.GetProfile(2)->m_Statistics[STAT_ENEMIES_KILLED];
    record.m_Kind = SProfileStatistic::kTextKind;
    Press(CProfilePages::BUTTON_VIEW);
    Choose(2);
    ASSERT_EQ(m_Menu->GetVisiblePage(), PAGE_PROFILE_VIEW);
    // Both frames compared follow a frame of the page already drawn, so that only the text differs.
    Draw();
    Choose(2);
    const Image blank = Draw();
    record.m_Text = "Ace of the Maze";
    // The row is chosen once more after the text is written, just as before the blank frame, so
    // the same steps lie behind both pictures.
    Choose(2);
    const Image shown = Draw();
    ASSERT_EQ(shown.pixels.size(), blank.pixels.size());
    size_t changed = 0;
    for (size_t index = 0; index < shown.pixels.size(); ++index)
    {
        changed += shown.pixels[index] != blank.pixels[index] ? 1 : 0;
    }
    // Fifteen letters of the menu font at 800 x 600 cover several hundred pixels; nothing else moves.
    EXPECT_GT(changed, 300u) << "the statistic's text does not show";
}

TEST_F(ProfilePagesGlTest, TheMenuFontHasTheAwardMark)
{
    const Corvath::CountedPtr<Corvath::CFont> font =
        LoadFontWithPage("Data/Fonts/lithos.xfnt", "Data/Fonts/lithos.png");
    ASSERT_NE(font.Get(), nullptr);
    const Corvath::STextureRect* const mark = font->FindGlyph(Corvath::kMarkCharacter);
    ASSERT_NE(mark, nullptr);
    EXPECT_GT(font->GlyphWidth(*mark, 1.0f), 0.0f);
    // A lookup that handed out the tilde's glyph for the mark would pass the checks above, so the
    // two rectangles must differ.
    EXPECT_NE(*mark, *font->FindGlyph('~'));
}

TEST_F(ProfilePagesGlTest, EveryImageTheProfilePagesAskForIsInTheDataSet)
{
    // The names come from SetUp alone, which builds the menu and shows the profiles page. The
    // message is evaluated only when the check fails, so begin() is never dereferenced on an empty
    // set; it reports the alphabetically first missing name.
    EXPECT_TRUE(m_Missing.empty()) << *m_Missing.begin();
}

} // namespace
