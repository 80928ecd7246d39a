// The catalogue over campaign packs in a temporary working folder: what a scan lists and in which order, the
// new, copied, renamed and deleted campaigns and missions with their result codes, and the saved games.

#include "MapManagerDoubles.h"

#include <filesystem>

using namespace MapManagerTesting;

namespace
{

class MapManagerTest : public ::testing::Test, protected SMapManagerFixture
{
protected:
    // Each call builds a new catalogue that knows only what is on the disk, and destroys the
    // previous one. References and entries taken from an earlier call must not be used after it.
    CMapManager& Scanned()
    {
        m_Manager = std::make_unique<CMapManager>(CatalogueSetup());
        m_Manager->Scan();
        return *m_Manager;
    }

    // A file whose digest cannot be computed gives a default digest instead of failing.
    CampaignDigest DigestOf(const std::string& path) const
    {
        return ComputeFileDigest(path.c_str()).value_or(CampaignDigest{});
    }

    // A save point of the campaign through its entry, under the host name.
    void SaveGame(CCampaignCatalogueEntry& entry, const std::string& hostName)
    {
        // The host's name becomes the save's file name: "Crew" ends up as "Crew.save". It is set
        // before the campaign is made, and the campaign needs its entry to know whose save it
        // writes.
        m_Campaigns.m_Host.m_Name = hostName;
        std::unique_ptr<CCampaign> campaign = m_Campaigns.MakeCampaign();
        campaign->SetEntry(&entry);
        ASSERT_TRUE(campaign->SaveState());
    }

    static std::vector<std::string> SaveNames(const CCampaignCatalogueEntry& entry)
    {
        std::vector<std::string> names;
        for (size_t i = 0; i < entry.GetSaveCount(); ++i)
        {
            names.push_back(entry.GetSave(i)->m_Name);
        }
        return names;
    }

    std::unique_ptr<CMapManager> m_Manager;
};

TEST_F(MapManagerTest, ABuiltInCampaignIsListedOnlyWhileItsPackHasItsReleasedDigest)
{
    WritePack("Data/Campaigns/Mendrel.game", {"Mendrel", {"One"}});
    WritePack("Data/Campaigns/Vostrel.game", {"Vostrel", {}});
    // Mendrel gets the digest of the pack as written, Vostrel one that was not computed from its
    // pack. Both files exist, so the digest alone decides that one is listed.
    m_BuiltIns = {{"Mendrel.game", DigestOf("Data/Campaigns/Mendrel.game")},
                  {"Vostrel.game", CampaignDigest{}}};
    {
        const CMapManager& manager = Scanned();
        ASSERT_EQ(manager.GetBuiltInCount(), 1u);
        EXPECT_EQ(manager.GetBuiltIn(0)->GetName(), "Mendrel");
        EXPECT_TRUE(manager.GetBuiltIn(0)->IsBuiltIn());
        EXPECT_EQ(MissionNames(*manager.GetBuiltIn(0)), std::vector<std::string>{"One.xmap"});
        EXPECT_EQ(manager.GetUserCount(), 0u);
    }
    std::string bytes = *m_Folder.ReadFile("Data/Campaigns/Mendrel.game");
    // Flipping the lowest bit of the last byte keeps the length and changes the content, so the
    // digest no longer matches. The cast is needed because the operator works on int.
    bytes.back() = static_cast<char>(bytes.back() ^ 1);
    m_Folder.WriteFile("Data/Campaigns/Mendrel.game", bytes);
    EXPECT_EQ(Scanned().GetBuiltInCount(), 0u);
}

TEST_F(MapManagerTest, TheMainMenuCampaignOpensByItsFileNameAlone)
{
    WritePack("Data/MainMenu.game", {"Menu", {"Show"}});
    const CCampaignCatalogueEntry* const menu = Scanned().GetMainMenuCampaign();
    ASSERT_NE(menu, nullptr);
    // The folder is empty because the file name already holds the whole path, which then serves
    // unchanged as the pack path.
    EXPECT_EQ(menu->GetFolder(), "");
    EXPECT_EQ(menu->GetPackPath(), "Data/MainMenu.game");
    EXPECT_EQ(menu->GetName(), "Menu");
    ASSERT_EQ(menu->GetMissionCount(), 1u);
    EXPECT_EQ(menu->GetMission(0)->GetSummary().m_Info.m_Name, "Show");
}

TEST_F(MapManagerTest, TheUserFoldersAreListedAndEveryListSortsWithoutCase)
{
    WritePack("Campaigns/beta.game", {"Beta", {"b2", "A1", "a0"}});
    WritePack("Campaigns/Alpha.game", {"Alpha", {}});
    WritePack("Campaigns/Downloads/gamma.game", {"Gamma", {}});
    // A file that is not a pack is left out of the list and does not stop the scan from finding
    // the other three.
    m_Folder.WriteFile("Campaigns/Broken.game", "not a pack");
    CMapManager& manager = Scanned();
    EXPECT_EQ(FileNames(manager), (std::vector<std::string>{"Alpha.game", "beta.game", "gamma.game"}));
    EXPECT_EQ(manager.GetUserCampaign(2)->GetPackPath(), "Campaigns/Downloads/gamma.game");
    // Order by byte value would put "A1" before "a0", as capitals come first. Without case the
    // digits decide, giving a0, A1, b2.
    EXPECT_EQ(MissionNames(*manager.GetUserCampaign(1)),
              (std::vector<std::string>{"a0.xmap", "A1.xmap", "b2.xmap"}));
    EXPECT_EQ(manager.FindCampaign("beta.game"), manager.GetUserCampaign(1));
    // Sorting ignores case but finding does not: "beta.game" is found and "Beta.game" is not. An
    // empty name finds nothing.
    EXPECT_EQ(manager.FindCampaign("Beta.game"), nullptr);
    EXPECT_EQ(manager.FindCampaign(""), nullptr);
}

TEST_F(MapManagerTest, ANewCampaignNeedsAFreeSafeName)
{
    // This file is no pack, so the scan does not list it, yet its name must still count as taken.
    // The check therefore cannot rest on the list alone.
    m_Folder.WriteFile("Campaigns/Old.game", "a file the scan could not read");
    CMapManager& manager = Scanned();
    // Each kind of refusal has its own code: no name, a name in use, and a name that would leave
    // the campaigns folder.
    const struct
    {
        const char* name;
        int code;
    } refused[] = {
        {"", CMapManager::kMissingName}, {"Old", CMapManager::kTaken}, {"../Away", CMapManager::kFailed}};
    for (const auto& row : refused)
    {
        SCOPED_TRACE(row.name);
        int code = -1;
        EXPECT_EQ(manager.NewCampaign(row.name, code), nullptr);
        EXPECT_EQ(code, row.code);
    }
    EXPECT_EQ(m_Folder.ReadFile("Campaigns/Old.game"), "a file the scan could not read");
    // From inside "Campaigns", "../Away" would have landed here, in the working folder itself.
    EXPECT_FALSE(std::filesystem::exists("Away.game"));

    int code = -1;
    CCampaignCatalogueEntry* const made = manager.NewCampaign("Nova", code);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(code, CMapManager::kDone);
    // The bytes are kept to show that the refused second attempt does not write over the first
    // pack.
    const std::optional<std::string> written = m_Folder.ReadFile("Campaigns/Nova.game");
    EXPECT_EQ(manager.NewCampaign("Nova", code), nullptr);
    EXPECT_EQ(code, CMapManager::kTaken);
    EXPECT_EQ(m_Folder.ReadFile("Campaigns/Nova.game"), written);

    EXPECT_EQ(FileNames(Scanned()), std::vector<std::string>{"Nova.game"});
    EXPECT_EQ(m_Manager->GetUserCampaign(0)->GetName(), "Nova");
}

TEST_F(MapManagerTest, ANewMissionIsAMissionFileOfThePackAndAnExistingOneIsRefused)
{
    WritePack("Campaigns/Nova.game", {"Nova", {"First"}});
    CMapManager& manager = Scanned();
    CCampaignCatalogueEntry* const campaign = manager.GetUserCampaign(0);
    int code = -1;
    EXPECT_EQ(manager.NewMission(campaign, "First", code), nullptr);
    EXPECT_EQ(code, CMapManager::kTaken);
    // A missing campaign is answered with the same code as an empty mission name.
    EXPECT_EQ(manager.NewMission(nullptr, "Second", code), nullptr);
    EXPECT_EQ(code, CMapManager::kMissingName);
    EXPECT_EQ(manager.NewMission(campaign, "", code), nullptr);
    EXPECT_EQ(code, CMapManager::kMissingName);

    CMissionCatalogueEntry* const made = manager.NewMission(campaign, "Second", code);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(code, CMapManager::kDone);
    // The new mission is in the entry's list at once and in sorted place, without a scan.
    EXPECT_EQ(MissionNames(*campaign), (std::vector<std::string>{"First.xmap", "Second.xmap"}));
    std::unique_ptr<CMission> mission = m_Missions.MakeFileMission();
    // The mission is loaded back through the entry just made, which shows that the entry leads to
    // a readable file in the pack.
    mission->SetEntry(made);
    ASSERT_TRUE(mission->Load(false));
    EXPECT_EQ(mission->GetName(), "Second");
    // This scan ends the catalogue that owns campaign and made, so it comes after their last use.
    EXPECT_EQ(Scanned().GetUserCampaign(0)->GetMissionCount(), 2u);
}

// An entry can be open once at a time, campaign and mission alike. The second open gives null and
// leaves the first in force, which the successful Close confirms.
TEST_F(MapManagerTest, AnOpenEntryDoesNotOpenAgain)
{
    WritePack("Campaigns/Nova.game", {"Nova", {"First"}});
    CCampaignCatalogueEntry* const campaign = Scanned().GetUserCampaign(0);
    ASSERT_NE(campaign->Open(false, false), nullptr);
    EXPECT_EQ(campaign->Open(false, false), nullptr);
    EXPECT_TRUE(campaign->Close());
    CMissionCatalogueEntry* const mission = campaign->GetMission(0);
    ASSERT_NE(mission->Open(IMapEntry::EAccess::Read), nullptr);
    EXPECT_EQ(mission->Open(IMapEntry::EAccess::Read), nullptr);
    EXPECT_TRUE(mission->Close());
}

TEST_F(MapManagerTest, SavedGamesLieInTheCampaignsFolderAndDeleteWithTheirEntry)
{
    WritePack("Campaigns/Nova.game", {"Nova", {}});
    // The save is written through one catalogue and looked for in the next, because a catalogue
    // lists the saves it finds when it scans.
    SaveGame(*Scanned().GetUserCampaign(0), "Crew");
    EXPECT_TRUE(std::filesystem::is_regular_file("Save/Campaigns/Custom/Nova.game/Crew.save"));
    CCampaignCatalogueEntry& campaign = *Scanned().GetUserCampaign(0);
    ASSERT_EQ(SaveNames(campaign), std::vector<std::string>{"Crew"});
    EXPECT_EQ(campaign.GetSave(0)->m_Campaign, &campaign);

    WritePack("Campaigns/Other.game", {"Other", {}});
    // From here the earlier campaign reference is dead, so both entries are fetched again. The
    // names sort as Nova, then Other.
    CMapManager& manager = Scanned();
    CCampaignCatalogueEntry& nova = *manager.GetUserCampaign(0);
    CCampaignCatalogueEntry& other = *manager.GetUserCampaign(1);
    // An entry refuses to delete a save that belongs to another one, and the save stays for its
    // owner to delete next.
    EXPECT_FALSE(other.DeleteSave(*nova.GetSave(0)));
    ASSERT_TRUE(nova.DeleteSave(*nova.GetSave(0)));
    EXPECT_EQ(nova.GetSaveCount(), 0u);
    EXPECT_FALSE(std::filesystem::exists("Save/Campaigns/Custom/Nova.game/Crew.save"));
}

TEST_F(MapManagerTest, ACampaignThatRequiresMatchingSavesListsOnlyThoseOfItsPackAsItIs)
{
    for (const bool require : {false, true})
    {
        SCOPED_TRACE(require);
        // Saves of the first round are removed, otherwise the second round would not begin with
        // its own single save.
        std::filesystem::remove_all("Save");
        WritePack("Campaigns/Nova.game", {"Nova", {}, require});
        SaveGame(*Scanned().GetUserCampaign(0), "Crew");
        EXPECT_EQ(Scanned().GetUserCampaign(0)->GetSaveCount(), 1u);
        // Only the title changes, but that makes it a different pack. The earlier save is then
        // still listed when no match is required (1) and left out when one is (0).
        WriteInner("Campaigns/Nova.game", "/Campaign.xcam",
                   [&](Corvath::FsFile& file) {
                       return WriteCampaign(file, {"Nova changed", {}, require});
                   });
        EXPECT_EQ(Scanned().GetUserCampaign(0)->GetSaveCount(), require ? 0u : 1u);
    }
}

TEST_F(MapManagerTest, SaveFilesAreOpenedOnlyUnderSafeNames)
{
    const CMapManager& manager = Scanned();
    Corvath::FsFile* const made = manager.OpenSaveFile("Sub/Nova.game", true, "Crew", true, true);
    ASSERT_NE(made, nullptr);
    made->Close();
    // The separator is dropped from the campaign's name, so "Sub/Nova.game" gives one folder,
    // "SubNova.game", instead of a nested one. The true flag chose "Source"; the refused opens
    // below pass false, which belongs to "Custom".
    EXPECT_TRUE(std::filesystem::is_regular_file("Save/Campaigns/Source/SubNova.game/Crew.save"));
    for (const char* name : {"../Crew", "", ".."})
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(manager.OpenSaveFile("Nova.game", false, name, true, true), nullptr);
    }
    EXPECT_EQ(manager.OpenSaveFile("..", false, "Crew", true, true), nullptr);
    // A refusal comes before any folder is made, so the failed opens leave no trace.
    EXPECT_FALSE(std::filesystem::exists("Save/Campaigns/Custom"));
    EXPECT_FALSE(std::filesystem::exists("Save/Crew.save"));
}

TEST_F(MapManagerTest, ACopyHoldsTheWholePackAndNeedsAFreeName)
{
    WritePack("Campaigns/Nova.game", {"Nova", {"One", "Two"}});
    WritePack("Campaigns/Taken.game", {"Taken", {}});
    CMapManager& manager = Scanned();
    const CCampaignCatalogueEntry* const source = manager.GetUserCampaign(0);
    // The two refused copies come first and leave source usable for the copy that succeeds.
    int code = -1;
    EXPECT_EQ(manager.CopyCampaign(source, "Taken", code), nullptr);
    EXPECT_EQ(code, CMapManager::kTaken);
    EXPECT_EQ(manager.CopyCampaign(nullptr, "Copy", code), nullptr);
    EXPECT_EQ(code, CMapManager::kMissingName);
    CCampaignCatalogueEntry* const copy = manager.CopyCampaign(source, "Copy", code);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(code, CMapManager::kDone);
    EXPECT_EQ(copy->GetFileName(), "Copy.game");
    // Copying changes the file name but not the title stored inside, so "Copy.game" is still
    // called "Nova". This is what lets the two files be equal byte for byte.
    EXPECT_EQ(copy->GetName(), "Nova");
    EXPECT_EQ(MissionNames(*copy), (std::vector<std::string>{"One.xmap", "Two.xmap"}));
    EXPECT_EQ(m_Folder.ReadFile("Campaigns/Copy.game"), m_Folder.ReadFile("Campaigns/Nova.game"));
}

TEST_F(MapManagerTest, ARenameOntoAnExistingFileIsRefusedAndLeavesBoth)
{
    WritePack("Campaigns/Nova.game", {"Nova", {"One", "Two"}});
    // This is no pack, so Nova remains the single listed campaign at index 0, but the file still
    // blocks its name.
    m_Folder.WriteFile("Campaigns/Taken.game", "someone's file");
    CMapManager& manager = Scanned();
    CCampaignCatalogueEntry& nova = *manager.GetUserCampaign(0);
    const std::optional<std::string> bytes = m_Folder.ReadFile("Campaigns/Nova.game");
    EXPECT_EQ(manager.RenameCampaign(nova, "Taken"), CMapManager::kTaken);
    EXPECT_EQ(m_Folder.ReadFile("Campaigns/Taken.game"), "someone's file");
    EXPECT_EQ(manager.RenameMission(*nova.GetMission(0), "Two"), CMapManager::kTaken);

    EXPECT_EQ(manager.RenameMission(*nova.GetMission(0), "Three"), CMapManager::kDone);
    // The entry is renamed in place and remains first, as "Three" sorts before "Two".
    EXPECT_EQ(nova.GetMission(0)->GetInnerPath(), "/Missions/Three.xmap");
    EXPECT_EQ(manager.RenameCampaign(nova, "Renamed"), CMapManager::kDone);
    EXPECT_EQ(nova.GetFileName(), "Renamed.game");
    EXPECT_FALSE(std::filesystem::exists("Campaigns/Nova.game"));
    EXPECT_EQ(MissionNames(*Scanned().GetUserCampaign(0)),
              (std::vector<std::string>{"Three.xmap", "Two.xmap"}));
}

TEST_F(MapManagerTest, DeletingRemovesThePackOrTheMissionFile)
{
    WritePack("Campaigns/Nova.game", {"Nova", {"One", "Two"}});
    CMapManager& manager = Scanned();
    CCampaignCatalogueEntry& nova = *manager.GetUserCampaign(0);
    CMissionCatalogueEntry& one = *nova.GetMission(0);
    // Deleting takes two steps: Delete removes the file from the pack, then RemoveMission drops
    // the entry from the list. The reference must not be used after the second step.
    ASSERT_TRUE(one.Delete());
    EXPECT_TRUE(manager.RemoveMission(one));
    EXPECT_EQ(MissionNames(nova), std::vector<std::string>{"Two.xmap"});
    EXPECT_EQ(MissionNames(*Scanned().GetUserCampaign(0)), std::vector<std::string>{"Two.xmap"});
    // The scan on the line before replaced the catalogue, so this goes through m_Manager and no
    // longer through the old manager reference.
    ASSERT_TRUE(m_Manager->DeleteCampaign(*m_Manager->GetUserCampaign(0)));
    EXPECT_EQ(m_Manager->GetUserCount(), 0u);
    EXPECT_FALSE(std::filesystem::exists("Campaigns/Nova.game"));
}

TEST_F(MapManagerTest, EntriesInUseOutliveARescan)
{
    WritePack("Campaigns/Nova.game", {"Nova", {"One"}});
    CMapManager& manager = Scanned();
    // Share gives joint ownership of the entry, so it and its missions can still be read after the
    // list has been rebuilt.
    std::shared_ptr<CCampaignCatalogueEntry> kept = manager.Share(*manager.GetUserCampaign(0));
    CCampaignCatalogueEntry* const open = manager.GetUserCampaign(0);
    ASSERT_NE(kept, nullptr);
    // Two scans are made, so that the entry has to outlive more than the one replacement that
    // follows it directly.
    manager.Scan();
    manager.Scan();
    EXPECT_EQ(kept->GetName(), "Nova");
    EXPECT_EQ(kept->GetMission(0)->GetName(), "One.xmap");
    EXPECT_NE(manager.GetUserCampaign(0), kept.get());
    // Sharing an entry from an earlier scan gives the same object again, although the list now
    // holds another one for this pack.
    EXPECT_EQ(manager.Share(*kept), kept) << "still the catalogue's while kept";

    CCampaignCatalogueEntry* const fresh = manager.GetUserCampaign(0);
    ASSERT_NE(fresh->Open(false, false), nullptr);
    manager.Scan();
    // Nobody shares this entry; being open is enough to keep it alive across the scan, so that it
    // can still be closed.
    EXPECT_TRUE(fresh->Close());
    EXPECT_NE(open, nullptr);
}

} // namespace
