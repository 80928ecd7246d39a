/*
 * Keeps a rectangle of tiles in step with the simulation and with an index of its occupied cells.
 * The setters change the wanted rectangle first, and Reallocate then fits the grid to it, putting
 * the surviving tiles back through SetTile. Tiles leave the segment through DropTile, which undoes
 * both the simulation entry and the reference. ReadFrom checks a record's header against the file
 * and the budget before it replaces anything, then creates the tiles and builds the index.
 */
#include "Map/MapSegment.h"

#include "Map/MapText.h"
#include "Map/MapTile.h"
#include "Map/TileCode.h"

#include "File/FsFile.h"
#include "Interface/GuiMath.h"
#include "Physics/Collision/Space/GridSpace.h"
#include "Physics/Simulation.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

namespace
{

// The cells of a solid segment's grid space are two tiles wide.
constexpr uint32_t kTilesPerSpaceCell = 2;

uint32_t ClampSide(uint32_t side)
{
    return std::clamp<uint32_t>(side, 1, CMapSegment::kMaxSide);
}

// The tileset of a tile in the list, or -1.
int32_t TilesetIndexOf(const CMapTile& tile, const TilesetList& tilesets)
{
    for (size_t index = 0; index < tilesets.size(); ++index)
    {
        // Tilesets are matched by address, and the lowest index wins if one is listed twice.
        if (tilesets[index].Get() == tile.GetTileset())
        {
            return static_cast<int32_t>(index);
        }
    }
    return -1;
}

} // namespace

bool SMapMemoryBudget::Take(uint64_t bytes)
{
    // Comparing first keeps the unsigned subtraction from wrapping. A refusal leaves the amount as
    // it was: with 100 left, taking 150 fails and taking 100 afterwards still succeeds, though
    // m_Exceeded stays set.
    if (bytes > m_Left)
    {
        m_Exceeded = true;
        return false;
    }
    m_Left -= bytes;
    return true;
}

CMapSegment::CMapSegment(Corvath::CSimulation* simulation) : m_Simulation(simulation)
{
    m_Grid.assign(size_t{m_GridWidth} * m_GridHeight, nullptr);
}

CMapSegment::~CMapSegment()
{
    // The simulation, if there is one, must still exist here, because the tiles are taken out of
    // it.
    DropAllTiles();
}

void CMapSegment::SetPosition(int32_t x, int32_t y)
{
    // The grid itself is not touched: CellIndex subtracts the position, so after a move by 10 in x
    // the tile found at (3, 2) is found at (13, 2).
    if (x != m_X || y != m_Y)
    {
        m_X = x;
        m_Y = y;
        m_NeedsRebuild = true;
    }
}

void CMapSegment::SetRect(int32_t x, int32_t y, uint32_t width, uint32_t height)
{
    width = ClampSide(width);
    height = ClampSide(height);
    if (x != m_X || y != m_Y || width != m_Width || height != m_Height)
    {
        m_X = x;
        m_Y = y;
        m_Width = width;
        m_Height = height;
        m_NeedsRebuild = true;
    }
    Reallocate();
}

void CMapSegment::SetCorners(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    // Both corners count, so 7 and 3 give a start of 3 and a side of 5. The difference is taken in
    // 64 bits because corners far apart would overflow 32 before the limit applies.
    const auto side = [](int32_t a, int32_t b)
    { return static_cast<uint32_t>(std::min<int64_t>(std::abs(int64_t{b} - a) + 1, kMaxSide)); };
    SetRect(std::min(x0, x1), std::min(y0, y1), side(x0, x1), side(y0, y1));
}

void CMapSegment::Resize(uint32_t width, uint32_t height)
{
    if (width != m_Width || height != m_Height)
    {
        m_Width = width;
        m_Height = height;
        m_NeedsRebuild = true;
    }
    Reallocate();
}

bool CMapSegment::GetTile(int32_t x, int32_t y, double z, CMapTile*& tile) const
{
    const int64_t cell = CellIndex(x, y);
    if (!HoldsDepth(z) || cell < 0)
    {
        return false;
    }
    tile = m_Grid[static_cast<size_t>(cell)];
    return true;
}

bool CMapSegment::SetTile(int32_t x, int32_t y, CMapTile* tile, double z)
{
    const int64_t cell = CellIndex(x, y);
    if (!HoldsDepth(z) || cell < 0)
    {
        return false;
    }
    CMapTile*& held = m_Grid[static_cast<size_t>(cell)];
    // Storing the tile a cell already holds must not reach DropTile, which would give up the
    // segment's reference on that very tile. A new tile is not added to the simulation here.
    if (held != tile)
    {
        DropTile(held);
        held = tile;
        RefreshSolidIndex();
    }
    return true;
}

void CMapSegment::WriteTo(Corvath::FsFile& file, const TilesetList& tilesets) const
{
    file.WriteUInt(static_cast<uint32_t>(m_Number));
    WriteMapText(file, m_Name);
    // A negative coordinate keeps its bits, -1 going out as 0xFFFFFFFF, and ReadFrom gets it back
    // with ReadInt.
    file.WriteUInt(static_cast<uint32_t>(m_X));
    file.WriteUInt(static_cast<uint32_t>(m_Y));
    file.WriteFloat(static_cast<float>(m_Depth));
    // The grid's own size, so that the codes that follow are exactly its cells.
    file.WriteUInt(m_GridWidth);
    file.WriteUInt(m_GridHeight);
    for (const CMapTile* const tile : m_Grid)
    {
        const int32_t tileset = tile != nullptr ? TilesetIndexOf(*tile, tilesets) : -1;
        const int32_t code = tileset >= 0 ? MakeTileCode(tileset, tile->GetTileId()) : kEmptyTileCode;
        // Empty cells are written too, since a code's position in the record is what tells its
        // cell.
        file.WriteUInt(static_cast<uint32_t>(code));
    }
}

bool CMapSegment::ReadFrom(Corvath::FsFile& file, const TilesetList& tilesets,
                           Corvath::CSimulation* simulation, SMapMemoryBudget& budget)
{
    uint32_t number = 0;
    std::string name;
    int32_t x = 0;
    int32_t y = 0;
    float depth = 0.0f;
    uint32_t width = 0;
    uint32_t height = 0;
    if (tilesets.empty() || !file.ReadUInt(number) || !ReadMapText(file, name) || !file.ReadInt(x) ||
        !file.ReadInt(y) || !file.ReadFloat(depth) || !file.ReadUInt(width) || !file.ReadUInt(height))
    {
        return false;
    }
    // The sides are still unchecked here, so the product is formed in 64 bits, where it cannot
    // overflow.
    const uint64_t cells = uint64_t{width} * height;
    // The minimum keeps the subtraction from wrapping should the position lie past the end.
    const uint64_t left = file.GetSize() - std::min(file.GetSize(), file.Tell());
    const bool outsideGrid = int64_t{x} + width > INT32_MAX || int64_t{y} + height > INT32_MAX;
    // The budget comes last so that a header refused for another reason costs nothing. A grid of
    // 20 by 15 needs 1,200 bytes of codes left in the file and takes 19,200 from the budget. The
    // outsideGrid test keeps the tile coordinates computed below within 32 bits.
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide ||
        cells > left / sizeof(int32_t) || outsideGrid || !budget.Take(cells * kCellBytes))
    {
        return false;
    }

    // Has to come before m_Simulation is replaced, because DropTile takes the old tiles out of the
    // simulation they were read into.
    DropAllTiles();
    m_Number = static_cast<int32_t>(number);
    m_Name = std::move(name);
    m_X = m_GridX = x;
    m_Y = m_GridY = y;
    m_Depth = depth;
    m_Width = m_GridWidth = width;
    m_Height = m_GridHeight = height;
    m_Simulation = simulation;
    m_NeedsRebuild = true;
    m_Solid = simulation != nullptr && Corvath::NearlyEqual(depth, 0.0f);
    if (m_Solid)
    {
        simulation->AddCollisionSpace(new Corvath::CGridSpace(
            static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
            static_cast<float>(height), width / kTilesPerSpaceCell, height / kTilesPerSpaceCell));
    }

    m_Grid.assign(static_cast<size_t>(cells), nullptr);
    for (uint32_t row = 0; row < height; ++row)
    {
        for (uint32_t column = 0; column < width; ++column)
        {
            int32_t code = kEmptyTileCode;
            if (!file.ReadInt(code))
            {
                // The old contents are gone by now. Tiles created so far stay in the grid and are
                // released by the next read or the destructor; the index stays unbuilt.
                return false;
            }
            const int32_t tileset = TilesetIndexOfCode(code);
            if (tileset < 0 || static_cast<size_t>(tileset) >= tilesets.size() ||
                tilesets[static_cast<size_t>(tileset)]->GetTileDesc(TileIdOfCode(code)) == nullptr)
            {
                // The code has been consumed, so the following ones still land in their own cells.
                continue;
            }
            // Charged before the allocation, so a refused tile is never created.
            if (!budget.Take(kTileBytes))
            {
                return false;
            }
            auto* const tile = new CMapTile(code, tilesets[static_cast<size_t>(tileset)].Get(),
                                            x + static_cast<int32_t>(column), y + static_cast<int32_t>(row));
            if (m_Solid)
            {
                tile->AddToWorld(*simulation);
            }
            m_Grid[column + size_t{row} * width] = tile;
        }
    }
    BuildSolidIndex();
    return true;
}

void CMapSegment::BuildSolidIndex()
{
    m_SolidCells.clear();
    m_SolidIndex.assign(m_Grid.size(), -1);
    const uint32_t rows = m_Grid.empty() ? 0 : m_GridHeight;
    for (uint32_t row = 0; row < rows; ++row)
    {
        const size_t rowStart = size_t{row} * m_GridWidth;
        // The cells of the row before a tile that no later tile has claimed yet.
        size_t unclaimed = rowStart;
        for (uint32_t column = 0; column < m_GridWidth; ++column)
        {
            CMapTile* const tile = m_Grid[rowStart + column];
            if (tile == nullptr)
            {
                continue;
            }
            const auto listIndex = static_cast<int32_t>(m_SolidCells.size());
            // Gives the tile's list index to its own cell and to the empty cells before it. In a
            // first row of five with tiles in columns 1 and 3, the entries become 0, 0, 1, 1, -1;
            // the last keeps its initial -1 because no tile follows.
            std::fill(m_SolidIndex.begin() + static_cast<ptrdiff_t>(unclaimed),
                      m_SolidIndex.begin() + static_cast<ptrdiff_t>(rowStart + column + 1), listIndex);
            unclaimed = rowStart + column + 1;
            m_SolidCells.push_back({tile, static_cast<int32_t>(column), static_cast<int32_t>(row)});
        }
    }
    m_SolidIndexBuilt = true;
}

bool CMapSegment::HoldsDepth(double z) const
{
    return Corvath::NearlyEqual(static_cast<float>(z), static_cast<float>(m_Depth));
}

int64_t CMapSegment::CellIndex(int32_t x, int32_t y) const
{
    // Measured from the segment's position but bounded by the grid's actual size. At position (10,
    // 5) with a grid 20 wide, cell (12, 6) is column 2, row 1, index 22. The 64-bit subtraction
    // avoids overflow for distant coordinates.
    const int64_t column = int64_t{x} - m_X;
    const int64_t row = int64_t{y} - m_Y;
    if (column < 0 || row < 0 || column >= m_GridWidth || row >= m_GridHeight)
    {
        return -1;
    }
    return column + row * m_GridWidth;
}

void CMapSegment::Reallocate()
{
    // Rebuilt once at the end, not for every tile moved.
    const bool indexed = std::exchange(m_SolidIndexBuilt, false);
    if (m_Width != m_GridWidth || m_Height != m_GridHeight)
    {
        std::vector<CMapTile*> old(size_t{m_Width} * m_Height, nullptr);
        // After the swap old holds the former cells and m_Grid the empty new ones. The former
        // origin and width are saved below because they are needed to work out where each tile
        // was.
        old.swap(m_Grid);
        const int32_t oldX = m_GridX;
        const int32_t oldY = m_GridY;
        const uint32_t oldWidth = m_GridWidth;
        m_GridWidth = m_Width;
        m_GridHeight = m_Height;
        for (size_t cell = 0; cell < old.size(); ++cell)
        {
            if (old[cell] == nullptr)
            {
                continue;
            }
            // An empty old grid does not enter the loop, so oldWidth is not zero here. If a grid
            // at x 0 becomes 10 wide at x 5, the tile at x 7 moves from column 7 to column 2,
            // while the one at x 3 falls outside and is dropped.
            const auto x = static_cast<int32_t>(oldX + static_cast<int64_t>(cell % oldWidth));
            const auto y = static_cast<int32_t>(oldY + static_cast<int64_t>(cell / oldWidth));
            if (!SetTile(x, y, old[cell], m_Depth))
            {
                DropTile(old[cell]);
            }
        }
    }
    m_GridX = m_X;
    m_GridY = m_Y;
    // Restored only after the tiles have moved, so SetTile did not rebuild the index for each of
    // them.
    m_SolidIndexBuilt = indexed;
    RefreshSolidIndex();
}

void CMapSegment::RefreshSolidIndex()
{
    if (m_SolidIndexBuilt)
    {
        BuildSolidIndex();
    }
}

void CMapSegment::DropTile(CMapTile* tile) const
{
    if (tile == nullptr)
    {
        return;
    }
    if (m_Simulation != nullptr)
    {
        // Must precede Release, which may destroy the tile. It also runs for segments that are not
        // solid, whose tiles ReadFrom did not add to the simulation.
        tile->RemoveFromWorld(*m_Simulation);
    }
    tile->Release();
}

void CMapSegment::DropAllTiles()
{
    for (CMapTile*& tile : m_Grid)
    {
        DropTile(tile);
        // The grid keeps its size, so the cells must not go on naming released tiles.
        tile = nullptr;
    }
    // The list holds plain pointers to the tiles just released, so it goes with them. With the
    // flag cleared, SetTile leaves the index alone until BuildSolidIndex runs again.
    m_SolidCells.clear();
    m_SolidIndex.clear();
    m_SolidIndexBuilt = false;
}
