#include "Vandek/Application.h"

#include "Core/Core.h"
#include "Vandek/ApplicationIcon.h"
#include "Vandek/ConfigFile.h"
#include "Vandek/GameConfig.h"
#include "Vandek/GameDataMounts.h"
#include "Vandek/GameLogDefinitions.h"
#include "Vandek/PlayerFolders.h"
#include "Vandek/SessionLog.h"

#include "File/FsMountTable.h"

#include "System/RenderWindow.h"
#include "Toolbox/CrashDump.h"
#include "Toolbox/Log.h"
#include "Toolbox/RandGen.h"

#include "platform/kernel/Thread.h"
#include "platform/kernel/Time.h"
#include "platform/window/CloseSignals.h"
#include "platform/window/DisplayAwake.h"

#include "platform/window/Icons.h"
#include "platform/window/Window.h"

#include <cstdio>
#include <memory>

namespace
{
const Corvath::LogSource kLog{0x100, "Source/Vandek/Application"};

// Where a live log viewer on this machine finds the game.
constexpr uint16_t kLogViewerPort = 49992;

// Best effort: a system that refuses a higher priority leaves the thread as it was. No processor is pinned:
// every thread made later would inherit the pin, the GL driver's and the sound library's too, and the
// monotonic clock needs none.
void PrepareProcess()
{
    platform::KeepDisplayAwake();
    platform::SetCurrentThreadPriority(platform::ThreadPriority::AboveNormal);
}

void SeedGlobalRandGen()
{
    GlobalRandGen().SetSeed(platform::TickCount());
}

} // namespace

int RunQuarnTessel()
{
    if (!EnterPlayerDataFolder())
    {
        return 1;
    }
    // A terminal's Ctrl+C or the session's end closes the game as its window's close does.
    platform::CloseWindowsOnTerminationSignals();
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
    CreateProfileFolders();
    SGameConfig config;
    ReadConfigFile(config);

    platform::RegisterIcon(Corvath::kWindowIconId, MakeApplicationIcon());
    CCore* const core = CCore::Instance();
    const bool started = core->Init(config);
    if (started)
    {
        core->Run();
    }
    core->Shutdown();
    FlushSessionLog();
    mounts.Destroy();
    return started ? 0 : 1;
}
