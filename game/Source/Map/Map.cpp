/*
 * Keeps the map's tilesets, segments and layers and moves them to and from the map section of a
 * file. Segments and layers are held in sorted lists, which the search for a free number and the
 * insertion both rely on. Cell queries and changes go through the segments in number order, and
 * the first one that accepts the cell decides. Reading follows the order of writing, with the
 * tilesets ahead of the segments that need them, and a failed read empties these lists again. The
 * backdrop settings have their own pair of methods.
 */
#include "Map/Map.h"

#include "Map/MapText.h"
#include "Map/MapTile.h"
#include "Map/TilesetSource.h"

#include "File/FsFile.h"
#include "Toolbox/Log.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

namespace
{
const Corvath::LogSource kLog{0x131, "Source/Map/Map"};

// The fewest bytes a record can take, to refuse counts that the rest of the section cannot hold.
constexpr uint64_t kSmallestTilesetName = 1;
// The sum is 25 bytes for a segment; the layer's below is 13. They must not exceed what a real
// record can take, or valid sections would be refused.
constexpr uint64_t kSmallestSegment = 4 + 1 + 4 + 4 + 4 + 4 + 4;
constexpr uint64_t kSmallestLayer = 4 + 4 + 1 + 4;

// A position past the end counts as the end, so the unsigned subtraction gives 0 instead of
// wrapping to a huge number.
uint64_t BytesLeft(Corvath::FsFile& file)
{
    const uint64_t size = file.GetSize();
    return size - std::min(size, file.Tell());
}

// Reads a count and checks it against the bytes left and the most the map holds.
bool ReadCount(Corvath::FsFile& file, uint64_t smallestRecord, uint64_t most, uint32_t& count)
{
    // The bytes left are measured after the count itself was read. Dividing them avoids the
    // overflow a product of count and record size could have: with 100 bytes left and records of
    // 25, a count of 4 passes and 5 is refused.
    return file.ReadUInt(count) && count <= most && count <= BytesLeft(file) / smallestRecord;
}

// The lowest number from 1 that no item of the sorted list has.
template <typename Item, typename Number> uint32_t LowestFree(const std::vector<Item>& sorted, Number number)
{
    // The numbers 1, 2, 4 give 3. Numbers below the candidate are passed over, so zeros, negatives
    // and duplicates do no harm: 0, 1, 1, 3 gives 2. On an unsorted list the early break could
    // answer a number that is taken.
    uint32_t candidate = 1;
    for (const Item& item : sorted)
    {
        // 64 bits hold both the signed segment numbers and the unsigned layer ids without a change
        // of value.
        const auto taken = static_cast<int64_t>(number(*item));
        if (taken == candidate)
        {
            ++candidate;
        }
        else if (taken > candidate)
        {
            break;
        }
    }
    return candidate;
}

} // namespace

CMap::CMap(ITilesetSource& tilesets, const IBackdropSource* backdrops)
    : m_TilesetSource(tilesets), m_BackdropSource(backdrops)
{
    // The default id alone would leave the map without a model; this call looks up the description
    // and builds it.
    SetBackdrop(1);
}

CMap::~CMap()
{
    Clear();
}

bool CMap::AddDefaultTileset()
{
    Corvath::CountedPtr<CTileset> tileset = m_TilesetSource.GetTileset(kDefaultTileset);
    if (tileset == nullptr)
    {
        return false;
    }
    m_Tilesets.push_back(std::move(tileset));
    return true;
}

CTileset* CMap::GetPrimaryTileset() const
{
    return m_Tilesets.empty() ? nullptr : m_Tilesets.front().Get();
}

CMapSegment* CMap::CreateSegment(Corvath::CSimulation* simulation)
{
    if (m_Segments.size() >= kMaxSegments)
    {
        return nullptr;
    }
    auto segment = std::make_unique<CMapSegment>(simulation);
    segment->SetNumber(static_cast<int32_t>(
        LowestFree(m_Segments, [](const CMapSegment& item) { return item.GetNumber(); })));
    // The pointer is taken before the move empties the unique_ptr. It stays valid when the list
    // grows or shifts, as only the owning pointers move.
    CMapSegment* const created = segment.get();
    InsertSegment(std::move(segment));
    return created;
}

void CMap::InsertSegment(std::unique_ptr<CMapSegment> segment)
{
    // The searches below dereference each item without a test, so a null must not enter the list.
    if (segment == nullptr)
    {
        return;
    }
    // Only a strictly greater number stops the search, so a segment with a number already present
    // goes behind its equals, and the highest number goes to the end. The limit on the count is
    // not checked here but by CreateSegment and ReadSegments.
    const auto place = std::find_if(m_Segments.begin(), m_Segments.end(),
                                    [&](const std::unique_ptr<CMapSegment>& item)
                                    { return item->GetNumber() > segment->GetNumber(); });
    m_Segments.insert(place, std::move(segment));
}

std::unique_ptr<CMapSegment> CMap::RemoveSegment(const CMapSegment* segment)
{
    const auto found =
        std::find_if(m_Segments.begin(), m_Segments.end(),
                     [&](const std::unique_ptr<CMapSegment>& item) { return item.get() == segment; });
    if (found == m_Segments.end())
    {
        return nullptr;
    }
    // Ownership leaves the slot before the erase, which would otherwise destroy the segment.
    std::unique_ptr<CMapSegment> removed = std::move(*found);
    m_Segments.erase(found);
    return removed;
}

// The index is a place in number order, not a segment number: with segments 1 and 3, index 1
// answers segment 3. Inserting or removing a segment shifts the ones behind it.
CMapSegment* CMap::GetSegment(size_t index) const
{
    return index < m_Segments.size() ? m_Segments[index].get() : nullptr;
}

CMapLayer* CMap::CreateLayer()
{
    if (m_Layers.size() >= kMaxLayers)
    {
        return nullptr;
    }
    auto layer = std::make_unique<CMapLayer>();
    layer->SetId(LowestFree(m_Layers, [](const CMapLayer& item) { return item.GetId(); }));
    CMapLayer* const created = layer.get();
    InsertLayer(std::move(layer));
    return created;
}

void CMap::InsertLayer(std::unique_ptr<CMapLayer> layer)
{
    if (layer == nullptr)
    {
        return;
    }
    // Same order rule as for segments: ascending ids, equal ids in the order they were inserted.
    const auto place =
        std::find_if(m_Layers.begin(), m_Layers.end(),
                     [&](const std::unique_ptr<CMapLayer>& item) { return item->GetId() > layer->GetId(); });
    m_Layers.insert(place, std::move(layer));
}

std::unique_ptr<CMapLayer> CMap::RemoveLayer(const CMapLayer* layer)
{
    // The search compares addresses, so null or a layer of another map is not found and nothing
    // changes.
    const auto found =
        std::find_if(m_Layers.begin(), m_Layers.end(),
                     [&](const std::unique_ptr<CMapLayer>& item) { return item.get() == layer; });
    if (found == m_Layers.end())
    {
        return nullptr;
    }
    std::unique_ptr<CMapLayer> removed = std::move(*found);
    m_Layers.erase(found);
    return removed;
}

CMapLayer* CMap::GetLayer(size_t index) const
{
    return index < m_Layers.size() ? m_Layers[index].get() : nullptr;
}

CMapTile* CMap::PickTile(int32_t x, int32_t y, double z) const
{
    for (const std::unique_ptr<CMapSegment>& segment : m_Segments)
    {
        CMapTile* tile = nullptr;
        // A segment that holds the cell ends the search even when the cell is empty, so an empty
        // cell is not filled from a later segment.
        if (segment->GetTile(x, y, z, tile))
        {
            return tile;
        }
    }
    return nullptr;
}

int32_t CMap::GetTileTypeAt(int32_t x, int32_t y, double z) const
{
    const CMapTile* const tile = PickTile(x, y, z);
    return tile != nullptr ? static_cast<int32_t>(tile->GetTileId()) : -1;
}

bool CMap::SetTileAt(int32_t x, int32_t y, CMapTile* tile, double z)
{
    for (const std::unique_ptr<CMapSegment>& segment : m_Segments)
    {
        if (segment->SetTile(x, y, tile, z))
        {
            return true;
        }
    }
    // The caller gave up its reference with the call, so a tile that no segment took would leak
    // without this release. A null tile is offered to the segments like any other.
    if (tile != nullptr)
    {
        tile->Release();
    }
    return false;
}

void CMap::SetBackdropSimulatedVelocity(float x, float y)
{
    m_BackdropSimulatedX = x;
    m_BackdropSimulatedY = y;
}

// ReadBackdropSettings reads these five values back in the same order, so a change here needs the
// same change there.
void CMap::WriteBackdropSettings(Corvath::FsFile& file) const
{
    file.WriteUInt(static_cast<uint32_t>(m_BackdropMode));
    file.WriteFloat(m_BackdropSpeed);
    file.WriteUInt(m_BackdropRotateZ ? 1 : 0);
    file.WriteFloat(m_BackdropSimulatedX);
    file.WriteFloat(m_BackdropSimulatedY);
}

bool CMap::ReadBackdropSettings(Corvath::FsFile& file)
{
    // Everything is read into locals first, so a file that ends early leaves the present settings
    // untouched.
    uint32_t mode = 0;
    float speed = 0.0f;
    uint32_t rotateZ = 0;
    float x = 0.0f;
    float y = 0.0f;
    if (!file.ReadUInt(mode) || !file.ReadFloat(speed) || !file.ReadUInt(rotateZ) || !file.ReadFloat(x) ||
        !file.ReadFloat(y))
    {
        return false;
    }
    m_BackdropMode = static_cast<EBackdropMode>(mode);
    m_BackdropSpeed = speed;
    m_BackdropRotateZ = rotateZ != 0;
    SetBackdropSimulatedVelocity(x, y);
    return true;
}

bool CMap::WriteTo(Corvath::FsFile* file) const
{
    if (file == nullptr)
    {
        return false;
    }
    file->WriteUInt(static_cast<uint32_t>(m_Tilesets.size()));
    for (const Corvath::CountedPtr<CTileset>& tileset : m_Tilesets)
    {
        const std::string& name = tileset->GetFileName();
        file->Write(name.data(), static_cast<uint32_t>(name.size()));
        // No length is written, so the zero marks where the name ends; an empty name takes this
        // one byte, the smallest tileset record.
        file->WriteChar(0);
    }
    // A negative id survives the casts: -1 is written as 0xFFFFFFFF and ReadFrom turns it back
    // into -1.
    file->WriteUInt(static_cast<uint32_t>(m_BackdropId));
    file->WriteUInt(static_cast<uint32_t>(m_Segments.size()));
    for (const std::unique_ptr<CMapSegment>& segment : m_Segments)
    {
        segment->WriteTo(*file, m_Tilesets);
    }
    file->WriteUInt(static_cast<uint32_t>(m_Layers.size()));
    for (const std::unique_ptr<CMapLayer>& layer : m_Layers)
    {
        layer->Write(*file);
    }
    return true;
}

bool CMap::ReadFrom(Corvath::FsFile* file, Corvath::CSimulation* simulation, uint64_t memoryBudget)
{
    if (file == nullptr)
    {
        return false;
    }
    // The old content goes before anything is read, so it is lost even when the read fails; only a
    // null file leaves the map as it was.
    Clear();
    uint32_t backdropId = 0;
    SMapMemoryBudget budget{memoryBudget};
    // The chain stops at the first part that fails. Its order is that of the file, and the
    // segments find m_Tilesets already filled.
    const bool read = ReadTilesets(*file) && file->ReadUInt(backdropId) &&
                      ReadSegments(*file, simulation, budget) && ReadLayers(*file);
    if (budget.m_Exceeded)
    {
        // The shift turns bytes into MB: the default budget of 2^30 is reported as 1024.
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "The map section needs more than the %u MB a map may take",
                           static_cast<unsigned>(memoryBudget >> 20));
    }
    if (!read)
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "The map section is damaged or names a tileset that cannot be loaded");
        Clear();
        return false;
    }
    // The id waits in a local until all parts have been read, so a failed read keeps the backdrop
    // shown before.
    SetBackdrop(static_cast<int32_t>(backdropId));
    return true;
}

bool CMap::ReadTilesets(Corvath::FsFile& file)
{
    uint32_t count = 0;
    // Tilesets have no limit of their own; the bytes left are what bounds the count.
    if (!ReadCount(file, kSmallestTilesetName, UINT32_MAX, count))
    {
        return false;
    }
    for (uint32_t index = 0; index < count; ++index)
    {
        std::string name;
        if (!ReadMapText(file, name))
        {
            return false;
        }
        Corvath::CountedPtr<CTileset> tileset = m_TilesetSource.GetTileset(name);
        if (tileset == nullptr)
        {
            return false;
        }
        // Appending keeps the order of the file, so the first name becomes the primary tileset.
        m_Tilesets.push_back(std::move(tileset));
    }
    return true;
}

bool CMap::ReadSegments(Corvath::FsFile& file, Corvath::CSimulation* simulation, SMapMemoryBudget& budget)
{
    uint32_t count = 0;
    if (!ReadCount(file, kSmallestSegment, kMaxSegments, count))
    {
        return false;
    }
    for (uint32_t index = 0; index < count; ++index)
    {
        auto segment = std::make_unique<CMapSegment>(simulation);
        // One budget is passed by reference through all segments, so it limits their sum. A
        // segment that fails is destroyed here before it enters the map.
        if (!segment->ReadFrom(file, m_Tilesets, simulation, budget))
        {
            return false;
        }
        // Sorting happens on insertion, so the file may list its segments in any order.
        InsertSegment(std::move(segment));
    }
    return true;
}

bool CMap::ReadLayers(Corvath::FsFile& file)
{
    uint32_t count = 0;
    if (!ReadCount(file, kSmallestLayer, kMaxLayers, count))
    {
        return false;
    }
    for (uint32_t index = 0; index < count; ++index)
    {
        auto layer = std::make_unique<CMapLayer>();
        if (!layer->Read(file))
        {
            return false;
        }
        InsertLayer(std::move(layer));
    }
    return true;
}

// The backdrop's id, settings and models are not touched.
void CMap::Clear()
{
    // Segments first: their tiles point at the tilesets.
    m_Segments.clear();
    m_Layers.clear();
    m_Tilesets.clear();
}
