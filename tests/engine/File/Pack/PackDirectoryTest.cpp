/*
 * Tests paths, directories, listings, renames and deletion in a pack held in memory. Each test
 * works through the fixture's m_Pack and then checks the result twice where it matters: through
 * the pack's own calls, and through Image(), which closes the pack, parses the bytes it left and
 * opens it again. Handles taken before an Image() call therefore belong to a pack that is gone,
 * and an entry has to be looked up by path or id afterwards. Problems() being empty means that
 * PackImage found nothing inconsistent in those bytes.
 */
#include "PackFixture.h"

namespace
{

using namespace Corvath;

class PackDirectories : public PackTest
{
};

TEST_F(PackDirectories, SeparatorsAndCaseDoNotChangeWhichFileAPathNames)
{
    const auto id = WriteFile("maps/Level1.xmap", "level one");
    ASSERT_TRUE(id);
    for (const char* path : {"maps\\Level1.xmap", "/MAPS//level1.XMAP", "\\maps\\\\LEVEL1.xmap",
                             "maps/./level1.xmap", "maps/../maps/Level1.xmap"})
    {
        SCOPED_TRACE(path);
        const HeldFile file(m_Pack->OpenFile(path, 0));
        ASSERT_TRUE(file);
        // The id shows that the spelling led to the same entry, not to another file with equal
        // content.
        EXPECT_EQ(file->GetId(), *id);
        EXPECT_EQ(file.ReadAll(), "level one");
    }
}

TEST_F(PackDirectories, CreatingAFileCreatesEveryMissingDirectoryOnTheWay)
{
    ASSERT_TRUE(WriteFile("a/b/c.txt", "deep", FS_OPEN_CREATE));
    EXPECT_EQ(Names(""), std::vector<std::string>{"a"});
    EXPECT_EQ(Names("a"), std::vector<std::string>{"b"});
    EXPECT_EQ(Names("a/b"), std::vector<std::string>{"c.txt"});
    const PackImage image = Image();
    ASSERT_EQ(image.Children(0).size(), 1u);
    EXPECT_EQ(image.Children(0)[0].second, "a");
    EXPECT_TRUE(image.Problems().empty());
}

TEST_F(PackDirectories, AFileInTheWayMakesCreationFailWithoutCreatingAnything)
{
    ASSERT_TRUE(WriteFile("a", "a file"));
    // Ids are handed out as entries are created, so an unchanged next id at the end proves that
    // not even the directory x of "a/x/b.txt" was made before the failure.
    const uint32_t nextId = Image().NextUnusedId();
    EXPECT_EQ(m_Pack->OpenFile("a/b.txt", FS_OPEN_CREATE), nullptr);
    EXPECT_EQ(m_Pack->OpenFile("a/x/b.txt", FS_OPEN_CREATE), nullptr);
    EXPECT_EQ(Names(""), std::vector<std::string>{"a"});
    EXPECT_EQ(ReadFile("a"), "a file");
    EXPECT_EQ(Image().NextUnusedId(), nextId);
}

TEST_F(PackDirectories, TruncateEmptiesAFileAndReplaceKeepsItsContent)
{
    ASSERT_TRUE(WriteFile("kept.txt", std::string(5000, 'k')));
    ASSERT_TRUE(WriteFile("emptied.txt", std::string(5000, 'e')));
    // The temporary handle closes at the end of the statement, after its size was read.
    EXPECT_EQ(HeldFile(m_Pack->OpenFile("kept.txt", FS_OPEN_REPLACE))->GetSize(), 5000u);
    EXPECT_EQ(HeldFile(m_Pack->OpenFile("emptied.txt", FS_OPEN_TRUNCATE))->GetSize(), 0u);
    // The emptied file's blocks stay with it and take the next content.
    const HeldFile emptied(m_Pack->OpenFile("emptied.txt", 0));
    ASSERT_EQ(emptied.Write("abc", 0), 3u);
    // ReadAll takes its length from GetSize(), so this also shows that the size grew from 0 to 3
    // and that none of the old 5000 bytes came back.
    EXPECT_EQ(emptied.ReadAll(), "abc");
}

TEST_F(PackDirectories, DotAndDotDotWorkInsideThePackButNotAboveItsRoot)
{
    ASSERT_TRUE(WriteFile("a/b/c.txt", "c", FS_OPEN_CREATE));
    EXPECT_EQ(ReadFile("a/./b/../b/c.txt"), "c");
    // Going above the root fails the whole path; it is not cut back to the root, which would have
    // found a/b/c.txt.
    EXPECT_EQ(ReadFile("../a/b/c.txt"), std::nullopt);
    EXPECT_EQ(m_Pack->OpenDir(".."), nullptr);
    const HeldDir b(m_Pack->OpenDir("a/b"));
    ASSERT_TRUE(b);
    // A directory handle can climb to its parent, as long as that is still inside the pack.
    const HeldDir a(b->OpenDir("..", 0));
    ASSERT_TRUE(a);
    EXPECT_EQ(a.Names("*.*"), std::vector<std::string>{"b"});
}

TEST_F(PackDirectories, RenameMovesAnEntryButNeverOntoAnExistingName)
{
    ASSERT_TRUE(WriteFile("x.txt", "x"));
    ASSERT_TRUE(WriteFile("a/x.txt", "moved", FS_OPEN_CREATE));
    ASSERT_TRUE(WriteFile("b/keep", "k", FS_OPEN_CREATE));

    // Names compare without case, so the file's own name counts as the existing target and a
    // change of case alone is refused.
    EXPECT_FALSE(m_Pack->Rename("x.txt", "X.TXT"));
    EXPECT_FALSE(m_Pack->Rename("missing.txt", "y.txt"));
    // Unlike opening with FS_OPEN_CREATE, a rename does not create missing directories.
    EXPECT_FALSE(m_Pack->Rename("x.txt", "nowhere/x.txt"));
    ASSERT_TRUE(m_Pack->Rename("a/x.txt", "b/x.txt"));
    EXPECT_EQ(ReadFile("b/x.txt"), "moved");
    EXPECT_EQ(ReadFile("a/x.txt"), std::nullopt);

    // Opening again makes the listings come from the stored bytes, so the move must have been
    // written to both directories.
    Reopen();
    EXPECT_EQ(Names("a"), std::vector<std::string>{});
    EXPECT_EQ(Names("b"), (std::vector<std::string>{"keep", "x.txt"}));
    ASSERT_TRUE(m_Pack->Delete("b/x.txt"));
    EXPECT_EQ(Names("b"), std::vector<std::string>{"keep"});
    EXPECT_TRUE(Image().Problems().empty());
}

TEST_F(PackDirectories, ADirectoryCannotMoveIntoItsOwnSubtree)
{
    ASSERT_TRUE(WriteFile("a/b/c.txt", "c", FS_OPEN_CREATE));
    // Moving a directory below itself would cut it off from the root. The three cases cover a
    // direct child, a deeper place and a directory that is not at the top.
    EXPECT_FALSE(m_Pack->Rename("a", "a/a"));
    EXPECT_FALSE(m_Pack->Rename("a", "a/b/a"));
    EXPECT_FALSE(m_Pack->Rename("a/b", "a/b/b"));
    // Moving up and out of the parent is allowed, and the content moves along.
    ASSERT_TRUE(m_Pack->Rename("a/b", "b"));
    EXPECT_EQ(ReadFile("b/c.txt"), "c");
    const PackImage image = Image();
    EXPECT_TRUE(image.Problems().empty());
}

TEST_F(PackDirectories, ADeletedFileStaysReadableThroughAnOpenHandleUntilItCloses)
{
    const std::string content(3000, 'd');
    const auto id = WriteFile("doomed.bin", content);
    ASSERT_TRUE(id);
    {
        // The block bounds the life of this handle. The entry can be given back only once it
        // closes, so the id check further down has to stay outside.
        const HeldFile open(m_Pack->OpenFile("doomed.bin", 0));
        ASSERT_TRUE(m_Pack->Delete("doomed.bin"));
        EXPECT_EQ(m_Pack->OpenFile("doomed.bin", 0), nullptr);
        EXPECT_TRUE(Names("").empty());
        EXPECT_EQ(open.ReadAll(), content);
    }
    // Closing the last handle gave the entry back: the next file takes its id.
    EXPECT_EQ(WriteFile("next.bin", "n"), *id);
    EXPECT_TRUE(Image().Problems().empty());
}

TEST_F(PackDirectories, AHandleThatOutlivesItsPackOnlyFails)
{
    ASSERT_TRUE(WriteFile("f.txt", "f"));
    const HeldFile file(m_Pack->OpenFile("f.txt", 0));
    const HeldDir root(m_Pack->OpenDir(""));
    m_Pack.reset();
    // ReadAll asks for GetSize() bytes, which is 0 once the pack is gone, so the empty text
    // follows from the size.
    EXPECT_EQ(file.ReadAll(), "");
    EXPECT_EQ(file->GetSize(), 0u);
    EXPECT_EQ(root->OpenFile("f.txt", 0), nullptr);
    EXPECT_TRUE(root.Names("*.*").empty());
}

TEST_F(PackDirectories, ADirectoryIsDeletedOnlyWhenEmpty)
{
    ASSERT_TRUE(WriteFile("d/f.txt", "f", FS_OPEN_CREATE));
    EXPECT_FALSE(m_Pack->Delete("d"));
    ASSERT_TRUE(m_Pack->Delete("d/f.txt"));
    EXPECT_TRUE(m_Pack->Delete("d"));
    // The root is refused even now that it is empty.
    EXPECT_FALSE(m_Pack->Delete(""));
    EXPECT_TRUE(Names("").empty());
    EXPECT_TRUE(Image().Problems().empty());
}

struct ListingCase
{
    const char* pattern;
    // In the expected order: by name without regard to case, so "D.xMaP" comes between "c.txt" and
    // "Missions".
    std::vector<std::string> names;
};

TEST_F(PackDirectories, ListingsMatchWildcardsOrExpressionsInNameOrder)
{
    for (const char* name : {"b.XMAP", "a.xmap", "c.txt", "D.xMaP", "objects.pak", "README", "xmap.txt"})
    {
        // The content is the name itself, which gives c.txt the size of 5 checked at the end.
        ASSERT_TRUE(WriteFile(name, name));
    }
    // Opened only to create the directory Missions. Its m.xmap must not turn up in the root's
    // listings, which do not descend.
    ASSERT_NE(HeldFile(m_Pack->OpenFile("Missions/m.xmap", FS_OPEN_CREATE)).Get(), nullptr);
    // "xmap$" works as an expression and leaves out xmap.txt, "*.*" takes in README although it
    // has no dot, and "(" is no valid expression and matches nothing.
    const ListingCase cases[] = {
        {"xmap$", {"a.xmap", "b.XMAP", "D.xMaP"}},
        {"*.*", {"a.xmap", "b.XMAP", "c.txt", "D.xMaP", "Missions", "objects.pak", "README", "xmap.txt"}},
        {"*.XMAP", {"a.xmap", "b.XMAP", "D.xMaP"}},
        {"*.pak", {"objects.pak"}},
        {"?.txt", {"c.txt"}},
        {"^[ab]\\.", {"a.xmap", "b.XMAP"}},
        {"(", {}},
    };
    for (const ListingCase& listing : cases)
    {
        SCOPED_TRACE(listing.pattern);
        EXPECT_EQ(Names("", listing.pattern), listing.names);
    }
    const HeldDir root(m_Pack->OpenDir(""));
    std::vector<FsDirEntry> entries;
    ASSERT_TRUE(root->List(entries, "Missions"));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].m_Kind, static_cast<uint32_t>(FS_ENTRY_DIRECTORY));
    // Emptied so that entries[0] below cannot be the Missions entry.
    entries.clear();
    ASSERT_TRUE(root->List(entries, "c.txt"));
    EXPECT_EQ(entries[0].m_Kind, static_cast<uint32_t>(FS_ENTRY_FILE));
    EXPECT_EQ(entries[0].m_Size, 5u);
}

TEST_F(PackDirectories, AListingOf230BytesStaysInlineAndTheNextChildMovesItOut)
{
    // Ten child records of 5 + 18 bytes each.
    for (int i = 0; i < 10; ++i)
    {
        // 17 letters and one digit make the 18 bytes of name; the loop has to stay below 10 for
        // the digit to remain single. Ten records of 23 bytes give 230.
        std::string path = "d/";
        path += std::string(17, 'n');
        path += std::to_string(i);
        ASSERT_TRUE(WriteFile(path.c_str(), "", FS_OPEN_CREATE));
    }
    // The id is kept instead of the handle, because it still names the directory after Image() has
    // opened the pack again.
    const uint32_t d = static_cast<uint32_t>(HeldDir(m_Pack->OpenDir("d"))->GetId());
    const PackImage inlineListing = Image();
    EXPECT_EQ(inlineListing.Size(d), 230u);
    EXPECT_NE(inlineListing.Flags(d) & 0x200, 0u);
    ASSERT_TRUE(WriteFile("d/one more", "", FS_OPEN_CREATE));
    const PackImage moved = Image();
    // The new record takes 5 bytes and the 8 of "one more", 243 in all. The inline bit 0x200 must
    // be gone and the ten earlier children still there.
    EXPECT_EQ(moved.Size(d), 230u + 5 + 8);
    EXPECT_EQ(moved.Flags(d) & 0x200, 0u);
    EXPECT_EQ(moved.Children(d).size(), 11u);
    EXPECT_EQ(Names("d").size(), 11u);
}

TEST_F(PackDirectories, NamesLongerThan255BytesAreRefused)
{
    const std::string longest(255, 'l');
    EXPECT_TRUE(WriteFile(longest.c_str(), "ok"));
    EXPECT_FALSE(WriteFile((longest + "l").c_str(), "too long"));
    // The limit holds for a directory on the way too, not just for the last name.
    EXPECT_FALSE(WriteFile((longest + "l/inside").c_str(), "too long"));
    EXPECT_FALSE(m_Pack->Rename(longest.c_str(), (longest + "l").c_str()));
    EXPECT_EQ(Names(""), std::vector<std::string>{longest});
}

TEST_F(PackDirectories, DirectoryHandlesOpenCreateDeleteAndRenameRelativeToThemselves)
{
    const HeldDir root(m_Pack->OpenDir(""));
    const HeldDir objects(root->OpenDir("Objects", FS_OPEN_CREATE));
    ASSERT_TRUE(objects);
    const HeldFile set(objects->OpenFile("set.pak", FS_OPEN_CREATE));
    ASSERT_EQ(set.Write("set", 0), 3u);
    // A handle renames only within its own directory: the root as target is refused, the same
    // directory accepted.
    EXPECT_FALSE(objects->Rename("set.pak", root.operator->(), "moved.pak"));
    EXPECT_TRUE(objects->Rename("set.pak", objects.operator->(), "other.pak"));
    EXPECT_EQ(ReadFile("Objects/other.pak"), "set");
    // A leading separator is refused here, while the pack's own OpenFile accepts one.
    EXPECT_EQ(objects->OpenFile("/other.pak", 0), nullptr);
    IoFile* file = nullptr;
    IoDir* directory = nullptr;
    EXPECT_TRUE(root->Open("Objects", 0, &file, &directory));
    EXPECT_EQ(file, nullptr);
    // Takes over the directory that Open returned, so that it is released at the end of the test.
    HeldDir opened(directory);
    EXPECT_EQ(opened->GetId(), objects->GetId());
    EXPECT_TRUE(objects->Delete("other.pak"));
    EXPECT_FALSE(objects->Delete("other.pak"));
    // The handle set is still open although its entry was deleted, and Image() closes the pack
    // under it. The bytes must be consistent even so.
    EXPECT_TRUE(Image().Problems().empty());
}

} // namespace
