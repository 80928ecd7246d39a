// The campaign's saved game on disk: where it is written, the game it reads back, the names that may not
// become files, and the file that does not read, which is set aside before the next save point.

#include "DiskCampaignEntry.h"
#include "SavedGameDoubles.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace CampaignTesting;

namespace
{

class CampaignStateFilesTest : public ::testing::Test, protected SSavedGameFixture
{
protected:
    std::unique_ptr<CCampaign> MakeSavingCampaign()
    {
        auto campaign = MakeCampaign();
        campaign->SetEntry(&m_Entry);
        return campaign;
    }

    // Gives paths such as Save/Campaigns/Custom/Nova.game/MyGame.save; the kind is Source for a
    // built-in campaign.
    static std::string SavePath(const std::string& name, const char* kind = "Custom")
    {
        return std::string("Save/Campaigns/") + kind + "/Nova.game/" + name;
    }

    // Comes first because the two members below take their paths from it when they are made.
    TempFolder m_Folder;
    // Saved games lie in the working folder.
    ScopedWorkingDirectory m_Working{m_Folder.Root()};
    CDiskCampaignEntry m_Entry{m_Folder.Path("Nova.game")};
};

TEST_F(CampaignStateFilesTest, ASavePointWritesTheGameInItsCampaignsFolderWithTheCampaignsDigest)
{
    m_Folder.WriteFile("Nova.game", "a campaign pack");
    for (const bool builtIn : {false, true})
    {
        SCOPED_TRACE(builtIn);
        m_Entry.SetBuiltIn(builtIn);
        auto campaign = MakeSavingCampaign();
        ASSERT_TRUE(campaign->SaveState());
        const std::optional<std::string> bytes =
            m_Folder.ReadFile(SavePath("MyGame.save", builtIn ? "Source" : "Custom"));
        ASSERT_TRUE(bytes);
        EXPECT_EQ(*bytes, WrittenState(*campaign));
        const std::optional<CampaignDigest> digest = ComputeFileDigest(m_Folder.Path("Nova.game").c_str());
        ASSERT_TRUE(digest);
        // The digest follows the 44 header bytes, the name "MyGame" with its terminator (7) and
        // the difficulty (4), so it starts at byte 55 and is 20 bytes long.
        EXPECT_EQ(bytes->substr(44 + 7 + 4, 20), std::string(digest->begin(), digest->end()));
        // The new file must have taken the place of the saved game, with nothing left beside it.
        EXPECT_FALSE(m_Folder.ReadFile(SavePath("MyGame.save.new", builtIn ? "Source" : "Custom")));
    }
}

TEST_F(CampaignStateFilesTest, AGameNameThatIsNoSafeFileNameIsNotSaved)
{
    for (const char* name : {"../../Profiles/p", "a/b", "", ".."})
    {
        SCOPED_TRACE(name);
        m_Host.m_Name = name;
        auto campaign = MakeSavingCampaign();
        EXPECT_FALSE(campaign->SaveState());
    }
    // Not even the folders may appear, so the name has to be refused before anything is created.
    EXPECT_FALSE(std::filesystem::exists(m_Folder.Path("Save")));
    EXPECT_FALSE(std::filesystem::exists(m_Folder.Path("Profiles")));
}

TEST_F(CampaignStateFilesTest, AChosenGameIsReadAndSavesBackToItsOwnFile)
{
    const struct
    {
        const char* name;
        std::string stored;
        std::string expected;
    } rows[] = {
        {"its stored name", "Autumn", "Autumn"},
        {"a stored name that is no file name", "../x", "Autumn"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        m_Folder.WriteFile(SavePath("Autumn.save"), SavedGameFile(SmallestSavedSections(row.stored)));
        auto campaign = MakeSavingCampaign();
        const std::string chosen = "Autumn";
        ASSERT_TRUE(campaign->LoadOrCreateState(&chosen));
        // With "../x" stored, the game goes by the name of the chosen file, since the stored one
        // would lead out of the campaign's folder.
        EXPECT_EQ(campaign->GetHostSettings().m_Name, row.expected);
        // Had the chosen file been passed over, a new game would have written its first save here.
        EXPECT_FALSE(m_Folder.ReadFile(SavePath("MyGame.save")));
    }
}

TEST_F(CampaignStateFilesTest, ASaveThatDoesNotReadIsSetAsideBeforeTheNextSavePoint)
{
    // The cut at 60 falls inside the digest: header, name and difficulty end at byte 55, so only 5
    // of its 20 bytes are left.
    const std::string bad = SavedGameFile(SmallestSavedSections("Autumn")).substr(0, 60);
    m_Folder.WriteFile(SavePath("Autumn.save"), bad);
    auto campaign = MakeSavingCampaign();
    const std::string chosen = "Autumn";
    EXPECT_FALSE(campaign->LoadOrCreateState(&chosen));
    EXPECT_EQ(m_Folder.ReadFile(SavePath("Autumn.save.bad")), bad);
    EXPECT_FALSE(m_Folder.ReadFile(SavePath("Autumn.save")));
    ASSERT_TRUE(campaign->SaveState());
    // The campaign keeps the chosen name after the failed load, so the save point writes a new
    // Autumn.save and leaves the set-aside file alone.
    EXPECT_EQ(m_Folder.ReadFile(SavePath("Autumn.save")), WrittenState(*campaign));
    EXPECT_EQ(m_Folder.ReadFile(SavePath("Autumn.save.bad")), bad);
}

TEST_F(CampaignStateFilesTest, ANewGameOrAChosenFileThatIsNotThereWritesTheFirstSave)
{
    const std::string missing = "Missing";
    const std::string path = "../Missing";
    // The cast gives the list one element type; a bare nullptr among string pointers would not
    // compile.
    for (const std::string* chosen : {static_cast<const std::string*>(nullptr), &missing, &path})
    {
        SCOPED_TRACE(chosen != nullptr ? *chosen : "new game");
        // Clears the save of the pass before, which would otherwise satisfy the check below.
        std::filesystem::remove_all(m_Folder.Path("Save"));
        auto campaign = MakeSavingCampaign();
        ASSERT_TRUE(campaign->LoadOrCreateState(chosen));
        EXPECT_TRUE(m_Folder.ReadFile(SavePath("MyGame.save")));
    }
}

// What stands in the way of a save point; the save fails and the saved game there stays as it was.
TEST_F(CampaignStateFilesTest, ASavePointThatCannotWriteKeepsTheSavedGame)
{
    const std::string old = SavedGameFile(SmallestSavedSections());
    const struct
    {
        const char* name;
        void (*plant)(const TempFolder& folder, const std::string& newPath);
    } rows[] = {
        {"a link where the new file goes", [](const TempFolder& folder, const std::string& newPath)
         { std::filesystem::create_symlink(folder.Path("victim"), newPath); }},
        {"a folder where the new file goes",
         [](const TempFolder&, const std::string& newPath) { std::filesystem::create_directory(newPath); }},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        std::filesystem::remove_all(m_Folder.Path("Save"));
        m_Folder.WriteFile(SavePath("MyGame.save"), old);
        m_Folder.WriteFile("victim", "the player's other file");
        // Planted last, because the folder it goes into exists only once the old save is written.
        // If the save point wrote through the link, the text of the victim file would change.
        row.plant(m_Folder, m_Folder.Path(SavePath("MyGame.save.new")));
        auto campaign = MakeSavingCampaign();
        EXPECT_FALSE(campaign->SaveState());
        EXPECT_EQ(m_Folder.ReadFile(SavePath("MyGame.save")), old);
        EXPECT_EQ(m_Folder.ReadFile("victim"), "the player's other file");
    }
}

TEST_F(CampaignStateFilesTest, ACampaignWithoutEntryHasNoSavedGame)
{
    auto campaign = MakeCampaign();
    EXPECT_FALSE(campaign->SaveState());
    // A null choice asks for a new game, which with an entry would have written a first save.
    EXPECT_FALSE(campaign->LoadOrCreateState(nullptr));
    EXPECT_FALSE(std::filesystem::exists(m_Folder.Path("Save")));
}

} // namespace
