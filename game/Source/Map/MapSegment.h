#pragma once

#include "Map/MapGrid.h"
#include "Map/MapViewRect.h"
#include "Map/Tileset.h"

#include "Toolbox/CountedPtr.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Corvath
{
class CSimulation;
class FsFile;
class IGraphics;
} // namespace Corvath

class CMapTile;

// What reading a map section may still allocate for its segments: a segment takes the bytes of its grid
// and of each tile from it before it allocates them, so that a small file cannot take the machine.
struct SMapMemoryBudget
{
    uint64_t m_Left = 0;
    // Set once a take was refused.
    bool m_Exceeded = false;

    // False, taking nothing, when fewer bytes are left.
    bool Take(uint64_t bytes);
};

// A map's tilesets, index 0 the primary one; a tile code names its tileset by its index here.
using TilesetList = std::vector<Corvath::CountedPtr<CTileset>>;

// A rectangle of grid cells at one depth, holding a tile or nothing in each cell. A segment at depth 0
// read into a simulation is solid: its tiles' bodies collide there, sorted by a grid space of 2-unit
// cells. The segment owns its tiles.
class CMapSegment
{
public:
    static constexpr uint32_t kMaxSide = 300;
    // What the budget of a read counts for each cell of a grid (its tile pointer, its entry in the solid
    // index and its share of the grid space's cells), and for each tile with its body, shape, place in
    // the grid space and entry in the solid-cell list: a little above what the map section benchmark
    // measures for a full solid segment (about 5,200 bytes a cell).
    static constexpr uint64_t kCellBytes = 64;
    static constexpr uint64_t kTileBytes = 6144;

    // A cell with a tile, in the row order of the solid-cell list.
    struct SSolidCell
    {
        CMapTile* m_Tile = nullptr;
        int32_t m_Column = 0;
        int32_t m_Row = 0;
    };

    // The simulation may be null.
    explicit CMapSegment(Corvath::CSimulation* simulation);
    CMapSegment(const CMapSegment&) = delete;
    CMapSegment& operator=(const CMapSegment&) = delete;
    // Takes every tile's body out of the simulation and releases the tiles.
    virtual ~CMapSegment();

    int32_t GetNumber() const { return m_Number; }
    void SetNumber(int32_t number) { m_Number = number; }
    const std::string& GetName() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    int32_t GetX() const { return m_X; }
    int32_t GetY() const { return m_Y; }
    uint32_t GetWidth() const { return m_Width; }
    uint32_t GetHeight() const { return m_Height; }
    double GetDepth() const { return m_Depth; }
    void SetDepth(double depth) { m_Depth = depth; }
    bool IsSolid() const { return m_Solid; }
    // Whatever draws the segment rebuilds its grid overlay when this is set.
    bool NeedsRebuild() const { return m_NeedsRebuild; }
    void ClearNeedsRebuild() { m_NeedsRebuild = false; }

    // Moves the segment with its tiles.
    void SetPosition(int32_t x, int32_t y);
    // Width and height are limited to 1..300. Tiles keep their cells; those outside are deleted.
    void SetRect(int32_t x, int32_t y, uint32_t width, uint32_t height);
    // The rectangle from one corner cell to the other, both included, limited as SetRect.
    void SetCorners(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
    // Takes the size as given (the editor's undo of a resize).
    void Resize(uint32_t width, uint32_t height);

    // False unless z is nearly the depth and the cell lies inside; then the cell's tile, null when empty.
    bool GetTile(int32_t x, int32_t y, double z, CMapTile*& tile) const;
    // False, leaving the tile to the caller, unless z is nearly the depth and the cell lies inside. Then
    // the cell's previous tile leaves the simulation and is released, and the segment holds the caller's
    // reference on the new one (which may be null).
    bool SetTile(int32_t x, int32_t y, CMapTile* tile, double z);

    // The segment record of the map section. Codes name the tilesets by their index in the list; a tile
    // whose tileset is not in it is written as an empty cell.
    void WriteTo(Corvath::FsFile& file, const TilesetList& tilesets) const;
    // Replaces the segment's contents. False when a field does not read, a side is outside 1..300, the
    // cells are more than the bytes left or than the budget allows, the tiles more than it allows, or the
    // list is empty; cells whose code names no tile of the list stay empty.
    bool ReadFrom(Corvath::FsFile& file, const TilesetList& tilesets, Corvath::CSimulation* simulation,
                  SMapMemoryBudget& budget);

    // Lists the cells with tiles row by row, and for every cell the list index of the first cell with a
    // tile at or after it in its row (-1 when none follows).
    void BuildSolidIndex();
    // Draws the tiles (unless gridOnly) of the cells in the rectangle, and with drawGrid the grid overlay
    // coloured for the zoom, all at the segment's place and depth.
    void DrawTiles(Corvath::IGraphics& graphics, const SMapViewRect& rect, bool drawGrid, bool gridOnly,
                   float zoom);
    const CMapGrid& GetGridOverlay() const { return m_GridOverlay; }

    const std::vector<SSolidCell>& GetSolidCells() const { return m_SolidCells; }
    const std::vector<int32_t>& GetSolidIndex() const { return m_SolidIndex; }
    bool IsSolidIndexBuilt() const { return m_SolidIndexBuilt; }

private:
    bool HoldsDepth(double z) const;
    // The cell's place in the grid, or -1 outside.
    int64_t CellIndex(int32_t x, int32_t y) const;
    // Gives the grid the segment's size, keeping each tile at its cell; the others are dropped.
    void Reallocate();
    // Once built, the index follows every change of the grid, so that it never names a deleted tile.
    void RefreshSolidIndex();
    void DropTile(CMapTile* tile) const;
    void DropAllTiles();

    int32_t m_Number = 0;
    std::string m_Name;
    Corvath::CSimulation* m_Simulation;
    int32_t m_X = 0;
    int32_t m_Y = 0;
    double m_Depth = 0.0;
    uint32_t m_Width = 20;
    uint32_t m_Height = 15;
    bool m_Solid = false;
    // Row-major, column + row x width; each tile holds one reference of the segment's.
    std::vector<CMapTile*> m_Grid;
    // Where the grid was made: tiles moved by a resize stay at their absolute cells.
    int32_t m_GridX = 0;
    int32_t m_GridY = 0;
    uint32_t m_GridWidth = 20;
    uint32_t m_GridHeight = 15;
    bool m_NeedsRebuild = true;
    CMapGrid m_GridOverlay;
    std::vector<SSolidCell> m_SolidCells;
    std::vector<int32_t> m_SolidIndex;
    bool m_SolidIndexBuilt = false;
};
