/*
 * Drives the menu's profile pages through buttons, rows and popups, and compares texts, colours
 * and visibility with literal strings. The main fixture makes three profiles and opens the list
 * page; tests then write to the manager's records and press a button that opens a page, which
 * reads those values. Choosing a row does what the choice in force says: customize, view or
 * delete. A right click leads back to the list, so one test can visit several pages. The last
 * fixture runs the page with no profile manager.
 */
#include "ProfileMenuFixture.h"

#include "Menu/MainMenu/MenuCustomizePage.h"
#include "Menu/MainMenu/MenuSounds.h"

#include "Interface/Interface.h"
#include "Interface/Screen.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace
{

// Names are made out of order and in mixed case, so the list order ann, Bo, Cy (indexes 0, 1, 2)
// shows a sort that ignores case; comparing bytes would put ann last. Colours follow creation
// instead: Cy has 0xFF102030, ann 0xFF112131 and Bo 0xFF122232.
class MenuProfilePagesTest : public ProfileMenuFixture
{
protected:
    void SetUp() override
    {
        ProfileMenuFixture::SetUp();
        MakeWith({"Cy", "ann", "Bo"});
        m_Menu->ShowPage(PAGE_PROFILES);
    }
    // Gives the manager's own record, so what a test writes is what the pages read. The index
    // follows name order and must be below the profile count; a deletion moves later profiles down
    // by one.
    SPlayerProfile& Profile(size_t index) const { return *m_Profiles->GetProfile(index); }
    std::string StatValue(size_t statistic) const { return Text(Pages().GetStatValue(statistic)); }
    // Joins the visible award rows as caption|value, in row order. A page shows just the rows it
    // needs, so hidden ones are skipped whatever text they hold.
    std::vector<std::string> AwardRows() const
    {
        std::vector<std::string> rows;
        for (size_t row = 0; row < SPlayerProfile::kAwardCount; ++row)
        {
            if (Pages().GetAwardCaption(row)->IsVisible())
            {
                rows.push_back(Text(Pages().GetAwardCaption(row)) + "|" + Text(Pages().GetAwardValue(row)));
            }
        }
        return rows;
    }
};

TEST_F(MenuProfilePagesTest, TheListShowsEachProfileInNameOrderInItsPrimaryColour)
{
    // Changed after SetUp filled the list, so the new colour appears only if opening the page
    // again rebuilds the rows.
    Profile(0).m_Colour1 = 0x0A00FF00u;
    m_Menu->GetTitleButtons()[2]->FireEvent(Corvath::kButtonCode, 0);
    EXPECT_EQ(m_Menu->GetVisiblePage(), PAGE_PROFILES);
    // Made in the order Cy, ann, Bo: each took the next colour. A small alpha keeps all eight digits.
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"<0x0A00FF00>ann", "<0xFF122232>Bo", "<0xFF102030>Cy"}));
    EXPECT_EQ(Text(Row(0)->GetLabels().GetHighlight()), "<0xFFFFFFFF>ann");
}

TEST_F(MenuProfilePagesTest, CreateAddsAProfileAndTellsATakenNameFromAFailedSave)
{
    Press(CProfilePages::BUTTON_CREATE);
    ASSERT_TRUE(m_Menu->GetPopups().IsOpen(MENU_POPUP_TEXT_INPUT));
    EXPECT_EQ(m_Menu->GetPopups().Get(MENU_POPUP_TEXT_INPUT)->GetMessage(), "<0xFFAAAAAA>New Profile");
    Type(u"Dee");
    EXPECT_EQ(Notice(), "");
    ASSERT_EQ(Pages().GetList()->GetItemCount(), 4u);
    EXPECT_EQ(Row(3)->GetItemText(), "Dee");

    Press(CProfilePages::BUTTON_CREATE);
    Type(u"Bo");
    EXPECT_EQ(Notice(), "<0xFFAAAAAA>Profile already exists!");
    Answer(MENU_POPUP_NOTICE);
    EXPECT_EQ(Pages().GetList()->GetItemCount(), 4u);

    // An empty name counts as giving up: the popup closes without a notice and no profile is made.
    Press(CProfilePages::BUTTON_CREATE);
    Type(u"");
    EXPECT_FALSE(m_Menu->GetPopups().AnyOpen());
    EXPECT_EQ(m_Profiles->GetProfileCount(), 4u);

    // The folder went away: the free name cannot be saved, and is not called taken.
    std::filesystem::remove_all(m_Files.Path("Save"));
    Press(CProfilePages::BUTTON_CREATE);
    Type(u"Eve");
    EXPECT_EQ(Notice(), "<0xFFAAAAAA>Profile could not be saved!");
    // A profile whose file could not be written must not stay in the manager.
    EXPECT_EQ(m_Profiles->GetProfileCount(), 4u);
}

TEST_F(MenuProfilePagesTest, TheChoiceButtonIsRedAndTitlesTheListCustomizeFirst)
{
    struct SRow
    {
        CProfilePages::EButton button;
        CProfilePages::EChoice choice;
        const char* title;
    };
    const SRow rows[] = {
        {CProfilePages::BUTTON_CUSTOMIZE, CProfilePages::CHOICE_CUSTOMIZE, "Select Profile to Customize"},
        {CProfilePages::BUTTON_VIEW, CProfilePages::CHOICE_VIEW, "Select Profile to View"},
        {CProfilePages::BUTTON_DELETE, CProfilePages::CHOICE_DELETE, "Select Profile to Delete"},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.title);
        // The first row is the state after the menu was built.
        if (&row != &rows[0])
        {
            Press(row.button);
        }
        EXPECT_EQ(Pages().GetChoice(), row.choice);
        EXPECT_EQ(CaptionOf(Pages().GetListBox()), std::string("<0xFFAAAAAA>") + row.title);
        for (const SRow& other : rows)
        {
            // A colour tag is 12 characters: the two brackets, 0x and eight digits. Cutting there
            // keeps the button's own words out of the comparison.
            const std::string text = CaptionOf(Pages().GetButton(other.button));
            EXPECT_EQ(text.substr(0, 12), &other == &row ? "<0xFFFF0000>" : "<0xFFAAAAAA>");
        }
    }
}

// Relies on customize being the choice in force after SetUp, so no button is pressed first.
// Comparing addresses shows that the page works on the manager's own record.
TEST_F(MenuProfilePagesTest, ChoosingInCustomizeModeOpensTheCustomizePageForThatProfile)
{
    Choose(1);
    EXPECT_EQ(m_Menu->GetVisiblePage(), PAGE_CUSTOMIZE);
    EXPECT_EQ(m_Menu->GetCustomizePage().GetProfile(), &Profile(1));
    RightClick();
    EXPECT_EQ(m_Menu->GetVisiblePage(), PAGE_PROFILES);
}

struct SDeleteRow
{
    const char* name;
    size_t deleted;
    const char* focused;
};

class MenuProfileDeleteTest : public MenuProfilePagesTest, public testing::WithParamInterface<SDeleteRow>
{
};

// Focus stays at the deleted index, or moves to the new last row when that index is gone. Deleting
// 0 leaves Bo, Cy with Bo at 0; deleting 1 leaves ann, Cy with Cy at 1; deleting 2 leaves ann, Bo,
// so focus falls back to Bo at 1.
TEST_P(MenuProfileDeleteTest, OkDeletesTheProfileAndItsFileAndFocusesTheNeighbour)
{
    Press(CProfilePages::BUTTON_DELETE);
    // Copied as strings before the deletion, because the record is gone when the name and file are
    // looked up.
    const std::string name = Profile(GetParam().deleted).m_Name;
    const std::string file = Profile(GetParam().deleted).m_FileName;
    Choose(GetParam().deleted);
    ASSERT_TRUE(m_Menu->GetPopups().IsOpen(MENU_POPUP_CONFIRMATION));
    EXPECT_EQ(m_Menu->GetPopups().Get(MENU_POPUP_CONFIRMATION)->GetMessage(),
              "<0xFFAAAAAA>Delete Profile <0xFFFFFFFF>" + name + "<0xFFAAAAAA>?");
    // Answer 1 is Cancel. The delete choice stays in force afterwards, so the same row can be
    // chosen again without pressing the button.
    Answer(MENU_POPUP_CONFIRMATION, 1);
    EXPECT_EQ(m_Profiles->GetProfileCount(), 3u) << "Cancel deleted";

    Choose(GetParam().deleted);
    Answer(MENU_POPUP_CONFIRMATION);
    EXPECT_EQ(m_Profiles->FindProfile(name), nullptr);
    EXPECT_FALSE(std::filesystem::exists(m_Files.Path("Save/Profiles/" + file)));
    ASSERT_EQ(Pages().GetList()->GetItemCount(), 2u);
    const Corvath::IFrame* const focused = m_Menu->GetInterface().GetFocusedFrame();
    ASSERT_NE(focused, nullptr);
    // A row carries its profile as its user pointer. The cast holds only for a list row, so focus
    // must not have gone to another kind of control.
    EXPECT_EQ(static_cast<const SPlayerProfile*>(focused->GetUserPointer())->m_Name, GetParam().focused);
}

INSTANTIATE_TEST_SUITE_P(Rows, MenuProfileDeleteTest,
                         testing::Values(SDeleteRow{"First", 0, "Bo"}, SDeleteRow{"Middle", 1, "Cy"},
                                         SDeleteRow{"Last", 2, "Bo"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The order of the rows matters: the view choice makes the next row choice open the view, and Back
// then returns to the list before Awards is pressed. Clearing the sounds in each round lets the
// comparison demand exactly one click.
TEST_F(MenuProfilePagesTest, ButtonsAndRowChoicesPlayTheClick)
{
    struct SRow
    {
        const char* name;
        std::function<void()> act;
    };
    const SRow rows[] = {
        {"a choice button", [this] { Press(CProfilePages::BUTTON_VIEW); }},
        {"a row viewed", [this] { Choose(2); }},
        {"the view's Back", [this] { Pages().GetViewBack()->FireEvent(Corvath::kButtonCode, 0); }},
        {"Awards", [this] { Press(CProfilePages::BUTTON_AWARDS); }},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        m_Sounds.clear();
        row.act();
        EXPECT_EQ(m_Sounds, std::vector<uint32_t>{MENU_SOUND_CLICK});
    }
}

TEST_F(MenuProfilePagesTest, TheLastProfileCannotBeDeleted)
{
    // Deleted from the end: removing index 1 first would move Cy down and leave nothing at 2.
    ASSERT_TRUE(m_Profiles->DeleteProfile(&Profile(2)));
    ASSERT_TRUE(m_Profiles->DeleteProfile(&Profile(1)));
    // The profiles went through the manager and not through the page, so the list is rebuilt
    // before a row is chosen; its rows would otherwise still stand for deleted profiles.
    Pages().RefreshProfileList();
    Press(CProfilePages::BUTTON_DELETE);
    Choose(0);
    EXPECT_EQ(Notice(), "<0xFFAAAAAA>Unable to delete all Profiles!");
    EXPECT_EQ(m_Profiles->GetProfileCount(), 1u);
}

TEST_F(MenuProfilePagesTest, TopScoresNameTheHoldersAndTheirValues)
{
    // ann and Bo killed as many: ann, earlier in name order, holds it.
    Profile(0).m_Statistics[STAT_ENEMIES_KILLED].m_Integer = 5;
    Profile(1).m_Statistics[STAT_ENEMIES_KILLED].m_Integer = 5;
    // 3725.5 seconds are 1 hour (3600), 2 minutes (120) and 5.5 seconds, hence 1:02:05.500.
    Profile(2).m_Statistics[STAT_PLAY_TIME].m_Real = 3725.5f;
    Profile(1).m_Awards[2] = 3;
    Profile(2).m_Awards[2] = 1;
    Press(CProfilePages::BUTTON_TOP_SCORES);
    EXPECT_EQ(m_Menu->GetVisiblePage(), PAGE_PROFILE_VIEW);
    EXPECT_EQ(Text(Pages().GetNameLine()), "<0xFFAAAAAA>-");
    EXPECT_TRUE(Pages().GetTopScoresPicture()->IsVisible());
    EXPECT_FALSE(Pages().GetViewPicture()->IsVisible());
    EXPECT_EQ(StatValue(STAT_ENEMIES_KILLED), "<0xFFFFFFFF>(<0xFF112131>ann<0xFFFFFFFF>) 5");
    EXPECT_EQ(StatValue(STAT_PLAY_TIME), "<0xFFFFFFFF>(<0xFF102030>Cy<0xFFFFFFFF>) 1:02:05.500");
    EXPECT_EQ(StatValue(STAT_SHIP_DEATHS), "<0xFFFFFFFF>-");
    // The literal is split before the 3 because a hex escape takes in every hex digit that
    // follows, so \x8F3 would be read as one number.
    EXPECT_EQ(AwardRows(), (std::vector<std::string>{"<0xFFAAAAAA>Crooked Shot|<0xFFFFFFFF>Bo - \x8F"
                                                     "3"}));
}

// A value must be above zero to have a holder. With no award to list, one row carries the message
// and has an empty value, which gives the trailing bar.
TEST_F(MenuProfilePagesTest, WithEverythingZeroTopScoresShowDashesAndNoAwards)
{
    Press(CProfilePages::BUTTON_TOP_SCORES);
    for (size_t statistic = 0; statistic < SPlayerProfile::kStatisticCount; ++statistic)
    {
        EXPECT_EQ(StatValue(statistic), "<0xFFFFFFFF>-") << statistic;
    }
    EXPECT_EQ(AwardRows(), (std::vector<std::string>{"<0xFFAAAAAA>No Awards|"}));
}

// Bo, at index 1, leads in enemies killed (7 against 5), damage (2.5 against 0), award 0 (4
// against 2) and award 5 (1 against 0), so these four carry the Top mark and ann's lower values
// appear plain.
TEST_F(MenuProfilePagesTest, AProfilesViewMarksWhatItHoldsAsTop)
{
    Profile(0).m_Statistics[STAT_ENEMIES_KILLED].m_Integer = 5;
    Profile(1).m_Statistics[STAT_ENEMIES_KILLED].m_Integer = 7;
    Profile(1).m_Statistics[STAT_DAMAGE_DEALT].m_Real = 2.5f;
    Profile(0).m_Awards[0] = 2;
    Profile(1).m_Awards[0] = 4;
    Profile(1).m_Awards[5] = 1;
    Press(CProfilePages::BUTTON_VIEW);
    Choose(1);
    ASSERT_EQ(m_Menu->GetVisiblePage(), PAGE_PROFILE_VIEW);
    EXPECT_EQ(Text(Pages().GetNameLine()), "<0xFFAAAAAA>Bo");
    EXPECT_TRUE(Pages().GetViewPicture()->IsVisible());
    EXPECT_EQ(StatValue(STAT_ENEMIES_KILLED), "<0xFFFFFFFF>(<0xFFAAAAAA>Top<0xFFFFFFFF>) 7");
    EXPECT_EQ(StatValue(STAT_DAMAGE_DEALT), "<0xFFFFFFFF>(<0xFFAAAAAA>Top<0xFFFFFFFF>) 2.5");
    // A profile's own view shows a zero as 0 without a mark; the dash belongs to Top Scores.
    EXPECT_EQ(StatValue(STAT_SHIP_DEATHS), "<0xFFFFFFFF>0");
    EXPECT_EQ(AwardRows(), (std::vector<std::string>{
                               "<0xFFAAAAAA>Sniper|<0xFFFFFFFF>(<0xFFAAAAAA>Top<0xFFFFFFFF>) 4",
                               "<0xFFAAAAAA>Trigger Sad|<0xFFFFFFFF>(<0xFFAAAAAA>Top<0xFFFFFFFF>) 1"}));

    RightClick();
    EXPECT_EQ(m_Menu->GetVisiblePage(), PAGE_PROFILES);
    Choose(0);
    EXPECT_EQ(StatValue(STAT_ENEMIES_KILLED), "<0xFFFFFFFF>5");
    EXPECT_EQ(AwardRows(), (std::vector<std::string>{"<0xFFAAAAAA>Sniper|<0xFFFFFFFF>2"}));
    // Chosen without going back first: the award row left from ann's view must give way to the
    // message.
    Choose(2);
    EXPECT_EQ(AwardRows(), (std::vector<std::string>{"<0xFFAAAAAA>No Awards|"}));
}

// One record of ann's, "Ship Deaths", of every kind: its own view shows the value as the kind says, Top
// Scores names ann as its holder, but a text is not compared and so has no holder.
TEST_F(MenuProfilePagesTest, EveryKindOfStatisticShowsOnTheViewAndTopScores)
{
    struct SRow
    {
        const char* name;
        int32_t kind;
        int32_t integer;
        float real;
        const char* text;
        const char* view;
        const char* top;
    };
    // The other profiles have zero here, so ann holds the record in each measured kind. An angle
    // of 725 is two turns of 360 with 5 degrees left. The text row puts 9 in both number fields to
    // show that they are not compared.
    const SRow rows[] = {
        {"count", 0, 4, 0.0f, "", "(<0xFFAAAAAA>Top<0xFFFFFFFF>) 4", "(<0xFF112131>ann<0xFFFFFFFF>) 4"},
        {"decimal", 1, 0, 2.5f, "", "(<0xFFAAAAAA>Top<0xFFFFFFFF>) 2.5", "(<0xFF112131>ann<0xFFFFFFFF>) 2.5"},
        {"time", 2, 0, 3725.5f, "", "(<0xFFAAAAAA>Top<0xFFFFFFFF>) 1:02:05.500",
         "(<0xFF112131>ann<0xFFFFFFFF>) 1:02:05.500"},
        {"speed", 4, 0, 3.0f, "", "(<0xFFAAAAAA>Top<0xFFFFFFFF>) 3 Blocks/s",
         "(<0xFF112131>ann<0xFFFFFFFF>) 3 Blocks/s"},
        {"angle", 5, 0, 725.0f, "", "(<0xFFAAAAAA>Top<0xFFFFFFFF>) 2 r 5 d",
         "(<0xFF112131>ann<0xFFFFFFFF>) 2 r 5 d"},
        {"text", 6, 9, 9.0f, "Ace of the Maze", "Ace of the Maze", "-"},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The kind is stored in the record, so one statistic can play them all. The four fields
        // are set in each round so that nothing stays from the kind before.
        SProfileStatistic& record = Profile(0).m_Statistics[STAT_SHIP_DEATHS];
        record.m_Kind = row.kind;
        record.m_Integer = row.integer;
        record.m_Real = row.real;
        record.m_Text = row.text;
        Press(CProfilePages::BUTTON_VIEW);
        Choose(0);
        ASSERT_EQ(m_Menu->GetVisiblePage(), PAGE_PROFILE_VIEW);
        EXPECT_EQ(StatValue(STAT_SHIP_DEATHS), std::string("<0xFFFFFFFF>") + row.view);
        RightClick();
        Press(CProfilePages::BUTTON_TOP_SCORES);
        EXPECT_EQ(StatValue(STAT_SHIP_DEATHS), std::string("<0xFFFFFFFF>") + row.top);
        RightClick();
    }
}

// The view's statistic boxes, top to bottom; the Preferences page has a box of its own, which holds no
// statistic and is never shown.
TEST_F(MenuProfilePagesTest, TheViewStacksItsStatisticBoxesInPageOrderAndKeepsPreferencesHidden)
{
    struct SRow
    {
        EStatisticPage page;
        const char* title;
        bool shown;
    };
    const SRow rows[] = {
        {STAT_PAGE_GENERAL, "General", true},   {STAT_PAGE_ATTACKS, "Attacks", true},
        {STAT_PAGE_MISSIONS, "Missions", true}, {STAT_PAGE_PREFERENCES, "Preferences", false},
        {STAT_PAGE_CONTROL, "Control", true},   {STAT_PAGE_FINANCES, "Finances", true},
        {STAT_PAGE_ACTIONS, "Actions", true},
    };
    for (const bool topScores : {false, true})
    {
        SCOPED_TRACE(topScores ? "Top Scores" : "a profile's view");
        if (topScores)
        {
            Press(CProfilePages::BUTTON_TOP_SCORES);
        }
        else
        {
            Press(CProfilePages::BUTTON_VIEW);
            Choose(0);
        }
        // Starts far above the boxes so that the first comparison passes. A box further down the
        // page has a smaller Y, so the values must fall from one shown box to the next.
        float above = 1.0e9f;
        for (const SRow& row : rows)
        {
            SCOPED_TRACE(row.title);
            const Corvath::IFrame* const box = Pages().GetStatBox(row.page);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(CaptionOf(box), std::string("<0xFFAAAAAA>") + row.title);
            EXPECT_EQ(box->IsVisible(), row.shown);
            // The hidden box takes no part in the order: Control is compared with Missions, the
            // last one shown.
            if (row.shown)
            {
                EXPECT_LT(box->GetY(), above);
                above = box->GetY();
            }
        }
        EXPECT_EQ(Pages().GetStatBox(static_cast<EStatisticPage>(kStatisticPageCount)), nullptr);
        RightClick();
    }
}

TEST_F(MenuProfilePagesTest, AwardsShowQuestionMarksUntilTheyWereShown)
{
    m_Profiles->GetAwards()[3].m_Shown = true;
    Press(CProfilePages::BUTTON_AWARDS);
    EXPECT_EQ(m_Menu->GetVisiblePage(), PAGE_AWARDS);
    for (size_t award = 0; award < SPlayerProfile::kAwardCount; ++award)
    {
        SCOPED_TRACE(award);
        const bool shown = award == 3;
        EXPECT_EQ(CaptionOf(Pages().GetAwardBox(award)),
                  shown ? std::string("<0xFFAAAAAA>Scarecrow") : std::string("<0xFFAAAAAA>?"));
        EXPECT_EQ(Text(Pages().GetAwardText(award)) == "<0xFFAAAAAA>???", !shown);
    }
    EXPECT_EQ(Text(Pages().GetAwardText(3)),
              std::string("<0xFFAAAAAA>") + m_Profiles->GetAwards()[3].m_Description);
}

// Without a profile manager the list is empty: a choice says so and leaves nothing to choose.
class MenuWithoutProfilesTest : public ProfileMenuFixture
{
protected:
    // Takes the manager out of the services given to the menu, so the pages have to work with a
    // null one.
    void AddServices(SMainMenuServices& services) override { services.profiles = nullptr; }
};

TEST_F(MenuWithoutProfilesTest, ChoosingAnActionWithNoProfilesSaysSo)
{
    m_Menu->ShowPage(PAGE_PROFILES);
    CProfilePages& pages = m_Menu->GetProfilePages();
    for (const auto button : {CProfilePages::BUTTON_VIEW, CProfilePages::BUTTON_DELETE})
    {
        pages.GetButton(button)->FireEvent(Corvath::kButtonCode, 0);
        EXPECT_EQ(m_Menu->GetPopups().Get(MENU_POPUP_NOTICE)->GetMessage(),
                  "<0xFFAAAAAA>There are no Profiles!");
        // With nothing to choose from, the choice falls back to none and the button to grey, not
        // the red of a choice in force.
        EXPECT_EQ(pages.GetChoice(), CProfilePages::CHOICE_NONE);
        EXPECT_EQ(CaptionOf(pages.GetButton(button)).substr(0, 12), "<0xFFAAAAAA>");
        RightClick();
    }
}

} // namespace
