/*
 * Checks that a file is replaced as a whole or not at all. The writer puts new bytes in a file
 * beside the old one, named with ".new", and Commit syncs it and renames it over the old one. Some
 * tests use a real folder, while others use a mount in memory that can run full or refuse a sync
 * and that notes the syncs before each rename. A failed or missing Commit must leave the old bytes
 * and no new file.
 */
#include "File/FsReplacingWriter.h"
#include "File/FsFile.h"
#include "File/FsMount.h"
#include "File/FsMountTable.h"
#include "File/OpenFlags.h"

#include "MemoryIoFile.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <string>

namespace
{

using namespace Corvath;

// A mount of files in memory on a small disk: every file holds at most its capacity.
class SmallDiskMount final : public FsMount
{
public:
    explicit SmallDiskMount(size_t capacity, bool refuseSync = false)
        : m_Capacity(capacity), m_RefuseSync(refuseSync)
    {
    }

    IoDir* OpenDir(const char*) override { return nullptr; }
    IoFile* OpenFile(const char* path, uint32_t flags) override
    {
        auto found = m_Files.find(path);
        // A missing file is an error unless the flags allow creating it.
        if (found == m_Files.end() && (flags & (FS_OPEN_CREATE | FS_OPEN_REPLACE)) == 0)
        {
            return nullptr;
        }
        std::shared_ptr<std::string>& bytes = m_Files[path];
        // A replaced file gets a new string instead of a cleared one, so a file still open on the
        // old bytes keeps them.
        if (!bytes || (flags & FS_OPEN_REPLACE) != 0)
        {
            bytes = std::make_shared<std::string>();
        }
        // The counter belongs to the path and not to the open file, so it can still be read after
        // the file is closed.
        return MemoryIoFile::Create(
            bytes, {.capacity = m_Capacity, .syncs = m_Syncs[path], .refuseSync = m_RefuseSync});
    }
    bool Open(const char*, uint32_t, IoFile**, IoDir**) override { return false; }
    bool Delete(const char* path) override { return m_Files.erase(path) == 1; }
    bool Rename(const char* from, const char* to) override
    {
        auto found = m_Files.find(from);
        if (found == m_Files.end())
        {
            return false;
        }
        // Noted before the move, under the new name, because the count for the old name is what
        // tells whether the bytes were synced in time.
        m_SyncsBeforeRename[to] = *m_Syncs[from];
        // Takes the place of a file already there, as the writer needs for its last step.
        m_Files[to] = found->second;
        m_Files.erase(from);
        return true;
    }

    std::map<std::string, std::shared_ptr<std::string>> m_Files;
    // How often the file renamed to a name had been synced when it was renamed.
    std::map<std::string, int> m_SyncsBeforeRename;

private:
    // A map makes a missing entry with the default constructor, which would give a null pointer
    // for a plain shared_ptr. The file would then count nothing, and Rename would read through
    // null.
    struct Counter : std::shared_ptr<int>
    {
        Counter() : std::shared_ptr<int>(std::make_shared<int>(0)) {}
    };
    const size_t m_Capacity;
    const bool m_RefuseSync;
    std::map<std::string, Counter> m_Syncs;
};

TEST(ReplacingWriter, PutsTheNewFileInPlaceWhenEverythingWasWritten)
{
    const TempFolder folder;
    folder.WriteFile("Save/Profiles/p.xprof", "old profile");
    FsMountTable table;
    {
        // The path differs in case from the file on disk, and the writer must still find and
        // replace that one.
        FsReplacingWriter writer(table, folder.Path("save/profiles/P.XPROF"));
        FsFile* const file = writer.Begin();
        ASSERT_NE(file, nullptr);
        file->WriteString("new");
        EXPECT_EQ(folder.ReadFile("Save/Profiles/p.xprof"), "old profile") << "nothing changes before Commit";
        EXPECT_TRUE(writer.Commit());
    }
    EXPECT_EQ(folder.ReadFile("Save/Profiles/p.xprof"), std::string("new\0", 4));
    const auto names = std::filesystem::directory_iterator(folder.Path("Save/Profiles"));
    // One entry proves that neither the ".new" file nor a second file in the other spelling is
    // left.
    EXPECT_EQ(std::distance(begin(names), end(names)), 1) << "the new file took the old one's place";
}

TEST(ReplacingWriter, KeepsTheOldFileWhenAWriteFails)
{
    // The text has 20 characters and the disk takes 8. Printf may only buffer them, so the result
    // of Commit is what has to report the failure.
    SmallDiskMount disk(8);
    // The mount sees the path without its mount name but with the leading slash.
    disk.m_Files["/slot.save"] = std::make_shared<std::string>("good");
    FsMountTable table;
    table.Mount("Save", &disk);

    FsReplacingWriter writer(table, "Save/slot.save");
    FsFile* const file = writer.Begin();
    ASSERT_NE(file, nullptr);
    file->Printf("%s", "longer than the disk");
    EXPECT_FALSE(writer.Commit());

    EXPECT_EQ(*disk.m_Files.at("/slot.save"), "good");
    EXPECT_EQ(disk.m_Files.count("/slot.save.new"), 0u);
}

TEST(ReplacingWriter, SyncsTheNewFileBeforeItTakesTheOldOnesPlace)
{
    for (const bool refuseSync : {false, true})
    {
        SCOPED_TRACE(refuseSync ? "the disk refuses the sync" : "the disk syncs");
        SmallDiskMount disk(100, refuseSync);
        disk.m_Files["/slot.save"] = std::make_shared<std::string>("good");
        FsMountTable table;
        table.Mount("Save", &disk);

        FsReplacingWriter writer(table, "Save/slot.save");
        ASSERT_NE(writer.Begin(), nullptr);
        // Begin may be called again before Commit and gives the file to write to.
        writer.Begin()->WriteString("new");
        EXPECT_EQ(writer.Commit(), !refuseSync);

        EXPECT_EQ(*disk.m_Files.at("/slot.save"), refuseSync ? "good" : std::string("new\0", 4));
        EXPECT_EQ(disk.m_Files.count("/slot.save.new"), 0u);
        // After a refused sync no rename may have happened, so there is no entry at all, not an
        // entry of 0.
        EXPECT_EQ(disk.m_SyncsBeforeRename.count("/slot.save"), refuseSync ? 0u : 1u);
        if (!refuseSync)
        {
            EXPECT_EQ(disk.m_SyncsBeforeRename.at("/slot.save"), 1);
        }
    }
}

TEST(ReplacingWriter, DiscardsANewFileThatWasNotCommitted)
{
    const TempFolder folder;
    folder.WriteFile("quarntessel.cfg", "old");
    FsMountTable table;
    {
        // The writer goes out of scope without Commit, and its destructor has to remove the
        // half-written file.
        FsReplacingWriter writer(table, folder.Path("quarntessel.cfg"));
        ASSERT_NE(writer.Begin(), nullptr);
        writer.Begin()->WriteString("half");
    }
    EXPECT_EQ(folder.ReadFile("quarntessel.cfg"), "old");
    EXPECT_FALSE(folder.ReadFile("quarntessel.cfg.new"));
}

TEST(ReplacingWriter, FailsWhenTheNewFileCannotBeCreated)
{
    const TempFolder folder;
    FsMountTable table;
    FsReplacingWriter writer(table, folder.Path("Missing/x.save"));
    // The folder does not exist, so no new file can be opened. Commit must cope with that and
    // return false.
    EXPECT_EQ(writer.Begin(), nullptr);
    EXPECT_FALSE(writer.Commit());
}

TEST(ReplacingWriter, NeverWritesThroughALinkLeftWhereTheNewFileGoes)
{
    const TempFolder folder;
    folder.WriteFile("elsewhere.txt", "not the game's");
    folder.WriteFile("x.save", "old");
    // Opening the new file through this link would overwrite the file it points to. The link has
    // to be replaced by a file of the writer's own.
    std::filesystem::create_symlink(folder.Path("elsewhere.txt"), folder.Path("x.save.new"));
    FsMountTable table;
    FsReplacingWriter writer(table, folder.Path("x.save"));
    FsFile* const file = writer.Begin();
    ASSERT_NE(file, nullptr);
    file->Write("new", 3);
    EXPECT_TRUE(writer.Commit());
    EXPECT_EQ(folder.ReadFile("elsewhere.txt"), "not the game's");
    EXPECT_EQ(folder.ReadFile("x.save"), "new");
    // Renaming the link itself would also show "new" here, but would leave the save pointing
    // elsewhere.
    EXPECT_FALSE(std::filesystem::is_symlink(folder.Path("x.save")));
}

} // namespace
