#pragma once

#include "GameObject/MatterObject.h"

#include "Graphics/Mesh.h"
#include "Graphics/Model.h"
#include "Math/Matrix4.h"
#include "Toolbox/CountedPtr.h"

#include <cstdint>
#include <optional>

class CTileset;

// One cell of a map segment's grid: the model of its tile in the tileset, shared with every cell of that
// tile, and a clone of the tile's static body at the cell.
// Ships know tiles by their type tag. The map draws its tiles itself, so a tile draws nothing.
class CMapTile : public IMatterObject
{
public:
    // At the integer grid cell (x, y): the body's centre is the cell's centre. A code the tileset does not
    // define gives a tile without model and body, which never enters a simulation.
    CMapTile(int32_t tileCode, const CTileset* tileset, int32_t x, int32_t y);

    // Tiles are not copied.
    IGameObject* Clone() const override { return nullptr; }
    Corvath::CModel* GetModel() override { return m_Model.Get(); }
    void Draw(Corvath::IGraphics&, float, bool) override {}
    // The corners of the model's mesh; none without a mesh.
    virtual std::optional<Corvath::SBoundingBox> GetBounds() const;

    int32_t GetTileCode() const { return m_TileCode; }
    // The tile's id within its tileset.
    uint32_t GetTileId() const;
    // Not counted: the map holds its tilesets.
    const CTileset* GetTileset() const { return m_Tileset; }
    // The identity moved to the cell's corner (x, y, 0).
    const Corvath::Matrix4& GetWorldMatrix() const { return m_WorldMatrix; }

protected:
    ~CMapTile() override = default;

private:
    const CTileset* const m_Tileset;
    const int32_t m_TileCode;
    Corvath::CountedPtr<Corvath::CModel> m_Model;
    Corvath::Matrix4 m_WorldMatrix = Corvath::kIdentityMatrix;
};
