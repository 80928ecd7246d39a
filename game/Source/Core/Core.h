#pragma once

#include "Campaign/CampaignDigest.h"
#include "Component/Component.h"
#include "Component/ComponentFile.h"
#include "Core/CoreVoiceChat.h"
#include "Core/Overlays/Curtain.h"
#include "Core/Overlays/PostProcessing.h"
#include "Core/SoundEffects/SoundEffectManager.h"
#include "Core/States/CoreStateStack.h"
#include "Core/States/DemonstrationSource.h"
#include "Map/Backdrop.h"
#include "Map/BackdropSource.h"
#include "Map/SkyBoxDesc.h"
#include "Map/TilesetCache.h"
#include "Map/TilesetSource.h"

#include "GameScript/EquationSolver.h"
#include "GameScript/GameScript.h"
#include "Mission/MissionScriptGame.h"
#include "ProfileManager/ProfileManager.h"

#include "Network/NetSession.h"
#include "Vandek/GameConfig.h"

#include "Graphics/Camera.h"
#include "Input/GameController.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Corvath
{
class CGameClock;
class CSystem;
class IGraphics;
class IInput;
class ISound;
} // namespace Corvath

class CAdventureCamera;
class CBackdrop;
class CCampaignHubAuthority;
class CCampaignNetReceiver;
class CCoreMissionHost;
class CCore;
class CHubShopEconomy;
class CGame;
class CLiveGameFactory;
class CMission;
class CMissionNetObjects;
class ICampaignEntry;
class ICampaignMaker;
class ICampaignMissions;
class ICampaignPlayer;
class ICoreNetwork;
class VandekNet;
class IMapManager;
class IMissionEntry;
struct SCampaignLevelMission;
struct SCampaignSaveEntry;
struct SGameStarts;
struct SVideoSettings;

// Where the core gets what it stands on. The defaults are the game's own: the OpenGL graphics device, OpenAL
// sound and the four start-up states; tests hand in others.
struct SCorePlatform
{
    std::function<std::unique_ptr<Corvath::IGraphics>()> makeGraphics;
    std::function<std::unique_ptr<Corvath::ISound>()> makeSound;
    // Places the first states on the stack once the core has its devices and its curtain.
    std::function<void(CCore& core)> placeStartStates;

    static SCorePlatform Default();
};

// The application's one core object: it owns the system, graphics, input and sound objects, the player
// controllers, the curtain, the stack of core states and the frame's post-processing, and runs the main
// loop. Game code reaches it through Instance.
class CCore : public ITilesetSource, public IBackdropSource
{
public:
    static constexpr int kPlayerControllers = 4;
    static constexpr uint32_t kPlayerActions = 20;

    // Created on first use; deleted by Shutdown.
    static CCore* Instance();

    virtual ~CCore();
    CCore(const CCore&) = delete;
    CCore& operator=(const CCore&) = delete;

    // Start-up up to the first frame; false stops the program before the main loop. The configuration
    // stays the caller's and must outlive the core.
    bool Init(SGameConfig& config, SCorePlatform platform = SCorePlatform::Default());
    // The main loop: until the state stack is empty, a quit message arrives or the running flag is cleared.
    void Run();
    // Releases everything and deletes the core; also after a failed Init.
    void Shutdown();
    // The first loading step at start-up: render targets, shaders, sound, the equation solver, the profiles,
    // the catalogue, the network object (unless one was given), the sound sets and the backdrop
    // descriptions. Always true.
    bool LoadResources();

    // Appends a state and makes a switch pending; a null state is ignored.
    void PushState(std::unique_ptr<ICoreState> state);
    // Enters the state at once as the current bottom state of the stack, without a switch.
    void PlaceBottomState(std::unique_ptr<ICoreState> state);
    // From the top down, finishes every state of another kind until one of that kind is met.
    void PopStatesTo(int32_t kind);
    // The screen camera's viewport and every state (bottom first) take the configured size.
    void ResizeStates();

    // Player i's controller for i 0-3, else null.
    Corvath::CGameController* GetPlayerController(int i);
    Corvath::CGameController& GetSharedController() { return m_SharedController; }
    // Every device of the input system, in its order; none before Init.
    std::vector<Corvath::IInputDevice*> GetInputDevices() const;
    // The system clock's last frame time and total time, in seconds.
    double GetFrameTime() const;
    double GetTime() const;

    // The mission played or shown behind the current state, set and cleared by the states that run one;
    // not owned. It is the network object's world while it is current (Core.cpp).
    void SetCurrentMission(CMission* mission);
    CMission* GetCurrentMission() const { return m_CurrentMission; }
    // The campaign played or shown behind the current state, set by the states that run one; not owned.
    void SetCurrentCampaign(CGame* campaign) { m_CurrentCampaign = campaign; }
    CGame* GetCurrentCampaign() const { return m_CurrentCampaign; }
    // Where the main menu's demonstration comes from: made by the first loading step over the catalogue,
    // unless one was given before.
    void SetDemonstrationSource(std::unique_ptr<IDemonstrationSource> source)
    {
        m_DemonstrationSource = std::move(source);
    }
    IDemonstrationSource* GetDemonstrationSource() const { return m_DemonstrationSource.get(); }
    // The camera and clock of the game behind the current state: the current mission's for the main menu
    // (its demonstration) and the mission state, the edited game's and the clock the editor reports for an
    // editor state; null for every other state and without a game.
    CAdventureCamera* GetActiveCamera() const;
    Corvath::CGameClock* GetActiveGameClock() const;
    // The current mission's camera whatever the state; null without a current mission.
    const CAdventureCamera* GetCurrentMissionCamera() const;

    SGameConfig& GetConfig() const { return *m_Config; }
    Corvath::IGraphics* GetGraphics() const { return m_Graphics.get(); }
    Corvath::ISound* GetSound() const { return m_Sound.get(); }
    CCurtain* GetCurtain() const { return m_Curtain.get(); }
    // Made by LoadResources.
    CSoundEffectManager* GetSoundEffects() const { return m_SoundEffects.get(); }
    const CCoreStateStack& GetStates() const { return m_States; }
    // The camera of the whole window, for drawing in screen pixels.
    const Corvath::CCamera& GetScreenCamera() const { return m_ScreenCamera; }
    CPostProcessing& GetPostProcessing() { return m_PostProcessing; }
    bool IsPostProcessing() const { return m_PostProcess; }
    // A running mission switches the outline passes off; every switch of state switches them on again.
    void SetPostProcessing(bool on) { m_PostProcess = on; }

    // The settings setters store into the configuration record only; the caller then writes the file.
    void SetHostSettings(const std::string& name, const std::string& password, int32_t difficulty,
                         int32_t players, int32_t computers, bool networked);
    void SetNetworkSettings(const std::string& computerName, const std::string& previousJoin,
                            int32_t reportCrash, const std::string& banList);
    // Volumes in the order of VolumeGroup: master, effects, music, dialog, voice.
    void SetSoundSettings(const std::array<SVolumeSetting, VOLUME_GROUP_COUNT>& volumes, int32_t talkDevice,
                          int32_t talkKey);
    void SetEditorNavigation(float scrollSpeed, float maximumZoom, float minimumZoom);
    void SetEditorViewSettings(const std::array<int32_t, SGameConfig::kEditorViewValues>& view);
    void SetPlacementSettings(int32_t grid, int32_t snap);
    void SetEditorBackup(bool enable, const std::string& suffix);
    void SetControlRight(bool controlRight);
    // Controller 0 gets the default keyboard-and-mouse map back; the others are left as they are.
    void ResetControllerMap(int controller);

    // Unless storeOnly, resets the device to the new mode, gives the window that client size at the
    // screen's origin and makes the render targets again; a failed reset ends the process. The settings
    // are stored in every case, and the states resized unless storeOnly. Always true.
    bool ApplyVideoSettings(const SVideoSettings& settings, bool storeOnly);

    // Whether player controller i has the bindings a player needs; false for an index outside 0-3.
    bool IsControllerConfigured(int i) const;
    // Player controller i's bindings into the record's map of controller i; nothing outside 0-3.
    void StoreControllerBindings(int i);

    // The mission of a level's mission slot: its state and loading are pushed and the network layer told
    // which level's mission loads. Nothing without a network object.
    void StartMission(ICampaignMissions& campaign, const IMissionEntry& entry, int32_t levelId,
                      int32_t missionId, SCampaignLevelMission& level);
    // Hosts the campaign of the catalogue entry, continuing the saved game or a new one (null): the record of
    // the hosted game is made, the pack offered to joining computers, the campaign's states pushed and host
    // mode switched on. Nothing when the pack does not open or nothing can be played yet.
    void HostCampaign(ICampaignEntry& campaign, const SCampaignSaveEntry* save);
    // The record of the game hosted last, or null.
    const SNetSession* GetHostedSession() const { return m_HostedSession.get(); }
    // Joins the campaign a host offers when a file of it with that digest is on this computer: its states
    // are pushed. False when none matches or it cannot be played; the caller then downloads it.
    bool JoinCampaign(std::string_view name, const CampaignDigest& digest);
    // A player of the campaign has chosen a profile: one already played by another player of this computer
    // removes the player from the campaign; otherwise the other computers learn of it.
    void OnPlayerProfileSet(ICampaignPlayer& player);

    // The objects of the network layer, the map catalogue and the campaigns, owned by the core once given;
    // null until then.
    void SetNetwork(std::unique_ptr<ICoreNetwork> network);
    ICoreNetwork* GetNetwork() const { return m_Network.get(); }
    void SetMapManager(std::unique_ptr<IMapManager> mapManager);
    // The catalogue the first loading step made and scanned, unless one was given before.
    IMapManager* GetMapManager() const { return m_MapManager.get(); }
    // The first loading step makes one over the catalogue, unless one was given before.
    void SetCampaignMaker(std::unique_ptr<ICampaignMaker> maker);
    // While paused, the main loop leaves out the network layer's per-frame work.
    void SetNetworkUpdatesPaused(bool paused) { m_NetworkUpdatesPaused = paused; }
    bool AreNetworkUpdatesPaused() const { return m_NetworkUpdatesPaused; }

    // The gain of the voice chat's playback: the volume times 15; nothing without voice chat.
    void SetVoiceVolume(float volume);
    // Made at Init; voice chat stays off until the network layer gives it a client and a server.
    CoreVoiceChat* GetVoiceChat() const { return m_VoiceChat.get(); }

    // Made by the first loading step; null before it.
    CEquationSolver* GetEquationSolver() const { return m_EquationSolver.get(); }
    // Made by LoadResources: the AI script host, and the AI list it loaded (each script's functions).
    CGameScript* GetGameScript() const { return m_GameScript.get(); }
    const GameScriptList& GetGameScriptFile() const { return m_GameScripts; }
    // Made by the first loading step with every profile and the glow sets; null before it.
    CProfileManager* GetProfileManager() const { return m_Profiles.get(); }

    // The tileset of that file, loaded once and shared; empty when it does not load.
    Corvath::CountedPtr<CTileset> GetTileset(const std::string& fileName) override
    {
        return m_Tilesets.Get(fileName);
    }

    // The backdrop descriptions read at start-up, in file order. By index: null out of range.
    const SSkyBoxDesc* GetSkyBoxDesc(size_t index) const override;
    size_t GetSkyBoxDescCount() const { return m_Backdrops.size(); }
    // The first description with that id, or null.
    const SSkyBoxDesc* FindBackdrop(uint32_t id) const override;
    // Replaces the descriptions with those of the game's backdrop file, with one sky model for each, which
    // keeps their meshes and materials loaded for the maps; false when the file does not read.
    bool LoadBackdrops();
    // The sky model of description i; null out of range.
    const CBackdrop* GetBackdropObject(size_t index) const;
    // The components of the game's definitions file, read at start-up, in file order.
    const ComponentList& GetComponents() const { return m_Components; }

private:
    CCore() = default;

    void PumpMessages() const;
    bool CreateDevice();
    bool CreateInput();
    void SetUpControllers();
    void UpdateControllers(float dt);
    void CentreCursor() const;
    void FinishSwitch();
    // False when the device is lost; a device that can be reset is reset and its render targets made again.
    bool IsDeviceReady();
    void DrawFrame();
    CGame* GetActiveGame() const;
    SGameStarts MakeGameStarts();
    // Null when the session does not start.
    std::unique_ptr<ICoreNetwork> MakeNetwork();
    // The map catalogue, unless one was handed in, and the campaign maker and the demonstration over it,
    // unless those were.
    void SetUpCampaigns();

    SGameConfig* m_Config = nullptr;
    SCorePlatform m_Platform;
    Corvath::CSystem* m_System = nullptr;
    std::unique_ptr<Corvath::IGraphics> m_Graphics;
    Corvath::IInput* m_Input = nullptr;
    std::unique_ptr<Corvath::ISound> m_Sound;
    std::unique_ptr<CSoundEffectManager> m_SoundEffects;
    CCoreStateStack m_States;
    Corvath::CCamera m_ScreenCamera;
    std::unique_ptr<CCurtain> m_Curtain;
    std::array<Corvath::CGameController, kPlayerControllers> m_PlayerControllers;
    Corvath::CGameController m_SharedController;
    bool m_PostProcess = true;
    CPostProcessing m_PostProcessing;
    // The game's side of the network object's messages; they outlive the players and the network object.
    std::unique_ptr<CCampaignNetReceiver> m_NetReceiver;
    // Outlives the authority that hands it the hub's requests.
    std::unique_ptr<CHubShopEconomy> m_HubEconomy;
    std::unique_ptr<CCampaignHubAuthority> m_HubAuthority;
    // The network object hosts with the record and goes first.
    std::unique_ptr<SNetSession> m_HostedSession;
    std::unique_ptr<ICoreNetwork> m_Network;
    bool m_NetworkUpdatesPaused = false;
    // What the missions those games play ask of the core; goes after the factory that hands it to them.
    std::unique_ptr<CCoreMissionHost> m_MissionHost;
    // Makes the campaigns and missions the catalogue's maker and demonstration play; goes after them.
    std::unique_ptr<CLiveGameFactory> m_GameFactory;
    std::unique_ptr<IMapManager> m_MapManager;
    std::unique_ptr<ICampaignMaker> m_CampaignMaker;
    // The entry of the campaign joined last, through which its campaign plays.
    std::unique_ptr<ICampaignEntry> m_JoinedCampaign;
    CTilesetCache m_Tilesets;
    SkyBoxDescList m_Backdrops;
    ComponentList m_Components;
    std::vector<std::unique_ptr<CBackdrop>> m_BackdropObjects;
    std::unique_ptr<CoreVoiceChat> m_VoiceChat;
    std::unique_ptr<CEquationSolver> m_EquationSolver;
    // The AI list, the game its scripts' queries see and the host they run in.
    GameScriptList m_GameScripts;
    std::unique_ptr<CMissionScriptGame> m_ScriptGame;
    std::unique_ptr<CGameScript> m_GameScript;
    std::unique_ptr<CProfileManager> m_Profiles;
    CMission* m_CurrentMission = nullptr;
    // The network object the core made, and the current mission as its world.
    VandekNet* m_VandekNet = nullptr;
    std::unique_ptr<CMissionNetObjects> m_MissionNet;
    CGame* m_CurrentCampaign = nullptr;
    std::unique_ptr<IDemonstrationSource> m_DemonstrationSource;
};
