/*
 * Checks the pages for hosting a game: the choice of category, each category's list of campaigns
 * and saves, the information panel, and the way on to the network game page. The tests add
 * campaigns to m_Maps and call RefreshCampaignLists, as the menu already exists by then. What a
 * chosen row does depends on the category's mode: starting a game, deleting a save, or nothing at
 * all.
 */
#include "GamePagesFixture.h"

#include "Interface/GuiCodes.h"

#include <string>
#include <vector>

namespace
{

class MenuHostPagesTest : public GamePagesFixture
{
protected:
    Corvath::CListBox& CustomList() { return *Host().GetList(CHostPages::CATEGORY_CUSTOM); }
    // Goes through the host page's button rather than showing the custom page directly, so the
    // check for a configured controller takes part.
    void ShowCustom()
    {
        m_Menu->ShowPage(PAGE_HOST);
        Click(Host().GetCategoryButton(CHostPages::CATEGORY_CUSTOM));
    }
    std::string InfoLine(size_t line) { return Host().GetInfoText(line)->GetText(); }
};

TEST_F(MenuHostPagesTest, WithoutAConfiguredControllerACategoryShowsTheTitleWithTheNotice)
{
    m_Configured = {false, false, false, false};
    ShowCustom();
    EXPECT_EQ(m_Menu->GetVisiblePage(), PAGE_TITLE);
    EXPECT_EQ(Notice(), "At least one Controller must be properly configured to continue!");
    CloseNotice();

    // One configured controller is enough, even in the last of the four places. The menu is not
    // made again, so the change counts at the next click.
    m_Configured[3] = true;
    ShowCustom();
    EXPECT_EQ(m_Menu->GetVisiblePage(), PAGE_CUSTOM);
    EXPECT_EQ(Notice(), "");
}

TEST_F(MenuHostPagesTest, ACampaignListsItsSavesAndOneWithoutSavesAnInertNoSavesRow)
{
    m_Maps.Add(IMenuMaps::LIST_USER, "Alpha").Save("First").Save("Second");
    m_Maps.Add(IMenuMaps::LIST_USER, "Beta");
    m_Menu->RefreshCampaignLists();
    const std::vector<std::string> normal{
        "<0xFFFF0000>1. <0xFFAAAAAA>Alpha",
        "<0xFF0080FF>    Save 1: <0xFFAAAAAA>First",
        "<0xFF0080FF>    Save 2: <0xFFAAAAAA>Second",
        "<0xFFFF0000>2. <0xFFAAAAAA>Beta",
        "<0xFF606060>    No Saves",
    };
    // Highlighted rows also say what choosing them does: a campaign starts a new game, a save
    // continues. The "No Saves" row only changes colour.
    const std::vector<std::string> highlighted{
        "<0xFFFF0000>1. <0xFFFFFFFF>Alpha<0xFFFF0000> <New Game>",
        "<0xFF0080FF>    Save 1: <0xFFFFFFFF>First<0xFF0080FF> <Continue>",
        "<0xFF0080FF>    Save 2: <0xFFFFFFFF>Second<0xFF0080FF> <Continue>",
        "<0xFFFF0000>2. <0xFFFFFFFF>Beta<0xFFFF0000> <New Game>",
        "<0xFFFFFFFF>    No Saves",
    };
    EXPECT_EQ(Labels(CustomList()), normal);
    EXPECT_EQ(Labels(CustomList(), true), highlighted);
    // The value -1 marks a row that stands for nothing, which is why choosing it below has no
    // effect.
    EXPECT_EQ(CustomList().GetItem(4)->GetValue(), -1);
    EXPECT_TRUE(Labels(*Host().GetList(CHostPages::CATEGORY_OFFICIAL)).empty());

    ShowCustom();
    CustomList().GetItem(0)->FireEvent(Corvath::kPointerCode, Corvath::POINTER_ENTERED);
    EXPECT_EQ(InfoLine(0), "<0xFFAAAAAA>Name: <0xFFFFFFFF>Alpha");
    EXPECT_EQ(InfoLine(1), "<0xFFAAAAAA>Author: <0xFFFFFFFF>Author of Alpha");
    EXPECT_EQ(InfoLine(2), "<0xFFAAAAAA>Description: <0xFFFFFFFF>About Alpha");
    EXPECT_FALSE(Host().GetInfoText(3)->IsVisible());
    // A row without a campaign behind it resets the panel to dashes instead of leaving Alpha's
    // details there.
    CustomList().GetItem(4)->FireEvent(Corvath::kPointerCode, Corvath::POINTER_ENTERED);
    EXPECT_EQ(InfoLine(0), "<0xFFAAAAAA>Name: <0xFFFFFFFF>-");
    EXPECT_EQ(InfoLine(1), "<0xFFAAAAAA>Author: <0xFFFFFFFF>-");

    ChooseRow(CustomList(), 4);
    EXPECT_EQ(m_Menu->GetVisiblePage(), PAGE_CUSTOM);
    EXPECT_FALSE(Popups().AnyOpen());
}

TEST_F(MenuHostPagesTest, TheInformationPanelFollowsTheShownCategory)
{
    ShowCustom();
    // The pages share one panel, which is moved to the category being shown; the page is its
    // parent's parent.
    EXPECT_EQ(Host().GetInfoPanel()->GetParent()->GetParent(), m_Menu->GetPage(PAGE_CUSTOM));
    m_Menu->ShowPage(PAGE_ARCADE);
    EXPECT_EQ(Host().GetInfoPanel()->GetParent()->GetParent(), m_Menu->GetPage(PAGE_ARCADE));
}

TEST_F(MenuHostPagesTest, DeleteSaveOnAnEmptyListSaysSoAndLeavesNoModeUntilThePageIsShownAgain)
{
    ShowCustom();
    // Mode button 2 is Delete Save and button 0 is Start Game.
    Click(Host().GetModeButton(CHostPages::CATEGORY_CUSTOM, 2));
    EXPECT_EQ(Notice(), "There are no Saves!");
    EXPECT_EQ(Host().GetMode(CHostPages::CATEGORY_CUSTOM), CHostPages::MODE_NONE);
    CloseNotice();

    m_Maps.Add(IMenuMaps::LIST_USER, "Alpha").Save("First");
    m_Menu->RefreshCampaignLists();
    // The refused mode leaves MODE_NONE, so neither the campaign nor the save reacts, even though
    // the list is no longer empty.
    ChooseRow(CustomList(), 0);
    ChooseRow(CustomList(), 1);
    EXPECT_EQ(m_Menu->GetVisiblePage(), PAGE_CUSTOM);
    EXPECT_FALSE(Popups().AnyOpen());

    // Showing the page again puts the mode back to starting a game.
    m_Menu->ShowPage(PAGE_CUSTOM);
    EXPECT_EQ(Host().GetMode(CHostPages::CATEGORY_CUSTOM), CHostPages::MODE_START_GAME);
    Click(Host().GetModeButton(CHostPages::CATEGORY_CUSTOM, 0));
    EXPECT_EQ(Notice(), "");
    EXPECT_EQ(CaptionOf(Host().GetModeButton(CHostPages::CATEGORY_CUSTOM, 0)), "<0xFFFF0000>Start Game");
    EXPECT_EQ(CaptionOf(Host().GetModeButton(CHostPages::CATEGORY_CUSTOM, 2)), "<0xFFAAAAAA>Delete Save");
}

TEST_F(MenuHostPagesTest, StartGameOnAnEmptyListSaysThereAreNoMaps)
{
    ShowCustom();
    Click(Host().GetModeButton(CHostPages::CATEGORY_CUSTOM, 0));
    EXPECT_EQ(Notice(), "There are no Maps!");
    EXPECT_EQ(Host().GetMode(CHostPages::CATEGORY_CUSTOM), CHostPages::MODE_NONE);
}

TEST_F(MenuHostPagesTest, APointerClickOnStartGameOfAnEmptyListSaysThereAreNoMaps)
{
    ShowCustom();
    // Uses the mouse and the pointer's position, so hovering and hit testing are covered along
    // with the button's own event.
    PointAt(*Host().GetModeButton(CHostPages::CATEGORY_CUSTOM, 0));
    EXPECT_TRUE(Host().GetModeButton(CHostPages::CATEGORY_CUSTOM, 0)->IsHovered());
    LeftClickOn(*Host().GetModeButton(CHostPages::CATEGORY_CUSTOM, 0));
    EXPECT_EQ(Notice(), "There are no Maps!");
}

TEST_F(MenuHostPagesTest, AConfirmedDeletionRemovesTheSaveAndCancelKeepsIt)
{
    FakeMenuCampaign& alpha = m_Maps.Add(IMenuMaps::LIST_USER, "Alpha").Save("First").Save("Second");
    m_Menu->RefreshCampaignLists();
    ShowCustom();
    Click(Host().GetModeButton(CHostPages::CATEGORY_CUSTOM, 2));
    // Row 0 is the campaign, so row 2 is its second save. The question names it "Game Second",
    // while the list shows just "Second".
    ChooseRow(CustomList(), 2);
    EXPECT_EQ(Message(MENU_POPUP_CONFIRMATION),
              "<0xFFAAAAAA>Delete Save <0xFFFFFFFF>Game Second<0xFFAAAAAA>?");
    Press(MENU_POPUP_CONFIRMATION, 1);
    EXPECT_TRUE(alpha.deleted.empty());

    // Delete mode is still on after the cancel, so no button is needed before the next row.
    ChooseRow(CustomList(), 1);
    Press(MENU_POPUP_CONFIRMATION, 0);
    EXPECT_EQ(alpha.deleted, std::vector<std::string>{"First"});
    // Saves are numbered by their place in the list, so "Second" moves up from Save 2 to Save 1.
    EXPECT_EQ(PlainLabels(CustomList()), (std::vector<std::string>{"1. Alpha", "    Save 1: Second"}));
    // A campaign row is no save to delete.
    ChooseRow(CustomList(), 0);
    EXPECT_FALSE(Popups().AnyOpen());
}

TEST_F(MenuHostPagesTest, ChoosingARowShowsTheNetworkGamePageAndEveryChoicePlaysTheClick)
{
    m_Maps.Add(IMenuMaps::LIST_OFFICIAL, "Alpha").Save("First");
    m_Menu->RefreshCampaignLists();
    m_Menu->ShowPage(PAGE_OFFICIAL);
    m_Sounds.clear();
    ChooseRow(*Host().GetList(CHostPages::CATEGORY_OFFICIAL), 1);
    EXPECT_EQ(m_Menu->GetVisiblePage(), PAGE_NETWORK_GAME);
    // The choice counts saves from 0, so the row labelled Save 1 gives 0. A campaign's own row
    // gives -1, a new game.
    EXPECT_EQ(Game().GetChoice().save, 0);
    Click(Game().GetBackButton());
    EXPECT_EQ(m_Menu->GetVisiblePage(), PAGE_OFFICIAL);
    ChooseRow(*Host().GetList(CHostPages::CATEGORY_OFFICIAL), 0);
    EXPECT_EQ(Game().GetChoice().save, -1);
    // Two rows and the Back button make three clicks; sounds from showing the page were cleared
    // beforehand.
    EXPECT_EQ(std::count(m_Sounds.begin(), m_Sounds.end(), MENU_SOUND_CLICK), 3);
}

TEST_F(MenuHostPagesTest, TheHostPageOffersTheThreeCategoriesAndBackShowsTheTitle)
{
    const std::vector<std::pair<CHostPages::ECategory, EMainMenuPage>> rows{
        {CHostPages::CATEGORY_OFFICIAL, PAGE_OFFICIAL},
        {CHostPages::CATEGORY_CUSTOM, PAGE_CUSTOM},
        {CHostPages::CATEGORY_ARCADE, PAGE_ARCADE}};
    for (const auto& [category, page] : rows)
    {
        SCOPED_TRACE(page);
        m_Menu->ShowPage(PAGE_HOST);
        Click(Host().GetCategoryButton(category));
        EXPECT_EQ(m_Menu->GetVisiblePage(), page);
        // Back from a category leads to the host page, and only the host page's own Back leads to
        // the title.
        Click(Host().GetCategoryBack(category));
        EXPECT_EQ(m_Menu->GetVisiblePage(), PAGE_HOST);
    }
    Click(Host().GetHostBack());
    EXPECT_EQ(m_Menu->GetVisiblePage(), PAGE_TITLE);
}

} // namespace
