// The sample campaign's first mission ("Drone Field", read from the shipped pack through the game's own
// catalogue) with four players and 200 drones of the pack's object set: each player a campaign record of
// the starting parts, every part fitted, flying its ship and drawing its HUD. Each run steps and draws 600
// frames of 1/60 s on a recording device (no window); the device's call log is cleared after each frame.
//
// Three parts of a frame are timed: the mission's step (logic and physics), the physics alone (the
// mission's world stepped once more on the same bodies, outside the frame's time) and the drawing. The peer
// measured in the same run is the same frame with the mission's objects removed (the players stay).
// Prints the milliseconds per frame of each part and the ratio of the whole frames.

#include "Campaign/Campaign.h"
#include "Core/Services/FontLoading.h"
#include "Core/States/MissionPlayerDrawings.h"
#include "Map/TilesetCache.h"
#include "Map/TilesetSource.h"
#include "MapManager/BuiltInCampaigns.h"
#include "MapManager/MapManager.h"
#include "MapManager/MapPackFile.h"
#include "Menu/PlayerHud/PlayerMissionMenu.h"
#include "Mission/Mission.h"
#include "Mission/MissionDrawing.h"
#include "ObjectManager/ObjectManager.h"
#include "Player/Player.h"
#include "PlayerShip/PlayerShip.h"
#include "Trigger/Trigger.h"
#include "Trigger/TriggerSet.h"

#include "File/FsFile.h"
#include "File/FsFolderMount.h"
#include "File/FsMountTable.h"
#include "GameObject/MatterObject.h"

#include "BenchDataPack.h"
#include "BenchGraphics.h"
#include "StillTimeSource.h"
#include "TimeKeepingReporter.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace
{

constexpr int32_t kWidth = 1280;
constexpr int32_t kHeight = 720;
constexpr int kFrames = 600;
constexpr double kStep = 1.0 / 60.0;
constexpr int kDrones = 200;
constexpr int kDroneColumns = 20;
constexpr uint32_t kDroneDefinition = 1u << 24 | 1;
constexpr const char* kPack = "Data/Campaigns/Mendrel.game";
const char* const kFull = "SampleMissionFrame";
const char* const kEmpty = "SampleMissionFrameWithoutObjects";

// Milliseconds per frame of each part, by benchmark name.
struct SParts
{
    double m_Step = 0.0;
    double m_Physics = 0.0;
    double m_Drawing = 0.0;
};
std::map<std::string, SParts> g_Parts;
// The players' ships still flying after the last frame.
std::map<std::string, int> g_ShipsLeft;

class CTilesets final : public ITilesetSource
{
public:
    Corvath::CountedPtr<CTileset> GetTileset(const std::string& fileName) override
    {
        return m_Cache.Get(fileName);
    }
    void Clear() { m_Cache.Clear(); }

private:
    CTilesetCache m_Cache;
};

class COwner final : public IMissionOwner
{
public:
    explicit COwner(const std::array<std::unique_ptr<CPlayer>, 4>& players) : m_Players(players) {}
    IMissionPlayer* GetPlayer(const int32_t slot) const override
    {
        return slot >= 0 && slot < 4 ? m_Players[static_cast<size_t>(slot)].get() : nullptr;
    }
    int32_t GetPlayerCount() const override { return 4; }
    int32_t GetActivePlayerCount() const override { return 4; }
    int32_t GetDifficulty() const override { return 1; }
    void TakeObjectiveStates(const CMission&) override {}

private:
    const std::array<std::unique_ptr<CPlayer>, 4>& m_Players;
};

// Opens the pack's inner file and hands it to the reader.
bool ReadInner(const std::string& innerPath, const std::function<bool(Corvath::FsFile&)>& read)
{
    CMapPackFile pack;
    Corvath::FsFile* const file = pack.Open(kPack, innerPath, false, false);
    const bool wasRead = file != nullptr && read(*file);
    pack.Close();
    return wasRead;
}

// The mission, its players and their HUDs, and the drawing over a recording device.
class Frame
{
public:
    explicit Frame(const bool withObjects)
    {
        platform::gpu::RecordingDevice* recording = nullptr;
        m_Graphics = MakeRecordingGraphics(kWidth, kHeight, recording);
        m_Recording = recording;
        if (m_Graphics == nullptr || !MountDataPack() || !MountObjectSets() || !ReadCampaign() ||
            !MakePlayers() || !ReadMission())
        {
            return;
        }
        // The triggers find the ships in play through the core's current mission, which a bench has not:
        // they would see no ship alive and end the mission in defeat at once.
        CTriggerSet& triggers = *m_Mission->GetTriggerSet();
        for (size_t i = 0; i < triggers.GetTriggerCount(); ++i)
        {
            CTrigger& trigger = *triggers.GetTrigger(i);
            trigger.m_Enabled = trigger.m_Enabled && trigger.m_Name != "Defeat";
        }
        if (withObjects)
        {
            AddDrones();
        }
        else
        {
            RemoveObjects();
        }
        m_Mission->Initialize();
        m_Mission->Start();
        m_Mission->Update();
        m_Mission->SetRunning();
        m_PlayerDrawings.SetMission(m_Mission.get());
        SMissionDrawServices services;
        services.m_Players = &m_PlayerDrawings;
        m_Drawing = std::make_unique<CMissionDrawing>(*m_Graphics, services);
    }
    ~Frame()
    {
        m_Drawing.reset();
        m_Mission.reset();
        m_Players = {};
        m_Campaign.reset();
        m_Tilesets.Clear();
    }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    bool IsReady() const { return m_Drawing != nullptr; }
    bool IsPlaying() const { return m_Mission->GetMode() == CMission::EMode::Running; }
    int ShipsAlive() const
    {
        int alive = 0;
        for (const auto& player : m_Players)
        {
            alive += player->IsShipAlive() ? 1 : 0;
        }
        return alive;
    }

    // One frame; adds each part's seconds to the totals.
    void Run(SParts& seconds)
    {
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        m_SystemClock.m_Elapsed += kStep;
        m_SystemClock.m_Time = m_SystemClock.m_Elapsed;
        m_SystemClock.m_FrameDelta = kStep;
        m_Mission->Update();
        const auto stepped = Clock::now();
        m_Graphics->BeginScene();
        m_Mission->Draw(*m_Drawing, false, false);
        m_Graphics->EndScene();
        m_Graphics->Present();
        m_Recording->ClearCalls();
        const auto drawn = Clock::now();
        seconds.m_Step += std::chrono::duration<double>(stepped - start).count();
        seconds.m_Drawing += std::chrono::duration<double>(drawn - stepped).count();
    }

    // The mission's world stepped once more on the same bodies, as the step does it; kept out of the
    // frames' own time.
    void StepPhysicsAlone(SParts& seconds)
    {
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        m_Mission->GetSimulation().Step(static_cast<float>(kStep));
        seconds.m_Physics += std::chrono::duration<double>(Clock::now() - start).count();
    }

private:
    static bool MountObjectSets()
    {
        static Corvath::FsFolderMount objects(QT_OBJECT_SET_FOLDER);
        static const bool mounted = []
        {
            Corvath::FsMountTable::Global().Mount("Objects", &objects);
            return true;
        }();
        return mounted;
    }

    bool ReadCampaign()
    {
        SGameSetup setup;
        setup.m_Clock = &m_SystemClock;
        SCampaignServices services;
        services.m_Tilesets = &m_Tilesets;
        m_Campaign = std::make_unique<CCampaign>(setup, std::move(services));
        return ReadInner("/Campaign.xcam",
                         [this](Corvath::FsFile& file) { return m_Campaign->ReadFrom(file); });
    }

    // Four players, each with a record of the starting parts, every part fitted in the first free socket
    // that takes it, and a HUD.
    bool MakePlayers()
    {
        SPlayerHudSetup hud;
        hud.m_Clock = &m_SystemClock;
        hud.m_Width = kWidth;
        hud.m_Height = kHeight;
        hud.m_Load = [](const std::string& name) { return LoadDeviceTexture(name); };
        hud.m_Lithos = LoadFontWithPage("Data/Fonts/lithos.xfnt", "Data/Fonts/lithos.png");
        hud.m_Digits = LoadFontWithPage("Data/Fonts/digits.xfnt", "Data/Fonts/digits.png");
        for (uint32_t slot = 0; slot < m_Players.size(); ++slot)
        {
            ProfileId profile{};
            profile[0] = static_cast<uint8_t>(slot + 1);
            SCampaignPlayer& record = m_Campaign->FindOrCreatePlayerRecord(profile);
            CPlayerShip& ship = record.GetShip();
            for (const auto& part : record.GetInventory())
            {
                for (int32_t socket = 0; !part->IsInstalled() && socket < ship.GetSocketCount(); ++socket)
                {
                    if (ship.GetSocketComponent(socket) == nullptr)
                    {
                        ship.InstallComponent(socket, part.get(), false);
                    }
                }
            }
            auto player = std::make_unique<CPlayer>(static_cast<int32_t>(slot),
                                                    std::make_unique<CPlayerMissionMenu>(slot, hud), nullptr);
            player->SetCampaignSource(m_Campaign.get());
            player->SetCampaignRecord(&record);
            if (player->GetShip() == nullptr)
            {
                return false;
            }
            m_Players[slot] = std::move(player);
        }
        return true;
    }

    bool ReadMission()
    {
        SMissionServices services;
        services.m_Owner = &m_Owner;
        services.m_Tilesets = &m_Tilesets;
        services.m_Campaigns = &m_Catalogue;
        m_Catalogue.Scan();
        SGameSetup setup;
        setup.m_Clock = &m_SystemClock;
        m_Mission = std::make_unique<CMission>(setup, services);
        const Corvath::Vector3 eye{0.0f, 6.0f, -20.0f};
        m_Mission->GetCamera().SetPointTarget(&eye, nullptr);
        m_Mission->GetCamera().Snap();
        return ReadInner("/Missions/DroneField.xmap",
                         [this](Corvath::FsFile& file) { return m_Mission->ReadFrom(file); }) &&
               m_Mission->GetObjectManager() != nullptr;
    }

    // The mission's two drones and 198 more of the same definition, in rows across the field.
    void AddDrones()
    {
        for (int i = m_Mission->GetObjectCount(); i < kDrones; ++i)
        {
            IGameObject* const drone = m_Mission->GetObjectManager()->CreateObject(kDroneDefinition);
            if (drone == nullptr)
            {
                return;
            }
            drone->SetID(CGame::kFirstObjectId + 100 + static_cast<uint32_t>(i));
            drone->SetPosition(-14.0f + 1.4f * static_cast<float>(i % kDroneColumns),
                               4.0f + 1.8f * static_cast<float>(i / kDroneColumns), 0.0f, true);
            m_Mission->AddObject(drone);
            drone->Release();
        }
    }

    void RemoveObjects()
    {
        while (m_Mission->GetObjectCount() > 0)
        {
            m_Mission->RemoveObject(m_Mission->GetObjectAt(0));
        }
    }

    std::unique_ptr<Corvath::CDXGraphics> m_Graphics;
    platform::gpu::RecordingDevice* m_Recording = nullptr;
    StillTimeSource m_Source;
    Corvath::SystemClock m_SystemClock{m_Source};
    CTilesets m_Tilesets;
    CMapManager m_Catalogue{SMapManagerSetup{BuiltInCampaigns(), {}, {}}};
    std::unique_ptr<CCampaign> m_Campaign;
    std::array<std::unique_ptr<CPlayer>, 4> m_Players;
    COwner m_Owner{m_Players};
    std::unique_ptr<CMission> m_Mission;
    CMissionPlayerDrawings m_PlayerDrawings;
    std::unique_ptr<CMissionDrawing> m_Drawing;
};

template <bool WithObjects> void TimeFrames(benchmark::State& state)
{
    Frame frame(WithObjects);
    if (!frame.IsReady())
    {
        state.SkipWithError("the graphics object, the data pack or the sample could not be made");
        return;
    }
    SParts seconds;
    for (auto _ : state)
    {
        frame.Run(seconds);
        state.PauseTiming();
        frame.StepPhysicsAlone(seconds);
        state.ResumeTiming();
    }
    if (!frame.IsPlaying())
    {
        state.SkipWithError("the mission ended before its frames were run");
        return;
    }
    const double frames = static_cast<double>(state.iterations());
    g_ShipsLeft[WithObjects ? kFull : kEmpty] = frame.ShipsAlive();
    g_Parts[WithObjects ? kFull : kEmpty] = {seconds.m_Step * 1000.0 / frames,
                                             seconds.m_Physics * 1000.0 / frames,
                                             seconds.m_Drawing * 1000.0 / frames};
}

void PrintRatio(const std::map<std::string, TimeKeepingReporter::Times>& times)
{
    const auto full = times.find(kFull);
    const auto empty = times.find(kEmpty);
    if (full == times.end() || empty == times.end() || empty->second.cpu <= 0)
    {
        return;
    }
    for (const char* const name : {kFull, kEmpty})
    {
        const SParts& parts = g_Parts[name];
        std::printf(
            "\n%s, ms per frame: step %.3f (physics alone %.3f, so logic %.3f), drawing %.3f; %d of 4 "
            "ships flying at the end",
            name, parts.m_Step, parts.m_Physics, parts.m_Step - parts.m_Physics, parts.m_Drawing,
            g_ShipsLeft[name]);
    }
    std::printf("\n\n4 players and %d drones over %d frames, CPU time per frame: %.3f ms, without the "
                "mission's objects %.3f ms\n",
                kDrones, kFrames, full->second.cpu, empty->second.cpu);
    std::printf("with objects / without: %.2f\n", full->second.cpu / empty->second.cpu);
}

} // namespace

BENCHMARK(TimeFrames<true>)->Name(kFull)->Unit(benchmark::kMillisecond)->Iterations(kFrames);
BENCHMARK(TimeFrames<false>)->Name(kEmpty)->Unit(benchmark::kMillisecond)->Iterations(kFrames);

int main(int argc, char** argv)
{
    return RunBenchmarksThenPrint(argc, argv, PrintRatio);
}
