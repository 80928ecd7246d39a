/*
 * Tests directories on the real disk, opened through the global mount table inside a temporary
 * folder. A table of cases covers listing by pattern; single tests cover opening, creating,
 * renaming and deleting. The disk is checked apart from the engine's answers, so a call that
 * returns the right value but leaves the wrong files is caught. Names are often given in another
 * case than on disk, since lookup has to ignore it.
 */
#include "File/FsDir.h"
#include "File/FsFile.h"
#include "File/FsMountTable.h"
#include "File/IoDir_W32.h"
#include "File/OpenFlags.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{

using namespace Corvath;

struct FileOnDisk
{
    // Relative to the listed folder, and it may contain a subfolder, as in "Sub/in.pak".
    const char* name;
    const char* content;
    bool readOnly;
};

struct ListCase
{
    const char* name;
    std::vector<FileOnDisk> files;
    std::vector<const char*> folders;
    const char* pattern;
    // The expected return value of List, which is false when nothing matches, even though the
    // folder itself was opened.
    bool listed;
    std::vector<std::string> expected; // "kind size name"
};

// GoogleTest calls this to print a parameter, so a failure shows the case name instead of raw
// bytes.
void PrintTo(const ListCase& c, std::ostream* out)
{
    *out << c.name;
}

class PlainDirList : public testing::TestWithParam<ListCase>
{
};

// Joins an entry into one string so that whole listings compare in a single check. In the cases
// below, kind 16 is a writable file, 18 a read-only one and 32 a folder.
std::string Describe(const FsDirEntry& entry)
{
    return std::to_string(entry.m_Kind) + " " + std::to_string(entry.m_Size) + " " + entry.m_Name;
}

TEST_P(PlainDirList, ListsTheMatchingNames)
{
    const ListCase& c = GetParam();
    const TempFolder folder;
    folder.MakeFolder("Listed");
    for (const FileOnDisk& file : c.files)
    {
        const std::string relative = std::string("Listed/") + file.name;
        folder.WriteFile(relative, file.content);
        if (file.readOnly)
        {
            // Done after the content is written, since mode 0444 would refuse the write.
            chmod(folder.Path(relative).c_str(), 0444);
        }
    }
    for (const char* sub : c.folders)
    {
        folder.MakeFolder(std::string("Listed/") + sub);
    }

    // The folder was made as "Listed", so opening it in lower case also tests the lookup of folder
    // names.
    const std::unique_ptr<FsDir> directory = FsMountTable::Global().OpenDir(folder.Path("listed").c_str());
    ASSERT_NE(directory, nullptr);
    std::vector<FsDirEntry> entries;
    EXPECT_EQ(directory->List(entries, c.pattern), c.listed);
    std::vector<std::string> described;
    described.reserve(entries.size());
    for (const FsDirEntry& entry : entries)
    {
        described.push_back(Describe(entry));
    }
    // Compares vectors, so the order of the entries counts too.
    EXPECT_EQ(described, c.expected);
}

// "*.*" also matches a name without a dot, such as README. "*.pak" finds One.PAK but not
// three.pakx, and One.PAK comes first although two.pak was created earlier. A pattern may lead
// into a subfolder in any case, and the entry then carries the bare file name.
INSTANTIATE_TEST_SUITE_P(
    Patterns, PlainDirList,
    testing::Values(
        ListCase{"EmptyFolder", {}, {}, "*.*", false, {}},
        ListCase{"ReadOnlyFile", {{"a.bin", "12345", true}}, {}, "*.*", true, {"18 5 a.bin"}},
        ListCase{"ExtensionIgnoresCase",
                 {{"two.pak", "", false},
                  {"One.PAK", "1", false},
                  {"three.pakx", "", false},
                  {"four.txt", "", false}},
                 {},
                 "*.pak",
                 true,
                 {"16 1 One.PAK", "16 0 two.pak"}},
        ListCase{"FoldersWithoutDotEntries",
                 {{"README", "r", false}},
                 {"Sub"},
                 "*.*",
                 true,
                 {"16 1 README", "32 0 Sub"}},
        ListCase{"NoMatch", {{"a.txt", "", false}}, {}, "*.pak", false, {}},
        ListCase{"PatternInASubfolder", {{"Sub/in.pak", "", false}}, {}, "sub/*.PAK", true, {"16 0 in.pak"}}),
    [](const testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

TEST(PlainDir, ListingAppendsToTheEntriesGiven)
{
    const TempFolder folder;
    folder.WriteFile("x.txt", "");
    const std::unique_ptr<FsDir> directory = FsMountTable::Global().OpenDir(folder.Root().c_str());
    // Starts with one blank entry: the listing must make it two, and the one without a match must
    // leave both in place.
    std::vector<FsDirEntry> entries(1);
    EXPECT_TRUE(directory->ListAll(entries));
    EXPECT_EQ(entries.size(), 2u);
    EXPECT_FALSE(directory->List(entries, "*.none"));
    EXPECT_EQ(entries.size(), 2u);
}

TEST(PlainDir, UnderAMissingFolderGivesADirectoryWhoseOpensFail)
{
    const TempFolder folder;
    // Neither "a" nor "b" exists. Opening still gives an object, and the failure appears only when
    // something is opened in it.
    const std::unique_ptr<FsDir> directory = FsMountTable::Global().OpenDir(folder.Path("a/b").c_str());
    ASSERT_NE(directory, nullptr);
    EXPECT_EQ(directory->OpenFile("x.txt", FS_OPEN_CREATE), nullptr);
    // Even with the create flag, missing parents are not made, so the last check finds no "a" on
    // disk.
    const std::unique_ptr<FsDir> below = directory->OpenDir("c", FS_OPEN_CREATE);
    ASSERT_NE(below, nullptr);
    EXPECT_EQ(below->OpenFile("y.txt", FS_OPEN_CREATE), nullptr);
    EXPECT_FALSE(std::filesystem::exists(folder.Path("a")));
}

TEST(PlainDir, OpenOfAFileThatCannotBeOpenedFailsWithNoFile)
{
    const TempFolder folder;
    const std::unique_ptr<FsDir> directory = FsMountTable::Global().OpenDir(folder.Root().c_str());
    FsFile* file = nullptr;
    // No place for a directory is given, so a missing name can only fail. With one given, the next
    // test gets a new folder instead.
    EXPECT_FALSE(directory->Open("missing.txt", 0, &file, nullptr));
    EXPECT_EQ(file, nullptr);
    EXPECT_EQ(directory->OpenFile("missing.txt", 0), nullptr);
}

TEST(PlainDir, MissingNamesBecomeDirectoriesWhenADirectoryIsWanted)
{
    const TempFolder folder;
    folder.WriteFile("file.txt", "f");
    const std::unique_ptr<FsDir> directory = FsMountTable::Global().OpenDir(folder.Root().c_str());

    FsFile* file = nullptr;
    std::unique_ptr<FsDir> sub;
    // The flags are 0, yet the folder is created: asking for a directory is enough.
    EXPECT_TRUE(directory->Open("Made", 0, &file, &sub));
    EXPECT_EQ(file, nullptr);
    EXPECT_NE(sub, nullptr);
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path("Made")));

    // Both outputs still hold the results of the previous call, so this also shows that the
    // directory is cleared when a file is found.
    EXPECT_TRUE(directory->Open("FILE.TXT", 0, &file, &sub)) << "an existing file opens as a file";
    EXPECT_EQ(sub, nullptr);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetSize(), 1u);
    EXPECT_TRUE(file->Close());
}

TEST(PlainDirDeathTest, OpeningAFileWithoutAFileOutPanics)
{
    const TempFolder folder;
    folder.WriteFile("file.txt", "f");
    IoDir* const directory = new IoDir_W32(folder.Root());
    const FsDir handle(directory);
    IoDir* opened = nullptr;
    // The name is an existing file but there is nowhere to return it. The statement runs in a
    // child process, so the panic does not end the test program.
    EXPECT_DEATH(directory->Open("file.txt", 0, nullptr, &opened), "Panic occurred at Source/File/IoDir_W32");
}

TEST(PlainDir, RenameMovesBetweenFoldersButNeverOverAnotherFile)
{
    const TempFolder folder;
    folder.WriteFile("From/a.txt", "a");
    folder.WriteFile("From/b.txt", "b");
    folder.MakeFolder("To");
    const std::unique_ptr<FsDir> from = FsMountTable::Global().OpenDir(folder.Path("From").c_str());
    const std::unique_ptr<FsDir> to = FsMountTable::Global().OpenDir(folder.Path("To").c_str());

    EXPECT_TRUE(from->Rename("A.TXT", *to, "moved.txt"));
    EXPECT_EQ(folder.ReadFile("To/moved.txt"), "a");
    EXPECT_FALSE(folder.ReadFile("From/a.txt"));

    // The target exists, so the rename is refused, and both files must keep their content.
    EXPECT_FALSE(from->Rename("b.txt", *to, "moved.txt"));
    EXPECT_EQ(folder.ReadFile("From/b.txt"), "b");
    EXPECT_EQ(folder.ReadFile("To/moved.txt"), "a");

    EXPECT_TRUE(from->Delete("b.txt"));
    // The first call removed the file, so the second has nothing to delete and reports it.
    EXPECT_FALSE(from->Delete("b.txt"));
}

} // namespace
