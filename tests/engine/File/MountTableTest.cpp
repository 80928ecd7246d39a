/*
 * Checks how a mount table picks a mount from the first part of a path and what it hands on to it.
 * The fixture registers recording mounts under two prefixes and a third under a prefix already
 * taken, and the tests compare the recorded calls with the expected text, order included. Paths
 * without a mounted prefix have to reach real files below the working directory. The last test
 * uses the global table and destroys its contents again, since the mount it registers lives on the
 * stack.
 */
#include "File/FsDir.h"
#include "File/FsFile.h"
#include "File/FsMount.h"
#include "File/FsMountTable.h"
#include "File/OpenFlags.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Corvath::FsMount;
using Corvath::FsMountTable;

// Records what the table asks of it; opens nothing.
class RecordingMount final : public FsMount
{
public:
    Corvath::IoDir* OpenDir(const char* path) override
    {
        m_Calls.push_back("OpenDir " + std::string(path));
        return nullptr;
    }
    Corvath::IoFile* OpenFile(const char* path, uint32_t flags) override
    {
        m_Calls.push_back("OpenFile " + std::string(path) + " " + std::to_string(flags));
        return nullptr;
    }
    // Records nothing, so a call that came in through here would not show up in m_Calls.
    bool Open(const char*, uint32_t, Corvath::IoFile**, Corvath::IoDir**) override { return false; }
    bool Delete(const char* path) override
    {
        m_Calls.push_back("Delete " + std::string(path));
        return true;
    }
    bool Rename(const char* from, const char* to) override
    {
        m_Calls.push_back("Rename " + std::string(from) + " " + to);
        return true;
    }

    std::vector<std::string> m_Calls;
};

class MountTable : public testing::Test
{
protected:
    MountTable()
    {
        m_Table.Mount("Data", &m_Data);
        m_Table.Mount("DLC", &m_Dlc);
        // Differs from the first prefix only in case and so counts as the same one; m_Late must
        // therefore stay without calls.
        m_Table.Mount("DATA", &m_Late); // the first mount of a prefix stays
    }

    std::string NameOf(const FsMount* mount) const
    {
        return mount == &m_Data ? "Data" : mount == &m_Dlc ? "DLC" : mount == &m_Late ? "late" : "?";
    }

    FsMountTable m_Table;
    RecordingMount m_Data;
    RecordingMount m_Dlc;
    RecordingMount m_Late;
};

struct ResolveCase
{
    const char* path;
    const char* mount; // null when the path is a plain file
    const char* rest;
};

TEST_F(MountTable, ResolvesPathsUnderAPrefixFollowedByASeparator)
{
    const ResolveCase cases[] = {
        {"data/Menus/x.png", "Data", "/Menus/x.png"},
        {"DLC\\Sounds\\a.ogg", "DLC", "\\Sounds\\a.ogg"},
        {"Data/DLC/x", "Data", "/DLC/x"},
        {"Logs/a", nullptr, nullptr},
        {"Data", nullptr, nullptr},
        {"Database/x", nullptr, nullptr},
        {"DLCs/x", nullptr, nullptr},
        {"", nullptr, nullptr},
    };
    for (const ResolveCase& c : cases)
    {
        // Resolve moves this copy past the prefix and keeps the separator: "data/Menus/x.png"
        // becomes "/Menus/x.png". c.path still holds the start for the comparison.
        const char* path = c.path;
        FsMount* mount = nullptr;
        const bool resolved = m_Table.Resolve(path, mount);
        EXPECT_EQ(resolved, c.mount != nullptr) << c.path;
        if (resolved && c.mount != nullptr)
        {
            EXPECT_EQ(NameOf(mount), c.mount) << c.path;
            EXPECT_STREQ(path, c.rest) << c.path;
        }
        else
        {
            // Compares the pointers, not the text: the path must not have been moved at all.
            EXPECT_EQ(path, c.path) << "an unresolved path is left as it was";
        }
    }
}

TEST_F(MountTable, HandsTheRestOfThePathToTheMount)
{
    EXPECT_EQ(m_Table.OpenFile("Data/a.txt", true, false), nullptr);
    // The flags arrive unchanged here, as 256 in the recorded call.
    EXPECT_EQ(m_Table.OpenFileWithFlags("DLC/b.txt", Corvath::FS_OPEN_REPLACE), nullptr);
    EXPECT_EQ(m_Table.OpenDir("data/Menus"), nullptr);
    EXPECT_TRUE(m_Table.DeleteFile("Data/old.txt"));
    EXPECT_TRUE(m_Table.RenameFile("Data/x.new", "data/x"));
    // The call lists below hold no trace of this rename, so it is refused before either mount is
    // asked.
    EXPECT_FALSE(m_Table.RenameFile("Data/x", "DLC/x")) << "a rename cannot leave its mount";

    // Create implies write: 0x40 reaches the mount as 0x44.
    EXPECT_EQ(m_Data.m_Calls, (std::vector<std::string>{"OpenFile /a.txt 68", "OpenDir /Menus",
                                                        "Delete /old.txt", "Rename /x.new /x"}));
    EXPECT_EQ(m_Dlc.m_Calls, (std::vector<std::string>{"OpenFile /b.txt 256"}));
    EXPECT_TRUE(m_Late.m_Calls.empty());
}

TEST_F(MountTable, OpensOtherPathsAsPlainFilesOfTheCurrentDirectory)
{
    const TempFolder folder;
    folder.WriteFile("Logs/a", "log");
    // Declared after folder and so destroyed before it.
    const ScopedWorkingDirectory inFolder(folder.Root());

    Corvath::FsFile* const file = m_Table.OpenFileWithFlags("Logs/a", 0);
    ASSERT_NE(file, nullptr);
    // One zeroed byte more than is read, so that the text ends in a null for EXPECT_STREQ.
    char text[4] = {};
    EXPECT_EQ(file->Read(text, 3), 3u);
    EXPECT_STREQ(text, "log");
    EXPECT_TRUE(file->Close());

    // Spelled in other case than the file was written: plain paths ignore case as mounted ones do.
    EXPECT_TRUE(m_Table.DeleteFile("logs/A"));
    EXPECT_FALSE(folder.ReadFile("Logs/a"));
    EXPECT_TRUE(m_Data.m_Calls.empty());
}

TEST(GlobalMountTable, ServesFsOpenFileUntilDestroyed)
{
    RecordingMount mount;
    FsMountTable::Global().Mount("Data", &mount);
    EXPECT_EQ(Corvath::FsOpenFile("Data/x", 0), nullptr);
    FsMountTable::Global().Destroy();
    // The result is null with or without the mount; only the single recorded call below shows that
    // the mount was no longer asked.
    EXPECT_EQ(Corvath::FsOpenFile("Data/x", 0), nullptr);

    EXPECT_EQ(mount.m_Calls, (std::vector<std::string>{"OpenFile /x 0"}));
}

} // namespace
