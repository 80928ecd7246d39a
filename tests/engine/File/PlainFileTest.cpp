/*
 * Tests opening, reading and writing single files on the real disk. Each table case prepares at
 * most one file, opens a path with given flags, reads from the start, writes, closes, and then
 * compares the disk with the expected content. Two further tests cover the create argument of the
 * mount table and a write to a file opened without write access.
 */
#include "File/FsFile.h"
#include "File/FsMountTable.h"
#include "File/OpenFlags.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace
{

using namespace Corvath;

struct OpenCase
{
    const char* name;
    const char* existingPath; // null: nothing on disk before
    const char* existingContent;
    const char* openPath;
    uint32_t flags;
    bool opens;
    const char* expectRead; // what ReadAt from 0 gives right after opening
    const char* toWrite;
    const char* diskPath;
    std::optional<std::string> diskContent; // nullopt: no such file afterwards
};

// Names the case in failure messages, where the default output would be the bytes of the struct.
void PrintTo(const OpenCase& c, std::ostream* out)
{
    *out << c.name;
}

class PlainFileOpen : public testing::TestWithParam<OpenCase>
{
};

TEST_P(PlainFileOpen, FollowsTheOpenFlags)
{
    const OpenCase& c = GetParam();
    const TempFolder folder;
    // Made for every case, so that some can look for the folder in another case or try to open it
    // as a file.
    folder.MakeFolder("Save");
    if (c.existingPath != nullptr)
    {
        folder.WriteFile(c.existingPath, c.existingContent);
    }

    FsFile* const file = FsOpenFile(folder.Path(c.openPath).c_str(), c.flags);
    // Cases that must not open go on to the disk check below, which shows that the failed open
    // created nothing.
    ASSERT_EQ(file != nullptr, c.opens);
    if (file != nullptr)
    {
        char read[64] = {};
        // One byte less than the buffer, which starts zeroed, so the text is terminated and an
        // empty file reads as "".
        file->ReadAt(read, sizeof read - 1, 0);
        EXPECT_STREQ(read, c.expectRead);
        // The read above must not move the write position: "xy" over "abcdef" has to give
        // "xycdef". The terminator is not written, and cases opened without write access pass an
        // empty text so that Close still succeeds.
        file->Write(c.toWrite, static_cast<uint32_t>(std::string(c.toWrite).size()));
        EXPECT_TRUE(file->Close());
    }
    EXPECT_EQ(folder.ReadFile(c.diskPath), c.diskContent);
}

// The flags differ in what they keep of "abcdef": truncate leaves just "xy", while write replaces
// the first two bytes. Append turns "abc" into "abcde". A new file keeps the spelling given, while
// its folder is found as it is on disk, so "SAVE/New.xprof" ends up in "Save".
INSTANTIATE_TEST_SUITE_P(
    Flags, PlainFileOpen,
    testing::Values(
        OpenCase{"MissingWithoutCreate", nullptr, "", "new.bin", 0, false, "", "", "new.bin", std::nullopt},
        OpenCase{"MissingWithCreate", nullptr, "", "new.bin", FS_OPEN_CREATE, true, "", "ab", "new.bin",
                 "ab"},
        OpenCase{"ReplaceEmptiesTheFile", "old.bin", "abc", "old.bin", FS_OPEN_REPLACE, true, "", "",
                 "old.bin", ""},
        OpenCase{"TruncateCutsTheFile", "old.bin", "abcdef", "old.bin", FS_OPEN_TRUNCATE | FS_OPEN_WRITE,
                 true, "", "xy", "old.bin", "xy"},
        OpenCase{"WriteOverwritesInPlace", "old.bin", "abcdef", "old.bin", FS_OPEN_WRITE, true, "abcdef",
                 "xy", "old.bin", "xycdef"},
        OpenCase{"AppendWritesAtTheEnd", "log.txt", "abc", "log.txt", FS_OPEN_APPEND, true, "abc", "de",
                 "log.txt", "abcde"},
        OpenCase{"BackslashSeparators", "sub/file.txt", "abc", "sub\\file.txt", 0, true, "abc", "",
                 "sub/file.txt", "abc"},
        OpenCase{"CaseOfEveryComponentIsFound", "Save/x.xprof", "prof", "save/X.XPROF", 0, true, "prof", "",
                 "Save/x.xprof", "prof"},
        OpenCase{"NewNamesKeepTheirCaseInFoundFolders", nullptr, "", "SAVE/New.xprof", FS_OPEN_CREATE, true,
                 "", "n", "Save/New.xprof", "n"},
        OpenCase{"FolderIsNoFile", nullptr, "", "Save", 0, false, "", "", "Save/x", std::nullopt}),
    [](const testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

TEST(PlainFile, CreateImpliesWrite)
{
    const TempFolder folder;
    // Asks for create but not for write, and the write must still succeed.
    FsFile* const file = FsMountTable::Global().OpenFile(folder.Path("made.txt").c_str(), true, false);
    ASSERT_NE(file, nullptr);
    file->WriteString("ok");
    EXPECT_TRUE(file->Close());
    // WriteString also stores the terminating zero, so three bytes are expected. The length is
    // passed because the string would otherwise end at that zero.
    EXPECT_EQ(folder.ReadFile("made.txt"), std::string("ok\0", 3));
}

TEST(PlainFile, ReadOnlyOpenCannotWrite)
{
    const TempFolder folder;
    folder.WriteFile("kept.txt", "keep");
    FsFile* const file = FsOpenFile(folder.Path("kept.txt").c_str(), 0);
    ASSERT_NE(file, nullptr);
    // Nothing is checked at the call itself; the failure is remembered and comes out as the result
    // of Close.
    file->Write("lost", 4);
    EXPECT_FALSE(file->Close()) << "the failed write is reported";
    EXPECT_EQ(folder.ReadFile("kept.txt"), "keep");
}

} // namespace
