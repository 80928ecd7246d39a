/*
 * Checks packs through the mount table with real files in a temporary folder. One test fills a
 * pack under one mount point, mounts it read-only under another and expects it to hide a plain
 * file at the same path; the other expects a file that is no pack to be refused and left alone.
 */
#include "File/FsDir.h"
#include "File/FsFile.h"
#include "File/FsMountTable.h"
#include "File/FsOpenPack.h"
#include "File/FsPackCommon.h"
#include "File/OpenFlags.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace Corvath;

// Closes the file, so the caller must not use the pointer afterwards. The text is cut to what Read
// returned, so a short read shows up as a difference.
std::string ReadWhole(FsFile* file)
{
    std::string content(static_cast<size_t>(file->GetSize()), '\0');
    content.resize(file->Read(content.data(), static_cast<uint32_t>(content.size())));
    file->Close();
    return content;
}

// The global table is left empty for the next test.
class GlobalMounts : public testing::Test
{
protected:
    // Runs after the test body even when an ASSERT has ended it early.
    ~GlobalMounts() override { FsMountTable::Global().Destroy(); }
};

TEST_F(GlobalMounts, APackMountedAtDataServesThePathsBelowIt)
{
    const TempFolder folder;
    const std::string packPath = folder.Path("QuarnTessel.pak");
    {
        bool created = false;
        const auto pack = FsOpenPackFile(FsMountTable::Global(), packPath.c_str(), false, true, &created);
        ASSERT_NE(pack, nullptr);
        EXPECT_TRUE(created);
        // A separate table under another name: the pack stores "x/y.txt" without the mount point,
        // so it can appear below "Data" later. Declared after the pack, the table is destroyed
        // before it.
        FsMountTable writing;
        writing.Mount("Build", pack.get());
        FsFile* const file = writing.OpenFile("Build/x/y.txt", true, true);
        ASSERT_NE(file, nullptr);
        file->Write("inside the pack", 15);
        ASSERT_TRUE(file->Close());
    }
    // Lies on disk at the very path the pack will serve, so the text read below tells which of the
    // two answered.
    folder.WriteFile("Data/x/y.txt", "a plain file in the way");
    folder.WriteFile("plain.txt", "plain");

    const ScopedWorkingDirectory inFolder(folder.Root());
    const auto pack = FsOpenPackFile(FsMountTable::Global(), "QuarnTessel.pak", true, false);
    ASSERT_NE(pack, nullptr);
    FsMountTable::Global().Mount("Data", pack.get());

    FsFile* const inside = FsOpenFile("Data/x/y.txt", 0);
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(ReadWhole(inside), "inside the pack");
    FsFile* const plain = FsOpenFile("plain.txt", 0);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(ReadWhole(plain), "plain");
    // Mounted read-only: nothing new appears in the pack.
    EXPECT_EQ(FsOpenFile("Data/new.txt", FS_OPEN_CREATE), nullptr);
    std::vector<FsDirEntry> entries;
    const std::unique_ptr<FsDir> x = FsMountTable::Global().OpenDir("Data/x");
    ASSERT_NE(x, nullptr);
    ASSERT_TRUE(x->ListAll(entries));
    // One entry, not two: the file of the same name on disk is not listed beside the one in the
    // pack.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].m_Name, "y.txt");
}

TEST(PackFile, AFileThatIsNoPackIsNeitherMountedNorChanged)
{
    const TempFolder folder;
    folder.WriteFile("campaign.game", "not a pack at all");
    // Starts as true so that the check below proves the call cleared it.
    bool created = true;
    EXPECT_EQ(
        FsOpenPackFile(FsMountTable::Global(), folder.Path("campaign.game").c_str(), false, true, &created),
        nullptr);
    EXPECT_FALSE(created);
    EXPECT_EQ(folder.ReadFile("campaign.game"), "not a pack at all");
    // Without leave to create, a missing file gives no pack, and the attempt leaves no file
    // behind.
    EXPECT_EQ(FsOpenPackFile(FsMountTable::Global(), folder.Path("missing.game").c_str(), true, false),
              nullptr);
    EXPECT_EQ(folder.ReadFile("missing.game"), std::nullopt);
}

} // namespace
