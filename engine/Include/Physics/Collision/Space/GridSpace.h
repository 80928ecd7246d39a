#pragma once

#include "Math/Vector3.h"
#include "Physics/Collision/Space/CollisionSpace.h"
#include "Toolbox/PtrArray.h"

#include <vector>

namespace Corvath
{

class CBody;
struct ContactPair;

// A uniform grid over a rectangle of the plane. Each shape is listed in every cell its reach (its bounds
// grown by a margin) covers. A pair search starts only from shapes of awake dynamic bodies whose reach was
// made anew, or that were asked to search, and looks only at the cells they occupy; it pairs shapes whose
// reaches meet. The pairs of shapes that did not search live on while both may still collide.
class CGridSpace final : public ICollisionSpace
{
public:
    struct Cell
    {
        PtrArray<IShape> m_StaticShapes;
        PtrArray<IShape> m_DynamicShapes;
    };

    // A cell count of 0 counts as 1.
    CGridSpace(float originX, float originY, float width, float height, uint32_t cellCountX,
               uint32_t cellCountY);
    // Leaves the shapes' space lists as they are: delete a space after its shapes left it, or with them.
    ~CGridSpace() override;

    // The bounds overlap or touch the rectangle.
    bool Contains(const IShape& shape) const override;
    bool HasShape(const IShape& shape) const override;
    void AddShape(IShape& shape) override;
    void RemoveShape(IShape& shape) override;
    void Update() override;
    void GeneratePairs(ContactMap& map) override;
    // Empties the grid without touching the shapes' space lists.
    void RemoveAllShapes();

    uint32_t GetCellCountX() const { return m_CellCountX; }
    uint32_t GetCellCountY() const { return m_CellCountY; }
    const Cell& GetCell(uint32_t x, uint32_t y) const { return m_Cells[x + y * m_CellCountX]; }

private:
    struct Entry
    {
        IShape* m_Shape = nullptr;
        PtrArray<Cell> m_Cells;
        // The reach the cells were chosen for, and the shape's search requests seen so far.
        Vector3 m_PlacedMin;
        Vector3 m_PlacedMax;
        uint32_t m_SeenRequests = 0;
        // The next pair search starts from this shape, once its body is awake.
        bool m_Searches = true;
    };

    // Inclusive cell indices; empty when the low end passes the high end.
    struct CellRange
    {
        int32_t m_FirstX;
        int32_t m_LastX;
        int32_t m_FirstY;
        int32_t m_LastY;
    };

    CellRange RangeOf(const IShape& shape) const;
    Cell& CellAt(int32_t x, int32_t y) { return m_Cells[x + y * m_CellCountX]; }
    PtrArray<Entry>& EntriesFor(const IShape& shape);
    const PtrArray<Entry>& EntriesFor(const IShape& shape) const;
    static PtrArray<IShape>& ShapesOf(Cell& cell, const IShape& shape);
    // Index of the shape's entry in its list, or the list's count.
    uint32_t IndexOfEntry(const PtrArray<Entry>& entries, const IShape& shape) const;
    static void LeaveCells(Entry& entry, uint32_t firstCell);
    void MoveEntry(Entry& entry);
    static bool IsPlacedAtReach(const Entry& entry);
    // Renews the pairs of this space that no search met, as long as neither shape searched and they may
    // still collide.
    void RenewQuietPairs(ContactMap& map) const;
    bool HasBoth(const ContactPair& pair) const;
    void PairWithCell(const Entry& entry, Cell& cell, ContactMap& map) const;
    void TryPair(IShape& shape, IShape& candidate, ContactMap& map) const;
    static void WakeOnTouch(const CBody& touched);

    float m_OriginX;
    float m_OriginY;
    uint32_t m_CellCountX;
    uint32_t m_CellCountY;
    float m_CellWidth;
    float m_CellHeight;
    float m_InverseCellWidth;
    float m_InverseCellHeight;
    std::vector<Cell> m_Cells;
    PtrArray<Entry> m_StaticEntries;
    PtrArray<Entry> m_DynamicEntries;
    // The entries whose shapes search in this step's GeneratePairs.
    PtrArray<Entry> m_Searching;
};

} // namespace Corvath
