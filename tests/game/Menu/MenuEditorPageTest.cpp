/*
 * Drives the menu's editor page through its buttons, rows and popups, and checks how it lists,
 * opens, renames, deletes and creates campaigns and missions. A test that needs campaigns adds
 * them to m_Maps before ShowEditor, then clicks a mode button and chooses a row or answers a typed
 * name. Outcomes are read from the notice text, the list's labels and the requests recorded in
 * m_Maps.calls and m_Games.calls.
 */
#include "GamePagesFixture.h"

#include "Interface/Control/Dialog.h"

#include <string>
#include <vector>

namespace
{

class MenuEditorPageTest : public GamePagesFixture
{
protected:
    void ShowEditor() { m_Menu->ShowPage(PAGE_EDITOR); }
    Corvath::CListBox& Maps() { return *Editor().GetMapList(); }
    Corvath::IFrame* Button(CEditorPage::EButton button) { return Editor().GetButton(button); }
};

TEST_F(MenuEditorPageTest, CampaignsAreListedIgnoringCaseEachWithItsMissions)
{
    // In byte order "Beta" would come before "alpha", since capitals sort below small letters, so
    // the expected order holds only if case is ignored. The missions go in as "two", "One" and
    // come out as 2.1 One, 2.2 two.
    m_Maps.Add(IMenuMaps::LIST_USER, "Beta").Mission("two").Mission("One");
    m_Maps.Add(IMenuMaps::LIST_USER, "alpha");
    ShowEditor();
    EXPECT_EQ(PlainLabels(Maps()),
              (std::vector<std::string>{"1. alpha", "2. Beta", "  2.1. One", "  2.2. two"}));
    EXPECT_EQ(Labels(Maps(), true).front(), "<0xFFFFFFFF>1. alpha");
    EXPECT_EQ(CaptionOf(Editor().GetMapsBox()), "<0xFFAAAAAA>Select Map to Edit");
    // Red marks the mode in force, so the page opens in edit mode without a click.
    EXPECT_EQ(CaptionOf(Button(CEditorPage::BUTTON_EDIT)), "<0xFFFF0000>Edit");
}

TEST_F(MenuEditorPageTest, WithoutMapsEveryModeSaysSoAndTheAssignDialogOffersOnlyTheMainMenu)
{
    ShowEditor();
    for (const CEditorPage::EButton mode :
         {CEditorPage::BUTTON_EDIT, CEditorPage::BUTTON_RENAME, CEditorPage::BUTTON_DELETE})
    {
        SCOPED_TRACE(mode);
        Click(Button(mode));
        EXPECT_EQ(Notice(), "There are no Maps!");
        EXPECT_EQ(Editor().GetMode(), CEditorPage::MODE_NONE);
        // A notice left open could satisfy the next pass, as all three modes give the same text.
        CloseNotice();
    }
    Click(Button(CEditorPage::BUTTON_NEW_MISSION));
    Answer(u"Fresh");
    ASSERT_TRUE(Editor().IsAssigning());
    EXPECT_EQ(PlainLabels(*Editor().GetAssignList()), std::vector<std::string>{"<Create on Main Menu>"});
    ChooseRow(*Editor().GetAssignList(), 0);
    EXPECT_FALSE(Editor().IsAssigning());
    // Choosing the main menu row ends the dialog and drops the name without asking the catalogue
    // for anything.
    EXPECT_TRUE(m_Maps.calls.empty());
    EXPECT_EQ(Editor().GetNewMissionName(), "");
}

TEST_F(MenuEditorPageTest, WithoutACatalogueTheListIsEmptyAndModesSayThereAreNoMaps)
{
    // The flag has to be set before Remake, which builds the menu that goes without a catalogue.
    m_WithMaps = false;
    Remake();
    ShowEditor();
    EXPECT_EQ(Maps().GetItemCount(), 0u);
    Click(Button(CEditorPage::BUTTON_EDIT));
    EXPECT_EQ(Notice(), "There are no Maps!");
}

// One outcome of making a campaign: the result the catalogue returns and the notice expected for
// it, empty where none should open.
struct SCreateRow
{
    // Ends up in the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    int32_t result;
    const char* notice;
};

class NewCampaignTest : public MenuEditorPageTest, public testing::WithParamInterface<SCreateRow>
{
};

TEST_P(NewCampaignTest, OnlyATakenNameIsSaidToExist)
{
    m_Maps.newCampaignResult = GetParam().result;
    ShowEditor();
    Click(Button(CEditorPage::BUTTON_NEW_CAMPAIGN));
    EXPECT_EQ(Plain(Message(MENU_POPUP_TEXT_INPUT)), "New Campaign");
    Answer(u"Fresh");
    EXPECT_EQ(m_Maps.calls, std::vector<std::string>{"new campaign Fresh"});
    EXPECT_EQ(Notice(), GetParam().notice);
    EXPECT_EQ(Maps().GetItemCount(), GetParam().result == IMenuMaps::RESULT_DONE ? 1u : 0u);
}

// The bare 7 in the last row checks the fallback: it gets the same plain failure notice as
// RESULT_NOT_MOVED.
const SCreateRow kCreates[] = {
    {"Done", IMenuMaps::RESULT_DONE, ""},
    {"NameTaken", IMenuMaps::RESULT_NAME_TAKEN, "Create failed. Campaign already exists!"},
    {"NotMade", IMenuMaps::RESULT_NOT_MOVED, "Create failed."},
    {"Unknown", 7, "Create failed."},
};
INSTANTIATE_TEST_SUITE_P(Results, NewCampaignTest, testing::ValuesIn(kCreates),
                         [](const testing::TestParamInfo<SCreateRow>& row) { return row.param.name; });

TEST_F(MenuEditorPageTest, TypedNamesThatAreNoSafeFileNamesAreRefusedBeforeTheCatalogueSeesThem)
{
    m_Maps.Add(IMenuMaps::LIST_USER, "Alpha");
    ShowEditor();
    for (const CEditorPage::EButton button :
         {CEditorPage::BUTTON_NEW_CAMPAIGN, CEditorPage::BUTTON_NEW_MISSION})
    {
        SCOPED_TRACE(button);
        Click(Button(button));
        Answer(u"../../etc");
        EXPECT_EQ(Notice(), CEditorPage::kUnsafeName);
        // For a mission the refusal comes before the assign dialog, which an accepted name would
        // have opened.
        EXPECT_FALSE(Editor().IsAssigning());
        CloseNotice();
    }
    Click(Button(CEditorPage::BUTTON_RENAME));
    ChooseRow(Maps(), 0);
    Answer(u"a/b");
    EXPECT_EQ(Notice(), CEditorPage::kUnsafeName);
    EXPECT_TRUE(m_Maps.calls.empty());
}

TEST_F(MenuEditorPageTest, ARenameToATakenNameSaysSoForACampaignAndAMission)
{
    m_Maps.Add(IMenuMaps::LIST_USER, "Alpha").Mission("One");
    ShowEditor();
    Click(Button(CEditorPage::BUTTON_RENAME));
    EXPECT_EQ(CaptionOf(Editor().GetMapsBox()), "<0xFFAAAAAA>Select Map to Rename");
    m_Maps.renameResult = IMenuMaps::RESULT_NAME_TAKEN;
    ChooseRow(Maps(), 0);
    EXPECT_EQ(Message(MENU_POPUP_TEXT_INPUT), "<0xFFAAAAAA>Rename Campaign <0xFFFFFFFF>Alpha<0xFFAAAAAA>:");
    Answer(u"Beta");
    EXPECT_EQ(Notice(), "Rename failed. Campaign already exists!");
    CloseNotice();
    // Rename mode outlives a failed attempt, so the next row is chosen without pressing the button
    // again. Row 1 is the mission, row 0 its campaign.
    ChooseRow(Maps(), 1);
    Answer(u"Two");
    EXPECT_EQ(Notice(), "Rename failed. Mission already exists!");
    CloseNotice();

    m_Maps.renameResult = IMenuMaps::RESULT_NOT_MOVED;
    ChooseRow(Maps(), 0);
    Answer(u"Gamma");
    EXPECT_EQ(Notice(), "Unable to Open File");
    CloseNotice();

    m_Maps.renameResult = IMenuMaps::RESULT_DONE;
    ChooseRow(Maps(), 0);
    Answer(u"Zeta");
    EXPECT_EQ(Notice(), "");
    EXPECT_EQ(PlainLabels(Maps()), (std::vector<std::string>{"1. Zeta", "  1.1. One"}));
}

TEST_F(MenuEditorPageTest, ACancelledAssignForgetsTheNameAndAChosenCampaignGetsTheMission)
{
    m_Maps.Add(IMenuMaps::LIST_USER, "Alpha");
    ShowEditor();
    Click(Button(CEditorPage::BUTTON_NEW_MISSION));
    Answer(u"First");
    EXPECT_EQ(Editor().GetNewMissionName(), "First");
    // Right-clicking cancels only the assign dialog: the editor page stays, and the typed name is
    // gone.
    RightClick();
    EXPECT_FALSE(Editor().IsAssigning());
    EXPECT_EQ(Editor().GetNewMissionName(), "");
    EXPECT_EQ(m_Menu->GetVisiblePage(), PAGE_EDITOR);

    Click(Button(CEditorPage::BUTTON_NEW_MISSION));
    ASSERT_TRUE(Popups().IsOpen(MENU_POPUP_TEXT_INPUT)) << "the name is asked again";
    Answer(u"Second");
    // Once a campaign exists, the row for the main menu is no longer offered.
    EXPECT_EQ(PlainLabels(*Editor().GetAssignList()), std::vector<std::string>{"Alpha"});
    ChooseRow(*Editor().GetAssignList(), 0);
    EXPECT_EQ(m_Maps.calls, std::vector<std::string>{"new mission Alpha/Second"});
    EXPECT_EQ(PlainLabels(Maps()), (std::vector<std::string>{"1. Alpha", "  1.1. Second"}));

    m_Maps.newMissionWorks = false;
    Click(Button(CEditorPage::BUTTON_NEW_MISSION));
    Answer(u"Second");
    ChooseRow(*Editor().GetAssignList(), 0);
    EXPECT_EQ(Notice(), "Assign failed. This name is in use!");
}

TEST_F(MenuEditorPageTest, DeletingAsksFirstAndTheOnlyMissionLeavesItsCampaign)
{
    m_Maps.Add(IMenuMaps::LIST_USER, "Alpha").Mission("One");
    ShowEditor();
    Click(Button(CEditorPage::BUTTON_DELETE));
    ChooseRow(Maps(), 1);
    EXPECT_EQ(Message(MENU_POPUP_CONFIRMATION),
              "<0xFFAAAAAA>Delete Mission <0xFFFFFFFF>Alpha/One<0xFFAAAAAA>?");
    // Item 1 of the popup cancels and item 0 confirms. Cancelling keeps delete mode, so the row
    // can be chosen again at once.
    Press(MENU_POPUP_CONFIRMATION, 1);
    EXPECT_TRUE(m_Maps.calls.empty());
    ChooseRow(Maps(), 1);
    Press(MENU_POPUP_CONFIRMATION, 0);
    EXPECT_EQ(PlainLabels(Maps()), std::vector<std::string>{"1. Alpha"});

    ChooseRow(Maps(), 0);
    EXPECT_EQ(Message(MENU_POPUP_CONFIRMATION),
              "<0xFFAAAAAA>Delete Campaign <0xFFFFFFFF>Alpha<0xFFAAAAAA> and all it's Missions?");
    Press(MENU_POPUP_CONFIRMATION, 0);
    EXPECT_EQ(Maps().GetItemCount(), 0u);
    EXPECT_EQ(m_Maps.calls, (std::vector<std::string>{"delete mission Alpha/One", "delete campaign Alpha"}));
}

TEST_F(MenuEditorPageTest, EditOpensTheChosenMapOrSaysThereIsNoEditor)
{
    m_Maps.Add(IMenuMaps::LIST_USER, "Alpha").Mission("One");
    ShowEditor();
    // No button is pressed first, because a freshly shown page is already in edit mode.
    ChooseRow(Maps(), 0);
    ChooseRow(Maps(), 1);
    EXPECT_EQ(m_Games.calls, (std::vector<std::string>{"edit Alpha", "edit Alpha/One"}));

    m_WithGames = false;
    Remake();
    ShowEditor();
    ChooseRow(Maps(), 0);
    EXPECT_EQ(Notice(), "The editor is not available yet.");
}

TEST_F(MenuEditorPageTest, EveryButtonAndRowChoicePlaysTheClick)
{
    m_Maps.Add(IMenuMaps::LIST_USER, "Alpha");
    ShowEditor();
    // Cleared after the page is shown, so that the count of 3 covers just the two buttons and the
    // row.
    m_Sounds.clear();
    Click(Button(CEditorPage::BUTTON_RENAME));
    Click(Button(CEditorPage::BUTTON_EDIT));
    ChooseRow(Maps(), 0);
    EXPECT_EQ(std::count(m_Sounds.begin(), m_Sounds.end(), MENU_SOUND_CLICK), 3);
}

} // namespace
