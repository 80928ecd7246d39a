// Map tiles made from a tileset read from text: where their bodies and matrices lie, what they are to the
// rest of the world, and a tile whose code the tileset does not define.

#include "Map/MapTile.h"
#include "Map/TileCode.h"
#include "Map/Tileset.h"

#include "GameObject/CollisionCategories.h"
#include "GameObject/ObjectTypeTags.h"
#include "Physics/Body.h"
#include "Physics/Shape.h"
#include "Physics/Simulation.h"
#include "Toolbox/CountedPtr.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

// A tile is given back through Release and not deleted, so unique_ptr needs its own deleter. The
// holder stands for the one reference that came with new, and giving it up at the end of a scope
// is what the tests mean by releasing a tile.
struct ReleaseTile
{
    void operator()(CMapTile* tile) const { tile->Release(); }
};
using TileHolder = std::unique_ptr<CMapTile, ReleaseTile>;

class MapTileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Tileset->LoadText("tiles.xtst",
                                        "<tileset>\n"
                                        " <tile>\n  id = 2\n  mesh = a\n  material = b\n </tile>\n"
                                        "</tileset>\n"));
    }

    // The code is passed on unchecked, so a test can ask for one that the tileset lacks and still
    // gets a tile. The tile is handed a plain pointer to the fixture's tileset, which outlives the
    // holders made inside a test.
    TileHolder Make(int32_t code, int32_t x, int32_t y) const
    {
        return TileHolder(new CMapTile(code, m_Tileset.Get(), x, y));
    }

    Corvath::CountedPtr<CTileset> m_Tileset = Corvath::CountedPtr<CTileset>::Adopt(new CTileset());
};

struct PlacementCase
{
    int32_t m_X;
    int32_t m_Y;
};

TEST_F(MapTileTest, ATileLiesInItsCellAndIsKnownAsATile)
{
    for (const PlacementCase cell : {PlacementCase{3, -2}, PlacementCase{0, 0}, PlacementCase{-7, 11}})
    {
        const TileHolder tile = Make(2, cell.m_X, cell.m_Y);
        const Corvath::CBody* const body = tile->GetBody();
        ASSERT_NE(body, nullptr);
        // The body sits at the centre of the cell while the matrix below carries its corner: cell
        // (3, -2) gives a body at (3.5, -1.5) and a translation of (3, -2). The half must not slip
        // into the matrix.
        EXPECT_FLOAT_EQ(body->GetPosition().x, static_cast<float>(cell.m_X) + 0.5f);
        EXPECT_FLOAT_EQ(body->GetPosition().y, static_cast<float>(cell.m_Y) + 0.5f);
        EXPECT_FLOAT_EQ(body->GetPosition().z, 0.0f);
        EXPECT_EQ(tile->GetPosition().x, body->GetPosition().x);
        const Corvath::Matrix4& matrix = tile->GetWorldMatrix();
        EXPECT_EQ(matrix[12], static_cast<float>(cell.m_X));
        EXPECT_EQ(matrix[13], static_cast<float>(cell.m_Y));
        EXPECT_EQ(matrix[14], 0.0f);
        // With the translation cleared the rest has to be the identity, so a tile is neither
        // turned nor scaled. Element 14 needs no clearing, having just been compared with 0.
        Corvath::Matrix4 withoutTranslation = matrix;
        withoutTranslation[12] = withoutTranslation[13] = 0.0f;
        EXPECT_EQ(withoutTranslation, Corvath::kIdentityMatrix);
    }
    const TileHolder tile = Make(2, 3, -2);
    EXPECT_EQ(tile->GetTypeTag(), 0x10100000u);
    EXPECT_TRUE(tile->IsMatterObject());
    EXPECT_EQ(tile->GetCollideGroup(), 2048u);
    EXPECT_EQ(tile->GetCollideTarget(), 0u);
    EXPECT_EQ(tile->Clone(), nullptr);
    EXPECT_EQ(tile->GetTileCode(), 2);
    EXPECT_EQ(tile->GetTileId(), 2u);
    EXPECT_EQ(tile->GetTileset(), m_Tileset.Get());
    // Its own body, not the tileset's, answering for the tile.
    EXPECT_NE(tile->GetBody(), m_Tileset->GetTileDesc(2)->m_Body.get());
    EXPECT_EQ(tile->GetBody()->GetUserValue(), tile.get());
    EXPECT_FALSE(tile->GetBody()->IsDynamic());
    // The tileset's own model, which nothing changes per cell: a cell costs no model of its own.
    ASSERT_NE(tile->GetModel(), nullptr);
    EXPECT_EQ(tile->GetModel(), m_Tileset->GetTileDesc(2)->m_Model.Get());
    // The second tile is released at the end of this statement. Its model pointer can still be
    // compared, because the model belongs to the tileset and not to the tile.
    EXPECT_EQ(Make(2, 5, 5)->GetModel(), tile->GetModel());
    // The tileset was read without a graphics object, so the model has no mesh to measure.
    EXPECT_EQ(tile->GetBounds(), std::nullopt);
}

TEST_F(MapTileTest, ACodeOfASecondTilesetNamesTheTileById)
{
    // Tileset 1 and id 2 make 1 * 100000000 + 2 = 100000002. Only the id part is looked up in the
    // tileset given to the tile, so the tile gets its body although the code is not plain 2.
    const TileHolder tile = Make(MakeTileCode(1, 2), 0, 0);
    EXPECT_NE(tile->GetBody(), nullptr);
    EXPECT_EQ(tile->GetTileCode(), 100000002);
    EXPECT_EQ(tile->GetTileId(), 2u);
}

TEST_F(MapTileTest, ASolidTileCollidesAsATileAndLeavesTheSimulationWhenReleased)
{
    Corvath::CSimulation simulation;
    {
        // The inner scope ends the tile before the simulation, which lets the count after it show
        // that releasing the tile took its body out.
        const TileHolder tile = Make(2, 4, 4);
        tile->AddToWorld(simulation);
        ASSERT_TRUE(tile->GetBody()->IsInSimulation());
        EXPECT_EQ(simulation.GetStaticBodies().Count(), 1u);
        const Corvath::IShape& cell = *tile->GetBody()->GetShapes()[0];
        EXPECT_EQ(cell.GetCategory(), kTilesCategory);
        EXPECT_EQ(cell.GetMask(), 0u);
    }
    EXPECT_EQ(simulation.GetStaticBodies().Count(), 0u);
}

TEST_F(MapTileTest, ATileOfAnUndefinedCodeHasNoBodyAndNeverEntersTheSimulation)
{
    Corvath::CSimulation simulation;
    // Ids 7 and 3 are not in the text. The negative code would name id 2 if its sign were dropped,
    // and that tile exists, so the sign alone has to make it undefined.
    for (const int32_t code : {7, kEmptyTileCode, -100000002, MakeTileCode(0, 3)})
    {
        const TileHolder tile = Make(code, 1, 1);
        EXPECT_EQ(tile->GetBody(), nullptr) << code;
        EXPECT_EQ(tile->GetModel(), nullptr) << code;
        EXPECT_EQ(tile->GetBounds(), std::nullopt) << code;
        tile->AddToWorld(simulation);
        // A step runs before the counts, so that a body taken in only during a step would be
        // counted as well.
        simulation.Step(1.0f / 30.0f);
        EXPECT_EQ(simulation.GetStaticBodies().Count(), 0u) << code;
        EXPECT_EQ(simulation.GetDynamicBodies().Count(), 0u) << code;
        // The matrix comes from the cell and not from the body, so a tile without a body is still
        // placed, here at x = 1.
        EXPECT_EQ(tile->GetWorldMatrix()[12], 1.0f) << code;
    }
    // A null tileset is allowed and acts like an undefined code, even for a code that the
    // fixture's tileset defines.
    const TileHolder withoutTileset(new CMapTile(2, nullptr, 0, 0));
    EXPECT_EQ(withoutTileset->GetBody(), nullptr);
}

} // namespace
