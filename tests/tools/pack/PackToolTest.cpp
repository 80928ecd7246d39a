/*
 * Runs PackTool on real files in a temporary folder and checks both what it returns and what it
 * leaves on disk. The fixture writes a source tree, the tests turn it or its Missions folder into
 * a pack, and later steps list, change, check or extract that pack. TreeOf reduces a folder to a
 * map, so two whole trees compare with one equality. A failing operation is expected to explain
 * itself in m_Error, which the assertions print. The last test drives the same operations through
 * the command line tool and judges them by exit status.
 */
#include "PackTool.h"

#include "TempFolder.h"

#include "File/FsMountTable.h"
#include "File/FsOpenPack.h"
#include "File/FsPackCommon.h"
#include "File/IoFile.h"
#include "File/OpenFlags.h"
#include "Toolbox/CountedPtr.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>

namespace
{

namespace fs = std::filesystem;

// A folder's tree as relative path -> content, with "/" marking a directory.
std::map<std::string, std::string> TreeOf(const std::string& root)
{
    std::map<std::string, std::string> tree;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
    {
        // Keys are relative and use forward slashes, so trees under different roots can be
        // compared directly.
        const std::string relative = entry.path().lexically_relative(root).generic_string();
        if (entry.is_directory())
        {
            // Directories get an entry of their own, otherwise a lost empty folder would go
            // unnoticed.
            tree[relative] = "/";
        }
        else
        {
            std::ifstream in(entry.path(), std::ios::binary);
            tree[relative] = std::string(std::istreambuf_iterator<char>(in), {});
        }
    }
    return tree;
}

std::string RandomBytes(size_t size, uint32_t seed)
{
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes)
    {
        byte = static_cast<char>(random());
    }
    return bytes;
}

class PackToolTest : public testing::Test
{
protected:
    PackToolTest()
    {
        // Sizes range from an empty file to 5 MiB (5 << 20 bytes). The last file's name is 255
        // characters long, the limit for one name on common Linux file systems, and the empty
        // folder has no file to imply it.
        m_Folder.WriteFile("source/Campaign.xcam", "campaign");
        m_Folder.WriteFile("source/Missions/Level1.xmap", RandomBytes(3000, 1));
        m_Folder.WriteFile("source/Missions/Level2.xmap", RandomBytes(230, 2));
        m_Folder.WriteFile("source/Objects/Ships/hull.pak", RandomBytes(5 << 20, 3));
        m_Folder.WriteFile("source/empty.txt", "");
        m_Folder.WriteFile(std::string("source/").append(255, 'n'), "longest name");
        m_Folder.MakeFolder("source/Empty Folder");
    }

    std::string Path(const char* relative) const { return m_Folder.Path(relative); }

    // Declared before use in the constructor body, so the folder exists when the source tree is
    // written. GoogleTest makes a new fixture for each test, so no test sees another's packs.
    const TempFolder m_Folder;
    std::string m_Error;
};

TEST_F(PackToolTest, AFolderSurvivesCreateAndExtractUnchanged)
{
    // ASSERT guards the steps that later ones build on; EXPECT lets the test go on and report
    // more.
    ASSERT_TRUE(PackTool::CreateFromFolder(Path("data.pak"), Path("source"), m_Error)) << m_Error;
    EXPECT_TRUE(PackTool::Check(Path("data.pak"), m_Error)) << m_Error;
    ASSERT_TRUE(PackTool::Extract(Path("data.pak"), Path("extracted"), m_Error)) << m_Error;
    EXPECT_EQ(TreeOf(Path("extracted")), TreeOf(Path("source")));
    EXPECT_FALSE(fs::exists(Path("data.pak.new")));
}

TEST_F(PackToolTest, TheSameFolderGivesTheSameBytes)
{
    ASSERT_TRUE(PackTool::CreateFromFolder(Path("first.pak"), Path("source"), m_Error)) << m_Error;
    ASSERT_TRUE(PackTool::CreateFromFolder(Path("second.pak"), Path("source"), m_Error)) << m_Error;
    // Anything that differs between the two runs, such as the pack's own file name, must not reach
    // the bytes.
    EXPECT_EQ(m_Folder.ReadFile("first.pak"), m_Folder.ReadFile("second.pak"));
}

TEST_F(PackToolTest, ListAddAndDeleteChangeWhatThePackHolds)
{
    ASSERT_TRUE(PackTool::CreateFromFolder(Path("data.pak"), Path("source/Missions"), m_Error)) << m_Error;
    m_Folder.WriteFile("extra.txt", "extra");
    ASSERT_TRUE(PackTool::Add(Path("data.pak"), "Extra/extra.txt", Path("extra.txt"), m_Error)) << m_Error;
    std::vector<PackTool::ListedFile> files;
    ASSERT_TRUE(PackTool::List(Path("data.pak"), files, m_Error)) << m_Error;
    ASSERT_EQ(files.size(), 3u);
    // Extra/extra.txt was added last yet is expected first, so the listing follows names and not
    // the order of adding.
    EXPECT_EQ(files[0].m_Path, "Extra/extra.txt");
    EXPECT_EQ(files[0].m_Size, 5u);
    EXPECT_EQ(files[1].m_Path, "Level1.xmap");
    EXPECT_EQ(files[1].m_Size, 3000u);
    EXPECT_EQ(files[2].m_Path, "Level2.xmap");

    // Names a folder, and the file inside it must go too. The next call differs from the stored
    // name only in case and must still find it.
    ASSERT_TRUE(PackTool::Delete(Path("data.pak"), "Extra", m_Error)) << m_Error;
    ASSERT_TRUE(PackTool::Delete(Path("data.pak"), "level1.XMAP", m_Error)) << m_Error;
    EXPECT_FALSE(PackTool::Delete(Path("data.pak"), "missing", m_Error));
    // Emptied so that the count below covers the second listing alone, whether List appends or
    // replaces.
    files.clear();
    ASSERT_TRUE(PackTool::List(Path("data.pak"), files, m_Error));
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].m_Path, "Level2.xmap");
    EXPECT_TRUE(PackTool::Check(Path("data.pak"), m_Error)) << m_Error;
    EXPECT_FALSE(fs::exists(Path("data.pak.new")));
}

TEST_F(PackToolTest, ANameUnsafeOnDiskIsNeitherAddedNorExtracted)
{
    ASSERT_TRUE(PackTool::CreateFromFolder(Path("data.pak"), Path("source/Missions"), m_Error)) << m_Error;
    m_Folder.WriteFile("extra.txt", "extra");
    // The names cover a colon, parent steps with either kind of slash, an empty path component and
    // a control character.
    for (const char* unsafe : {"drive:name", "a/../../b", "Folder\\..\\up", "dir//x", "tab\tname"})
    {
        SCOPED_TRACE(unsafe);
        EXPECT_FALSE(PackTool::Add(Path("data.pak"), unsafe, Path("extra.txt"), m_Error));
        EXPECT_NE(m_Error.find(unsafe), std::string::npos) << m_Error;
    }
    {
        // A pack from elsewhere may hold such a name.
        Corvath::FsMountTable plainFiles;
        // Writes through the pack classes directly, because PackTool::Add refuses the name. The
        // block releases the file and then the pack before Extract opens the same path.
        const auto pack = Corvath::FsOpenPackFile(plainFiles, Path("data.pak").c_str(), false, false);
        ASSERT_NE(pack, nullptr);
        const auto file = Corvath::CountedPtr<Corvath::IoFile>::Share(
            pack->OpenFile("drive:name", Corvath::FS_OPEN_CREATE));
        ASSERT_NE(file, nullptr);
    }
    EXPECT_FALSE(PackTool::Extract(Path("data.pak"), Path("out"), m_Error));
    EXPECT_NE(m_Error.find("drive:name"), std::string::npos);
    // One bad name makes Extract report failure, but the good files must still come out.
    EXPECT_TRUE(fs::exists(Path("out/Level1.xmap")));
    EXPECT_FALSE(fs::exists(Path("out/drive:name")));
}

TEST_F(PackToolTest, AFileThatIsNoPackIsLeftAlone)
{
    m_Folder.WriteFile("campaign.game", "a player's file");
    m_Folder.WriteFile("extra.txt", "extra");
    EXPECT_FALSE(PackTool::Add(Path("campaign.game"), "x", Path("extra.txt"), m_Error));
    EXPECT_FALSE(m_Error.empty());
    // A refused file must keep its exact content, and a failed create must leave no pack behind.
    EXPECT_EQ(m_Folder.ReadFile("campaign.game"), "a player's file");
    EXPECT_FALSE(PackTool::CreateFromFolder(Path("new.pak"), Path("no such folder"), m_Error));
    EXPECT_FALSE(fs::exists(Path("new.pak")));
}

TEST_F(PackToolTest, TheCommandLineRunsTheSameOperations)
{
    const std::string tool = QTPACK_PATH;
    // The single quotes keep a path with spaces as one shell argument.
    const std::string create = tool + " create '" + Path("cli.pak") + "' '" + Path("source") + "'";
    const std::string extract = tool + " extract '" + Path("cli.pak") + "' '" + Path("cli") + "'";
    const std::string check = tool + " check '" + Path("cli.pak") + "'";
    ASSERT_EQ(std::system(create.c_str()), 0);
    ASSERT_EQ(std::system(check.c_str()), 0);
    ASSERT_EQ(std::system(extract.c_str()), 0);
    EXPECT_EQ(TreeOf(Path("cli")), TreeOf(Path("source")));
    // An empty file is no pack, so listing it must give a nonzero status, as must an unknown
    // command. Their error output is discarded to keep the test log readable.
    EXPECT_NE(std::system((tool + " list '" + Path("source/empty.txt") + "' 2>/dev/null").c_str()), 0);
    EXPECT_NE(std::system((tool + " frobnicate 2>/dev/null").c_str()), 0);
}

} // namespace
