// Tileset files read from text: the tiles' associations, the three indices and the failures that refuse a
// whole file. No graphics object exists here, so every model stays without its mesh and material.

#include "Map/Tileset.h"

#include "Physics/Shape.h"
#include "Toolbox/CountedPtr.h"
#include "Toolbox/Log2.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{

using Tileset = Corvath::CountedPtr<CTileset>;

// Several texts below spell this group out as groupid = 3 and have to change along with it.
constexpr uint32_t kGroup = 3;

// A tile section with a mesh and a material and the given keys, one "key = value" per entry.
std::string Tile(const std::vector<std::string>& keys)
{
    // The mesh and material are written here because a tile without either refuses the whole file.
    // That leaves the callers to name only the keys their test is about.
    std::string text = " <tile>\n  mesh = Data/Tilesets/block.xmsh\n  material = Data/Tilesets/rock.xmat\n";
    for (const std::string& key : keys)
    {
        text += "  " + key + "\n";
    }
    return text + " </tile>\n";
}

// The sections are joined without a check, so a test can put a broken tile among good ones.
std::string File(const std::vector<std::string>& tiles)
{
    std::string text = "<tileset>\n";
    for (const std::string& tile : tiles)
    {
        text += tile;
    }
    return text + "</tileset>\n";
}

// Reads the text and checks that loading succeeds or fails as expected. The tileset comes back
// either way and is never null, so a failure test can look at what is left in it. EXPECT is used
// because gtest's ASSERT macros need a function that returns void.
Tileset Read(const std::string& text, bool expected = true)
{
    Tileset tileset = Tileset::Adopt(new CTileset());
    EXPECT_EQ(tileset->LoadText("test.xtst", text), expected) << text;
    return tileset;
}

// The ids of an index entry, in list order; empty for no entry.
std::optional<std::vector<uint32_t>> Ids(const CTileset::TileList* list)
{
    // No entry is kept apart from an entry whose list is empty, which would come back as an empty
    // vector.
    if (list == nullptr)
    {
        return std::nullopt;
    }
    std::vector<uint32_t> ids;
    for (const STileDesc* tile : *list)
    {
        ids.push_back(tile->m_Id);
    }
    return ids;
}

// One file with a single tile: the association keys it is given and what they must lead to. The
// accepted mask is the association with the soft bits added.
struct AssociationCase
{
    const char* m_What;
    std::vector<std::string> m_Keys;
    uint32_t m_Association;
    uint32_t m_Accepted;
    bool m_FourWay;
    // Every pattern under which the one tile of the file is found in the group, through either index.
    std::vector<uint32_t> m_Patterns;
};

TEST(TilesetTest, AssociationsDecideTheTilesPatterns)
{
    // In the first row soft 0x07 loses the bits it shares with 0x05, which leaves 0x02 and so the
    // patterns 0x05 and 0x07. In the fifth, the subsets of 0x14 are 0, 0x04, 0x10 and 0x14, and
    // each added to 0x01 gives 0x01, 0x05, 0x11 and 0x15.
    const AssociationCase cases[] = {
        {"four-way with soft bits that overlap it",
         {"association4 = 0x05", "soft_association = 0x07"},
         0x05,
         0x07,
         true,
         {0x05, 0x07}},
        {"eight-way without association4", {"association8 = 0x83"}, 0x83, 0x83, false, {0x83}},
        {"an association4 of 0 reads association8",
         {"association4 = 0", "association8 = 0x83"},
         0x83,
         0x83,
         false,
         {0x83}},
        {"association4 wins over association8",
         {"association4 = 0x05", "association8 = 0x83"},
         0x05,
         0x05,
         true,
         {0x05}},
        {"soft bits are every subset added",
         {"association4 = 0x01", "soft_association = 0x14"},
         0x01,
         0x15,
         true,
         {0x01, 0x05, 0x11, 0x15}},
        {"no keys at all", {}, 0x00, 0x00, false, {0x00}},
    };
    for (const AssociationCase& test : cases)
    {
        // The keys are copied because the case is const. The id and group are the same for each
        // case and are added here, so the rows hold association keys alone.
        std::vector<std::string> keys = test.m_Keys;
        keys.push_back("id = 9");
        keys.push_back("groupid = " + std::to_string(kGroup));
        const Tileset tileset = Read(File({Tile(keys)}));
        const STileDesc* const tile = tileset->GetTileDesc(9);
        ASSERT_NE(tile, nullptr) << test.m_What;
        EXPECT_EQ(tile->m_GroupId, kGroup) << test.m_What;
        EXPECT_EQ(tile->m_Association, test.m_Association) << test.m_What;
        EXPECT_EQ(tile->m_AcceptedMask, test.m_Accepted) << test.m_What;
        EXPECT_EQ(tile->m_FourWay, test.m_FourWay) << test.m_What;
        std::vector<uint32_t> found;
        // Tries each value of eight bits, so a pattern that should not find the tile is noticed as
        // well as one that should.
        for (uint32_t pattern = 0; pattern < 256; ++pattern)
        {
            const std::optional<std::vector<uint32_t>> ids = Ids(tileset->FindTileEntry(kGroup, pattern));
            if (ids)
            {
                // Listed once, whatever the overlap of its bits.
                EXPECT_EQ(*ids, std::vector<uint32_t>{9}) << test.m_What << " pattern " << pattern;
                found.push_back(pattern);
            }
        }
        // The scan runs upwards, so the patterns of a case must be written in ascending order for
        // the two lists to be equal.
        EXPECT_EQ(found, test.m_Patterns) << test.m_What;
        // The same pattern in the next group finds nothing: the group is part of the key.
        EXPECT_EQ(tileset->FindTileEntry(kGroup + 1, test.m_Association), nullptr) << test.m_What;
    }
}

// Only association4 clears soft bits: an eight-way tile keeps those it shares with its own pattern, so each
// subset of its soft bits lists it once, the subsets that add nothing to its pattern included.
TEST(TilesetTest, AnEightWayTileKeepsTheSoftBitsOfItsOwnPattern)
{
    // The soft bits 0x03 include the tile's own 0x01, so their subsets 0 and 0x01 both lead back
    // to the pattern 0x01. The soft listings made there stay unseen behind the exact entry, which
    // is why 0x01 gives a single 9.
    const Tileset tileset = Read(File({Tile({"id = 9", "groupid = " + std::to_string(kGroup),
                                             "association8 = 0x01", "soft_association = 0x03"})}));
    const STileDesc* const tile = tileset->GetTileDesc(9);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->m_AcceptedMask, 0x03u);
    // The exact index answers for the tile's own pattern; the soft one for 0x03, from the subsets 0x02 and
    // 0x03.
    EXPECT_EQ(Ids(tileset->FindTileEntry(kGroup, 0x01)), std::vector<uint32_t>{9});
    EXPECT_EQ(Ids(tileset->FindTileEntry(kGroup, 0x03)), (std::vector<uint32_t>{9, 9}));
    // Soft bits are added to the tile's own and never replace them: 0x02 lacks 0x01, so the tile
    // does not fit it.
    EXPECT_EQ(tileset->FindTileEntry(kGroup, 0x02), nullptr);
}

TEST(TilesetTest, AnExactPatternIsNeverLookedUpAmongSoftTiles)
{
    // Tile 2 stands in for 0x05 through its soft bit, tile 3 too; tile 1 is made for 0x05.
    const Tileset tileset = Read(File({
        Tile({"id = 1", "groupid = 3", "association4 = 0x05"}),
        Tile({"id = 2", "groupid = 3", "association4 = 0x01", "soft_association = 0x04"}),
        Tile({"id = 3", "groupid = 3", "association4 = 0x04", "soft_association = 0x01"}),
    }));
    // Tiles 2 and 3 both reach 0x05, as 0x01 + 0x04 and 0x04 + 0x01. An exact entry ends the
    // search, so neither is listed beside tile 1.
    EXPECT_EQ(Ids(tileset->FindTileEntry(kGroup, 0x05)), std::vector<uint32_t>{1});
    EXPECT_EQ(Ids(tileset->FindTileEntry(kGroup, 0x01)), std::vector<uint32_t>{2});
    EXPECT_EQ(Ids(tileset->FindTileEntry(kGroup, 0x04)), std::vector<uint32_t>{3});
    // No tile has this bit, either as its own or as a soft one.
    EXPECT_EQ(tileset->FindTileEntry(kGroup, 0x10), nullptr);
}

TEST(TilesetTest, TheIdIndexKeepsTheFirstOfTwoTilesWithOneId)
{
    // 0x10 and 16 are the same id, once in hexadecimal and once in decimal. The occurrences differ
    // so that the two tiles can be told apart.
    const Tileset tileset = Read(File({
        Tile({"id = 0x10", "groupid = 3", "association4 = 0x05", "occurrence = 2.5"}),
        Tile(
            {"id = 16", "groupid = 3", "association4 = 0x05", "soft_association = 0x10", "occurrence = 0.5"}),
    }));
    ASSERT_EQ(tileset->GetTileCount(), 2u);
    const STileDesc* const first = tileset->GetTile(0);
    EXPECT_EQ(tileset->GetTileDesc(16), first);
    EXPECT_FLOAT_EQ(first->m_Occurrence, 2.5f);
    // Only the id index drops the second tile. The pattern index lists both, and both stay
    // reachable by position.
    EXPECT_EQ(Ids(tileset->FindTileEntry(kGroup, 0x05)), (std::vector<uint32_t>{16, 16}));
    // 0x15 is 0x05 with the soft bit 0x10, which only the second tile has. The ids are equal and
    // would not show which tile was found, so the entry is compared by address.
    const CTileset::TileList* const soft = tileset->FindTileEntry(kGroup, 0x15);
    ASSERT_NE(soft, nullptr);
    EXPECT_EQ(*soft, CTileset::TileList{tileset->GetTile(1)});
    // A position past the last tile gives null, as an unknown id does.
    EXPECT_EQ(tileset->GetTile(2), nullptr);
    EXPECT_EQ(tileset->GetTileDesc(17), nullptr);
}

TEST(TilesetTest, EachTileHasAStaticCellBodyAndAModel)
{
    const Tileset tileset = Read(File({Tile({"id = 1"}), Tile({"id = 2"})}));
    ASSERT_EQ(tileset->GetTileCount(), 2u);
    for (size_t index = 0; index < 2; ++index)
    {
        const STileDesc& tile = *tileset->GetTile(index);
        ASSERT_NE(tile.m_Body, nullptr);
        EXPECT_FALSE(tile.m_Body->IsDynamic());
        // The count has to be right before the first shape is taken in the next line.
        ASSERT_EQ(tile.m_Body->GetShapes().Count(), 1u);
        const Corvath::IShape& cell = *tile.m_Body->GetShapes()[0];
        // A box of area 1 covers one cell of the map.
        EXPECT_EQ(cell.GetShapeType(), Corvath::kBoxShape);
        EXPECT_FLOAT_EQ(cell.GetArea(), 1.0f);
        ASSERT_NE(tile.m_Model, nullptr);
        EXPECT_EQ(tile.m_Model->GetMesh(), nullptr);
    }
    // Bodies are not shared between the tiles of a set, even where the texts differ only in the
    // id.
    EXPECT_NE(tileset->GetTile(0)->m_Body.get(), tileset->GetTile(1)->m_Body.get());
    EXPECT_EQ(tileset->GetFileName(), "test.xtst");
}

struct FailureCase
{
    const char* m_What;
    std::string m_Text;
};

TEST(TilesetTest, ABadTileFailsTheWholeFile)
{
    std::string tooMany = "<tileset>\n";
    // Counting up to and including kMaxTiles writes one tile more than the limit. Each has its
    // mesh and material, so the number alone is the reason to refuse the file.
    for (size_t count = 0; count <= CTileset::kMaxTiles; ++count)
    {
        tooMany += "<tile>\nmesh = m\nmaterial = n\n</tile>\n";
    }
    const FailureCase cases[] = {
        {"no mesh", "<tileset><tile>\nmaterial = Data/Tilesets/rock.xmat\nid = 1\n</tile></tileset>"},
        {"no material", "<tileset><tile>\nmesh = Data/Tilesets/block.xmsh\nid = 1\n</tile></tileset>"},
        {"a bad tile after good ones",
         File({Tile({"id = 1"}), Tile({"id = 2"}), "<tile>\nid = 3\nmaterial = x\n</tile>\n"})},
        {"more tiles than a tileset holds", tooMany + "</tileset>\n"},
    };
    for (const FailureCase& test : cases)
    {
        Tileset tileset;
        std::string logged;
        // Errors have to pass the echo level to reach the captured stderr. The level must be set
        // before the read and goes up to fatal again after it, which keeps the errors of later
        // tests quiet.
        Corvath::Log2::Instance().SetEchoLevel(Corvath::LOG_ERR);
        testing::internal::CaptureStderr();
        tileset = Read(test.m_Text, false);
        logged = testing::internal::GetCapturedStderr();
        Corvath::Log2::Instance().SetEchoLevel(Corvath::LOG_FATAL);
        // A failed read leaves nothing behind. In the third row tiles 1 and 2 are good and come
        // before the bad one, and still they cannot be found by count, id or pattern.
        EXPECT_EQ(tileset->GetTileCount(), 0u) << test.m_What;
        EXPECT_EQ(tileset->GetTileDesc(1), nullptr) << test.m_What;
        EXPECT_EQ(tileset->FindTileEntry(0, 0), nullptr) << test.m_What;
        EXPECT_NE(logged.find("Tileset \"test.xtst\" failed"), std::string::npos) << test.m_What << logged;
    }
}

TEST(TilesetTest, AMissingFileFailsTheLoad)
{
    const Tileset tileset = Tileset::Adopt(new CTileset());
    EXPECT_FALSE(tileset->Load("Data/Tilesets/no such tileset.xtst"));
    EXPECT_EQ(tileset->GetTileCount(), 0u);
    // The name asked for is kept although nothing was loaded.
    EXPECT_EQ(tileset->GetFileName(), "Data/Tilesets/no such tileset.xtst");
}

} // namespace
