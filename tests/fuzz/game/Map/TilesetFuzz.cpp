// Any bytes as a tileset file. No graphics object exists, so no mesh or material name reaches a file; the
// tiles, their bodies and the three indices are checked against each other.

#include "FuzzMemoryBound.h"
#include "Map/Tileset.h"

#include "Toolbox/CountedPtr.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace
{

// Aborting makes libFuzzer treat the input as a crash and keep it.
void Fail(const char* what)
{
    std::fprintf(stderr, "tileset_fuzz: %s\n", what);
    std::abort();
}

// Compares addresses, so another tile with equal values does not count. A null list holds nothing.
bool Lists(const CTileset::TileList* list, const STileDesc* tile)
{
    return list != nullptr && std::find(list->begin(), list->end(), tile) != list->end();
}

void CheckTile(const CTileset& tileset, const STileDesc& tile)
{
    // Only the id is compared, not the address, so tiles that share an id would pass here.
    const STileDesc* const byId = tileset.GetTileDesc(tile.m_Id);
    if (byId == nullptr || byId->m_Id != tile.m_Id)
    {
        Fail("a tile's id finds no tile of that id");
    }
    // Every association bit must be in the mask: 0x55 with mask 0x54 leaves 0x54 and fails, with
    // mask 0xFF it leaves 0x55 and passes.
    if ((tile.m_AcceptedMask & tile.m_Association) != tile.m_Association)
    {
        Fail("a tile does not accept its own pattern");
    }
    // The tile itself must be in the list for its group and pattern; an equal one is not enough.
    if (!Lists(tileset.FindTileEntry(tile.m_GroupId, tile.m_Association), &tile))
    {
        Fail("a tile is not found under its own pattern");
    }
    if (tile.m_Model == nullptr || tile.m_Model->GetMesh() != nullptr ||
        tile.m_Model->GetMaterial() != nullptr)
    {
        Fail("a tile's model is missing or has a mesh without a graphics object");
    }
    if (tile.m_Body == nullptr || tile.m_Body->IsDynamic() || tile.m_Body->GetShapes().Count() != 1)
    {
        Fail("a tile's body is not one static shape");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzMemoryBound memory(size);
    const auto tileset = Corvath::CountedPtr<CTileset>::Adopt(new CTileset());
    const bool loaded =
        tileset->LoadText("fuzz.xtst", std::string_view(reinterpret_cast<const char*>(data), size));
    // An accepted file may still have no tiles; the loop below then does nothing.
    if (!loaded && tileset->GetTileCount() != 0)
    {
        Fail("a refused file kept tiles");
    }
    if (tileset->GetTileCount() > CTileset::kMaxTiles)
    {
        Fail("more tiles than a tileset holds");
    }
    for (size_t index = 0; index < tileset->GetTileCount(); ++index)
    {
        CheckTile(*tileset, *tileset->GetTile(index));
    }
    // The count is the first index past the end, and index 0 when the tileset is empty.
    if (tileset->GetTile(tileset->GetTileCount()) != nullptr)
    {
        Fail("a tile past the end");
    }
    return 0;
}
