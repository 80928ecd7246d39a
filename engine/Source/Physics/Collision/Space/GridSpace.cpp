#include "Physics/Collision/Space/GridSpace.h"

#include "Physics/Body.h"
#include "Physics/Collision/ContactMap.h"
#include "Physics/Collision/ContactPair.h"
#include "Physics/Collision/PairPool.h"
#include "Physics/Collision/PairPrefetch.h"
#include "Physics/Island.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Corvath
{

CGridSpace::CGridSpace(float originX, float originY, float width, float height, uint32_t cellCountX,
                       uint32_t cellCountY)
    : m_OriginX(originX), m_OriginY(originY), m_CellCountX(std::max(cellCountX, 1u)),
      m_CellCountY(std::max(cellCountY, 1u)), m_CellWidth(width / static_cast<float>(m_CellCountX)),
      m_CellHeight(height / static_cast<float>(m_CellCountY)), m_InverseCellWidth(1.0f / m_CellWidth),
      m_InverseCellHeight(1.0f / m_CellHeight), m_Cells(static_cast<size_t>(m_CellCountX) * m_CellCountY)
{
}

CGridSpace::~CGridSpace()
{
    for (PtrArray<Entry>* const entries : {&m_DynamicEntries, &m_StaticEntries})
    {
        for (Entry* const entry : *entries)
        {
            delete entry;
        }
    }
}

bool CGridSpace::Contains(const IShape& shape) const
{
    const Vector3& low = shape.GetBoundsMin();
    const Vector3& high = shape.GetBoundsMax();
    return !((low.x - m_OriginX) / m_CellWidth > static_cast<float>(m_CellCountX) ||
             (high.x - m_OriginX) / m_CellWidth < 0.0f ||
             (low.y - m_OriginY) / m_CellHeight > static_cast<float>(m_CellCountY) ||
             (high.y - m_OriginY) / m_CellHeight < 0.0f);
}

CGridSpace::CellRange CGridSpace::RangeOf(const IShape& shape) const
{
    const Vector3& low = shape.GetReachMin();
    const Vector3& high = shape.GetReachMax();
    if (std::isnan(low.x) || std::isnan(low.y) || std::isnan(high.x) || std::isnan(high.y))
    {
        // A body that has blown up (or came from a bad packet) takes no cell rather than an undefined index.
        return {0, -1, 0, -1};
    }
    const float countX = static_cast<float>(m_CellCountX);
    const float countY = static_cast<float>(m_CellCountY);
    // The low ends are kept within the grid as well, so that a stray shape cannot overflow the conversion.
    const float firstX = std::clamp((low.x - m_OriginX) * m_InverseCellWidth, 0.0f, countX);
    const float firstY = std::clamp((low.y - m_OriginY) * m_InverseCellHeight, 0.0f, countY);
    float lastX = (high.x - m_OriginX) * m_InverseCellWidth;
    float lastY = (high.y - m_OriginY) * m_InverseCellHeight;
    if (countX <= lastX)
    {
        lastX = countX - 0.5f;
    }
    if (countY <= lastY)
    {
        lastY = countY - 0.5f;
    }
    return {static_cast<int32_t>(firstX), static_cast<int32_t>(std::max(lastX, -1.0f)),
            static_cast<int32_t>(firstY), static_cast<int32_t>(std::max(lastY, -1.0f))};
}

PtrArray<CGridSpace::Entry>& CGridSpace::EntriesFor(const IShape& shape)
{
    return shape.GetBody()->IsDynamic() ? m_DynamicEntries : m_StaticEntries;
}

const PtrArray<CGridSpace::Entry>& CGridSpace::EntriesFor(const IShape& shape) const
{
    return shape.GetBody()->IsDynamic() ? m_DynamicEntries : m_StaticEntries;
}

PtrArray<IShape>& CGridSpace::ShapesOf(Cell& cell, const IShape& shape)
{
    return shape.GetBody()->IsDynamic() ? cell.m_DynamicShapes : cell.m_StaticShapes;
}

uint32_t CGridSpace::IndexOfEntry(const PtrArray<Entry>& entries, const IShape& shape) const
{
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&shape](const Entry* entry) { return entry->m_Shape == &shape; });
    return static_cast<uint32_t>(found - entries.begin());
}

bool CGridSpace::HasShape(const IShape& shape) const
{
    const PtrArray<Entry>& entries = EntriesFor(shape);
    return IndexOfEntry(entries, shape) != entries.Count();
}

void CGridSpace::AddShape(IShape& shape)
{
    Entry* const entry = new Entry();
    entry->m_Shape = &shape;
    EntriesFor(shape).Append(entry);
    shape.GetSpaces().Append(this);
    shape.KeepWithinReach();
    entry->m_PlacedMin = shape.GetReachMin();
    entry->m_PlacedMax = shape.GetReachMax();
    entry->m_SeenRequests = shape.GetSearchRequests();
    const bool isStatic = !shape.GetBody()->IsDynamic();
    const CellRange range = RangeOf(shape);
    for (int32_t x = range.m_FirstX; x <= range.m_LastX; ++x)
    {
        for (int32_t y = range.m_FirstY; y <= range.m_LastY; ++y)
        {
            Cell& cell = CellAt(x, y);
            // A static shape starts no search: the dynamic ones it may meet look for it.
            if (isStatic)
            {
                for (IShape* const neighbour : cell.m_DynamicShapes)
                {
                    neighbour->AskForSearch();
                }
            }
            ShapesOf(cell, shape).Append(&shape);
            entry->m_Cells.Append(&cell);
        }
    }
}

void CGridSpace::LeaveCells(Entry& entry, uint32_t firstCell)
{
    for (uint32_t i = firstCell; i < entry.m_Cells.Count(); ++i)
    {
        ShapesOf(*entry.m_Cells[i], *entry.m_Shape).Remove(entry.m_Shape);
    }
    entry.m_Cells.Truncate(firstCell);
}

void CGridSpace::RemoveShape(IShape& shape)
{
    shape.GetSpaces().RemoveKeepingOrder(this);
    PtrArray<Entry>& entries = EntriesFor(shape);
    const uint32_t index = IndexOfEntry(entries, shape);
    if (index == entries.Count())
    {
        return;
    }
    LeaveCells(*entries[index], 0);
    delete entries[index];
    entries.RemoveAt(index);
}

void CGridSpace::RemoveAllShapes()
{
    for (PtrArray<Entry>* const entries : {&m_DynamicEntries, &m_StaticEntries})
    {
        for (Entry* const entry : *entries)
        {
            LeaveCells(*entry, 0);
            delete entry;
        }
        entries->Clear();
    }
}

// A shape whose bounds left its reach takes a new one, and the cells and the pair search follow.
void CGridSpace::Update()
{
    // The entries and their shapes lie anywhere in memory: each is asked for some entries ahead.
    constexpr uint32_t kEntriesAhead = 8;
    constexpr uint32_t kShapesAhead = 4;
    const uint32_t count = m_DynamicEntries.Count();
    for (uint32_t i = 0; i < count; ++i)
    {
        if (i + kEntriesAhead < count)
        {
            PrefetchBytes(m_DynamicEntries[i + kEntriesAhead], sizeof(Entry));
        }
        if (i + kShapesAhead < count)
        {
            PrefetchBytes(m_DynamicEntries[i + kShapesAhead]->m_Shape, sizeof(IShape));
        }
        Entry* const entry = m_DynamicEntries[i];
        IShape& shape = *entry->m_Shape;
        shape.KeepWithinReach();
        if (shape.GetSearchRequests() == entry->m_SeenRequests)
        {
            continue;
        }
        entry->m_SeenRequests = shape.GetSearchRequests();
        entry->m_Searches = true;
        if (!IsPlacedAtReach(*entry))
        {
            MoveEntry(*entry);
        }
    }
}

bool CGridSpace::IsPlacedAtReach(const Entry& entry)
{
    const IShape& shape = *entry.m_Shape;
    return entry.m_PlacedMin.x == shape.GetReachMin().x && entry.m_PlacedMin.y == shape.GetReachMin().y &&
           entry.m_PlacedMax.x == shape.GetReachMax().x && entry.m_PlacedMax.y == shape.GetReachMax().y;
}

// Brings the cells the entry occupies to the shape's new range, touching only cells that change.
void CGridSpace::MoveEntry(Entry& entry)
{
    entry.m_PlacedMin = entry.m_Shape->GetReachMin();
    entry.m_PlacedMax = entry.m_Shape->GetReachMax();
    PtrArray<Cell>& cells = entry.m_Cells;
    const CellRange range = RangeOf(*entry.m_Shape);
    uint32_t confirmed = 0;
    for (int32_t x = range.m_FirstX; x <= range.m_LastX; ++x)
    {
        for (int32_t y = range.m_FirstY; y <= range.m_LastY; ++y)
        {
            Cell* const cell = &CellAt(x, y);
            uint32_t index = confirmed;
            while (index < cells.Count() && cells[index] != cell)
            {
                ++index;
            }
            if (index == cells.Count())
            {
                cell->m_DynamicShapes.Append(entry.m_Shape);
                cells.Append(cell);
            }
            std::swap(cells[index], cells[confirmed]);
            ++confirmed;
        }
    }
    LeaveCells(entry, confirmed);
}

void CGridSpace::GeneratePairs(ContactMap& map)
{
    m_Searching.Clear();
    for (Entry* const entry : m_DynamicEntries)
    {
        if (entry->m_Searches && entry->m_Shape->GetBody()->GetIslands().IsEmpty())
        {
            entry->m_Searches = false;
            entry->m_Shape->SetLastSearch(map.GetSearchRound());
            m_Searching.Append(entry);
        }
    }
    for (const Entry* const entry : m_Searching)
    {
        for (Cell* const cell : entry->m_Cells)
        {
            PairWithCell(*entry, *cell, map);
        }
    }
    RenewQuietPairs(map);
}

bool CGridSpace::HasBoth(const ContactPair& pair) const
{
    return pair.m_FirstShape != nullptr && pair.m_SecondShape != nullptr &&
           pair.m_FirstShape->GetSpaces().Contains(this) && pair.m_SecondShape->GetSpaces().Contains(this);
}

// A pair of two shapes that kept their reach was not looked for, and its reaches still meet. A search by
// either shape that did not meet it found their reaches parted.
void CGridSpace::RenewQuietPairs(ContactMap& map) const
{
    const uint32_t round = map.GetSearchRound();
    const PtrArray<ContactPair>& pairs = map.Pairs();
    for (uint32_t i = 0; i < pairs.Count(); ++i)
    {
        PrefetchPairsAhead(pairs, i, kNarrowPhaseLookAhead);
        ContactPair* const pair = pairs[i];
        if (pair->m_LastMet == round || pair->m_InIsland || !HasBoth(*pair))
        {
            continue;
        }
        IShape& first = *pair->m_FirstShape;
        IShape& second = *pair->m_SecondShape;
        CBody& firstBody = *first.GetBody();
        CBody& secondBody = *second.GetBody();
        if (first.GetLastSearch() == round || second.GetLastSearch() == round ||
            !first.CanCollideWith(second) || firstBody.IsJoinedWithoutCollision(secondBody))
        {
            continue;
        }
        map.KeepMet(*pair);
        // Two resting bodies keep their pair as it is until one of them wakes.
        if (!firstBody.GetIslands().IsEmpty() && !secondBody.GetIslands().IsEmpty())
        {
            continue;
        }
        RunNarrowPhaseAgain(*pair);
        if (!pair->m_Contacts.IsEmpty())
        {
            WakeOnTouch(firstBody);
            WakeOnTouch(secondBody);
        }
    }
}

// A pair of two searching dynamic shapes is found from the later of the two in the cell's list, so each
// is tried once.
void CGridSpace::PairWithCell(const Entry& entry, Cell& cell, ContactMap& map) const
{
    IShape& shape = *entry.m_Shape;
    const uint32_t round = map.GetSearchRound();
    bool beforeShape = true;
    for (IShape* const candidate : cell.m_DynamicShapes)
    {
        if (candidate == &shape)
        {
            beforeShape = false;
        }
        else if (beforeShape || candidate->GetLastSearch() != round)
        {
            TryPair(shape, *candidate, map);
        }
    }
    for (IShape* const candidate : cell.m_StaticShapes)
    {
        TryPair(shape, *candidate, map);
    }
}

namespace
{

// Shapes whose reaches do not come within this distance cannot touch before one of them takes a new reach,
// and are not paired: the narrow phase would find nothing between them. It covers the contact margin,
// within which faces hold before touching.
constexpr float kBoundsReach = 0.05f;

bool ReachesMeet(const IShape& a, const IShape& b)
{
    return a.GetReachMin().x - kBoundsReach <= b.GetReachMax().x &&
           b.GetReachMin().x - kBoundsReach <= a.GetReachMax().x &&
           a.GetReachMin().y - kBoundsReach <= b.GetReachMax().y &&
           b.GetReachMin().y - kBoundsReach <= a.GetReachMax().y;
}

} // namespace

void CGridSpace::TryPair(IShape& shape, IShape& candidate, ContactMap& map) const
{
    CBody& candidateBody = *candidate.GetBody();
    if (!ReachesMeet(shape, candidate) || &candidateBody == shape.GetBody() ||
        !shape.CanCollideWith(candidate) || shape.GetBody()->IsJoinedWithoutCollision(candidateBody))
    {
        return;
    }
    const bool shapeFirst = MadeBefore(shape, candidate);
    IShape* const first = shapeFirst ? &shape : &candidate;
    IShape* const second = shapeFirst ? &candidate : &shape;
    bool firstMeeting = false;
    ContactPair* pair = map.Meet(first, second, firstMeeting);
    if (pair == nullptr)
    {
        pair = TakePair();
        pair->m_FirstShape = first;
        pair->m_SecondShape = second;
        RunNarrowPhase(*pair);
        map.Insert(pair);
        WakeOnTouch(candidateBody);
    }
    // A pair of a resting island keeps its contacts as they are.
    else if (firstMeeting && !pair->m_InIsland)
    {
        RunNarrowPhaseAgain(*pair);
        // Until now the bounds only met; a contact joins the two bodies' islands.
        if (!pair->m_Contacts.IsEmpty())
        {
            WakeOnTouch(candidateBody);
        }
    }
}

// A resting group touched by a moving body is rebuilt in this step.
void CGridSpace::WakeOnTouch(const CBody& touched)
{
    if (touched.IsDynamic())
    {
        for (Island* const island : touched.GetIslands())
        {
            island->m_Rebuild = true;
        }
    }
}

} // namespace Corvath
