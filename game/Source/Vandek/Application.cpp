#include "Vandek/Application.h"

#include "Vandek/ApplicationIcon.h"
#include "Vandek/ConfigFile.h"
#include "Vandek/FrameLimiter.h"
#include "Vandek/GameConfig.h"
#include "Vandek/GameDataMounts.h"
#include "Vandek/GameGraphics.h"
#include "Vandek/GameLogDefinitions.h"
#include "Vandek/PlayerFolders.h"
#include "Vandek/SessionLog.h"

#include "File/FsMountTable.h"

#include "Graphics/Graphics.h"
#include "System/RenderWindow.h"
#include "System/System.h"
#include "Toolbox/CrashDump.h"
#include "Toolbox/Log.h"
#include "Toolbox/RandGen.h"

#include "platform/kernel/Thread.h"
#include "platform/kernel/Time.h"
#include "platform/window/DisplayAwake.h"

#include "platform/window/Icons.h"
#include "platform/window/Window.h"
#include "platform/window/WindowClass.h"

#include <cstdio>
#include <memory>

namespace
{
const Corvath::LogSource kLog{0x100, "Source/Vandek/Application"};

// Until the configuration exists, the game opens in a window of this size.
constexpr int kWindowWidth = 1024;
constexpr int kWindowHeight = 768;
constexpr bool kFullscreen = false;
// Where a live log viewer on this machine finds the game.
constexpr uint16_t kLogViewerPort = 49992;

// Best effort: a system that refuses a higher priority or the pinning leaves the thread as it was.
void PrepareProcess()
{
    platform::KeepDisplayAwake();
    platform::SetCurrentThreadPriority(platform::ThreadPriority::AboveNormal);
    platform::PinCurrentThreadToLowestCpu(platform::ProcessAffinityMask());
}

void SeedGlobalRandGen()
{
    GlobalRandGen().SetSeed(platform::TickCount());
}

void RunMainLoop(Corvath::CSystem& system, Corvath::IGraphics& graphics)
{
    for (;;)
    {
        LimitFrameRate(system.m_Clock.m_FrameDelta);
        if (!system.PumpMessages())
        {
            return;
        }
        system.m_Clock.Update();
        DrawGameFrame(graphics);
    }
}

// The window goes before its class, and the window object before the system object that points at it.
void ShutDown(Corvath::CSystem& system)
{
    Corvath::CRenderWindow* const window = system.m_RenderWindow;
    if (window != nullptr)
    {
        platform::DestroyWindow(window->GetHandle());
    }
    platform::UnregisterWindowClass(Corvath::kWindowClassName);
    delete window;
    system.m_RenderWindow = nullptr;
    Corvath::CSystem::DeleteInstance();
    FlushSessionLog();
}
} // namespace

int RunQuarnTessel()
{
    if (!EnterPlayerDataFolder())
    {
        return 1;
    }
    RegisterGameLogDefinitions();
    PrepareProcess();
    Corvath::InitCrashHandling();
    SeedGlobalRandGen();
    CreateSessionLog(kLogViewerPort);
    if (!platform::HasDisplay())
    {
        std::fprintf(stderr, "QuarnTessel needs a display and found none: DISPLAY and WAYLAND_DISPLAY are "
                             "unset or cannot be reached.\n");
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(), "No display was found");
        FlushSessionLog();
        return 1;
    }
    Corvath::FsMountTable& mounts = Corvath::FsMountTable::Global();
    const auto dataMounts = std::make_unique<CGameDataMounts>(mounts, ExecutableFolder());
    CreateCampaignFolders();
    SGameConfig config;
    ReadConfigFile(config);

    platform::RegisterIcon(Corvath::kWindowIconId, MakeApplicationIcon());
    Corvath::CSystem& system = *Corvath::CSystem::Instance();
    Corvath::CRenderWindow* const window =
        system.CreateRenderWindow(kWindowWidth, kWindowHeight, kFullscreen);
    window->SetIcon();

    bool started = false;
    if (window->GetHandle() == nullptr)
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "Failed to create the main window");
    }
    else if (std::unique_ptr<Corvath::IGraphics> graphics =
                 CreateGameGraphics(system, kWindowWidth, kWindowHeight, kFullscreen))
    {
        started = true;
        RunMainLoop(system, *graphics);
        graphics->Shutdown();
    }
    ShutDown(system);
    mounts.Destroy();
    return started ? 0 : 1;
}
