/*
 * Builds a map cell's object from its tile code: the tile's description supplies a shared model
 * and a body to clone, and the cell's coordinates place both body and matrix.
 */
#include "Map/MapTile.h"

#include "Map/TileCode.h"
#include "Map/Tileset.h"

#include "Physics/Body.h"

CMapTile::CMapTile(int32_t tileCode, const CTileset* tileset, int32_t x, int32_t y)
    : IMatterObject(kTagMapTile), m_Tileset(tileset), m_TileCode(tileCode)
{
    SetCollideTarget(0);
    SetCollideGroup(kTilesCategory);
    // The sign is tested first because TileIdOfCode turns a negative code into 0, which may be the
    // id of a real tile.
    const STileDesc* const desc =
        tileset != nullptr && tileCode >= 0 ? tileset->GetTileDesc(TileIdOfCode(tileCode)) : nullptr;
    if (desc != nullptr)
    {
        // Nothing changes a tile's model once it is made, so every cell of the id draws the tileset's own.
        m_Model = desc->m_Model;
        SetBody(std::unique_ptr<Corvath::CBody>(desc->m_Body->Clone()));
        // The body's box is centred on its position, hence the half cell; the matrix below keeps
        // the corner.
        GetBody()->SetPositionXYZ(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, 0.0f, false);
    }
    m_WorldMatrix[12] = static_cast<float>(x);
    m_WorldMatrix[13] = static_cast<float>(y);
}

std::optional<Corvath::SBoundingBox> CMapTile::GetBounds() const
{
    if (m_Model == nullptr || m_Model->GetMesh() == nullptr)
    {
        return std::nullopt;
    }
    return m_Model->GetMesh()->GetBoundingBox();
}

uint32_t CMapTile::GetTileId() const
{
    return TileIdOfCode(m_TileCode);
}
