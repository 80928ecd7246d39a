#pragma once

#include "Mission/MapLayer.h"
#include "Mission/MapSegment.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvath
{
class CSimulation;
class FsFile;
} // namespace Corvath

class CMapTile;
class ITilesetSource;

// How the backdrop turns: not at all, with the camera's motion, or at a simulated velocity.
enum class EBackdropMode : int32_t
{
    Stationary = 0,
    Camera = 1,
    Simulated = 2,
};

// The play field of a mission or a campaign: the tilesets its tiles come from, its segments of tiles in
// number order, its named layers in id order and its backdrop settings. The map owns its segments and
// layers and holds a reference on each tileset.
class CMap
{
public:
    static constexpr size_t kMaxSegments = 2000;
    static constexpr size_t kMaxLayers = 50;
    static constexpr const char* kDefaultTileset = "Data/Tilesets/basic.xtst";

    explicit CMap(ITilesetSource& tilesets);
    CMap(const CMap&) = delete;
    CMap& operator=(const CMap&) = delete;
    virtual ~CMap();

    // Appends the game's basic tileset; false when it cannot be loaded.
    bool AddDefaultTileset();
    // Tileset 0, or null.
    CTileset* GetPrimaryTileset() const;
    const TilesetList& GetTilesets() const { return m_Tilesets; }

    // A new segment with the lowest free number from 1, owned by the map; null when the map has 2000.
    CMapSegment* CreateSegment(Corvath::CSimulation* simulation);
    // Before the first segment with a greater number.
    void InsertSegment(std::unique_ptr<CMapSegment> segment);
    // Hands the segment back to the caller; null when the map does not hold it.
    std::unique_ptr<CMapSegment> RemoveSegment(const CMapSegment* segment);
    // Null out of range.
    CMapSegment* GetSegment(size_t index) const;
    size_t GetSegmentCount() const { return m_Segments.size(); }

    // A new layer with the lowest free id from 1, owned by the map; null when the map has 50.
    CMapLayer* CreateLayer();
    void InsertLayer(std::unique_ptr<CMapLayer> layer);
    std::unique_ptr<CMapLayer> RemoveLayer(const CMapLayer* layer);
    CMapLayer* GetLayer(size_t index) const;
    size_t GetLayerCount() const { return m_Layers.size(); }

    // The tile of the first segment at depth z that holds the cell; null when it is empty or none does.
    CMapTile* PickTile(int32_t x, int32_t y, double z) const;
    // The id of that tile, or -1.
    int32_t GetTileTypeAt(int32_t x, int32_t y, double z) const;
    // Offers the tile to each segment in turn. The segment that takes it holds the caller's reference;
    // when none does, the tile is released and the answer is false.
    bool SetTileAt(int32_t x, int32_t y, CMapTile* tile, double z);

    EBackdropMode GetBackdropMode() const { return m_BackdropMode; }
    void SetBackdropMode(EBackdropMode mode) { m_BackdropMode = mode; }
    float GetBackdropSpeed() const { return m_BackdropSpeed; }
    void SetBackdropSpeed(float speed) { m_BackdropSpeed = speed; }
    bool GetBackdropRotateZ() const { return m_BackdropRotateZ; }
    void SetBackdropRotateZ(bool rotate) { m_BackdropRotateZ = rotate; }
    float GetBackdropSimulatedX() const { return m_BackdropSimulatedX; }
    float GetBackdropSimulatedY() const { return m_BackdropSimulatedY; }
    void SetBackdropSimulatedVelocity(float x, float y);
    int32_t GetBackdropId() const { return m_BackdropId; }
    // Switches to the backdrop at once.
    void SetBackdrop(int32_t id);
    // 1 when no fade runs.
    float GetBackdropFade() const { return m_BackdropFade; }

    // The five backdrop settings that open the map section: mode, speed, rotate-z, simulated x and y.
    void WriteBackdropSettings(Corvath::FsFile& file) const;
    bool ReadBackdropSettings(Corvath::FsFile& file);
    // The rest of the map section: tilesets, backdrop id, segments and layers. False only without a file.
    bool WriteTo(Corvath::FsFile* file) const;
    // Replaces the map's tilesets, segments and layers; the segments' bodies go into the simulation. False,
    // with an error logged and the map left empty, when a record does not read, a count is more than the
    // bytes left or than the map holds, or a tileset cannot be loaded.
    bool ReadFrom(Corvath::FsFile* file, Corvath::CSimulation* simulation);

private:
    bool ReadTilesets(Corvath::FsFile& file);
    bool ReadSegments(Corvath::FsFile& file, Corvath::CSimulation* simulation);
    bool ReadLayers(Corvath::FsFile& file);
    void Clear();

    ITilesetSource& m_TilesetSource;
    TilesetList m_Tilesets;
    std::vector<std::unique_ptr<CMapSegment>> m_Segments;
    std::vector<std::unique_ptr<CMapLayer>> m_Layers;
    EBackdropMode m_BackdropMode = EBackdropMode::Camera;
    float m_BackdropSpeed = 1.0f;
    bool m_BackdropRotateZ = true;
    float m_BackdropSimulatedX = 0.0f;
    float m_BackdropSimulatedY = 0.0f;
    int32_t m_BackdropId = 1;
    float m_BackdropFade = 1.0f;
};
