/*
 * Checks which tileset source is chosen when a given one, a core one, both or neither are there.
 * Each row passes its two pointers to TilesetSourceOr, asks the source that comes back for a
 * tileset, and compares the source, the tileset and the names recorded by the two doubles. With
 * neither there, the answer is still a source that can be asked.
 */
#include "Map/TilesetFallback.h"

#include "Map/TilesetSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Hands out one tileset for every name and remembers the names asked for.
class CNamedTilesets final : public ITilesetSource
{
public:
    CNamedTilesets() : m_Tileset(Corvath::CountedPtr<CTileset>::Adopt(new CTileset)) {}

    Corvath::CountedPtr<CTileset> GetTileset(const std::string& fileName) override
    {
        // The name is noted before the answer, so the list's length is the number of requests that
        // this source received.
        m_Asked.push_back(fileName);
        return m_Tileset;
    }

    Corvath::CountedPtr<CTileset> m_Tileset;
    std::vector<std::string> m_Asked;
};

TEST(TilesetFallbackTest, TheServicesSourceComesFirstThenTheCoreThenOneThatLoadsNothing)
{
    CNamedTilesets given;
    CNamedTilesets core;
    const struct
    {
        const char* name;
        ITilesetSource* given;
        ITilesetSource* core;
        // Null where neither double may be chosen.
        CNamedTilesets* expected;
    } rows[] = {
        {"a given source before the core", &given, &core, &given},
        {"a given source without a core", &given, nullptr, &given},
        {"the core without a given source", nullptr, &core, &core},
        {"neither: nothing loads", nullptr, nullptr, nullptr},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The doubles are shared by the rows, so the requests of the row before must go or the
        // counts below would add up.
        given.m_Asked.clear();
        core.m_Asked.clear();
        ITilesetSource& source = TilesetSourceOr(row.given, row.core);
        const Corvath::CountedPtr<CTileset> tileset = source.GetTileset("Data/Tilesets/rock.xts");
        if (row.expected == nullptr)
        {
            EXPECT_EQ(tileset.Get(), nullptr);
            // The source must be a third object, and one that answers with null instead of passing
            // the request on.
            EXPECT_NE(&source, static_cast<ITilesetSource*>(&given));
            EXPECT_NE(&source, static_cast<ITilesetSource*>(&core));
        }
        else
        {
            EXPECT_EQ(&source, static_cast<ITilesetSource*>(row.expected));
            EXPECT_EQ(tileset.Get(), row.expected->m_Tileset.Get());
        }
        // The chosen source is asked exactly once and the other one not at all, not even to try
        // the name first.
        EXPECT_EQ(given.m_Asked.size(), row.expected == &given ? 1u : 0u);
        EXPECT_EQ(core.m_Asked.size(), row.expected == &core ? 1u : 0u);
    }
}

} // namespace
