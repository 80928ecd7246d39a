// The tileset the game ships, read from the data pack the build made, on a graphics object so that each
// tile's model gets its mesh and material.

#include "Map/MapTile.h"
#include "Map/Tileset.h"

#include "DataSet.h"
#include "RecordingGraphics.h"

#include "Graphics/Material.h"
#include "Graphics/Mesh.h"
#include "Toolbox/CountedPtr.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace
{

class TilesetDataTest : public RecordingGraphics
{
protected:
    void SetUp() override
    {
        RecordingGraphics::SetUp();
        // The pack is mounted once the base has set up the graphics, and before a test body loads
        // a tileset from it.
        DataSet::MountBuiltPack();
    }
};

// One expected tile. The association holds the bits that a pattern must have, and the accepted
// mask adds those it may have: tile 2 needs 0x11 and accepts up to 0x55, so 0x44 is optional.
struct ShippedTile
{
    uint32_t m_Id;
    uint32_t m_Association;
    uint32_t m_Accepted;
    bool m_FourWay;
    float m_Occurrence;
};

TEST_F(TilesetDataTest, TheBasicTilesetLoadsEveryTileWithItsModel)
{
    const ShippedTile expected[] = {
        {1, 0x55, 0x55, true, 1.0f},  {2, 0x11, 0x55, true, 1.0f},   {3, 0x44, 0x55, true, 1.0f},
        {4, 0xFF, 0xFF, false, 0.5f}, {5, 0x00, 0xFF, false, 0.25f},
    };
    const auto tileset = Corvath::CountedPtr<CTileset>::Adopt(new CTileset());
    ASSERT_TRUE(tileset->Load("Data/Tilesets/basic.xtst"));
    // The count is settled first, since the loop pairs the rows with the tiles by index and uses
    // each tile without a null check of its own.
    ASSERT_EQ(tileset->GetTileCount(), std::size(expected));
    for (size_t index = 0; index < std::size(expected); ++index)
    {
        const ShippedTile& want = expected[index];
        const STileDesc* const tile = tileset->GetTile(index);
        ASSERT_EQ(tileset->GetTileDesc(want.m_Id), tile) << want.m_Id;
        EXPECT_EQ(tile->m_GroupId, 1u) << want.m_Id;
        EXPECT_EQ(tile->m_Association, want.m_Association) << want.m_Id;
        EXPECT_EQ(tile->m_AcceptedMask, want.m_Accepted) << want.m_Id;
        EXPECT_EQ(tile->m_FourWay, want.m_FourWay) << want.m_Id;
        EXPECT_FLOAT_EQ(tile->m_Occurrence, want.m_Occurrence) << want.m_Id;
        ASSERT_NE(tile->m_Model->GetMesh(), nullptr) << want.m_Id;
        EXPECT_EQ(tile->m_Model->GetMesh()->GetTriangleCount(), 12u) << want.m_Id;
        ASSERT_NE(tile->m_Model->GetMaterial(), nullptr) << want.m_Id;
        EXPECT_EQ(tile->m_Model->GetMaterial()->GetName(), "rock") << want.m_Id;
    }
}

// What the tile painter finds for a cell of the shipped group: the tile made for the pattern, else the
// tiles that stand in for it.
TEST_F(TilesetDataTest, EveryPatternOfTheGroupFindsTiles)
{
    const auto tileset = Corvath::CountedPtr<CTileset>::Adopt(new CTileset());
    ASSERT_TRUE(tileset->Load("Data/Tilesets/basic.xtst"));
    // Gives an empty list both for a pattern without an entry and for an entry without tiles. The
    // tests below need only the ids, so the two may look alike.
    const auto ids = [&](uint32_t pattern)
    {
        std::vector<uint32_t> found;
        if (const CTileset::TileList* const list = tileset->FindTileEntry(1, pattern))
        {
            for (const STileDesc* const tile : *list)
            {
                found.push_back(tile->m_Id);
            }
        }
        return found;
    };
    EXPECT_EQ(ids(0x55), std::vector<uint32_t>{1});
    EXPECT_EQ(ids(0x11), std::vector<uint32_t>{2});
    EXPECT_EQ(ids(0xFF), std::vector<uint32_t>{4});
    // No tile is made for 0x15. Tile 2 fits because 0x15 is its 0x11 plus the optional 0x04, and
    // tile 5 because it needs no bit at all. Tile 3 needs 0x44 and misses 0x40.
    EXPECT_EQ(ids(0x15), (std::vector<uint32_t>{2, 5}));
    EXPECT_EQ(ids(0x54), (std::vector<uint32_t>{3, 5}));
    // Tile 2 needs 0x10 as well as 0x01, which leaves only tile 5.
    EXPECT_EQ(ids(0x01), std::vector<uint32_t>{5});
    // Tile 5 is what makes this hold: it needs nothing and accepts 0xFF, so it stands in wherever
    // no other tile fits. Without it a pattern such as 0x01 would find nothing.
    for (uint32_t pattern = 0; pattern < 256; ++pattern)
    {
        EXPECT_FALSE(ids(pattern).empty()) << pattern;
    }
    EXPECT_EQ(tileset->FindTileEntry(2, 0x55), nullptr);
}

TEST_F(TilesetDataTest, AShippedTileFillsItsCell)
{
    const auto tileset = Corvath::CountedPtr<CTileset>::Adopt(new CTileset());
    ASSERT_TRUE(tileset->Load("Data/Tilesets/basic.xtst"));
    // Held by a plain pointer, so the Release at the end of the test gives back the reference that
    // came with new.
    CMapTile* const tile = new CMapTile(1, tileset.Get(), 3, -2);
    const std::optional<Corvath::SBoundingBox> bounds = tile->GetBounds();
    ASSERT_TRUE(bounds.has_value());
    // The bounds are those of the model in its own space, from 0 to 1, although the tile lies in
    // cell (3, -2). A caller who wants them in the world has to apply the tile's matrix.
    EXPECT_FLOAT_EQ(bounds->m_Min.x, 0.0f);
    EXPECT_FLOAT_EQ(bounds->m_Min.y, 0.0f);
    EXPECT_FLOAT_EQ(bounds->m_Max.x, 1.0f);
    EXPECT_FLOAT_EQ(bounds->m_Max.y, 1.0f);
    EXPECT_EQ(tile->GetModel()->GetMesh(), tileset->GetTileDesc(1)->m_Model->GetMesh());
    EXPECT_EQ(tile->GetModel()->GetMaterial(), tileset->GetTileDesc(1)->m_Model->GetMaterial());
    tile->Release();
}

} // namespace
