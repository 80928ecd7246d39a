// The main menu over the game's own catalogue of campaign packs written in a temporary folder: its lists
// show what is on disk, its editing changes the packs, and Start Game hosts the chosen campaign through the
// catalogue's entry.

#include "GamePagesFixture.h"
#include "MapManagerDoubles.h"

#include "MapManager/CampaignSaveEntry.h"
#include "Menu/MainMenu/MenuCatalogueMaps.h"
#include "Menu/MainMenu/MenuCoreGames.h"

#include <filesystem>
#include <string>
#include <vector>

using namespace MapManagerTesting;

namespace
{

// One call to host a game, as the recorder in m_CoreGames receives it. A null save means a new
// game. The pointers are not owned: they refer to entries of the catalogue.
struct SHosted
{
    const ICampaignEntry* campaign = nullptr;
    const SCampaignSaveEntry* save = nullptr;
};

class MenuCatalogueTest : public GamePagesFixture, protected SMapManagerFixture
{
protected:
    // The menu belongs to a base class and would outlive this class's members, though its services
    // point at m_MenuMaps and m_CoreGames. Resetting it here destroys it before them.
    ~MenuCatalogueTest() override { m_Menu.reset(); }

    void AddServices(SMainMenuServices& services) override
    {
        // The base fills the services first, so that the two assignments below replace its maps
        // and games and leave the rest as it set them.
        GamePagesFixture::AddServices(services);
        services.maps = &m_MenuMaps;
        services.games = &m_CoreGames;
    }

    // The packs on disk, listed anew, as the menu shows them once its lists are filled, as the menu's state
    // fills them each time the menu is shown again.
    void Rescan()
    {
        // The order matters: the disk is scanned, the menu is made anew, and only then are its
        // lists filled from what the scan found.
        m_Manager.Scan();
        Remake();
        m_Menu->RefreshCampaignLists();
        m_Menu->FillEditorLists();
    }

    // A save point of the campaign under the host name.
    void SaveGame(CCampaignCatalogueEntry& entry, const std::string& hostName)
    {
        // The name must be set before saving, because the save is named after the host: "Crew"
        // gives Crew.save.
        m_Campaigns.m_Host.m_Name = hostName;
        std::unique_ptr<CCampaign> campaign = m_Campaigns.MakeCampaign();
        // The entry ties the campaign to its pack, so it has to be set before SaveState for the
        // save to land under that pack.
        campaign->SetEntry(&entry);
        ASSERT_TRUE(campaign->SaveState());
    }

    Corvath::CListBox& EditorList() { return *Editor().GetMapList(); }
    Corvath::CListBox& CustomList() { return *Host().GetList(CHostPages::CATEGORY_CUSTOM); }
    Corvath::IFrame* Button(CEditorPage::EButton button) { return Editor().GetButton(button); }

    // Declared ahead of m_MenuMaps, which is constructed from it, and so destroyed after it.
    CMapManager m_Manager{CatalogueSetup()};
    CMenuCatalogueMaps m_MenuMaps{m_Manager};
    std::vector<SHosted> m_Hosted;
    // Records the request instead of starting a game, so a test can compare the entries that
    // arrive by address.
    CMenuCoreGames m_CoreGames{[this](ICampaignEntry& campaign, const SCampaignSaveEntry* save) {
        m_Hosted.push_back({&campaign, save});
    }};
};

TEST_F(MenuCatalogueTest, TheEditorAndHostListsShowThePacksOnDisk)
{
    // The names are chosen to show the sorting: by plain character codes "Beta" would come before
    // "alpha", and the missions are stored in the reverse of the order expected below.
    WritePack("Campaigns/Beta.game", {"Beta", {"two", "One"}});
    WritePack("Campaigns/alpha.game", {"alpha", {}});
    Rescan();
    m_Menu->ShowPage(PAGE_EDITOR);
    EXPECT_EQ(PlainLabels(EditorList()),
              (std::vector<std::string>{"1. alpha", "2. Beta", "  2.1. One", "  2.2. two"}));

    SaveGame(*m_Manager.GetUserCampaign(0), "Crew");
    // The save was written after the lists were filled, so a second rescan is needed for it to
    // appear.
    Rescan();
    // A campaign without saves still takes a second row for its "No Saves" line, which shifts the
    // rows of the campaigns after it.
    EXPECT_EQ(PlainLabels(CustomList()),
              (std::vector<std::string>{"1. alpha", "    Save 1: Crew", "2. Beta", "    No Saves"}));
    EXPECT_TRUE(Labels(*Host().GetList(CHostPages::CATEGORY_OFFICIAL)).empty()) << "no built-in pack";
}

TEST_F(MenuCatalogueTest, StartGameHostsTheChosenCampaignOrItsSavedGameThroughTheCatalogue)
{
    WritePack("Campaigns/Nova.game", {"Nova", {}});
    // A first scan is needed to have an entry to save under; the rescan after the save then lists
    // both.
    m_Manager.Scan();
    SaveGame(*m_Manager.GetUserCampaign(0), "Crew");
    Rescan();
    // Taken after the last scan, because the checks below compare the addresses of this entry and
    // its save.
    CCampaignCatalogueEntry& nova = *m_Manager.GetUserCampaign(0);
    struct SRow
    {
        const char* name;
        size_t row;
        const SCampaignSaveEntry* save;
    };
    // Row 0 of the custom list is the campaign itself and row 1 its save, so the two rows differ
    // only in the save they should pass on.
    for (const SRow& row : {SRow{"NewGame", 0, nullptr}, SRow{"SavedGame", 1, nova.GetSave(0)}})
    {
        SCOPED_TRACE(row.name);
        m_Hosted.clear();
        m_Settings->config.m_Name = "Other";
        m_Menu->ShowPage(PAGE_CUSTOM);
        ChooseRow(CustomList(), row.row);
        // Choosing a row hosts nothing yet: it opens the network game page, whose Go button makes
        // the one recorded call.
        ASSERT_EQ(m_Menu->GetVisiblePage(), PAGE_NETWORK_GAME);
        Click(Game().GetGoButton());
        ASSERT_EQ(m_Hosted.size(), 1u);
        EXPECT_EQ(m_Hosted[0].campaign, &nova);
        EXPECT_EQ(m_Hosted[0].save, row.save);
    }
}

TEST_F(MenuCatalogueTest, TheEditorsNewRenameAndDeleteChangeThePacksOnDisk)
{
    WritePack("Campaigns/Alpha.game", {"Alpha", {"One"}});
    Rescan();
    m_Menu->ShowPage(PAGE_EDITOR);
    Click(Button(CEditorPage::BUTTON_NEW_CAMPAIGN));
    Answer(u"Fresh");
    EXPECT_EQ(Notice(), "");
    EXPECT_TRUE(std::filesystem::is_regular_file("Campaigns/Fresh.game"));
    // The same name again must be refused with a notice, which is closed before the next click.
    Click(Button(CEditorPage::BUTTON_NEW_CAMPAIGN));
    Answer(u"Fresh");
    EXPECT_EQ(Notice(), "Create failed. Campaign already exists!");
    CloseNotice();

    Click(Button(CEditorPage::BUTTON_RENAME));
    ChooseRow(EditorList(), 0);
    Answer(u"Fresh");
    EXPECT_EQ(Notice(), "Rename failed. Campaign already exists!");
    CloseNotice();
    // Rename is not clicked again: the editor still takes the next chosen row as the one to rename
    // after a refused name.
    ChooseRow(EditorList(), 0);
    Answer(u"Zeta");
    EXPECT_EQ(Notice(), "");
    EXPECT_TRUE(std::filesystem::is_regular_file("Campaigns/Zeta.game"));
    EXPECT_FALSE(std::filesystem::exists("Campaigns/Alpha.game"));

    Rescan();
    m_Menu->ShowPage(PAGE_EDITOR);
    // The mission listed under Zeta shows that the rename kept the pack's contents. The rows are
    // now 0 for Fresh, 1 for Zeta and 2 for its mission.
    EXPECT_EQ(PlainLabels(EditorList()), (std::vector<std::string>{"1. Fresh", "2. Zeta", "  2.1. One"}));
    Click(Button(CEditorPage::BUTTON_DELETE));
    // The mission goes first, then its pack. Removing row 2 leaves Zeta at row 1, and one click on
    // Delete serves both choices.
    ChooseRow(EditorList(), 2);
    Press(MENU_POPUP_CONFIRMATION, 0);
    ChooseRow(EditorList(), 1);
    Press(MENU_POPUP_CONFIRMATION, 0);
    EXPECT_FALSE(std::filesystem::exists("Campaigns/Zeta.game"));
    Rescan();
    m_Menu->ShowPage(PAGE_EDITOR);
    EXPECT_EQ(PlainLabels(EditorList()), std::vector<std::string>{"1. Fresh"});
}

TEST_F(MenuCatalogueTest, ADeletedSaveLeavesTheDiskAndTheList)
{
    WritePack("Campaigns/Nova.game", {"Nova", {}});
    m_Manager.Scan();
    SaveGame(*m_Manager.GetUserCampaign(0), "Crew");
    Rescan();
    IMenuCampaign& nova = m_MenuMaps.GetCampaign(IMenuMaps::LIST_USER, 0);
    ASSERT_EQ(nova.GetSaveCount(), 1u);
    EXPECT_EQ(nova.GetSave(0).fileName, "Crew");
    ASSERT_TRUE(nova.DeleteSave(0));
    EXPECT_EQ(nova.GetSaveCount(), 0u);
    EXPECT_FALSE(std::filesystem::exists("Save/Campaigns/Custom/Nova.game/Crew.save"));
    // The list is empty now, so index 0 is out of range and the call reports false.
    EXPECT_FALSE(nova.DeleteSave(0));
}

TEST_F(MenuCatalogueTest, ASaveOfAnotherCampaignIsNotHosted)
{
    WritePack("Campaigns/Nova.game", {"Nova", {}});
    WritePack("Campaigns/Vega.game", {"Vega", {}});
    m_Manager.Scan();
    // User campaigns are in name order, so index 1 is Vega and the save belongs to it, not to
    // Nova.
    SaveGame(*m_Manager.GetUserCampaign(1), "Crew");
    m_Manager.Scan();
    IMenuCampaign& nova = m_MenuMaps.GetCampaign(IMenuMaps::LIST_USER, 0);
    IMenuCampaign& vega = m_MenuMaps.GetCampaign(IMenuMaps::LIST_USER, 1);
    m_CoreGames.HostCampaign(nova, &vega.GetSave(0));
    EXPECT_TRUE(m_Hosted.empty());
    // The same save goes through with its own campaign, which shows that the call above was
    // refused for the mismatch and not for the save itself.
    m_CoreGames.HostCampaign(vega, &vega.GetSave(0));
    ASSERT_EQ(m_Hosted.size(), 1u);
    // The menu's save is turned back into the catalogue's own entry, checked by address.
    EXPECT_EQ(m_Hosted[0].save, m_Manager.GetUserCampaign(1)->GetSave(0));
}

} // namespace
