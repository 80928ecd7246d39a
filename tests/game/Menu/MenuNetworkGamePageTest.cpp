/*
 * Checks the conversion between difficulty masks and slider steps, and the page that sets up a new
 * or saved game for hosting. The step tests are table-driven and try the conversion in both
 * directions. The page tests put campaigns and saves into m_Maps, pick a row on the Custom page to
 * open the game page, then change controls or press Go. Results are read from the controls, from
 * the live record in m_Settings->config, from the copy last written, and from the calls noted in
 * m_Games.
 */
#include "GamePagesFixture.h"

#include "Menu/MainMenu/MenuDifficulty.h"

#include "Interface/Control/CheckBox.h"
#include "Interface/Control/Slider.h"

#include <string>
#include <vector>

namespace
{

// The difficulties vector needs one entry for each step, since the test indexes it by step up to
// the step count.
struct SStepsRow
{
    const char* name;
    uint32_t mask;
    int32_t steps;
    std::vector<int32_t> difficulties; // of each step
};

class DifficultyStepsTest : public testing::TestWithParam<SStepsRow>
{
};

TEST_P(DifficultyStepsTest, GiveOneStepPerAllowedDifficultyInIncreasingOrder)
{
    const SStepsRow& row = GetParam();
    EXPECT_EQ(DifficultyStepCount(row.mask), row.steps);
    for (int32_t step = 0; step < row.steps; ++step)
    {
        SCOPED_TRACE(step);
        const int32_t difficulty = row.difficulties[static_cast<size_t>(step)];
        EXPECT_EQ(DifficultyOfStep(row.mask, step), difficulty);
        // An empty mask still offers one step, with difficulty 1, but no bit stands behind it, so
        // the way back from difficulty to step is not checked.
        if (row.mask != 0)
        {
            EXPECT_EQ(StepOfDifficulty(row.mask, difficulty), step);
        }
    }
    EXPECT_EQ(DifficultyOfStep(row.mask, row.steps), 1) << "a step past the allowed ones";
}

// Bit n allows difficulty n + 1. Mask 0x18 has bits 3 and 4 set and gives 4 and 5; 0xE4 has bits
// 2, 5, 6 and 7, of which only bit 2 counts, leaving the single difficulty 3.
const SStepsRow kSteps[] = {
    {"HardAndVeryHard", 0x18, 2, {4, 5}}, {"AllFive", 0x1F, 5, {1, 2, 3, 4, 5}},      {"None", 0x00, 1, {1}},
    {"EasyAndHard", 0x0A, 2, {2, 4}},     {"BitsPastVeryHardCountNot", 0xE4, 1, {3}},
};
INSTANTIATE_TEST_SUITE_P(Masks, DifficultyStepsTest, testing::ValuesIn(kSteps),
                         [](const testing::TestParamInfo<SStepsRow>& row) { return row.param.name; });

class MenuNetworkGamePageTest : public GamePagesFixture
{
protected:
    // The campaign's rows on the Custom page; row is chosen in Start Game mode.
    void Choose(size_t row)
    {
        // Campaigns are added to m_Maps after the menu was built, so the lists must be refreshed
        // before a row can be chosen.
        m_Menu->RefreshCampaignLists();
        m_Menu->ShowPage(PAGE_CUSTOM);
        ChooseRow(*Host().GetList(CHostPages::CATEGORY_CUSTOM), row);
        // A failed ASSERT returns only from this helper; the calling test carries on.
        ASSERT_EQ(m_Menu->GetVisiblePage(), PAGE_NETWORK_GAME);
    }
    Corvath::CSlider& Slider(CNetworkGamePage::ESlider slider) { return *Game().GetSlider(slider); }
    std::string Value(CNetworkGamePage::ESlider slider) { return Game().GetValue(slider)->GetText(); }
    SGameConfig& Config() { return m_Settings->config; }
};

TEST_F(MenuNetworkGamePageTest, ANewGameStartsAtTheMiddleAllowedDifficulty)
{
    m_Maps.Add(IMenuMaps::LIST_USER, "Hard", 0x18);
    m_Maps.Add(IMenuMaps::LIST_USER, "All", 0x1F);
    Choose(0);
    EXPECT_EQ(Slider(CNetworkGamePage::SLIDER_DIFFICULTY).GetStepCount(), 2);
    // The middle is rounded down: two steps start at step 0, which is difficulty 4 for mask 0x18.
    // Five steps start at step 2, which is difficulty 3.
    EXPECT_EQ(Slider(CNetworkGamePage::SLIDER_DIFFICULTY).GetStep(), 0);
    EXPECT_EQ(Value(CNetworkGamePage::SLIDER_DIFFICULTY), "<0xFFAAAAAA>D4");
    EXPECT_TRUE(Game().GetNewGameHeader()->IsVisible());
    EXPECT_FALSE(Game().GetSavedGameHeader()->IsVisible());
    EXPECT_EQ(std::string(Game().GetMapName()->GetText()), "<0xFFAAAAAA>Hard");

    Click(Game().GetBackButton());
    // The second campaign is found at row 2, not 1, so the list holds another row between the two.
    Choose(2);
    EXPECT_EQ(Slider(CNetworkGamePage::SLIDER_DIFFICULTY).GetStepCount(), 5);
    EXPECT_EQ(Slider(CNetworkGamePage::SLIDER_DIFFICULTY).GetStep(), 2);
    EXPECT_EQ(Value(CNetworkGamePage::SLIDER_DIFFICULTY), "<0xFFAAAAAA>D3");
    EXPECT_TRUE(Slider(CNetworkGamePage::SLIDER_DIFFICULTY).IsEnabled());
    EXPECT_EQ(std::string(Game().GetGameName()->GetText()), "<0xFFAAAAAA>" + Config().m_Name);
}

TEST_F(MenuNetworkGamePageTest, ANormalSaveShowsNormalDisabledAndGoStoresThreeAndHostsIt)
{
    m_Maps.Add(IMenuMaps::LIST_USER, "All", 0x1F).Save("Kept", 3);
    // The record holds 5 so that the 3 shown and later written can only come from the save.
    Config().m_Difficulty = 5;
    // Row 0 is the campaign itself and row 1 is its save.
    Choose(1);
    EXPECT_EQ(Slider(CNetworkGamePage::SLIDER_DIFFICULTY).GetStep(), 2);
    EXPECT_FALSE(Slider(CNetworkGamePage::SLIDER_DIFFICULTY).IsEnabled());
    EXPECT_EQ(Value(CNetworkGamePage::SLIDER_DIFFICULTY), "<0xFFAAAAAA>D3");
    EXPECT_TRUE(Game().GetSavedGameHeader()->IsVisible());
    EXPECT_EQ(std::string(Game().GetGameName()->GetText()), "<0xFFAAAAAA>Kept");
    // A saved game keeps the name it was saved under, so the name cannot be edited.
    EXPECT_FALSE(Game().GetNameButton()->IsEnabled());

    Click(Game().GetGoButton());
    EXPECT_EQ(m_Settings->written.m_Difficulty, 3);
    EXPECT_EQ(m_Games.calls, std::vector<std::string>{"host All Kept"});
    // Hosting clears the choice, so the page does not hold on to the campaign afterwards.
    EXPECT_EQ(Game().GetChoice().campaign, nullptr);
}

TEST_F(MenuNetworkGamePageTest, UncheckingNetworkGameWarnsAndShowsOneComputer)
{
    m_Maps.Add(IMenuMaps::LIST_USER, "All");
    Config().m_Computers = 3;
    Choose(0);
    EXPECT_FALSE(Game().GetWarning()->IsVisible());
    EXPECT_EQ(Value(CNetworkGamePage::SLIDER_COMPUTERS), "<0xFFAAAAAA>3");

    Game().GetNetworkBox()->SetState(0);
    EXPECT_TRUE(Game().GetWarning()->IsVisible());
    EXPECT_EQ(std::string(Game().GetWarning()->GetText()), "<0xFFFF0000>Network Play is Disabled!");
    // Only the display drops to 1. The 3 in the record is kept, which is why checking the box
    // again brings it back.
    EXPECT_EQ(Value(CNetworkGamePage::SLIDER_COMPUTERS), "<0xFFAAAAAA>1");
    EXPECT_FALSE(Slider(CNetworkGamePage::SLIDER_COMPUTERS).IsEnabled());

    Game().GetNetworkBox()->SetState(1);
    EXPECT_FALSE(Game().GetWarning()->IsVisible());
    EXPECT_EQ(Value(CNetworkGamePage::SLIDER_COMPUTERS), "<0xFFAAAAAA>3");
    EXPECT_TRUE(Slider(CNetworkGamePage::SLIDER_COMPUTERS).IsEnabled());
}

TEST_F(MenuNetworkGamePageTest, AnEmptyNameChangesNothingAndAnEmptyPasswordClearsIt)
{
    m_Maps.Add(IMenuMaps::LIST_USER, "All");
    Config().m_Name = "Ours";
    Config().m_Password = "secret";
    Choose(0);
    // The page shows six stars for the six characters of the password, never the text itself.
    EXPECT_EQ(std::string(Game().GetPassword()->GetText()), "<0xFFAAAAAA>******");

    Click(Game().GetNameButton());
    EXPECT_FALSE(Popups().Get(MENU_POPUP_TEXT_INPUT)->IsInputMasked());
    // An empty answer is treated differently by the two questions: for the name it means no
    // change, while for the password below it means none is wanted.
    Answer(u"");
    EXPECT_EQ(Config().m_Name, "Ours");
    EXPECT_EQ(std::string(Game().GetGameName()->GetText()), "<0xFFAAAAAA>Ours");

    Click(Game().GetPasswordButton());
    Answer(u"");
    EXPECT_EQ(Config().m_Password, "");
    EXPECT_EQ(std::string(Game().GetPassword()->GetText()), "<0xFFAAAAAA>");
}

TEST_F(MenuNetworkGamePageTest, ThePasswordPopupHoldsTheRealPasswordMaskedSoOkKeepsIt)
{
    m_Maps.Add(IMenuMaps::LIST_USER, "All");
    Config().m_Password = "pa55";
    Choose(0);
    Click(Game().GetPasswordButton());
    // Both questions use this one popup, so the masking set for the password has to be undone when
    // the name is asked for.
    Corvath::CPopup& popup = *Popups().Get(MENU_POPUP_TEXT_INPUT);
    EXPECT_TRUE(popup.IsInputMasked());
    // Ok is pressed without typing. If the field were filled with the stars shown on the page,
    // this would store the stars as the password.
    Press(MENU_POPUP_TEXT_INPUT, 0);
    EXPECT_EQ(Config().m_Password, "pa55");
    // The next ask of another kind shows its text.
    Click(Game().GetNameButton());
    EXPECT_FALSE(popup.IsInputMasked());
}

TEST_F(MenuNetworkGamePageTest, ANameThatIsNoSafeFileNameIsRefusedWithANotice)
{
    m_Maps.Add(IMenuMaps::LIST_USER, "All");
    Config().m_Name = "Ours";
    Choose(0);
    // The refused names contain a slash or a colon or are the parent folder, so as file names they
    // could point outside the folder meant for saves.
    for (const std::u16string name : {u"../Profiles/x", u"a/b", u"..", u"c:d"})
    {
        SCOPED_TRACE(NarrowInput(name));
        Click(Game().GetNameButton());
        Answer(name);
        EXPECT_EQ(Notice(), CNetworkGamePage::kUnsafeName);
        EXPECT_EQ(Config().m_Name, "Ours");
        // The notice must be closed before the name button can open the input popup for the next
        // round.
        CloseNotice();
    }
    Click(Game().GetNameButton());
    Answer(u"Fine Name");
    EXPECT_EQ(Config().m_Name, "Fine Name");

    // A name that came from the file is checked before a new game is saved under it.
    Config().m_Name = "../x";
    Click(Game().GetGoButton());
    EXPECT_EQ(Notice(), CNetworkGamePage::kUnsafeName);
    // The check comes before hosting, so nothing was started under the refused name.
    EXPECT_TRUE(m_Games.calls.empty());
}

TEST_F(MenuNetworkGamePageTest, ANameMatchingASaveIgnoringCaseAsksAndCancelHostsNothingButWritesTheFile)
{
    m_Maps.Add(IMenuMaps::LIST_USER, "All").Save("MyGame");
    // The name differs from the save only in case and must still count as the same one.
    Config().m_Name = "mygame";
    Config().m_Players = 4;
    Choose(0);
    // Step 1 stands for two players. The record starts at 4, so the 2 written below shows that the
    // slider's value was taken over.
    Slider(CNetworkGamePage::SLIDER_PLAYERS).SetStep(1);
    const int writes = m_Settings->writes;
    Click(Game().GetGoButton());
    EXPECT_EQ(Message(MENU_POPUP_OVERWRITE),
              std::string("<0xFFAAAAAA>") + CNetworkGamePage::kOverwriteQuestion);
    Press(MENU_POPUP_OVERWRITE, 1);
    EXPECT_TRUE(m_Games.calls.empty());
    // Go writes the settings once even though the overwrite question is cancelled and nothing is
    // hosted.
    EXPECT_EQ(m_Settings->writes, writes + 1);
    EXPECT_EQ(m_Settings->written.m_Players, 2);

    Click(Game().GetGoButton());
    Press(MENU_POPUP_OVERWRITE, 0);
    // The call names only the campaign, because this is a new game; hosting a save adds the save's
    // name, as in "host All Kept".
    EXPECT_EQ(m_Games.calls, std::vector<std::string>{"host All"});
}

TEST_F(MenuNetworkGamePageTest, WithoutNetworkPlayGoStoresTheSettingsAndSaysSo)
{
    m_WithGames = false;
    Remake();
    m_Maps.Add(IMenuMaps::LIST_USER, "All");
    Choose(0);
    const int writes = m_Settings->writes;
    Click(Game().GetGoButton());
    EXPECT_EQ(Notice(), "Network play is not available yet.");
    // The settings are stored although there is no network play to host the game with.
    EXPECT_EQ(m_Settings->writes, writes + 1);
}

TEST_F(MenuNetworkGamePageTest, BackShowsTheCategoryWithTheChosenRowFocusedAgain)
{
    m_Maps.Add(IMenuMaps::LIST_USER, "All").Save("One");
    m_Menu->RefreshCampaignLists();
    m_Menu->ShowPage(PAGE_CUSTOM);
    Corvath::CListElement* const row = Host().GetList(CHostPages::CATEGORY_CUSTOM)->GetItem(1);
    row->Focus();
    // The focus is checked only after a frame has run, so that the interface has taken it over.
    Frame();
    ASSERT_EQ(m_Menu->GetInterface().GetFocusedFrame(), row);
    row->FireEvent(Corvath::kListElementCode, 0);
    ASSERT_EQ(m_Menu->GetVisiblePage(), PAGE_NETWORK_GAME);
    // A secondary click on the page acts as its Back button.
    RightClick();
    EXPECT_EQ(m_Menu->GetVisiblePage(), PAGE_CUSTOM);
    // The comparison is by pointer, so the list must still hold the same row object and not a
    // rebuilt one.
    EXPECT_EQ(m_Menu->GetInterface().GetFocusedFrame(), row);
}

} // namespace
