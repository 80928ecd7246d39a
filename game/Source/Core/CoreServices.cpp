// The services the menus, the hub, the network layer and the editors call on the core.
#include "Core/Core.h"

#include "Campaign/CampaignEntry.h"
#include "Campaign/CampaignMaker.h"
#include "Core/CoreNetwork.h"
#include "Core/GameStarts.h"
#include "Core/HostedSession.h"
#include "Core/MapManager.h"
#include "Core/Services/ControllerBindings.h"
#include "Core/Services/ProfileChoice.h"
#include "Core/Services/VideoSettings.h"
#include "Map/Backdrop.h"
#include "Map/BackdropFile.h"
#include "Map/Map.h"
#include "MapManager/BuiltInCampaigns.h"

#include "Graphics/Graphics.h"
#include "System/RenderWindow.h"
#include "System/System.h"
#include "Toolbox/Panic.h"

#include "platform/kernel/Time.h"

namespace
{
// The display settles before the device is reset for another mode.
constexpr uint32_t kModeChangePauseMilliseconds = 1000;

// The digests of the campaign packs that ship with the game.
std::vector<CampaignDigest> BuiltInCampaignDigests()
{
    std::vector<CampaignDigest> digests;
    for (const SBuiltInCampaign& campaign : BuiltInCampaigns())
    {
        digests.push_back(campaign.m_Digest);
    }
    return digests;
}
} // namespace

// Changes the configuration in memory only. The values are taken as given, without a range check,
// and a hosting already under way is not told of them here.
void CCore::SetHostSettings(const std::string& name, const std::string& password, const int32_t difficulty,
                            const int32_t players, const int32_t computers, const bool networked)
{
    m_Config->m_Name = name;
    m_Config->m_Password = password;
    m_Config->m_Difficulty = difficulty;
    m_Config->m_Players = players;
    m_Config->m_Computers = computers;
    m_Config->m_Networked = networked;
}

void CCore::SetNetworkSettings(const std::string& computerName, const std::string& previousJoin,
                               const int32_t reportCrash, const std::string& banList)
{
    m_Config->m_ComputerName = computerName;
    m_Config->m_PreviousJoin = previousJoin;
    m_Config->m_ReportCrash = reportCrash;
    m_Config->m_BanList = banList;
}

void CCore::SetSoundSettings(const std::array<SVolumeSetting, VOLUME_GROUP_COUNT>& volumes,
                             const int32_t talkDevice, const int32_t talkKey)
{
    m_Config->m_Volumes = volumes;
    m_Config->m_TalkDevice = talkDevice;
    m_Config->m_TalkKey = talkKey;
}

void CCore::SetEditorNavigation(const float scrollSpeed, const float maximumZoom, const float minimumZoom)
{
    m_Config->m_ScrollSpeed = scrollSpeed;
    m_Config->m_MaximumZoom = maximumZoom;
    m_Config->m_MinimumZoom = minimumZoom;
}

void CCore::SetEditorViewSettings(const std::array<int32_t, SGameConfig::kEditorViewValues>& view)
{
    m_Config->m_EditorView = view;
}

void CCore::SetPlacementSettings(const int32_t grid, const int32_t snap)
{
    m_Config->m_PlacementGrid = grid;
    m_Config->m_PlacementSnap = snap;
}

void CCore::SetEditorBackup(const bool enable, const std::string& suffix)
{
    m_Config->m_BackupEnable = enable;
    m_Config->m_BackupSave = suffix;
}

void CCore::SetControlRight(const bool controlRight)
{
    m_Config->m_ControlRight = controlRight;
}

// Works on the configuration alone. The controller object in m_PlayerControllers is not touched
// here.
void CCore::ResetControllerMap(const int controller)
{
    m_Config->SetDefaultControllerMap(controller);
}

// With storeOnly the settings go into the configuration and the device, the window and the states
// stay as they are. Otherwise the mode is changed first, then stored, then passed on to the
// states.
bool CCore::ApplyVideoSettings(const SVideoSettings& settings, const bool storeOnly)
{
    if (!storeOnly)
    {
        const Corvath::DisplayMode& mode = settings.mode;
        // The targets have the size of the old mode, so they are let go before the device changes
        // and made again afterwards with the new width and height.
        m_PostProcessing.ReleaseTargets();
        platform::Sleep(kModeChangePauseMilliseconds);
        if (!m_Graphics->SetDisplayModeFromRecord(m_System, m_Graphics->GetAdapterIndex(), mode,
                                                  settings.fullscreen))
        {
            Corvath::Panic(1305, "Source\\Core", "SetDisplayMode",
                           "Failed to reset the device for the new mode");
        }
        if (Corvath::CRenderWindow* const window = m_System->m_RenderWindow)
        {
            window->Resize(mode.width, mode.height);
        }
        m_PostProcessing.CreateTargets(*m_Graphics, mode.width, mode.height);
    }
    // Stored before ResizeStates, so the configuration already holds the new settings when the
    // states are resized.
    StoreVideoSettings(settings, *m_Config);
    if (!storeOnly)
    {
        ResizeStates();
    }
    return true;
}

// Without voice chat the volume is dropped, not remembered, so it has to be set again once voice
// chat exists.
void CCore::SetVoiceVolume(const float volume)
{
    if (m_VoiceChat != nullptr)
    {
        m_VoiceChat->SetVoiceVolume(volume);
    }
}

bool CCore::IsControllerConfigured(const int i) const
{
    // The range test comes first and guards the array access. The leading colons pick the free
    // function of the same name; without them the name would mean this member, which takes an
    // index.
    return i >= 0 && i < kPlayerControllers &&
           ::IsControllerConfigured(m_PlayerControllers[static_cast<size_t>(i)]);
}

void CCore::StoreControllerBindings(const int i)
{
    // Controller i is written to entry i of the configuration, so both arrays share one numbering.
    // An index out of range is ignored.
    if (i >= 0 && i < kPlayerControllers)
    {
        ::StoreControllerBindings(m_PlayerControllers[static_cast<size_t>(i)],
                                  m_Config->m_Controllers[static_cast<size_t>(i)]);
    }
}

// Collects what a game start needs from the core as it is now. The pointers are borrowed and some
// may be null, so the record is made anew for each start and must not be kept past a call to
// SetNetwork or SetCampaignMaker, which destroy the objects behind it.
SGameStarts CCore::MakeGameStarts()
{
    SGameStarts starts;
    starts.m_Core = this;
    starts.m_Curtain = m_Curtain.get();
    starts.m_Network = m_Network.get();
    starts.m_CampaignMaker = m_CampaignMaker.get();
    starts.m_Width = static_cast<int32_t>(m_Config->m_Width);
    starts.m_Height = static_cast<int32_t>(m_Config->m_Height);
    // Hands ownership of the new state to the core through PushState. The lambda captures the
    // core, so it must not outlive it.
    starts.m_Push = [this](std::unique_ptr<ICoreState> state) { PushState(std::move(state)); };
    return starts;
}

void CCore::StartMission(ICampaignMissions& campaign, const IMissionEntry& entry, const int32_t levelId,
                         const int32_t missionId, SCampaignLevelMission& level)
{
    StartMissionStates(MakeGameStarts(), campaign, entry, levelId, missionId, level);
}

void CCore::HostCampaign(ICampaignEntry& campaign, const SCampaignSaveEntry* const save)
{
    std::unique_ptr<SNetSession> session =
        HostCampaignStates(MakeGameStarts(), *m_Config, GetTime(), campaign, save);
    // The core keeps the session record because the network layer uses it while hosting lasts. A
    // null result leaves the record of an earlier session in place; a new one replaces and deletes
    // it.
    if (session != nullptr)
    {
        m_HostedSession = std::move(session);
    }
}

bool CCore::JoinCampaign(const std::string_view name, const CampaignDigest& digest)
{
    // The digests of the built-in campaigns go along with the catalogue, so the join can be
    // checked against both.
    std::unique_ptr<ICampaignEntry> entry =
        JoinCampaignStates(MakeGameStarts(), m_MapManager.get(), name, digest, BuiltInCampaignDigests());
    if (entry == nullptr)
    {
        return false;
    }
    // Keeps the entry alive after this call for the states started with it. A failed join returns
    // above and leaves the entry of an earlier join untouched.
    m_JoinedCampaign = std::move(entry);
    return true;
}

void CCore::OnPlayerProfileSet(ICampaignPlayer& player)
{
    AcceptPlayerProfile(player, m_Network.get());
}

// Deletes the previous network object. A CGame keeps the plain pointer it got from
// SGameSetup::OfCore, so the network has to be set before a game is made and not changed while one
// runs.
void CCore::SetNetwork(std::unique_ptr<ICoreNetwork> network)
{
    m_Network = std::move(network);
}

// A manager set before SetUpCampaigns is used in place of the catalogue made there. One set later
// takes over here, but makers already built still refer to the old catalogue, which this call
// deletes.
void CCore::SetMapManager(std::unique_ptr<IMapManager> mapManager)
{
    m_MapManager = std::move(mapManager);
}

void CCore::SetCampaignMaker(std::unique_ptr<ICampaignMaker> maker)
{
    m_CampaignMaker = std::move(maker);
}

const SSkyBoxDesc* CCore::GetSkyBoxDesc(const size_t index) const
{
    return index < m_Backdrops.size() ? m_Backdrops[index].get() : nullptr;
}

// Searches by the id stored in the description, while GetSkyBoxDesc goes by position in the list.
// When two descriptions share an id, the first one wins.
const SSkyBoxDesc* CCore::FindBackdrop(const uint32_t id) const
{
    for (const std::unique_ptr<SSkyBoxDesc>& description : m_Backdrops)
    {
        if (description->m_Id == id)
        {
            return description.get();
        }
    }
    return nullptr;
}

const CBackdrop* CCore::GetBackdropObject(const size_t index) const
{
    return index < m_BackdropObjects.size() ? m_BackdropObjects[index].get() : nullptr;
}

// Fills two lists in step: the object at index i is made from the description at index i, so
// GetSkyBoxDesc and GetBackdropObject can be called with the same index.
bool CCore::LoadBackdrops()
{
    // The objects go before the descriptions they were made from, so none outlives its
    // description.
    m_BackdropObjects.clear();
    m_Backdrops.clear();
    const bool read = CBackdropFile().Load(m_Backdrops);
    // Runs even when Load reports failure, so the lists stay equally long for whatever
    // descriptions were read.
    for (const std::unique_ptr<SSkyBoxDesc>& description : m_Backdrops)
    {
        m_BackdropObjects.push_back(std::make_unique<CBackdrop>(*description, CMap::kBackdropScale));
    }
    return read;
}
