// One file of a campaign pack: where the pack lies, read-only opens that create nothing, writes that replace
// the pack only when whole, and backups through the same replacing writer.

#include "MapManagerDoubles.h"

#include <filesystem>
#include <sys/stat.h>

using namespace MapManagerTesting;

namespace
{

class MapPackFileTest : public ::testing::Test, protected SMapManagerFixture
{
protected:
    // No value means that the file did not open, which keeps a missing file apart from an empty
    // one. The bytes are read before Close, while the file belongs to the open pack.
    std::optional<std::string> ReadInner(const std::string& path, const std::string& inner)
    {
        CMapPackFile pack;
        Corvath::FsFile* const file = pack.Open(path, inner, false, false);
        if (file == nullptr)
        {
            return std::nullopt;
        }
        std::string bytes(file->GetSize(), '\0');
        file->Read(bytes.data(), static_cast<uint32_t>(bytes.size()));
        pack.Close();
        return bytes;
    }

    // The callback's result carries any write error to the check in WriteInner, so a short write
    // fails the test there.
    void WriteText(const std::string& path, const std::string& inner, const std::string& text)
    {
        WriteInner(path, inner,
                   [&](Corvath::FsFile& file)
                   {
                       file.Write(text.data(), static_cast<uint32_t>(text.size()));
                       return !file.HasWriteError();
                   });
    }
};

TEST(MapPackPathTest, AFileNameIsAPathOnlyWhenAGameFolderAndASeparatorBeginIt)
{
    // "data/" counts as a game folder whatever its case, and a backslash serves as separator too.
    // "Database.game" begins with the same letters but has no separator after them, so it is a
    // plain name and becomes "Campaigns/Database.game".
    const struct
    {
        const char* folder;
        const char* fileName;
        const char* expected;
    } rows[] = {
        {"", "Data/MainMenu.game", "Data/MainMenu.game"},
        {"Campaigns/", "data/Campaigns/X.game", "data/Campaigns/X.game"},
        {"Campaigns/", "Campaigns/Downloads/X.game", "Campaigns/Downloads/X.game"},
        {"Campaigns/", "DOWNLOADS\\X.game", "DOWNLOADS\\X.game"},
        {"Campaigns/", "Database.game", "Campaigns/Database.game"},
        {"Campaigns/", "CampaignsOfMine.game", "Campaigns/CampaignsOfMine.game"},
        {"Campaigns/", "Downloads.game", "Campaigns/Downloads.game"},
        {"Campaigns/", "Data", "Campaigns/Data"},
        {"Data/Campaigns/", "Mendrel.game", "Data/Campaigns/Mendrel.game"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.fileName);
        EXPECT_EQ(MapPackPath(row.folder, row.fileName), row.expected);
    }
}

TEST_F(MapPackFileTest, AReadOnlyPackOpensForReadingAndAMissingOneIsNotMade)
{
    WriteText("Nova.game", "/Campaign.xcam", "campaign bytes");
    // With read permission alone, an open that needed to write would be refused to an ordinary
    // user.
    ASSERT_EQ(chmod("Nova.game", 0444), 0);
    EXPECT_EQ(ReadInner("Nova.game", "/Campaign.xcam"), "campaign bytes");
    EXPECT_FALSE(ReadInner("Missing.game", "/Campaign.xcam"));
    CMapPackFile pack;
    // The last argument asks for creation, but without writing it has no effect: neither the pack
    // nor its ".new" file appears.
    EXPECT_EQ(pack.Open("Missing.game", "/Campaign.xcam", false, true), nullptr);
    EXPECT_FALSE(std::filesystem::exists("Missing.game"));
    EXPECT_FALSE(std::filesystem::exists("Missing.game.new"));
}

TEST_F(MapPackFileTest, ASecondOpenBeforeCloseIsRefused)
{
    WriteText("Nova.game", "/Campaign.xcam", "campaign bytes");
    CMapPackFile pack;
    ASSERT_NE(pack.Open("Nova.game", "/Campaign.xcam", false, false), nullptr);
    EXPECT_EQ(pack.Open("Nova.game", "/Campaign.xcam", false, false), nullptr);
    EXPECT_TRUE(pack.Close());
    // After Close the same object can open again, so the refusal above depends on the open file
    // and not on earlier use.
    EXPECT_NE(pack.Open("Nova.game", "/Campaign.xcam", false, false), nullptr);
    EXPECT_TRUE(pack.Close());
}

TEST_F(MapPackFileTest, AWriteReplacesOneFileAndKeepsTheRestOfThePack)
{
    WriteText("Nova.game", "/Campaign.xcam", "old campaign");
    WriteText("Nova.game", "/Missions/One.xmap", "mission one");
    // The new text is 3 bytes and the old one 12. Reading back exactly "new" shows that no tail of
    // the longer content remains.
    WriteText("Nova.game", "/Campaign.xcam", "new");
    EXPECT_EQ(ReadInner("Nova.game", "/Campaign.xcam"), "new");
    EXPECT_EQ(ReadInner("Nova.game", "/Missions/One.xmap"), "mission one");
    EXPECT_FALSE(std::filesystem::exists("Nova.game.new"));
}

TEST_F(MapPackFileTest, AWriteThatCannotBeginLeavesThePackAsItWas)
{
    WriteText("Nova.game", "/Campaign.xcam", "old campaign");
    const std::optional<std::string> before = m_Folder.ReadFile("Nova.game");
    // A write builds the pack under the ".new" name first. A folder in that place blocks it, so
    // the failure comes at Open, before the pack itself is touched.
    m_Folder.MakeFolder("Nova.game.new");
    CMapPackFile pack;
    EXPECT_EQ(pack.Open("Nova.game", "/Campaign.xcam", true, true), nullptr);
    EXPECT_EQ(m_Folder.ReadFile("Nova.game"), before);
}

TEST_F(MapPackFileTest, ABackupIsAWholeCopyAndAFailedOneKeepsTheOlderCopy)
{
    // A pack that does not exist yet counts as success, so a first save is not held up by its
    // backup.
    EXPECT_TRUE(BackupMapPack("Nova.game")) << "nothing to copy yet";
    EXPECT_FALSE(std::filesystem::exists("Nova.game.backup"));
    WriteText("Nova.game", "/Campaign.xcam", "first");
    ASSERT_TRUE(BackupMapPack("Nova.game"));
    const std::optional<std::string> first = m_Folder.ReadFile("Nova.game");
    EXPECT_EQ(m_Folder.ReadFile("Nova.game.backup"), first);

    WriteText("Nova.game", "/Campaign.xcam", "second");
    // The same block is used for the backup's own ".new" file. Nova.game already holds "second" by
    // then, so a backup equal to first is the older copy, left whole.
    m_Folder.MakeFolder("Nova.game.backup.new");
    EXPECT_FALSE(BackupMapPack("Nova.game"));
    EXPECT_EQ(m_Folder.ReadFile("Nova.game.backup"), first);
}

TEST_F(MapPackFileTest, ACopyRefusesAnExistingTarget)
{
    WriteText("Nova.game", "/Campaign.xcam", "nova");
    WriteText("Other.game", "/Campaign.xcam", "other");
    // The refusal is checked by content as well, since the result alone would not show that the
    // target was left as it was.
    EXPECT_FALSE(CopyMapPack("Nova.game", "Other.game"));
    EXPECT_EQ(ReadInner("Other.game", "/Campaign.xcam"), "other");
    ASSERT_TRUE(CopyMapPack("Nova.game", "Copy.game"));
    EXPECT_EQ(m_Folder.ReadFile("Copy.game"), m_Folder.ReadFile("Nova.game"));
}

} // namespace
