// The map's segments and layers, its cell look-ups, and its section in mission and campaign files written
// and read back through memory files.

#include "Map/Map.h"
#include "Map/MapTile.h"
#include "Map/TileCode.h"

#include "MemoryIoFile.h"
#include "TextTilesetSource.h"

#include "File/FsFile.h"
#include "GameObject/CollisionCategories.h"
#include "Physics/Body.h"
#include "Physics/Collision/Space/GridSpace.h"
#include "Physics/Shape.h"
#include "Physics/Simulation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{

// A file over bytes in memory, closed when it goes.
struct CloseFile
{
    // The unique_ptr ends the file through Close instead of delete.
    void operator()(Corvath::FsFile* file) const { file->Close(); }
};
using MemoryFile = std::unique_ptr<Corvath::FsFile, CloseFile>;

// The bytes are shared with the file, so a caller that keeps its own pointer can read what was
// written after the file has closed.
MemoryFile Over(std::shared_ptr<std::string> bytes)
{
    return MemoryFile(new Corvath::FsFile(MemoryIoFile::Create(std::move(bytes))));
}

// A game's simulation, which deletes its collision spaces when the game ends. Declared before the maps
// whose tiles it holds, so that it outlives them.
struct GameSimulation : Corvath::CSimulation
{
    // Has to be spelled out, because declaring the copy constructor removes the implicit default
    // one.
    GameSimulation() = default;
    // Not copyable, since the destructor deletes the collision spaces and two copies could delete
    // the same ones.
    GameSimulation(const GameSimulation&) = delete;
    GameSimulation& operator=(const GameSimulation&) = delete;
    ~GameSimulation() { DeleteCollisionSpaces(); }
};

// The little-endian words and names of a hand-made section.
class SectionBytes
{
public:
    SectionBytes& U32(uint32_t value)
    {
        // Lowest byte first: the value 7 becomes 07 00 00 00. The cast to char keeps just the low
        // eight bits of each shifted value.
        for (int shift = 0; shift < 32; shift += 8)
        {
            m_Bytes.push_back(static_cast<char>(value >> shift));
        }
        return *this;
    }
    // The conversion keeps the two's complement bits, so -1 is written as four FF bytes.
    SectionBytes& I32(int32_t value) { return U32(static_cast<uint32_t>(value)); }
    SectionBytes& F32(float value)
    {
        uint32_t bits = 0;
        // Copies the bit pattern and not the rounded number, so -0.0 keeps its sign bit.
        std::memcpy(&bits, &value, sizeof bits);
        return U32(bits);
    }
    SectionBytes& Text(const std::string& text)
    {
        m_Bytes += text;
        // Names carry no length and end at a zero byte, so an empty name still takes one byte.
        m_Bytes.push_back('\0');
        return *this;
    }
    // A segment record's header.
    SectionBytes& Segment(uint32_t number, int32_t x, int32_t y, float depth, uint32_t width, uint32_t height)
    {
        // These are 26 bytes with the one-letter name. The caller must append width * height tile
        // codes, row by row, to complete the record.
        return U32(number).Text("s").I32(x).I32(y).F32(depth).U32(width).U32(height);
    }
    const std::string& Bytes() const { return m_Bytes; }

private:
    std::string m_Bytes;
};

// The one collision space a solid tile's shape is in, when it is a grid space.
const Corvath::CGridSpace* GridSpaceOf(const CMapTile& tile)
{
    // The tile must have a body with at least one shape.
    Corvath::IShape& shape = *tile.GetBody()->GetShapes()[0];
    // A shape in no space, in several, or in a space of another kind gives null, so a test that
    // asserts a non-null result checks all of that at once.
    return shape.GetSpaces().Count() == 1 ? dynamic_cast<const Corvath::CGridSpace*>(shape.GetSpaces()[0])
                                          : nullptr;
}

// Maps are locals of the tests and so are destroyed before the fixture's tileset source and
// simulation. A test that makes its own simulation declares it before the map for the same reason.
class MapTest : public ::testing::Test
{
protected:
    std::string Write(const CMap& map) const
    {
        auto bytes = std::make_shared<std::string>();
        {
            // The inner scope closes the file before the bytes are copied out.
            const MemoryFile file = Over(bytes);
            EXPECT_TRUE(map.WriteTo(file.get()));
        }
        return *bytes;
    }

    // Works on a copy of the bytes, so one section can be read many times. The budget defaults to
    // the game's own, and only the budget test passes another.
    bool Read(CMap& map, const std::string& bytes, Corvath::CSimulation* simulation,
              uint64_t memoryBudget = CMap::kMemoryBudget)
    {
        const MemoryFile file = Over(std::make_shared<std::string>(bytes));
        return map.ReadFrom(file.get(), simulation, memoryBudget);
    }

    // A map of two tilesets, two segments (one with a tile of each tileset and an empty cell) and two layers,
    // the first primary by a flag of 7.
    void Fill(CMap& map)
    {
        // The section names this tileset again, and the map still ends with two tilesets, so
        // reading replaces what was there. A failed ASSERT leaves only Fill, not the test that
        // called it.
        ASSERT_TRUE(map.AddDefaultTileset());
        // The order is the tileset count and names, the backdrop id, the segment count and
        // segments, then the layer count and layers. The first argument of MakeTileCode is a
        // position in the tileset list, so (1, 2) is tile 2 of the second tileset, while a plain 2
        // is tile 2 of the first. The chain returns a reference to a temporary, so it is copied
        // into a variable here.
        const SectionBytes section = SectionBytes()
                                         .U32(2)
                                         .Text(CMap::kDefaultTileset)
                                         .Text("Data/Tilesets/more.xtst")
                                         .U32(7)
                                         .U32(2)
                                         .Segment(4, -2, 5, 0.0f, 3, 1)
                                         .I32(1)
                                         .I32(-1)
                                         .I32(MakeTileCode(1, 2))
                                         .Segment(9, 10, 10, 6.5f, 1, 2)
                                         .I32(2)
                                         .I32(2)
                                         .U32(2)
                                         .U32(1)
                                         .U32(7)
                                         .Text("Ground")
                                         .F32(0.0f)
                                         .U32(3)
                                         .U32(0)
                                         .Text("Far")
                                         .F32(6.5f);
        ASSERT_TRUE(Read(map, section.Bytes(), &m_Simulation));
    }

    TextTilesetSource m_Source;
    GameSimulation m_Simulation;
};

TEST_F(MapTest, ANewMapHasItsDefaults)
{
    CMap map(m_Source);
    EXPECT_EQ(map.GetPrimaryTileset(), nullptr);
    EXPECT_EQ(map.GetBackdropMode(), EBackdropMode::Camera);
    EXPECT_FLOAT_EQ(map.GetBackdropSpeed(), 1.0f);
    EXPECT_TRUE(map.GetBackdropRotateZ());
    EXPECT_EQ(map.GetBackdropId(), 1);
    EXPECT_FLOAT_EQ(map.GetBackdropFade(), 1.0f);
    ASSERT_TRUE(map.AddDefaultTileset());
    ASSERT_NE(map.GetPrimaryTileset(), nullptr);
    EXPECT_EQ(map.GetPrimaryTileset()->GetFileName(), "Data/Tilesets/basic.xtst");
    m_Source.Refuse(CMap::kDefaultTileset);
    EXPECT_FALSE(map.AddDefaultTileset());
    // A failed load must leave the tileset list as it was.
    EXPECT_EQ(map.GetTilesets().size(), 1u);
}

TEST_F(MapTest, SegmentsAndLayersTakeTheLowestFreeNumberUpToTheirLimits)
{
    CMap map(m_Source);
    for (int32_t number = 1; number <= 3; ++number)
    {
        EXPECT_EQ(map.CreateSegment(nullptr)->GetNumber(), number);
    }
    // Positions count from 0 and numbers from 1, so position 1 holds number 2. Removing a segment
    // hands its ownership to the caller.
    std::unique_ptr<CMapSegment> second = map.RemoveSegment(map.GetSegment(1));
    ASSERT_NE(second, nullptr);
    // A segment that is no longer in the map is refused with null.
    EXPECT_EQ(map.RemoveSegment(second.get()), nullptr);
    EXPECT_EQ(map.CreateSegment(nullptr)->GetNumber(), 2);
    // The new segment goes to its place by number, between 1 and 3, and not to the end of the
    // list.
    EXPECT_EQ(map.GetSegment(1)->GetNumber(), 2);
    // InsertSegment keeps the number a segment brings and sorts it in: 7 goes after 3, then 5 goes
    // between them.
    second->SetNumber(7);
    map.InsertSegment(std::move(second));
    second = std::make_unique<CMapSegment>(nullptr);
    second->SetNumber(5);
    map.InsertSegment(std::move(second));
    std::vector<int32_t> numbers;
    for (size_t index = 0; index < map.GetSegmentCount(); ++index)
    {
        numbers.push_back(map.GetSegment(index)->GetNumber());
    }
    EXPECT_EQ(numbers, (std::vector<int32_t>{1, 2, 3, 5, 7}));
    // Five segments take positions 0 to 4, so 5 is just past the end and gives null.
    EXPECT_EQ(map.GetSegment(5), nullptr);
    while (map.GetSegmentCount() < CMap::kMaxSegments)
    {
        // An ASSERT, because a null result before the limit would leave the count unchanged and
        // the loop would never end.
        ASSERT_NE(map.CreateSegment(nullptr), nullptr);
    }
    EXPECT_EQ(map.CreateSegment(nullptr), nullptr);
    // The gaps at 4 and 6 were filled before any number above 7, so position 3 now holds number 4.
    EXPECT_EQ(map.GetSegment(3)->GetNumber(), 4);

    for (uint32_t id = 1; id <= CMap::kMaxLayers; ++id)
    {
        EXPECT_EQ(map.CreateLayer()->GetId(), id);
    }
    EXPECT_EQ(map.CreateLayer(), nullptr);
    // Position 9 is the layer with id 10. Once it is gone, the next new layer takes that id and
    // that position again.
    std::unique_ptr<CMapLayer> layer = map.RemoveLayer(map.GetLayer(9));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->GetId(), 10u);
    EXPECT_EQ(map.CreateLayer()->GetId(), 10u);
    EXPECT_EQ(map.GetLayer(9)->GetId(), 10u);
    EXPECT_EQ(map.GetLayer(CMap::kMaxLayers), nullptr);
}

// The two segments overlap at different depths, so a position alone does not name a cell. The cell
// (6, 6) exists only at depth 10, and no segment at all lies at depth 3.
TEST_F(MapTest, CellsAreFoundInTheFirstSegmentAtTheirDepth)
{
    CMap map(m_Source);
    ASSERT_TRUE(map.AddDefaultTileset());
    CMapSegment* const near = map.CreateSegment(nullptr);
    near->SetRect(0, 0, 4, 4);
    CMapSegment* const far = map.CreateSegment(nullptr);
    far->SetRect(0, 0, 8, 8);
    far->SetDepth(10.0);

    EXPECT_TRUE(map.SetTileAt(1, 1, new CMapTile(2, map.GetPrimaryTileset(), 1, 1), 0.0));
    EXPECT_TRUE(map.SetTileAt(6, 6, new CMapTile(1, map.GetPrimaryTileset(), 6, 6), 10.0));
    EXPECT_FALSE(map.SetTileAt(6, 6, new CMapTile(1, map.GetPrimaryTileset(), 6, 6), 0.0));
    EXPECT_FALSE(map.SetTileAt(1, 1, new CMapTile(1, map.GetPrimaryTileset(), 1, 1), 3.0));

    EXPECT_EQ(map.GetTileTypeAt(1, 1, 0.0), 2);
    EXPECT_EQ(map.GetTileTypeAt(6, 6, 10.0), 1);
    // The type is -1 both for an empty cell, as here, and for a position where no segment at that
    // depth has a cell, as on the next line.
    EXPECT_EQ(map.GetTileTypeAt(2, 2, 0.0), -1);
    EXPECT_EQ(map.GetTileTypeAt(6, 6, 0.0), -1);
    // The far segment has this cell but it is empty. The tile of the near segment at the same
    // position must not be returned instead.
    EXPECT_EQ(map.PickTile(1, 1, 10.0), nullptr);
    EXPECT_NE(map.PickTile(1, 1, 0.0), nullptr);
}

TEST_F(MapTest, TheSectionReadsBackAsItWasWritten)
{
    m_Source.Add("Data/Tilesets/more.xtst",
                 "<tileset><tile>\nid = 2\nmesh = m\nmaterial = n\n</tile></tileset>");
    CMap map(m_Source);
    Fill(map);
    ASSERT_EQ(map.GetTilesets().size(), 2u);
    EXPECT_EQ(map.GetBackdropId(), 7);
    ASSERT_EQ(map.GetSegmentCount(), 2u);
    EXPECT_EQ(map.GetTileTypeAt(-2, 5, 0.0), 1);
    // The middle code of the row was -1, an empty cell.
    EXPECT_EQ(map.GetTileTypeAt(-1, 5, 0.0), -1);
    CMapTile* const second = map.PickTile(0, 5, 0.0);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetTileset(), map.GetTilesets()[1].Get());
    // Codes run along a row and then to the next higher y, so the second code of a segment one
    // column wide at (10, 10) belongs to (10, 11).
    EXPECT_EQ(map.GetTileTypeAt(10, 11, 6.5), 2);
    ASSERT_EQ(map.GetLayerCount(), 2u);
    EXPECT_EQ(map.GetLayer(1)->GetName(), "Far");
    EXPECT_TRUE(map.GetLayer(0)->IsPrimary());
    // A layer record in the section holds a single float and nothing for this value, so 255 does
    // not come from the file.
    EXPECT_FLOAT_EQ(map.GetLayer(1)->GetSecondValue(), 255.0f);

    const std::string written = Write(map);
    CMap again(m_Source);
    // Without a simulation the section must still read in full, including the segment at depth 0.
    ASSERT_TRUE(Read(again, written, nullptr));
    // Writing the second map again compares every stored field at once. The checks after it look
    // at single values, which would stay right or wrong together in both outputs.
    EXPECT_EQ(Write(again), written);
    EXPECT_EQ(again.GetSegment(1)->GetNumber(), 9);
    EXPECT_EQ(again.GetSegment(0)->GetName(), "s");
    EXPECT_EQ(again.GetTileTypeAt(0, 5, 0.0), 2);
}

// Only the segment at depth 0 is solid. It has two tiles and one empty cell, hence two static
// bodies. The two tiles at depth 6.5 add none.
TEST_F(MapTest, ASolidSegmentPutsItsTilesIntoTheSimulation)
{
    m_Source.Add("Data/Tilesets/more.xtst",
                 "<tileset><tile>\nid = 2\nmesh = m\nmaterial = n\n</tile></tileset>");
    CMap map(m_Source);
    Fill(map);
    EXPECT_TRUE(map.GetSegment(0)->IsSolid());
    EXPECT_FALSE(map.GetSegment(1)->IsSolid());
    ASSERT_EQ(m_Simulation.GetStaticBodies().Count(), 2u);
    for (const Corvath::CBody* const body : m_Simulation.GetStaticBodies())
    {
        EXPECT_EQ(body->GetShapes()[0]->GetCategory(), kTilesCategory);
        EXPECT_EQ(body->GetShapes()[0]->GetMask(), 0u);
    }
    // A tile that is not solid has a body all the same; it is just not in the simulation.
    EXPECT_FALSE(map.PickTile(10, 10, 6.5)->GetBody()->IsInSimulation());
    ASSERT_EQ(map.GetSegment(0)->GetSolidCells().size(), 2u);

    // Clearing a cell has to take the tile's body out of the simulation, or the simulation would
    // go on holding a tile the map has dropped.
    map.SetTileAt(-2, 5, nullptr, 0.0);
    EXPECT_EQ(m_Simulation.GetStaticBodies().Count(), 1u);
    std::unique_ptr<CMapSegment> removed = map.RemoveSegment(map.GetSegment(0));
    // RemoveSegment only hands the segment over, so it is destroyed here before the last body is
    // counted.
    removed.reset();
    EXPECT_EQ(m_Simulation.GetStaticBodies().Count(), 0u);
}

TEST_F(MapTest, TheSectionOfASmallMapIsExactlyItsRecords)
{
    // Replaces the text of the default tileset, so that 5 and 7 are the only tile ids the codes
    // can name.
    m_Source.Add(CMap::kDefaultTileset, "<tileset>\n"
                                        "<tile>\nid = 5\nmesh = a\nmaterial = b\n</tile>\n"
                                        "<tile>\nid = 7\nmesh = a\nmaterial = b\n</tile>\n"
                                        "</tileset>\n");
    // Only the third code varies, so the same function gives the section to read and the one
    // expected back. Returning by value copies the string out of the temporary.
    const auto section = [](int32_t thirdCode)
    {
        return SectionBytes()
            .U32(1)
            .Text("Data/Tilesets/basic.xtst")
            .U32(1)
            .U32(1)
            .U32(1)
            .Text("")
            .I32(3)
            .I32(-2)
            .F32(0.0f)
            .U32(2)
            .U32(2)
            .I32(-1)
            .I32(5)
            .I32(thirdCode)
            .I32(7)
            .U32(1)
            .U32(1)
            .U32(1)
            .Text("Layer 1")
            .F32(0.0f)
            .Bytes();
    };
    // The tilesets take 4 + 25 bytes, the backdrop id 4, the segment count 4, the segment 25 + 4 *
    // 4 = 41, and the layers 4 + 20, which makes 102.
    ASSERT_EQ(section(100000005).size(), 102u);
    CMap map(m_Source);
    ASSERT_TRUE(Read(map, section(100000005), &m_Simulation));
    // The third code names no tile of the one tileset, so its cell reads as empty and is written
    // as -1. Everything else comes back byte for byte.
    EXPECT_EQ(Write(map), section(-1));
    // The segment starts at (3, -2) and is two cells wide, so the second code is at (4, -2), the
    // third at (3, -1) and the fourth at (4, -1).
    EXPECT_EQ(map.GetTileTypeAt(4, -2, 0.0), 5);
    EXPECT_EQ(map.GetTileTypeAt(3, -1, 0.0), -1);
    EXPECT_EQ(map.GetTileTypeAt(4, -1, 0.0), 7);

    // The solid segment's grid space has a cell for every two tiles each way, and at least one.
    const Corvath::CGridSpace* const space = GridSpaceOf(*map.PickTile(4, -2, 0.0));
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->GetCellCountX(), 1u);
    EXPECT_EQ(space->GetCellCountY(), 1u);
}

TEST_F(MapTest, TheGridSpaceOfASolidSegmentHasACellPerTwoTiles)
{
    GameSimulation simulation;
    CMap map(m_Source);
    SectionBytes section;
    section.U32(1).Text(CMap::kDefaultTileset).U32(1).U32(1).Segment(1, 0, 0, 0.0f, 7, 4);
    // 7 x 4 cells need 28 codes. A single tile is enough, because its shape leads to the space of
    // the whole segment.
    for (int cell = 0; cell < 28; ++cell)
    {
        section.I32(cell == 0 ? 1 : -1);
    }
    section.U32(0);
    ASSERT_TRUE(Read(map, section.Bytes(), &simulation));
    const Corvath::CGridSpace* const space = GridSpaceOf(*map.PickTile(0, 0, 0.0));
    ASSERT_NE(space, nullptr);
    // 7 / 2 rounds down to 3, and 4 / 2 is 2.
    EXPECT_EQ(space->GetCellCountX(), 3u);
    EXPECT_EQ(space->GetCellCountY(), 2u);
}

// A section of segments of 10 x 10 solid tiles.
std::string SolidSegments(int count)
{
    // The segments stand side by side at x 0, 10, 20 and so on, numbered from 1, and no layers
    // follow.
    SectionBytes section;
    section.U32(1).Text(CMap::kDefaultTileset).U32(1).U32(static_cast<uint32_t>(count));
    for (int segment = 0; segment < count; ++segment)
    {
        section.Segment(static_cast<uint32_t>(segment + 1), segment * 10, 0, 0.0f, 10, 10);
        for (int cell = 0; cell < 100; ++cell)
        {
            section.I32(1);
        }
    }
    return section.U32(0).Bytes();
}

struct BudgetCase
{
    const char* m_What;
    uint64_t m_Budget;
    bool m_Reads;
};

TEST_F(MapTest, AWholeMapIsHeldToTheMemoryBudgetBeforeItIsAllocated)
{
    // What one segment of SolidSegments costs: each of its 100 cells is charged once for the grid
    // and once for its tile.
    constexpr uint64_t kSegmentBytes = 100 * (CMapSegment::kCellBytes + CMapSegment::kTileBytes);
    // The first row shows that using up the budget exactly is still allowed. In the second the
    // first two segments fit and the third does not. The last two split the first segment: one
    // byte too few for its grid, then just the grid with nothing left for a tile.
    const BudgetCase cases[] = {
        {"room for all three segments", 3 * kSegmentBytes, true},
        {"room for two and a half", 2 * kSegmentBytes + kSegmentBytes / 2, false},
        {"no room for the first grid", 100 * CMapSegment::kCellBytes - 1, false},
        {"room for the first grid and no tile", 100 * CMapSegment::kCellBytes, false},
    };
    const std::string section = SolidSegments(3);
    for (const BudgetCase& test : cases)
    {
        SCOPED_TRACE(test.m_What);
        GameSimulation simulation;
        CMap map(m_Source);
        EXPECT_EQ(Read(map, section, &simulation, test.m_Budget), test.m_Reads);
        // One segment too many empties the map, so the segments that did fit are dropped as well.
        EXPECT_EQ(map.GetSegmentCount(), test.m_Reads ? 3u : 0u);
        // Three segments of 100 solid tiles give 300 bodies. After a failure no body may stay
        // behind in the simulation.
        EXPECT_EQ(simulation.GetStaticBodies().Count(), test.m_Reads ? 300u : 0u);
    }
    // The game's own budget holds the largest segment a map may have, with room to spare.
    EXPECT_GT(CMap::kMemoryBudget, uint64_t{CMapSegment::kMaxSide} * CMapSegment::kMaxSide *
                                       (CMapSegment::kCellBytes + CMapSegment::kTileBytes));
}

TEST_F(MapTest, TilesetNamesOfMoreThan255BytesAreRefused)
{
    // The length covers the 14 characters of the folder but not the closing zero byte. It must be
    // at least 14, or the subtraction wraps around.
    const auto section = [](size_t length) {
        return SectionBytes()
            .U32(1)
            .Text("Data/Tilesets/" + std::string(length - 14, 'x'))
            .U32(1)
            .U32(0)
            .U32(0);
    };
    CMap map(m_Source);
    EXPECT_FALSE(Read(map, section(256).Bytes(), nullptr));
    // Uses the map whose last read failed, so a failure must not stop a later read.
    ASSERT_TRUE(Read(map, section(255).Bytes(), nullptr));
    ASSERT_EQ(map.GetPrimaryTileset()->GetFileName().size(), 255u);
    EXPECT_EQ(Write(map), section(255).Bytes());
}

struct DepthCase
{
    float m_Depth;
    bool m_Solid;
};

// The test for solid is exact, with no tolerance, so 0.000001 is already not solid. A depth of
// -0.0 is solid because it compares equal to 0.0.
TEST_F(MapTest, OnlyASegmentExactlyAtDepthZeroIsSolid)
{
    for (const DepthCase test :
         {DepthCase{0.0f, true}, DepthCase{0.000001f, false}, DepthCase{-0.0f, true}, DepthCase{2.0f, false}})
    {
        GameSimulation simulation;
        CMap map(m_Source);
        const SectionBytes section = SectionBytes()
                                         .U32(1)
                                         .Text(CMap::kDefaultTileset)
                                         .U32(1)
                                         .U32(1)
                                         .Segment(1, 0, 0, test.m_Depth, 1, 1)
                                         .I32(1)
                                         .U32(0);
        ASSERT_TRUE(Read(map, section.Bytes(), &simulation));
        EXPECT_EQ(map.GetSegment(0)->IsSolid(), test.m_Solid) << test.m_Depth;
        EXPECT_EQ(simulation.GetStaticBodies().Count(), test.m_Solid ? 1u : 0u) << test.m_Depth;
    }
}

TEST_F(MapTest, CodesThatNameNoTileReadAsEmptyCellsAndAreWrittenAsEmpty)
{
    CMap map(m_Source);
    // With one tileset loaded, the first code points to a second one that is not there, 7 is an id
    // the tileset lacks, and the negative codes name nothing, down to the lowest value, which
    // cannot be negated in 32 bits. Only the last code is a real tile.
    const int32_t codes[] = {MakeTileCode(1, 1), 7, -2, -100000001, INT32_MIN, MakeTileCode(0, 2)};
    SectionBytes section;
    section.U32(1).Text(CMap::kDefaultTileset).U32(1).U32(1).Segment(1, 0, 0, 3.0f, std::size(codes), 1);
    for (const int32_t code : codes)
    {
        section.I32(code);
    }
    section.U32(0);
    ASSERT_TRUE(Read(map, section.Bytes(), nullptr));
    SectionBytes expected;
    expected.U32(1).Text(CMap::kDefaultTileset).U32(1).U32(1).Segment(1, 0, 0, 3.0f, std::size(codes), 1);
    // Stops one short of the end: the first five codes come back as -1, and the last as 2, the
    // same code that MakeTileCode(0, 2) gives.
    for (size_t cell = 0; cell + 1 < std::size(codes); ++cell)
    {
        expected.I32(-1);
    }
    expected.I32(2).U32(0);
    EXPECT_EQ(Write(map), expected.Bytes());
}

struct DamageCase
{
    const char* m_What;
    std::string m_Bytes;
};

TEST_F(MapTest, ADamagedSectionFailsAndLeavesTheMapEmpty)
{
    m_Source.Refuse("Data/Tilesets/gone.xtst");
    // The return type is deduced as a value, so each call gives a fresh copy and not a reference
    // to the temporary it was built from.
    const auto header = [] { return SectionBytes().U32(1).Text(CMap::kDefaultTileset).U32(1); };
    // Most rows are otherwise complete, so that only the named damage can fail them. The smallest
    // segment record is 25 bytes plus one code, 29 in all, and the smallest layer record is 13, so
    // those two counts fail by their limit and not for lack of bytes. The 301-cell rows carry all
    // their codes, each -1, and a layer count of 0. A segment of 60000 x 60000 would need 14.4
    // billion bytes of codes, more than 32 bits can count.
    const DamageCase cases[] = {
        {"a tileset that cannot be loaded",
         SectionBytes().U32(1).Text("Data/Tilesets/gone.xtst").U32(1).U32(0).U32(0).Bytes()},
        {"more tilesets than bytes", SectionBytes().U32(0xFFFFFFFF).Bytes()},
        {"a segment without tilesets",
         SectionBytes().U32(0).U32(1).U32(1).Segment(1, 0, 0, 0, 1, 1).I32(1).U32(0).Bytes()},
        {"more segments than a map holds", header().U32(2001).Bytes() + std::string(2001 * 29, '\0')},
        {"more layers than a map holds", header().U32(0).U32(51).Bytes() + std::string(51 * 13, '\0')},
        {"more cells than bytes", header().U32(1).Segment(1, 0, 0, 0, 60000, 60000).I32(1).U32(0).Bytes()},
        {"a segment 0 cells wide", header().U32(1).Segment(1, 0, 0, 0, 0, 7).U32(0).Bytes()},
        {"a segment 0 cells tall", header().U32(1).Segment(1, 0, 0, 0, 7, 0).U32(0).Bytes()},
        {"a segment wider than 300 cells, with all its codes",
         header().U32(1).Segment(1, 0, 0, 0, 301, 1).Bytes() + std::string(301 * 4, '\xFF') +
             std::string(4, '\0')},
        {"a segment taller than 300 cells, with all its codes",
         header().U32(1).Segment(1, 0, 0, 0, 1, 301).Bytes() + std::string(301 * 4, '\xFF') +
             std::string(4, '\0')},
        {"a segment beyond the grid",
         header().U32(1).Segment(1, INT32_MAX - 1, 0, 0, 4, 1).I32(1).I32(1).I32(1).I32(1).U32(0).Bytes()},
        {"a name without its end", header().U32(1).U32(1).Bytes() + std::string(300, 'n')},
    };
    for (const DamageCase& test : cases)
    {
        GameSimulation simulation;
        CMap map(m_Source);
        EXPECT_FALSE(Read(map, test.m_Bytes, &simulation)) << test.m_What;
        // Tilesets are read first, so in most rows some were already loaded when the damage was
        // met. They have to go too.
        EXPECT_EQ(map.GetTilesets().size(), 0u) << test.m_What;
        EXPECT_EQ(map.GetSegmentCount(), 0u) << test.m_What;
        EXPECT_EQ(map.GetLayerCount(), 0u) << test.m_What;
        EXPECT_EQ(simulation.GetStaticBodies().Count(), 0u) << test.m_What;
    }

    // Every shortened copy of a good section fails.
    m_Source.Add("Data/Tilesets/more.xtst",
                 "<tileset><tile>\nid = 2\nmesh = m\nmaterial = n\n</tile></tileset>");
    CMap good(m_Source);
    Fill(good);
    const std::string whole = Write(good);
    // Cuts at every length from 0 to one byte short of the whole, so the end of the data falls
    // inside each field in turn.
    for (size_t length = 0; length < whole.size(); ++length)
    {
        CMap map(m_Source);
        EXPECT_FALSE(Read(map, whole.substr(0, length), nullptr)) << length;
        EXPECT_EQ(map.GetSegmentCount(), 0u) << length;
    }
    // A null file is reported as a failure by both directions, and must not be used.
    EXPECT_FALSE(good.WriteTo(nullptr));
    EXPECT_FALSE(good.ReadFrom(nullptr, nullptr));
}

TEST_F(MapTest, TheBackdropSettingsReadBackAsWritten)
{
    CMap map(m_Source);
    map.SetBackdropMode(EBackdropMode::Simulated);
    map.SetBackdropSpeed(2.5f);
    map.SetBackdropRotateZ(false);
    map.SetBackdropSimulatedVelocity(-1.0f, 0.25f);
    auto bytes = std::make_shared<std::string>();
    {
        const MemoryFile file = Over(bytes);
        map.WriteBackdropSettings(*file);
    }
    // Five words of four bytes: the mode, the speed, the turn flag as 0 or 1, then the two
    // velocities. Simulated is stored as 2.
    EXPECT_EQ(*bytes, SectionBytes().U32(2).F32(2.5f).U32(0).F32(-1.0f).F32(0.25f).Bytes());
    CMap again(m_Source);
    {
        // The flag is 7 here where the map wrote 0, to show that a value other than 1 also reads
        // as true.
        const MemoryFile file = Over(std::make_shared<std::string>(
            SectionBytes().U32(2).F32(2.5f).U32(7).F32(-1.0f).F32(0.25f).Bytes()));
        ASSERT_TRUE(again.ReadBackdropSettings(*file));
    }
    EXPECT_EQ(again.GetBackdropMode(), EBackdropMode::Simulated);
    EXPECT_FLOAT_EQ(again.GetBackdropSpeed(), 2.5f);
    EXPECT_TRUE(again.GetBackdropRotateZ());
    EXPECT_FLOAT_EQ(again.GetBackdropSimulatedX(), -1.0f);
    EXPECT_FLOAT_EQ(again.GetBackdropSimulatedY(), 0.25f);
    // Ends after the first two words, so the read must fail at the flag.
    const MemoryFile shortFile = Over(std::make_shared<std::string>(SectionBytes().U32(2).F32(2.5f).Bytes()));
    EXPECT_FALSE(again.ReadBackdropSettings(*shortFile));
}

} // namespace
