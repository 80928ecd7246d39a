#pragma once

#include "Map/Backdrop.h"
#include "Map/MapLayer.h"
#include "Map/MapSegment.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Math/Vector3.h"

namespace Corvath
{
class CCamera;
class CSimulation;
class FsFile;
class IGraphics;
} // namespace Corvath

class CMapTile;
class IBackdropSource;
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
    // The most a map's segments may take in memory when its section is read, in bytes: about 170,000
    // tiles, nearly two full segments of 300 x 300.
    static constexpr uint64_t kMemoryBudget = uint64_t{1} << 30;

    static constexpr float kBackdropScale = 1000.0f;
    static constexpr float kIncomingBackdropScale = 999.0f;
    // A fade runs this much of the way each second of game time.
    static constexpr float kBackdropFadeRate = 0.4f;

    // Without a backdrop source the map has no backdrop to show.
    explicit CMap(ITilesetSource& tilesets, const IBackdropSource* backdrops = nullptr);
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
    // Switches to the backdrop at once; a fade that ran is dropped.
    void SetBackdrop(int32_t id);
    // Starts fading the backdrop in over the current one; an id without a description only changes the id.
    void FadeToBackdrop(int32_t id);
    // 1 when no fade runs.
    float GetBackdropFade() const { return m_BackdropFade; }
    // The description of the map's backdrop id, or null; its index in the source's list, or -1.
    const SSkyBoxDesc* GetBackdropDesc() const;
    int32_t GetBackdropIndex() const;
    const std::vector<std::unique_ptr<CBackdrop>>& GetCurrentBackdrops() const { return m_CurrentBackdrops; }
    const std::vector<std::unique_ptr<CBackdrop>>& GetIncomingBackdrops() const
    {
        return m_IncomingBackdrops;
    }
    // The backdrop's turn so far, a unit quaternion (x, y, z, w).
    const std::array<float, 4>& GetBackdropOrientation() const { return m_BackdropOrientation; }

    // Turns the backdrop by the camera's motion (or the simulated velocity over dt, the game clock's step)
    // and draws it about the camera's target; a running fade advances by dt. The camera is left as it was.
    void UpdateAndDrawBackdrop(Corvath::IGraphics& graphics, Corvath::CCamera& camera, float dt);
    // The backdrop (unless gridOnly), then each segment's tiles in view (unless gridOnly) and, for the
    // editor unless noGrid, its grid. Without perspective each segment's depth gets an orthographic view
    // of what the camera's distance shows of it. The editor's view is as wide as its viewport.
    void DrawSegments(Corvath::IGraphics& graphics, Corvath::CCamera& camera, bool perspective, bool noGrid,
                      bool forEditor, bool gridOnly, float dt);

    // The five backdrop settings that open the map section: mode, speed, rotate-z, simulated x and y.
    void WriteBackdropSettings(Corvath::FsFile& file) const;
    bool ReadBackdropSettings(Corvath::FsFile& file);
    // The rest of the map section: tilesets, backdrop id, segments and layers. False only without a file.
    bool WriteTo(Corvath::FsFile* file) const;
    // Replaces the map's tilesets, segments and layers; the segments' bodies go into the simulation. False,
    // with an error logged and the map left empty, when a record does not read, a count is more than the
    // bytes left or than the map holds, the segments need more memory than the budget, or a tileset cannot
    // be loaded. The budget is in bytes, kMemoryBudget unless a caller gives its own.
    bool ReadFrom(Corvath::FsFile* file, Corvath::CSimulation* simulation,
                  uint64_t memoryBudget = kMemoryBudget);

private:
    bool ReadTilesets(Corvath::FsFile& file);
    bool ReadSegments(Corvath::FsFile& file, Corvath::CSimulation* simulation, SMapMemoryBudget& budget);
    bool ReadLayers(Corvath::FsFile& file);
    void Clear();
    Corvath::Vector3 BackdropMotion(const Corvath::CCamera& camera, float dt);
    void TurnBackdrop(const Corvath::Vector3& motion, const Corvath::CCamera& camera);
    void DrawBackdrops(Corvath::IGraphics& graphics, float dt);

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
    const IBackdropSource* m_BackdropSource;
    std::vector<std::unique_ptr<CBackdrop>> m_CurrentBackdrops;
    std::vector<std::unique_ptr<CBackdrop>> m_IncomingBackdrops;
    // None until the first frame the backdrop follows the camera.
    std::optional<Corvath::Vector3> m_LastEye;
    std::array<float, 4> m_BackdropOrientation{0.0f, 0.0f, 0.0f, 1.0f};
};
