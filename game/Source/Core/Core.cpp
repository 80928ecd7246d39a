/*
 * Brings the game up, runs its frames and takes it down again. Init makes the window, graphics and
 * input and places the first states; LoadResources adds sound, scripts, profiles, network and
 * components. A pass of Run takes one clock step, updates the controllers, voice chat, sound
 * streams, network and state stack, and then draws the current state, the post-processing and the
 * curtain. Many of the objects hold plain pointers to one another, so the order in which they are
 * made and released matters, above all in Shutdown.
 */
#include "Core/Core.h"

#include "Campaign/Campaign.h"
#include "Campaign/CampaignEntry.h"
#include "Campaign/CampaignMaker.h"
#include "Core/CoreMissionHost.h"
#include "Core/CoreNetwork.h"
#include "Core/LiveGameFactory.h"
#include "Core/MapManager.h"
#include "Core/Services/ControllerSetup.h"
#include "Core/Services/DisplayModeChoice.h"
#include "Core/States/CoreState.h"
#include "Core/States/EditorState.h"
#include "Core/States/StartupStates.h"
#include "Map/Backdrop.h"
#include "Menu/CampaignMenu/HubShopEconomy.h"
#include "Mission/Mission.h"
#include "Network/CampaignHubAuthority.h"
#include "Network/CampaignNetReceiver.h"
#include "Network/MissionNetObjects.h"
#include "Network/VandekNet.h"

#include "Vandek/FrameLimiter.h"
#include "Vandek/GameConfig.h"

#include "Graphics/DXGraphics.h"
#include "Input/Input.h"
#include "Sound/ALSound.h"
#include "Sound/StreamUpdates.h"
#include "System/RenderWindow.h"
#include "System/System.h"
#include "Toolbox/Log.h"

#include "platform/window/Cursor.h"
#include "platform/window/Window.h"
#include "platform/window/WindowClass.h"

#include <algorithm>
#include <vector>

namespace
{
const Corvath::LogSource kLog{0x112, "Source/Core/Core"};

// The two answers of TestCooperativeLevel that IsDeviceReady acts on; with any other value the
// frame is simply not drawn.
constexpr int32_t kDeviceUsable = 0;
constexpr int32_t kDeviceResettable = 2;
constexpr uint32_t kBlack = 0xFF000000u;
// The mouse moves the menus' pointers at a fifth of its raw counts.
constexpr float kPointerMotionScale = 0.2f;

CCore* g_Core = nullptr;

std::vector<Corvath::IInputDevice*> InputDevices(const Corvath::IInput& input)
{
    std::vector<Corvath::IInputDevice*> devices;
    // The count is raised to at least 0 before the cast, since a negative one would become a huge
    // size_t. The loop below then adds nothing.
    devices.reserve(static_cast<size_t>(std::max(0, input.GetDeviceCount())));
    for (int32_t i = 0; i < input.GetDeviceCount(); ++i)
    {
        devices.push_back(input.GetDevice(i));
    }
    return devices;
}

void LogCurrentState(const ICoreState* state)
{
    if (state != nullptr)
    {
        Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(),
                           "Core state %d is current", state->Kind());
    }
}
} // namespace

SCorePlatform SCorePlatform::Default()
{
    SCorePlatform platform;
    platform.makeGraphics = [] { return std::make_unique<Corvath::CDXGraphics>(); };
    platform.makeSound = [] { return std::make_unique<Corvath::CALSound>(); };
    platform.placeStartStates = PlaceStartStates;
    return platform;
}

CCore* CCore::Instance()
{
    if (g_Core == nullptr)
    {
        g_Core = new CCore();
    }
    return g_Core;
}

CCore::~CCore()
{
    // Clearing the pointer lets a later call of Instance make a new core instead of returning a
    // deleted one.
    if (g_Core == this)
    {
        g_Core = nullptr;
    }
}

// The steps depend on one another: the controllers need the input devices, and the start states
// are placed once the curtain exists. On failure the objects made so far stay in place, and
// Shutdown copes with the ones that are still null.
bool CCore::Init(SGameConfig& config, SCorePlatform platform)
{
    m_Config = &config;
    m_Platform = std::move(platform);
    m_System = Corvath::CSystem::Instance();
    m_VoiceChat = std::make_unique<CoreVoiceChat>(m_System->m_Clock);
    if (!CreateDevice() || !CreateInput())
    {
        return false;
    }
    SetUpControllers();
    PumpMessages();
    m_Curtain = std::make_unique<CCurtain>(config.m_Volumes[VOLUME_MASTER]);
    m_Platform.placeStartStates(*this);
    // The states were placed without a size, so they get the configured one here, along with the
    // screen camera.
    ResizeStates();
    PumpMessages();
    return true;
}

// A quit message taken during start-up still ends the main loop before its first frame.
void CCore::PumpMessages() const
{
    if (!m_System->PumpMessages())
    {
        m_System->m_Running = false;
    }
}

// The graphics object comes first because the display choice is made from it. The chosen mode
// gives the window its size, and the device is created last, when the window exists.
bool CCore::CreateDevice()
{
    m_Graphics = m_Platform.makeGraphics();
    if (!m_Graphics->Initialize())
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "Failed to initialise the graphics system");
        return false;
    }
    const std::optional<SDisplayChoice> choice = ChooseDisplay(*m_Graphics, *m_Config);
    if (!choice)
    {
        return false;
    }
    const Corvath::DisplayMode& mode = choice->mode;
    Corvath::CRenderWindow* const window =
        m_System->CreateRenderWindow(mode.width, mode.height, m_Config->m_Fullscreen);
    if (window->GetHandle() == nullptr)
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "Failed to create the main window");
        return false;
    }
    window->SetIcon();
    if (!m_Graphics->CreateDevice(m_System, choice->adapter, mode.width, mode.height, mode.formatKind,
                                  mode.refreshRate, m_Config->m_Fullscreen))
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "Failed to create the graphics device for %dx%d", mode.width, mode.height);
        return false;
    }
    // Shows a black picture at once, before the slower loading and the first frame of the main
    // loop.
    m_Graphics->Clear(kBlack);
    m_Graphics->Present();
    PumpMessages();
    return true;
}

bool CCore::CreateInput()
{
    // A plain pointer that no smart pointer owns: Shutdown has to release it through DeleteInput.
    m_Input = Corvath::CreateInput();
    if (!m_Input->Init())
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "Failed to initialise the input system");
        return false;
    }
    m_Input->Attach(m_System);
    m_Input->SetPointerMotionScale(kPointerMotionScale);
    return true;
}

std::vector<Corvath::IInputDevice*> CCore::GetInputDevices() const
{
    if (m_Input == nullptr)
    {
        return {};
    }
    return InputDevices(*m_Input);
}

// Player controller i is set up from configuration record i, and the shared controller from the
// talk device and key. All five look up their devices in the same list, so the input system must
// be initialised first.
void CCore::SetUpControllers()
{
    const std::vector<Corvath::IInputDevice*> devices = InputDevices(*m_Input);
    for (int i = 0; i < kPlayerControllers; ++i)
    {
        SetUpPlayerController(m_PlayerControllers[static_cast<size_t>(i)], devices,
                              m_Config->m_Controllers[static_cast<size_t>(i)]);
    }
    SetUpTalkController(m_SharedController, devices, m_Config->m_TalkDevice, m_Config->m_TalkKey);
}

bool CCore::LoadResources()
{
    m_PostProcessing.CreateTargets(*m_Graphics, m_Graphics->GetWidth(), m_Graphics->GetHeight());
    m_PostProcessing.LoadShaders(*m_Graphics);
    // Messages are also handled between the long loading steps, so that the window keeps
    // responding and a quit is noticed.
    PumpMessages();
    // A sound object that already exists is kept, and m_Sound then stays null. When Init fails,
    // the object is kept all the same and loading goes on.
    if (Corvath::ISound::Instance() == nullptr)
    {
        m_Sound = m_Platform.makeSound();
        if (!m_Sound->Init(0))
        {
            Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                               "No sound device could be opened; the game is silent");
        }
    }
    m_EquationSolver = std::make_unique<CEquationSolver>();
    // A missing AI list leaves the enemies without scripts; the reader says so in the log.
    m_GameScript = std::make_unique<CGameScript>();
    // The function reads m_CurrentMission each time it is asked, so the scripts follow every
    // change made by SetCurrentMission and get null between missions.
    m_ScriptGame = std::make_unique<CMissionScriptGame>([this] { return m_CurrentMission; });
    m_GameScript->SetGame(m_ScriptGame.get());
    CGameScriptFile().Read(m_GameScripts);
    m_GameScript->LoadScripts(m_GameScripts);
    SetEnemyScriptHost(m_GameScript.get());
    // The profiles keep the glow set ids they were saved with, so the glow list is read after them.
    m_Profiles = std::make_unique<CProfileManager>();
    m_Profiles->LoadAll();
    m_Profiles->ReadGlowSets();
    // The network object; one handed in before keeps its place. Without a session the game plays on
    // without network play.
    if (m_Network == nullptr)
    {
        m_Network = MakeNetwork();
    }
    m_SoundEffects = std::make_unique<CSoundEffectManager>();
    m_SoundEffects->LoadFixedSet();
    m_SoundEffects->LoadNextCustomSet();
    SetUpCampaigns();
    // A missing or broken file leaves the game without components; the reader says why in the log.
    CComponentFile().Load(m_Components);
    LoadBackdrops();
    PumpMessages();
    return true;
}

void CCore::PushState(std::unique_ptr<ICoreState> state)
{
    m_States.Push(std::move(state));
}

void CCore::PlaceBottomState(std::unique_ptr<ICoreState> state)
{
    m_States.PlaceAtBottom(std::move(state));
    LogCurrentState(m_States.Current());
}

void CCore::PopStatesTo(const int32_t kind)
{
    m_States.PopTo(kind);
}

void CCore::ResizeStates()
{
    const auto width = static_cast<int32_t>(m_Config->m_Width);
    const auto height = static_cast<int32_t>(m_Config->m_Height);
    m_ScreenCamera.SetViewport({0, 0, width, height});
    m_States.Resize(0, 0, width, height);
}

// Indices 0 to 3 give a controller; -1 and 4 both give null.
Corvath::CGameController* CCore::GetPlayerController(const int i)
{
    return i >= 0 && i < kPlayerControllers ? &m_PlayerControllers[static_cast<size_t>(i)] : nullptr;
}

double CCore::GetFrameTime() const
{
    return m_System->m_Clock.m_FrameDelta;
}

double CCore::GetTime() const
{
    return m_System->m_Clock.m_Time;
}

CGame* CCore::GetActiveGame() const
{
    const ICoreState* const state = m_States.Current();
    if (state == nullptr)
    {
        return nullptr;
    }
    switch (state->Kind())
    {
    case CORE_STATE_MAIN_MENU:
    case CORE_STATE_MISSION:
        return m_CurrentMission;
    case CORE_STATE_CAMPAIGN:
        return m_CurrentCampaign;
    case CORE_STATE_EDITOR:
    case CORE_STATE_EDITOR_WITH_GAME:
    {
        const IHostedEditor* const editor = HostedEditorOf(state);
        // A state of an editor kind may still yield no hosted editor, hence the check.
        return editor != nullptr ? editor->GetGame() : nullptr;
    }
    default:
        return nullptr;
    }
}

const CAdventureCamera* CCore::GetCurrentMissionCamera() const
{
    return m_CurrentMission != nullptr ? &m_CurrentMission->GetCamera() : nullptr;
}

CAdventureCamera* CCore::GetActiveCamera() const
{
    CGame* const game = GetActiveGame();
    return game != nullptr ? &game->GetCamera() : nullptr;
}

Corvath::CGameClock* CCore::GetActiveGameClock() const
{
    // Editors are asked before GetActiveGame because they report a clock of their own, even when
    // they have no game loaded.
    if (const IHostedEditor* const editor = HostedEditorOf(m_States.Current()))
    {
        return editor->GetGameClock();
    }
    CGame* const game = GetActiveGame();
    return game != nullptr ? &game->GetClock() : nullptr;
}

void CCore::Run()
{
    m_Input->Poll();
    // With a switch pending the curtain is left alone here; the state stack is handed it in Step.
    if (!m_States.IsSwitchPending())
    {
        m_Curtain->Open();
    }
    Corvath::SystemClock& clock = m_System->m_Clock;
    while (!m_States.IsEmpty())
    {
        // The clock has not been updated yet, so the limiter works with the length of the previous
        // frame.
        LimitFrameRate(static_cast<float>(clock.m_FrameDelta));
        if (!m_System->PumpMessages())
        {
            return;
        }
        clock.Update();
        const auto dt = static_cast<float>(clock.m_FrameDelta);
        CentreCursor();
        m_Input->Poll();
        UpdateControllers(dt);
        // Value 0 of the shared controller is the talk key. It was refreshed by UpdateControllers
        // just above, so talking starts and stops in the same frame as the key.
        m_VoiceChat->SetTalking(m_SharedController.GetValue(0) > 0.0f);
        m_VoiceChat->Update();
        Corvath::UpdateStreams();
        if (m_Network != nullptr && !m_NetworkUpdatesPaused)
        {
            m_Network->Update();
        }
        // After a switch nothing is drawn in this pass. Going back to the loop's condition also
        // ends the loop when the switch has left the stack empty.
        if (m_States.Step(*m_Curtain, dt) == CCoreStateStack::SWITCHED)
        {
            FinishSwitch();
            continue;
        }
        if (IsDeviceReady())
        {
            DrawFrame();
        }
    }
}

// Pointer motion is read from the input devices; the cursor is kept where it cannot leave the window.
void CCore::CentreCursor() const
{
    const Corvath::CRenderWindow* const window = m_System->m_RenderWindow;
    // Only an active window moves the cursor, so the user can work in other programs. A 1280 by
    // 720 configuration puts it at 640, 360.
    if (window != nullptr && window->IsActive())
    {
        platform::SetCursorPosition(static_cast<int>(m_Config->m_Width / 2),
                                    static_cast<int>(m_Config->m_Height / 2));
    }
}

void CCore::UpdateControllers(const float dt)
{
    // One time stamp serves all controllers, so their input is judged against the same moment.
    const auto now = static_cast<float>(m_System->m_Clock.m_Time);
    for (Corvath::CGameController& controller : m_PlayerControllers)
    {
        controller.Update(now, dt);
    }
    m_SharedController.Update(now, dt);
}

void CCore::FinishSwitch()
{
    m_PostProcess = true;
    // The time spent switching does not count as the next frame's.
    m_System->m_Clock.Update();
    LogCurrentState(m_States.Current());
}

bool CCore::IsDeviceReady()
{
    switch (m_Graphics->TestCooperativeLevel())
    {
    case kDeviceUsable:
        return true;
    case kDeviceResettable:
        // The render targets are released before the reset and made again only if it succeeds.
        // After a failure they stay released, and the next frame that finds the device resettable
        // tries again.
        m_PostProcessing.ReleaseTargets();
        if (m_Graphics->ResetDevice())
        {
            m_PostProcessing.CreateTargets(*m_Graphics, static_cast<int32_t>(m_Config->m_Width),
                                           static_cast<int32_t>(m_Config->m_Height));
        }
        // Even a successful reset skips this frame; drawing resumes once a later test reports the
        // device usable.
        return false;
    default:
        return false;
    }
}

void CCore::DrawFrame()
{
    m_PostProcessing.ClearTargets(*m_Graphics);
    m_Graphics->SetCamera(m_ScreenCamera, false);
    // A scene that did not begin is neither ended nor presented.
    if (!m_Graphics->BeginScene())
    {
        return;
    }
    if (ICoreState* const state = m_States.Current())
    {
        state->Draw(*m_Graphics);
    }
    // Post-processing runs after the state has drawn and before the curtain, so the curtain itself
    // is not processed.
    if (m_PostProcess)
    {
        m_PostProcessing.Run(*m_Graphics);
    }
    if (m_Curtain->GetState() != CCurtain::OPEN)
    {
        // The curtain covers the whole screen, whatever camera and viewport the state left set.
        m_Graphics->SetCamera(m_ScreenCamera, false);
        m_Curtain->Draw(*m_Graphics);
    }
    m_Graphics->EndScene();
    m_Graphics->Present();
}

// The network object with the game's receiver of its messages, which finds the mission's objects in the
// network object's registry, and the host's authority over the hub, which decides by the shop's rules of the
// campaign the network object plays.
std::unique_ptr<ICoreNetwork> CCore::MakeNetwork()
{
    std::unique_ptr<VandekNet> network = VandekNet::CreateForCore(m_System->m_Clock, *m_Config);
    if (network == nullptr)
    {
        return nullptr;
    }
    m_NetReceiver = std::make_unique<CCampaignNetReceiver>(*network, [this] { return m_CurrentMission; });
    // The function below outlives this method, and the local unique_ptr is moved out on return. It
    // therefore captures the plain pointer, which stays valid as long as the network object lives.
    VandekNet* const net = network.get();
    m_HubEconomy = std::make_unique<CHubShopEconomy>(
        [net]
        {
            // The campaign is looked up on every call, so the economy follows campaign changes.
            // Without one it gets an empty book.
            CCampaign* const campaign = net->GetCampaign();
            return campaign != nullptr ? SHubShopBook{&campaign->GetShop(), campaign} : SHubShopBook{};
        });
    m_HubAuthority = std::make_unique<CCampaignHubAuthority>(*network, m_HubEconomy.get());
    m_VandekNet = net;
    // The network object gets plain pointers to objects the core owns, which is why Shutdown
    // deletes it before them.
    network->SetGameReceiver(m_NetReceiver.get());
    network->SetHubAuthority(m_HubAuthority.get());
    return network;
}

void CCore::SetCurrentMission(CMission* const mission)
{
    // The old link goes before the new one is made, so two missions are never registered with the
    // network object at once. Passing null only removes the link, and without a network object of
    // the core's own making none is created.
    m_MissionNet.reset();
    m_CurrentMission = mission;
    if (mission != nullptr && m_VandekNet != nullptr)
    {
        m_MissionNet = std::make_unique<CMissionNetObjects>(*m_VandekNet, *mission, m_EquationSolver.get());
    }
}

void CCore::Shutdown()
{
    // The states go first, while the devices and managers they may use through the core still
    // exist.
    m_States.Clear();
    m_MissionNet.reset();
    m_JoinedCampaign.reset();
    m_DemonstrationSource.reset();
    m_CampaignMaker.reset();
    m_MapManager.reset();
    m_GameFactory.reset();
    m_Network.reset();
    m_VandekNet = nullptr;
    // The authority holds a plain pointer to the economy and so goes before it.
    m_HubAuthority.reset();
    m_HubEconomy.reset();
    m_NetReceiver.reset();
    // The tiles' models hold meshes and materials of the graphics object.
    m_Tilesets.Clear();
    m_BackdropObjects.clear();
    m_Backdrops.clear();
    // The components' models hold meshes and materials of the graphics object.
    m_Components.clear();
    m_PostProcessing.Release();
    // The profiles are null when start-up failed before LoadResources; then there is nothing to
    // save.
    if (m_Profiles != nullptr)
    {
        m_Profiles->SaveAll();
    }
    // The glow sets hold textures of the graphics object.
    m_Profiles.reset();
    m_EquationSolver.reset();
    // The global host pointer is cleared only if it is this core's script host; a host set by
    // someone else stays. It must happen before the host is deleted.
    if (GetEnemyScriptHost() == m_GameScript.get())
    {
        SetEnemyScriptHost(nullptr);
    }
    // The script host points to the script game, so it is released first.
    m_GameScript.reset();
    m_ScriptGame.reset();
    m_Curtain.reset();
    if (m_Input != nullptr)
    {
        m_Input->Shutdown();
        Corvath::DeleteInput();
        m_Input = nullptr;
    }
    // By now the states, tilesets, backdrops, components, render targets and glow sets that use
    // the graphics object are gone.
    if (m_Graphics != nullptr)
    {
        m_Graphics->Shutdown();
        m_Graphics.reset();
    }
    // The capture it stops belongs to the sound system, and so do the sets' sounds and sources.
    m_VoiceChat.reset();
    m_SoundEffects.reset();
    if (m_Sound != nullptr)
    {
        m_Sound->Shutdown();
        m_Sound.reset();
    }
    if (m_System != nullptr)
    {
        // The window goes before its class, and the window object before the system object that points at it.
        Corvath::CRenderWindow* const window = m_System->m_RenderWindow;
        if (window != nullptr)
        {
            platform::DestroyWindow(window->GetHandle());
        }
        platform::UnregisterWindowClass(Corvath::kWindowClassName);
        delete window;
        m_System->m_RenderWindow = nullptr;
        Corvath::CSystem::DeleteInstance();
    }
    // Works only because Instance creates the core with new. The destructor clears the global
    // pointer, and no member may be touched after this line.
    delete this;
}
