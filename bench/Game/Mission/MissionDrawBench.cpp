// One frame of a mission drawn on a recording device: four segments of 100 x 100 tiles of the shipped
// tileset (one at the play plane, three behind it), 500 objects spread over the map on both sides of the
// play plane, and 300 projectiles in view (100 each of bullets, lasers and shocks). The device's call log
// is cleared after each frame.
//
// The peer measured in the same run is the plain loop of the same drawing: the tiles within each segment's
// view square drawn one by one, every object tested against the view square of its depth, and the
// projectiles' quads written into one array and drawn in batches of 1200 vertices with their materials.
// Prints the CPU time per frame of both and their ratio.

#include "Map/Map.h"
#include "Map/MapTile.h"
#include "Map/Tileset.h"
#include "Map/TilesetSource.h"
#include "Mission/Mission.h"
#include "Mission/MissionDrawing.h"

#include "File/FsMountTable.h"
#include "File/FsOpenPack.h"
#include "File/FsPackCommon.h"
#include "GameObject/MatterObject.h"
#include "Graphics/Model.h"
#include "Graphics/VertexBuffer.h"
#include "Graphics/VertexType.h"

#include "BenchDataPack.h"
#include "BenchGraphics.h"
#include "ShippedTilesets.h"
#include "StillTimeSource.h"
#include "TimeKeepingReporter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Draws one scene in two ways and compares their CPU times. MakeMap, ObjectPoint and
// ProjectileRecord describe the scene for both, so MissionFrame and PlainFrame differ in how they
// draw and not in what they are given. MissionFrame puts it into a real mission and draws through
// CMissionDrawing; PlainFrame keeps it in plain containers and does its own view test and
// batching. TimeFrames takes either class, builds it, asks IsReady() and then repeats Frame(). A
// change to the scene belongs in the shared functions, or the ratio loses its meaning.
constexpr uint32_t kSegmentSide = 100;
constexpr int32_t kSegments = 4;
constexpr int32_t kObjects = 500;
constexpr int32_t kProjectilesPerType = 100;
constexpr float kCameraHeight = -20.0f;
// The ratio of the 800 x 600 device both classes make; the plain loop's view square is worked out
// from it, so the two must change together.
constexpr float kAspectRatio = 1.3333334f;
const char* const kMissionFrame = "MissionFrame";
const char* const kPlain = "PlainFrameLoop";

// Its drawing is a mere count, so the frames measure the finding and calling of objects and not
// the drawing of models. DoNotOptimize keeps the count from being dropped.
class BenchObject final : public IMatterObject
{
public:
    explicit BenchObject(const Corvath::Vector3& position)
    {
        SetPosition(position.x, position.y, position.z, true);
    }
    IGameObject* Clone() const override { return nullptr; }
    Corvath::CModel* GetModel() override { return nullptr; }
    void Draw(Corvath::IGraphics&, float, bool) override { benchmark::DoNotOptimize(m_Draws += 1); }

    long m_Draws = 0;
};

// A projectile that stays as it was made: Update() changes nothing and reports true, and the
// record given at construction is handed back for every frame.
class BenchProjectile final : public IDrawnProjectile
{
public:
    explicit BenchProjectile(const SProjectileDrawRecord& record) : m_Record(record) {}
    int32_t GetWeaponType() const override { return m_Record.m_WeaponType; }
    float GetStrength() const override { return m_Record.m_Strength; }
    Corvath::Vector3 GetPosition() const override { return m_Record.m_Position; }
    bool Update(float) override { return true; }
    void EndAtNextUpdate() override {}
    void LimitAgeToHalfLife() override {}
    void TakeOwnersHold() override {}
    void AddToWorld(Corvath::CSimulation&) override {}
    void RemoveFromWorld(Corvath::CSimulation&) override {}
    SProjectileDrawRecord GetDrawRecord() const override { return m_Record; }
    void ClearLockColour() override {}

    SProjectileDrawRecord m_Record;
};

// Where object i stands: spread over the map, a tenth of them in front of the play plane.
Corvath::Vector3 ObjectPoint(const int32_t i)
{
    // The factors scatter neighbours over -100 to 99 on both axes. Object 7 stands at x = 259 %
    // 200 - 100 = -41 and y = 371 % 200 - 100 = 71. The pattern repeats every 200 objects, so
    // objects 0, 200 and 400 share one point.
    const float x = static_cast<float>((i * 37) % 200) - 100.0f;
    const float y = static_cast<float>((i * 53) % 200) - 100.0f;
    // The camera stands at negative depth, so -0.5 is on its side of the play plane; the others
    // lie at depths 0 to 3. Object 7 gets 3, object 10 gets -0.5.
    return {x, y, i % 10 == 0 ? -0.5f : static_cast<float>(i % 4)};
}

SProjectileDrawRecord ProjectileRecord(const int32_t type, const int32_t i)
{
    SProjectileDrawRecord record;
    record.m_WeaponType = type;
    // A grid of 20 columns and 5 rows around the middle of the view. Projectile 47 is at x = 7 -
    // 10 = -3 and y = 2 - 2.5 = -0.5. The three types use the same points and lie over one
    // another.
    record.m_Position = {static_cast<float>(i % 20) - 10.0f, static_cast<float>(i / 20) - 2.5f, 0.0f};
    record.m_Anchor = record.m_Position;
    record.m_BeamStart = record.m_Position;
    record.m_BeamAngle = 0.1f * static_cast<float>(i);
    record.m_PathVelocity = {1.0f, 0.5f, 0.0f};
    record.m_Size1 = 0.5f;
    record.m_Size2 = 0.2f;
    // An age of 0.2 in a life of 1 keeps every projectile well within its life, and nothing here
    // advances it.
    record.m_Age = 0.2f;
    record.m_Life = 1.0f;
    record.m_Strength = 1.0f;
    record.m_ExplosionLife = 1.0f;
    return record;
}

// The map the frames draw: the same in the mission and in the plain loop.
std::unique_ptr<CMap> MakeMap(ITilesetSource& tilesets)
{
    auto map = std::make_unique<CMap>(tilesets);
    // Without the default tileset there is no map; both callers take the null as not ready.
    if (!map->AddDefaultTileset())
    {
        return nullptr;
    }
    for (int32_t s = 0; s < kSegments; ++s)
    {
        CMapSegment* const segment = map->CreateSegment(nullptr);
        // A signed copy, since negating the unsigned constant would wrap to a huge value. With 100
        // the rectangle starts at -50, and the tiles run from -50 to 49.
        const auto side = static_cast<int32_t>(kSegmentSide);
        segment->SetRect(-side / 2, -side / 2, kSegmentSide, kSegmentSide);
        // Depths 0, 2, 4 and 6, growing away from the camera.
        segment->SetDepth(static_cast<double>(s) * 2.0);
        for (int32_t y = 0; y < side; ++y)
        {
            for (int32_t x = 0; x < side; ++x)
            {
                const int32_t cx = x - side / 2;
                const int32_t cy = y - side / 2;
                // Set at the segment's own depth, the same one DrawTiles later asks for. The four
                // segments come to 40000 tiles.
                segment->SetTile(cx, cy, new CMapTile(1, map->GetPrimaryTileset(), cx, cy),
                                 segment->GetDepth());
            }
        }
    }
    return map;
}

// A mission that draws the benchmark's map; whatever map the mission has of its own is put back at the end.
class BenchMission final : public CMission
{
public:
    // The base constructor runs first, so m_Map already holds the mission's own map when
    // m_MissionsMap notes it. Only then does the body put the benchmark's map in its place. The
    // parameter is empty after the move, which is why the body reads m_BenchMap.
    BenchMission(const SGameSetup& setup, std::unique_ptr<CMap> map)
        : CMission(setup, SMissionServices{}), m_BenchMap(std::move(map)), m_MissionsMap(m_Map)
    {
        m_Map = m_BenchMap.get();
    }
    // The benchmark's map is destroyed between this body and the base destructor. Without putting
    // the old pointer back, the base destructor would find m_Map pointing at a destroyed map.
    ~BenchMission() override { m_Map = m_MissionsMap; }
    BenchMission(const BenchMission&) = delete;
    BenchMission& operator=(const BenchMission&) = delete;

private:
    std::unique_ptr<CMap> m_BenchMap;
    CMap* const m_MissionsMap;
};

// The scene inside a running mission, drawn by the game's own drawing. Everything is added before
// the mission is initialized and started, and m_Drawing is made last so that it can stand for a
// complete setup.
class MissionFrame
{
public:
    MissionFrame()
    {
        platform::gpu::RecordingDevice* recording = nullptr;
        m_Graphics = MakeRecordingGraphics(800, 600, recording);
        m_Recording = recording;
        if (m_Graphics == nullptr || !MountDataPack())
        {
            return;
        }
        std::unique_ptr<CMap> map = MakeMap(m_Tilesets);
        if (map == nullptr)
        {
            return;
        }
        SGameSetup setup;
        setup.m_Clock = &m_SystemClock;
        m_Mission = std::make_unique<BenchMission>(setup, std::move(map));
        const Corvath::Vector3 eye{0.0f, 0.0f, kCameraHeight};
        m_Mission->GetCamera().SetPointTarget(&eye, nullptr);
        m_Mission->GetCamera().Snap();
        for (int32_t i = 0; i < kObjects; ++i)
        {
            auto* const object = new BenchObject(ObjectPoint(i));
            object->SetID(CGame::kFirstObjectId + static_cast<uint32_t>(i));
            m_Mission->AddObject(object);
            // Drops the reference from creation, which leaves the object to the mission. Nothing
            // here may use it afterwards.
            object->Release();
        }
        for (const int32_t type : {kWeaponBullet, kWeaponLaser, kWeaponShock})
        {
            for (int32_t i = 0; i < kProjectilesPerType; ++i)
            {
                m_Mission->AddProjectile(std::make_unique<BenchProjectile>(ProjectileRecord(type, i)));
            }
        }
        m_Mission->Initialize();
        m_Mission->Start();
        m_Mission->Update();
        m_Mission->SetRunning();
        m_Drawing = std::make_unique<CMissionDrawing>(*m_Graphics, SMissionDrawServices{});
    }
    ~MissionFrame()
    {
        // The drawing goes before the mission it draws, and both before the clock and the graphics
        // declared above them.
        m_Drawing.reset();
        m_Mission.reset();
    }
    MissionFrame(const MissionFrame&) = delete;
    MissionFrame& operator=(const MissionFrame&) = delete;

    bool IsReady() const { return m_Drawing != nullptr; }

    void Frame()
    {
        m_Graphics->BeginScene();
        m_Mission->Draw(*m_Drawing, false, false);
        m_Graphics->EndScene();
        m_Graphics->Present();
        m_Recording->ClearCalls();
    }

private:
    std::unique_ptr<Corvath::CDXGraphics> m_Graphics;
    platform::gpu::RecordingDevice* m_Recording = nullptr;
    // The map keeps to the tileset source it was made with, so the source is declared before the
    // mission that owns the map and outlives it.
    ShippedTilesets m_Tilesets;
    StillTimeSource m_Source;
    Corvath::SystemClock m_SystemClock{m_Source};
    std::unique_ptr<BenchMission> m_Mission;
    std::unique_ptr<CMissionDrawing> m_Drawing;
};

// The same scene without a mission: the map, the objects and the projectile records are held
// directly, and the camera is set by hand to the place the mission's camera is given.
class PlainFrame
{
public:
    PlainFrame()
    {
        platform::gpu::RecordingDevice* recording = nullptr;
        m_Graphics = MakeRecordingGraphics(800, 600, recording);
        m_Recording = recording;
        if (m_Graphics == nullptr || !MountDataPack())
        {
            return;
        }
        m_Map = MakeMap(m_Tilesets);
        for (int32_t i = 0; i < kObjects; ++i)
        {
            m_Objects.push_back(std::make_unique<BenchObject>(ObjectPoint(i)));
        }
        for (const int32_t type : {kWeaponBullet, kWeaponLaser, kWeaponShock})
        {
            for (int32_t i = 0; i < kProjectilesPerType; ++i)
            {
                m_Projectiles.push_back(ProjectileRecord(type, i));
            }
        }
        m_Projectile = std::make_unique<CProjectileDrawing>(*m_Graphics);
        m_Material = BlendedMaterial();
        m_VertexType = m_Graphics->GetVertexType(ProjectileVertexDeclaration());
        m_Camera.m_Eye = {0.0f, 0.0f, kCameraHeight};
        m_Camera.m_Target = {0.0f, 0.0f, 0.0f};
        // The view is worked out from the eye and the target, so both are set first.
        m_Camera.UpdateView();
        m_Camera.SetDefaultPerspective();
    }
    ~PlainFrame()
    {
        for (auto& object : m_Objects)
        {
            // The objects are reference counted. The pointer is first taken out of the unique_ptr,
            // so that Release() ends the object's life and the unique_ptr does not delete it as
            // well.
            object.release()->Release();
        }
        // GetVertexType gave a reference that is returned here, while the graphics object still
        // exists. It is null when the constructor returned early.
        if (m_VertexType != nullptr)
        {
            m_VertexType->Release();
        }
    }
    PlainFrame(const PlainFrame&) = delete;
    PlainFrame& operator=(const PlainFrame&) = delete;

    bool IsReady() const { return m_Map != nullptr && m_Projectile != nullptr; }

    void Frame()
    {
        m_Graphics->BeginScene();
        m_Graphics->SetCamera(m_Camera, true);
        DrawTiles();
        for (const auto& object : m_Objects)
        {
            const Corvath::Vector3 position = object->GetPosition();
            // The square is worked out anew for each object because the view widens with depth.
            // Objects outside it are tested but not drawn.
            const float r = HalfSquare(position.z);
            if (std::fabs(position.x) <= r && std::fabs(position.y) <= r)
            {
                object->Draw(*m_Graphics, 0.0f, false);
            }
        }
        DrawProjectiles();
        m_Graphics->EndScene();
        m_Graphics->Present();
        m_Recording->ClearCalls();
    }

private:
    static float HalfSquare(const float depth)
    {
        // Half the view's height is taken as half the distance from the camera, plus a margin of
        // 1. At depth 0 that is 20 * 0.5 + 1 = 11, the half width is 11 * 1.3333 + 1 = 15.67, and
        // the half diagonal returned is about 19.14. At depth 6 the result is about 24.14.
        const float halfHeight = (depth - kCameraHeight) * 0.5f + 1.0f;
        const float halfWidth = halfHeight * kAspectRatio + 1.0f;
        // The half diagonal reaches the corners of the view, so a square of this size covers the
        // view however it is turned about its middle.
        return std::sqrt(halfWidth * halfWidth + halfHeight * halfHeight);
    }

    void DrawTiles()
    {
        for (size_t s = 0; s < m_Map->GetSegmentCount(); ++s)
        {
            const CMapSegment& segment = *m_Map->GetSegment(s);
            const float r = HalfSquare(static_cast<float>(segment.GetDepth()));
            // Both ends are rounded down and included. At depth 0, 19.14 gives -20 to 19, which is
            // 40 x 40 tiles; at depth 6 it gives -25 to 24, or 50 x 50. All stay within the map's
            // -50 to 49.
            const auto from = static_cast<int32_t>(std::floor(-r));
            const auto to = static_cast<int32_t>(std::floor(r));
            // The segment's push carries the depth and each tile's push adds x and y to it, so
            // every push needs its pop for the next tile or segment to start from the right
            // matrix.
            m_Graphics->PushWorldMatrix();
            m_Graphics->TranslateWorldMatrix(0.0f, 0.0f, static_cast<float>(segment.GetDepth()));
            for (int32_t y = from; y <= to; ++y)
            {
                for (int32_t x = from; x <= to; ++x)
                {
                    CMapTile* tile = nullptr;
                    // Cells without a tile or a model are passed over before any matrix is pushed,
                    // so the skip leaves the stack as it was.
                    if (!segment.GetTile(x, y, segment.GetDepth(), tile) || tile == nullptr ||
                        tile->GetModel() == nullptr)
                    {
                        continue;
                    }
                    m_Graphics->PushWorldMatrix();
                    m_Graphics->TranslateWorldMatrix(static_cast<float>(x), static_cast<float>(y), 0.0f);
                    m_Graphics->SetCullMode(3);
                    m_Graphics->SetLightingEnable(true);
                    tile->GetModel()->DrawPass(*m_Graphics, 0);
                    m_Graphics->PopWorldMatrix();
                }
            }
            m_Graphics->PopWorldMatrix();
        }
    }

    void DrawProjectiles()
    {
        // Set once, as all three projectile types go through the same material and vertex type
        // here.
        m_Graphics->SetOldMaterial(&m_Material, false);
        m_Graphics->SetVertexType(m_VertexType);
        for (const SProjectileDrawRecord& record : m_Projectiles)
        {
            // Room is checked before adding, so a full batch is drawn and emptied first and no
            // quad is lost.
            if (!m_Batch.HasRoomFor(1))
            {
                DrawBatch();
            }
            // One quad for each projectile, which is why room for one is enough. Of a laser's
            // quads only the first is used.
            m_Batch.Add(record.m_WeaponType == kWeaponBullet  ? BulletQuad(record, {})
                        : record.m_WeaponType == kWeaponShock ? ShockQuad(record)
                                                              : LaserQuads(record, 0.0f).front());
        }
        // Draws what is left after the last full batch.
        DrawBatch();
    }

    void DrawBatch()
    {
        // Three vertices make a triangle, so a batch of 1200 vertices is drawn as 400 triangles.
        m_Graphics->DrawUserPrimitives(m_Batch.GetVertices(), 4, sizeof(SProjectileVertex),
                                       static_cast<int32_t>(m_Batch.GetVertexCount() / 3));
        m_Batch.Clear();
    }

    std::unique_ptr<Corvath::CDXGraphics> m_Graphics;
    platform::gpu::RecordingDevice* m_Recording = nullptr;
    ShippedTilesets m_Tilesets;
    std::unique_ptr<CMap> m_Map;
    std::vector<std::unique_ptr<BenchObject>> m_Objects;
    std::vector<SProjectileDrawRecord> m_Projectiles;
    std::unique_ptr<CProjectileDrawing> m_Projectile;
    Corvath::COldMaterial m_Material;
    Corvath::IVertexType* m_VertexType = nullptr;
    CProjectileBatch m_Batch;
    Corvath::CCamera m_Camera;
};

// Work needs a default constructor, IsReady() and Frame(). The library may call this function more
// than once while it settles the number of iterations, and each call builds a fresh scene outside
// the timed loop.
template <typename Work> void TimeFrames(benchmark::State& state)
{
    Work work;
    if (!work.IsReady())
    {
        state.SkipWithError("the graphics object, the data pack or the map could not be made");
        return;
    }
    for (auto _ : state)
    {
        work.Frame();
    }
}

void PrintRatio(const std::map<std::string, TimeKeepingReporter::Times>& times)
{
    const auto mission = times.find(kMissionFrame);
    const auto plain = times.find(kPlain);
    // A benchmark left out of the run has no entry, and the ratio needs a divisor above zero.
    if (mission == times.end() || plain == times.end() || plain->second.cpu <= 0)
    {
        return;
    }
    std::printf(
        "\n%d segments of %ux%u tiles, %d objects, %d projectiles, CPU time per frame: mission %.3f ms, "
        "plain loop %.3f ms\n",
        kSegments, kSegmentSide, kSegmentSide, kObjects, 3 * kProjectilesPerType, mission->second.cpu,
        plain->second.cpu);
    // Above 1 the mission costs more than the plain loop: 2.0 ms against 1.6 ms prints 1.25.
    std::printf("mission / plain loop: %.2f\n", mission->second.cpu / plain->second.cpu);
}

} // namespace

// Each runs for at least a second, so the number of frames is the library's choice and may differ
// between the two.
BENCHMARK(TimeFrames<MissionFrame>)->Name(kMissionFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(TimeFrames<PlainFrame>)->Name(kPlain)->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char** argv)
{
    return RunBenchmarksThenPrint(argc, argv, PrintRatio);
}
