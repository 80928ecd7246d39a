/*
 * Runs the tileset cache on real files in a temporary folder that serves as the working directory,
 * so that relative names reach them. Each test writes a file, asks the cache for it by name and
 * judges the answer by its address, reference count and tiles. Rewriting a file between two
 * requests tells a cached answer from a fresh read.
 */
#include "Map/TilesetCache.h"

#include "../../engine/File/TempFolder.h"

#include <gtest/gtest.h>

namespace
{

constexpr char kOneTile[] = "<tileset>\n <tile>\n  id = 7\n  mesh = Data/Tilesets/block.xmsh\n"
                            "  material = Data/Tilesets/rock.xmat\n </tile>\n</tileset>\n";

class TilesetCacheTest : public ::testing::Test
{
protected:
    TilesetCacheTest() : m_InFolder(m_Folder.Root()) {}

    // The order of these members matters: the folder has to exist before its root becomes the
    // working directory. Destruction runs backwards, so the cache goes first and the folder last.
    TempFolder m_Folder;
    ScopedWorkingDirectory m_InFolder;
    CTilesetCache m_Cache;
};

TEST_F(TilesetCacheTest, ANameThatDiffersOnlyInCaseGetsTheCachedTilesetWithAReferenceMore)
{
    m_Folder.WriteFile("Tilesets/ice.xtst", kOneTile);
    const Corvath::CountedPtr<CTileset> first = m_Cache.Get("Tilesets/ice.xtst");
    ASSERT_TRUE(first);
    ASSERT_EQ(first->GetTileCount(), 1u);
    EXPECT_EQ(first->RefCount(), 2u) << "the cache's and the caller's";

    // A changed file is not read again: the cached tileset is the one answered.
    m_Folder.WriteFile("Tilesets/ice.xtst", "<tileset>\n</tileset>\n");
    const Corvath::CountedPtr<CTileset> again = m_Cache.Get("TILESETS/Ice.XTST");
    EXPECT_EQ(again.Get(), first.Get());
    // One reference each for the cache, first and again.
    EXPECT_EQ(first->RefCount(), 3u);
    EXPECT_EQ(again->GetTileCount(), 1u);
}

TEST_F(TilesetCacheTest, ACachedTilesetOutlivesTheReferencesOfItsCallers)
{
    m_Folder.WriteFile("ice.xtst", kOneTile);
    // A plain pointer, which holds no reference: when the block ends, the cache alone keeps the
    // tileset alive.
    CTileset* cached = nullptr;
    {
        const Corvath::CountedPtr<CTileset> first = m_Cache.Get("ice.xtst");
        ASSERT_TRUE(first);
        cached = first.Get();
    }
    const Corvath::CountedPtr<CTileset> later = m_Cache.Get("ice.xtst");
    EXPECT_EQ(later.Get(), cached);
    EXPECT_NE(later->GetTileDesc(7), nullptr);
    EXPECT_EQ(later->RefCount(), 2u);
}

TEST_F(TilesetCacheTest, ATilesetThatDoesNotLoadIsNullAndNotCached)
{
    const struct
    {
        const char* what;
        const char* content; // null: no file
    } cases[] = {
        {"a missing file", nullptr},
        {"a tile without its mesh", "<tileset>\n <tile>\n  id = 7\n  material = Data/Tilesets/rock.xmat\n"
                                    " </tile>\n</tileset>\n"},
    };
    for (const auto& c : cases)
    {
        // Each case has a name of its own, bad-0.xtst and bad-1.xtst, because one cache serves the
        // whole loop and a tileset cached under a shared name would answer for the next case.
        const std::string name = std::string("bad-") + std::to_string(&c - cases) + ".xtst";
        if (c.content != nullptr)
        {
            m_Folder.WriteFile(name, c.content);
        }
        EXPECT_FALSE(m_Cache.Get(name)) << c.what;
        // A good file now takes the same name. Had the cache remembered the failure, the second
        // request would still be null.
        m_Folder.WriteFile(name, kOneTile);
        const Corvath::CountedPtr<CTileset> mended = m_Cache.Get(name);
        ASSERT_TRUE(mended) << c.what << ": the failure was not kept";
        EXPECT_EQ(mended->GetTileCount(), 1u) << c.what;
    }
}

} // namespace
