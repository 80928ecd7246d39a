// One mission frame on a recording device with the pause menu open on its Controls page (nineteen rows of
// caption, two buttons, binding text and icon in four groups), the menu updated and drawn as the mission
// does it. The device's call log is cleared after each frame.
//
// The peer measured in the same run is the same mission frame with the menu closed. Prints the CPU time of
// both per frame, the menu's share of it in milliseconds and the ratio of the two.

#include "Core/Services/FontLoading.h"
#include "Menu/MainMenu/MenuSettings.h"
#include "Menu/PauseMenu/PauseMenu.h"
#include "Mission/Mission.h"
#include "Mission/MissionDrawing.h"

#include "File/FsMountTable.h"
#include "File/FsOpenPack.h"
#include "File/FsPackCommon.h"
#include "Input/GameController.h"

#include "BenchDataPack.h"
#include "BenchGraphics.h"
#include "StillTimeSource.h"
#include "TimeKeepingReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace
{

constexpr int32_t kWidth = 1280;
constexpr int32_t kHeight = 720;
const char* const kWithMenu = "MissionFrameWithPauseMenu";
const char* const kWithout = "MissionFrameAlone";

// The record in memory and one player controller with a binding on every action; nothing is written.
class BenchSettings final : public IMenuSettings
{
public:
    BenchSettings()
    {
        m_Controller.SetControlCount(20);
        for (uint32_t action = 0; action < 20; ++action)
        {
            m_Controller.AddBinding(action, 0, 2 + static_cast<int32_t>(action));
        }
    }
    SGameConfig& Config() override { return m_Config; }
    void SetSoundSettings(const std::array<SVolumeSetting, VOLUME_GROUP_COUNT>&, int32_t, int32_t) override {}
    void SetNetworkSettings(const std::string&, const std::string&, int32_t, const std::string&) override {}
    bool WriteConfig() override { return true; }
    void SetVolume(int, float) override {}
    void SetMuted(int, bool) override {}
    void SetVoiceVolume(float) override {}
    const Corvath::IGraphicsAdapter* Adapter() const override { return nullptr; }
    void ApplyVideoSettings(const SVideoSettings&, bool) override {}
    void EndProgram() override {}
    Corvath::CGameController* PlayerController(int slot) override
    {
        return slot == 0 ? &m_Controller : nullptr;
    }
    void StoreControllerBindings(int) override {}
    bool StartCrashUpload() override { return false; }

private:
    SGameConfig m_Config;
    Corvath::CGameController m_Controller;
};

// The mission and, with the menu, its pause menu open for no player on the Controls page.
class Frame
{
public:
    explicit Frame(const bool withMenu)
    {
        platform::gpu::RecordingDevice* recording = nullptr;
        m_Graphics = MakeRecordingGraphics(kWidth, kHeight, recording);
        m_Recording = recording;
        if (m_Graphics == nullptr || !MountDataPack())
        {
            return;
        }
        SPauseMenuServices services;
        services.clock = &m_SystemClock;
        services.displayWidth = kWidth;
        services.displayHeight = kHeight;
        services.settings = std::make_shared<BenchSettings>();
        const MenuTextureLoader load = [](const std::string& name) { return LoadDeviceTexture(name); };
        m_Menu = std::make_unique<CPauseMenu>(
            std::move(services), load, LoadFontWithPage("Data/Fonts/lithos.xfnt", "Data/Fonts/lithos.png"));
        SGameSetup setup;
        setup.m_Clock = &m_SystemClock;
        SMissionServices missionServices;
        missionServices.m_PauseMenu = m_Menu.get();
        m_Mission = std::make_unique<CMission>(setup, missionServices);
        m_Menu->SetMission(m_Mission.get());
        const Corvath::Vector3 eye{0.0f, 0.0f, -20.0f};
        m_Mission->GetCamera().SetPointTarget(&eye, nullptr);
        m_Mission->GetCamera().Snap();
        m_Mission->Initialize();
        m_Mission->Start();
        m_Mission->Update();
        m_Mission->SetRunning();
        if (withMenu)
        {
            m_Mission->SetPause(nullptr, true, 0);
            m_Menu->ShowPage(PAUSE_CONTROLS);
        }
        SMissionDrawServices drawServices;
        drawServices.m_PauseMenu = m_Menu.get();
        m_Drawing = std::make_unique<CMissionDrawing>(*m_Graphics, drawServices);
    }
    ~Frame()
    {
        m_Drawing.reset();
        m_Mission.reset();
        m_Menu.reset();
    }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    bool IsReady() const { return m_Drawing != nullptr; }

    void Run()
    {
        if (m_Menu->IsOpen())
        {
            m_Menu->Update();
        }
        m_Graphics->BeginScene();
        m_Mission->Draw(*m_Drawing, false, false);
        m_Graphics->EndScene();
        m_Graphics->Present();
        m_Recording->ClearCalls();
    }

private:
    std::unique_ptr<Corvath::CDXGraphics> m_Graphics;
    platform::gpu::RecordingDevice* m_Recording = nullptr;
    StillTimeSource m_Source;
    Corvath::SystemClock m_SystemClock{m_Source};
    std::unique_ptr<CPauseMenu> m_Menu;
    std::unique_ptr<CMission> m_Mission;
    std::unique_ptr<CMissionDrawing> m_Drawing;
};

template <bool WithMenu> void TimeFrames(benchmark::State& state)
{
    Frame frame(WithMenu);
    if (!frame.IsReady())
    {
        state.SkipWithError("the graphics object or the data pack could not be made");
        return;
    }
    for (auto _ : state)
    {
        frame.Run();
    }
}

void PrintRatio(const std::map<std::string, TimeKeepingReporter::Times>& times)
{
    const auto with = times.find(kWithMenu);
    const auto without = times.find(kWithout);
    if (with == times.end() || without == times.end() || without->second.cpu <= 0)
    {
        return;
    }
    std::printf("\npause menu on its Controls page, CPU time per frame: with it %.3f ms, without %.3f ms\n",
                with->second.cpu, without->second.cpu);
    std::printf("pause menu per frame: %.3f ms\n", with->second.cpu - without->second.cpu);
    std::printf("with the menu / without: %.2f\n", with->second.cpu / without->second.cpu);
}

} // namespace

BENCHMARK(TimeFrames<true>)->Name(kWithMenu)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(TimeFrames<false>)->Name(kWithout)->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char** argv)
{
    return RunBenchmarksThenPrint(argc, argv, PrintRatio);
}
