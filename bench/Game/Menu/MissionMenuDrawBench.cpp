// One frame of a mission drawn on a recording device with its overlay of 64 visible elements (16 each of
// plain texts, timer texts, health bars and boxes, a marker and two backdrops) and four players' HUDs, each
// with three powerups, their money, bars and dock set. The device's call log is cleared after each frame.
//
// The peer measured in the same run is the same mission frame without the overlay and the HUDs. Prints the
// CPU time of both per frame, the menus' share of it in milliseconds and the ratio of the two.

#include "Core/GameElement.h"
#include "Core/GameTimerEntry.h"
#include "Core/Services/FontLoading.h"
#include "Item/ItemEffects.h"
#include "Menu/MissionMenu/MissionMenu.h"
#include "Menu/PlayerHud/PlayerMissionMenu.h"
#include "Mission/Mission.h"
#include "Mission/MissionDrawing.h"
#include "Player/Player.h"

#include "File/FsMountTable.h"
#include "File/FsOpenPack.h"
#include "File/FsPackCommon.h"
#include "GameObject/MatterObject.h"

#include "BenchDataPack.h"
#include "BenchGraphics.h"
#include "StillTimeSource.h"
#include "TimeKeepingReporter.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace
{

// Builds a small mission and times how long a frame of it takes with and without menus on top.
// Frame does all the setup in its constructor, and its Draw() is the only thing timed. The
// elements, their timer and their object belong to the mission in both variants; only the overlay
// that displays them and the HUDs depend on the template argument. The difference of the two times
// is therefore what the menus add to the same mission frame.
constexpr int32_t kWidth = 1280;
constexpr int32_t kHeight = 720;
constexpr int32_t kElementsPerKind = 16;
constexpr size_t kPowerups = 3;

std::array<CPowerEffect, kPowerups> MakePowerups()
{
    return {CPowerEffect(0, 1.0f, 0.0f), CPowerEffect(4, 1.0f, 0.0f), CPowerEffect(8, 1.0f, 0.0f)};
}
const char* const kWithMenus = "MissionFrameWithMenus";
const char* const kWithout = "MissionFrameAlone";

// Stands in the mission as the object whose shield the bar elements show. It has no model and
// draws nothing, so it adds next to no drawing work to either variant.
class BenchObject final : public IMatterObject
{
public:
    IGameObject* Clone() const override { return nullptr; }
    Corvath::CModel* GetModel() override { return nullptr; }
    void Draw(Corvath::IGraphics&, float, bool) override {}
};

// The mission, its elements and, with menus, the overlay and the HUDs over it.
class Frame
{
public:
    explicit Frame(bool withMenus)
    {
        platform::gpu::RecordingDevice* recording = nullptr;
        m_Graphics = MakeRecordingGraphics(kWidth, kHeight, recording);
        m_Recording = recording;
        // Returning here leaves m_Drawing null, which IsReady() reports and TimeFrames turns into
        // a skipped benchmark.
        if (m_Graphics == nullptr || !MountDataPack())
        {
            return;
        }
        SGameSetup setup;
        setup.m_Clock = &m_SystemClock;
        m_Mission = std::make_unique<CMission>(setup, SMissionServices{});
        const Corvath::Vector3 eye{0.0f, 0.0f, -20.0f};
        m_Mission->GetCamera().SetPointTarget(&eye, nullptr);
        m_Mission->GetCamera().Snap();
        // The elements are added before the mission is initialized and started, so it starts with
        // its full content.
        AddElements();
        m_Mission->Initialize();
        m_Mission->Start();
        m_Mission->Update();
        m_Mission->SetRunning();
        m_Drawing = std::make_unique<CMissionDrawing>(*m_Graphics, SMissionDrawServices{});
        if (withMenus)
        {
            // Comes last because the overlay takes the mission and builds its displays from the
            // elements already in it.
            MakeMenus();
        }
    }
    ~Frame()
    {
        // Taken down from the top: the menus go before the mission the overlay was given, and the
        // drawing before the mission it draws. The object's own reference is dropped last, and the
        // pointer is null when the constructor returned early.
        m_Huds = {};
        m_Overlay.reset();
        m_Drawing.reset();
        m_Mission.reset();
        if (m_Object != nullptr)
        {
            m_Object->Release();
        }
    }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    bool IsReady() const { return m_Drawing != nullptr; }

    void Draw()
    {
        m_Graphics->BeginScene();
        m_Mission->Draw(*m_Drawing, false, false);
        // Null in the variant without menus, as are all four HUD slots below, so the same function
        // serves both.
        if (m_Overlay != nullptr)
        {
            m_Overlay->Render(*m_Graphics);
        }
        for (const auto& hud : m_Huds)
        {
            if (hud != nullptr)
            {
                hud->Draw(*m_Graphics);
            }
        }
        m_Graphics->EndScene();
        m_Graphics->Present();
        // The device records each call; without this the log would grow with every frame and later
        // frames would carry the cost of earlier ones.
        m_Recording->ClearCalls();
    }

private:
    void AddElements()
    {
        m_Object = new BenchObject();
        // The ID is given before the object joins the mission, and the bar elements below link to
        // it by this same ID.
        m_Object->SetID(CGame::kFirstObjectId);
        SObjectStats stats;
        // The stats carry a shield of 40 and the object is then set to 25, so the bars have a
        // partly used shield to show.
        stats.m_Shield = 40.0f;
        m_Object->SetStats(stats);
        m_Object->SetShield(25.0f, false);
        m_Mission->AddObject(m_Object);
        SGameTimerEntry* const timer = m_Mission->CreateTimer();
        timer->m_Timer->SetDuration(300.0);
        timer->m_Timer->Start();
        // Each row pairs an element type with what it maps to. Four rows of kElementsPerKind
        // elements make the 64 of the overlay.
        const std::array<std::array<uint32_t, 2>, 4> kinds{{{GAME_ELEMENT_TEXT, ELEMENT_MAPS_NOTHING},
                                                            {GAME_ELEMENT_TEXT, ELEMENT_MAPS_TIMER},
                                                            {GAME_ELEMENT_BAR, ELEMENT_MAPS_OBJECT},
                                                            {GAME_ELEMENT_BOX, ELEMENT_MAPS_NOTHING}}};
        for (const auto& [type, mapping] : kinds)
        {
            for (int32_t i = 0; i < kElementsPerKind; ++i)
            {
                SGameElement* const element = m_Mission->CreateElement();
                element->m_Type = type;
                element->m_Mapping = mapping;
                // Spreads the elements over nine anchors and a grid of four columns. Element 13
                // gets anchor 4, column 1 with an x offset of 2, and row 3 with a y offset of -6.
                element->m_Anchor = static_cast<uint32_t>(i % 9);
                element->m_OffsetX = static_cast<float>(i % 4) * 2.0f;
                element->m_OffsetY = -static_cast<float>(i / 4) * 2.0f;
                element->m_Width = 6.0f;
                element->m_Height = 1.5f;
                element->m_Text = "Element " + std::to_string(i);
                // A timer text links to the timer's ID and a bar to the object's ID; plain texts
                // and boxes have no link and get -1.
                element->m_LinkedId = mapping == ELEMENT_MAPS_TIMER ? timer->m_Id
                                      : mapping == ELEMENT_MAPS_OBJECT
                                          ? static_cast<int32_t>(m_Object->GetID())
                                          : -1;
            }
        }
    }

    void MakeMenus()
    {
        const MenuTextureLoader load = [](const std::string& name) { return LoadDeviceTexture(name); };
        // Loaded once and shared by the overlay and all HUDs through the counted pointer.
        Corvath::CountedPtr<Corvath::CFont> lithos =
            LoadFontWithPage("Data/Fonts/lithos.xfnt", "Data/Fonts/lithos.png");
        m_Overlay =
            std::make_unique<CMissionMenu>(m_SystemClock, kWidth, kHeight, load, lithos, m_Mission.get());
        // The displays must be built before they can be made visible, and they are updated once
        // after that. No update follows in the timed loop, so the frames measure drawing alone.
        m_Overlay->BuildElementDisplays(*m_Mission);
        for (int32_t i = 0; i < m_Mission->GetElementCount(); ++i)
        {
            m_Overlay->SetElementVisible(*m_Mission->GetElement(i), true);
        }
        m_Overlay->UpdateElements(*m_Mission);
        m_Overlay->ShowPlayerBackdrop(0, true);
        m_Overlay->ShowPlayerBackdrop(1, true);
        // Shown first and then updated under the same number 1 and at the same point.
        m_Overlay->ShowOffscreenArrow(1, 0xFF30A0F0u, {8.0f, -4.0f, 0.0f});
        m_Overlay->UpdateOffscreenArrow(1, {8.0f, -4.0f, 0.0f}, 0.5f, 3.0f);

        SPlayerHudSetup hud;
        hud.m_Clock = &m_SystemClock;
        hud.m_Width = kWidth;
        hud.m_Height = kHeight;
        hud.m_Load = load;
        hud.m_Lithos = lithos;
        hud.m_Digits = LoadFontWithPage("Data/Fonts/digits.xfnt", "Data/Fonts/digits.png");
        // The setup is complete by now, and each HUD is built from it with its own slot, 0 to 3.
        // All get equal values, so the four cost about the same.
        for (uint32_t slot = 0; slot < m_Huds.size(); ++slot)
        {
            m_Huds[slot] = std::make_unique<CPlayerMissionMenu>(slot, hud);
            CPlayerMissionMenu& player = *m_Huds[slot];
            player.SetPlayerColor(0xFF40A0E0u);
            player.SetShield(30.0f, 50.0f);
            player.SetBattery(12.0f, 20.0f);
            player.SetMoney(1234567u);
            player.SetDockIcons(m_Shipless, 1, 7);
            for (const CPowerEffect& powerup : m_Powerups)
            {
                player.AddPowerup(powerup);
            }
            // Called once the three powerups are in, so that the update covers all of them.
            player.UpdatePowerupTimers();
        }
    }

    // Declared first and so destroyed last, after everything that draws with it.
    std::unique_ptr<Corvath::CDXGraphics> m_Graphics;
    platform::gpu::RecordingDevice* m_Recording = nullptr;
    // The clock is built from this source and must come after it. The mission and the menus hold
    // the clock's address, so both are declared before them.
    StillTimeSource m_Source;
    Corvath::SystemClock m_SystemClock{m_Source};
    std::unique_ptr<CMission> m_Mission;
    BenchObject* m_Object = nullptr;
    std::unique_ptr<CMissionDrawing> m_Drawing;
    std::unique_ptr<CMissionMenu> m_Overlay;
    // Endless powerups of kinds 0, 4, 8 ...; a player without a ship shows the actions' own images.
    std::array<CPowerEffect, kPowerups> m_Powerups = MakePowerups();
    const CPlayer m_Shipless{0, nullptr, nullptr};
    std::array<std::unique_ptr<CPlayerMissionMenu>, 4> m_Huds;
};

template <bool WithMenus> void TimeFrames(benchmark::State& state)
{
    // Built outside the loop, so loading the data pack, fonts and textures is not timed.
    Frame frame(WithMenus);
    if (!frame.IsReady())
    {
        state.SkipWithError("the graphics object or the data pack could not be made");
        return;
    }
    for (auto _ : state)
    {
        frame.Draw();
    }
}

void PrintRatio(const std::map<std::string, TimeKeepingReporter::Times>& times)
{
    const auto with = times.find(kWithMenus);
    const auto without = times.find(kWithout);
    if (with == times.end() || without == times.end() || without->second.cpu <= 0)
    {
        return;
    }
    std::printf(
        "\n%d overlay elements and four HUDs, CPU time per frame: with them %.3f ms, without %.3f ms\n",
        4 * kElementsPerKind, with->second.cpu, without->second.cpu);
    std::printf("menu drawing per frame: %.3f ms\n", with->second.cpu - without->second.cpu);
    std::printf("with menus / without: %.2f\n", with->second.cpu / without->second.cpu);
}

} // namespace

BENCHMARK(TimeFrames<true>)->Name(kWithMenus)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(TimeFrames<false>)->Name(kWithout)->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char** argv)
{
    return RunBenchmarksThenPrint(argc, argv, PrintRatio);
}
