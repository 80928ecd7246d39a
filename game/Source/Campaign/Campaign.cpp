/*
 * Runs the campaign map, where players steer a cursor between levels and open the mission choice
 * of the one it stands on. Initialize builds the hub and points the camera at the cursor, Start
 * puts the map into its zoomed-out state, and Update then runs once per frame. Input flows from
 * the controlling player's controller through ReadCursorInput and MoveCursor, which sends the move
 * over the network when hosting, to ApplyCursorMove, which changes the cursor or the mission
 * choice. Zooming works by editing the shared map view node and handing it to the camera again.
 */
#include "Campaign/Campaign.h"

#include "Campaign/CampaignLevel.h"
#include "Campaign/CampaignLook.h"
#include "Campaign/CampaignNetwork.h"
#include "Campaign/CampaignPath.h"
#include "Campaign/CampaignViewport.h"
#include "Component/HullComponent.h"
#include "Core/Core.h"
#include "Core/Particles/GameParticleSet.h"
#include "Core/States/CoreState.h"
#include "Map/Map.h"
#include "Map/TilesetFallback.h"
#include "Mission/Mission.h"
#include "PlayerShip/PlayerShip.h"
#include "Trigger/TriggerSet.h"
#include "Vandek/GameConfig.h"

#include "Input/GameController.h"
#include "Toolbox/Log.h"

#include <algorithm>
#include <cmath>

namespace
{

const Corvath::LogSource kLog{0x230, "Source/Campaign/Campaign"};

// The core's action numbers.
enum ECursorAction : uint32_t
{
    kMoveUp = 0,
    kMoveDown = 1,
    kMoveLeft = 2,
    kMoveRight = 3,
    kActionOk = 8,
    kActionBack = 9,
};

// Settings given by the services win over the core's configuration; with neither, the defaults of
// the structure stand.
SCampaignHostSettings HostSettingsOf(const CCore* const core, const SCampaignServices& services)
{
    SCampaignHostSettings settings;
    if (services.m_Host != nullptr)
    {
        settings = *services.m_Host;
    }
    else if (core != nullptr)
    {
        const SGameConfig& config = core->GetConfig();
        settings = {config.m_Name, config.m_Difficulty, config.m_Players, config.m_Computers,
                    config.m_Networked};
    }
    // A configuration may name more players than a campaign has slots.
    settings.m_MaxPlayers = std::clamp(settings.m_MaxPlayers, 0, SCampaignHostSettings::kMostPlayers);
    return settings;
}

// The node the camera's section starts from, and so the one most of the section's settings come
// from. Zoom later overwrites its height and zoomMin.
SCameraSettings MapViewSettings()
{
    SCameraSettings view;
    view.travelZoom = true;
    view.lagEnable = 0.2f;
    view.lagAcceleration = 200.0f;
    view.lagMaxSpeed = 200.0f;
    view.zoomMin = CCampaign::kZoomOut;
    view.focusDistance = 0.0f;
    view.travelRegionId = -1;
    return view;
}

// True on the press itself: a release leaves the value at 0, and a button held without a change
// has no transition.
bool IsPressed(const Corvath::CGameController& controller, const uint32_t action)
{
    return controller.GetTransition(action) != 0.0f && controller.GetValue(action) != 0.0f;
}

} // namespace

SCampaignPlayer::SCampaignPlayer() = default;

// The player owns one reference to its ship and gives it back here.
SCampaignPlayer::~SCampaignPlayer()
{
    if (m_Ship != nullptr)
    {
        m_Ship->Release();
    }
}

// The services are moved into m_Services, so the later initialisers read the member and not the
// emptied parameter. Members are initialised in the order of their declaration, so m_Services has
// to be declared before m_Tilesets and m_HostSettings. The null hub stands in until Initialize,
// which is why m_Hub is called without a null check.
CCampaign::CCampaign(const SGameSetup& setup, SCampaignServices services)
    : CGame(setup), m_Services(std::move(services)), m_SystemClock(setup.m_Clock),
      m_Tilesets(&TilesetSourceOr(m_Services.m_Tilesets, m_Core)), m_ScreenWidth(setup.m_ScreenWidth),
      m_ScreenHeight(setup.m_ScreenHeight), m_Hub(std::make_unique<CNullCampaignHub>()),
      m_MapView(MapViewSettings()), m_HostSettings(HostSettingsOf(m_Core, m_Services))
{
    m_DifficultyNames = {"Very Easy", "Easy", "Normal", "Hard", "Very Hard"};
    m_Map = new CMap(*m_Tilesets, m_Services.m_Backdrops != nullptr ? m_Services.m_Backdrops : m_Core);
    m_Look = std::make_unique<CCampaignLook>(*this);
}

// The order matters: the hub and the look were given this campaign and go while it is still whole,
// and the cursor and the start level let go of their level before the levels are destroyed. The
// map is held by a plain pointer and deleted by hand.
CCampaign::~CCampaign()
{
    m_Hub.reset();
    m_Look.reset();
    m_Cursor = CCampaignCursor();
    m_StartLevel = nullptr;
    m_Levels.clear();
    m_Paths.clear();
    m_StartingComponents.clear();
    for (int32_t slot = 0; slot < kPlayerSlots; ++slot)
    {
        RemovePlayer(slot);
    }
    m_PlayerRecords.clear();
    m_Components.clear();
    delete m_Map;
    m_Map = nullptr;
}

// A campaign without a network counts as its own host.
bool CCampaign::IsHosting() const
{
    return m_Services.m_Network == nullptr || m_Services.m_Network->IsHosting();
}

void CCampaign::PlaySound(const uint32_t soundId) const
{
    if (m_Services.m_Sounds != nullptr)
    {
        m_Services.m_Sounds->PlayAtListener(soundId);
    }
}

bool CCampaign::Initialize()
{
    if (m_Services.m_MakeHub)
    {
        // A factory that returns null leaves the null hub in place.
        if (std::unique_ptr<ICampaignHub> hub = m_Services.m_MakeHub(*this))
        {
            m_Hub = std::move(hub);
        }
    }
    // Comes after the hub is chosen, so that the final hub is told the screen size.
    Resize(0, 0, static_cast<int32_t>(m_ScreenWidth), static_cast<int32_t>(m_ScreenHeight));
    if (m_Perspective)
    {
        m_Camera.SetDefaultPerspective();
    }
    else
    {
        m_Camera.SetOrthographic(10.0f, 1.0f, 10000.0f);
    }
    m_Camera.ClearFocus();
    m_Camera.ClearSecondaryFocus();
    // The camera keeps a pointer to the cursor, so it follows the cursor's later moves without
    // being told.
    m_Camera.AddFocus(&m_Cursor);
    // The first argument is the node to move to, the second the one to come from.
    m_Camera.MoveBetween(&m_SecondView, &m_MapView);
    m_Camera.Snap();
    if (m_StartLevel != nullptr)
    {
        m_Cursor.SetLevel(m_StartLevel);
        m_Cursor.SnapToLevel();
    }
    m_Clock.Update();
    m_Clock.Sync(0);
    m_TriggerSet->Prepare();
    return true;
}

// Zoom is told not to move the camera because MoveBetween follows at once and Snap skips the
// glide. CloseMissionChoice then resets the prompts and the input lock; it sets the same zoom
// again, so the snapped view stays valid.
bool CCampaign::Start()
{
    Zoom(m_ZoomOut, false);
    m_MissionChoiceOpen = false;
    m_Camera.MoveBetween(&m_SecondView, &m_MapView);
    m_Camera.Snap();
    m_Hub->RefreshPlayerMenus();
    m_Clock.Update();
    m_Clock.Sync(0);
    CloseMissionChoice(false);
    SaveState();
    if (m_Services.m_Network != nullptr)
    {
        m_Services.m_Network->CampaignLoaded(*this);
    }
    return true;
}

void CCampaign::Quit()
{
    if (m_Core != nullptr)
    {
        m_Core->PopStatesTo(CORE_STATE_MAIN_MENU);
    }
}

// The camera moves before the cursor advances, so it follows where the cursor stood at the end of
// the previous frame. The listener comes after the camera because it measures the eye's movement
// over this frame. The result turns true once the campaign is finished.
bool CCampaign::Update()
{
    m_Clock.Update();
    const auto frameTime = static_cast<float>(m_Clock.GetFrameDelta());
    m_Camera.Update(frameTime);
    UpdateListener();
    m_Hub->Update();
    // The campaign's triggers count in steps of their own, however long the frame took.
    m_TriggerSet->Tick(kTriggerStep);
    m_Particles->m_System.Update(frameTime);
    for (const auto& level : m_Levels)
    {
        if (level->m_State != SCampaignLevel::kHidden)
        {
            level->RefreshMarkers();
        }
    }
    // Cursor input is read just while all players are ready.
    if (m_Hub->AllPlayersReady())
    {
        UpdateReadyPlayers();
    }
    else
    {
        m_Hub->ClearMapHints();
    }
    m_Cursor.Advance(frameTime);
    return m_Finished;
}

void CCampaign::UpdateListener()
{
    const Corvath::Vector3 eye = m_Camera.m_Eye;
    SSoundListener listener;
    const auto frameTime = static_cast<float>(m_Clock.GetFrameDelta());
    // A frame of zero length would divide by zero, so the velocity then keeps its default. An eye
    // that moves 0.5 along x in 0.02 seconds gives 25 units per second.
    if (frameTime > 0.0f)
    {
        listener.m_Velocity = {(eye.x - m_LastCameraEye.x) / frameTime,
                               (eye.y - m_LastCameraEye.y) / frameTime, 0.0f};
    }
    m_LastCameraEye = eye;
    const float angle = m_Camera.GetAngle();
    // The up direction turned by the camera's angle: (0, 1) at angle 0 and (-1, 0) at a quarter
    // turn.
    listener.m_Up = {-std::sin(angle), std::cos(angle), 0.0f};
    // Hearing range grows with the camera's height: an eye at z -24 gives a reference distance of
    // 12 and a maximum of 21. The added 1 keeps the maximum above the reference even at height 0.
    listener.m_ReferenceDistance = std::fabs(eye.z) * 0.5f;
    listener.m_MaxDistance = listener.m_ReferenceDistance * 1.6666666f + 1.0f;
    listener.m_Rolloff = 1.0f;
    if (m_Services.m_Sounds != nullptr)
    {
        m_Services.m_Sounds->SetListener(listener);
    }
}

void CCampaign::UpdateReadyPlayers()
{
    // Input waits until the cursor has arrived, so presses made on the way are not read here.
    if (!m_Cursor.IsTravelling())
    {
        ReadCursorInput();
    }
    if (m_ControllingPlayer == nullptr)
    {
        return;
    }
    m_NameLabel =
        NameLabelText(m_ControllingPlayer->GetProfileColour(0), m_ControllingPlayer->GetProfileName());
    m_Look->SetNameLabel(m_NameLabel);
    if (m_Hub->IsMissionPanelVisible())
    {
        m_Hub->ClearMapHints();
    }
    else
    {
        m_Hub->ShowMapHints();
    }
}

// The host picks the first player marked as host player, or none, afresh each time. Elsewhere the
// present choice is left as it is. The pointer does not own the player, which belongs to
// m_Players.
void CCampaign::ChooseControllingPlayer()
{
    if (!IsHosting())
    {
        return;
    }
    m_ControllingPlayer = nullptr;
    for (const auto& player : m_Players)
    {
        if (player != nullptr && player->IsHostPlayer())
        {
            m_ControllingPlayer = player.get();
            return;
        }
    }
}

void CCampaign::ReadCursorInput()
{
    ChooseControllingPlayer();
    if (m_ControllingPlayer == nullptr)
    {
        return;
    }
    // Comes before the controller check, so the network learns of the player even when that player
    // has no controller.
    if (m_Services.m_Network != nullptr)
    {
        m_Services.m_Network->SetControllingPlayer(m_ControllingPlayer);
    }
    const Corvath::CGameController* const controller = m_ControllingPlayer->GetGameController();
    if (controller == nullptr)
    {
        return;
    }
    if (!m_MissionChoiceOpen)
    {
        if (!IsHosting() || !m_Shop.m_AllowMove)
        {
            return;
        }
        constexpr std::pair<uint32_t, int32_t> kMoves[] = {
            {kMoveUp, kNorth},  {kMoveRight, kEast},      {kMoveDown, kSouth},
            {kMoveLeft, kWest}, {kActionOk, kOpenChoice},
        };
        // The first pressed entry wins and ends the search, so one frame makes at most one move:
        // Up and Right pressed together go north.
        for (const auto& [action, direction] : kMoves)
        {
            if (IsPressed(*controller, action))
            {
                MoveCursor(direction);
                return;
            }
        }
        return;
    }
    // A Back pressed together with a move or an Ok is taken for a slip of the hand.
    if (IsPressed(*controller, kActionBack) && !IsPressed(*controller, kMoveUp) &&
        !IsPressed(*controller, kMoveDown) && !IsPressed(*controller, kActionOk))
    {
        MoveCursor(kCloseChoice);
    }
}

// The host announces the move and then applies it through the same function.
void CCampaign::MoveCursor(const int32_t direction)
{
    if (IsHosting() && m_Services.m_Network != nullptr)
    {
        m_Services.m_Network->SendCursorMove(direction);
    }
    ApplyCursorMove(direction);
}

void CCampaign::ApplyCursorMove(const int32_t direction)
{
    if (m_ControllingPlayer == nullptr)
    {
        Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                           "WARNING: ControlPlayer is NULL in MoveCursor!");
        return;
    }
    // A move may come in while the cursor is still under way; finishing the old travel first lets
    // the new one start from a level.
    m_Cursor.FinishTravel();
    Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(), "Cursor move direction %d",
                       direction);
    if (direction == kOpenChoice)
    {
        OpenMissionChoice();
    }
    else if (direction == kCloseChoice)
    {
        CloseMissionChoice(true);
    }
    else if (direction >= kEast && direction <= kSouth &&
             m_Cursor.StartTravel(static_cast<uint32_t>(direction)))
    {
        PlaySound(kSoundTravel);
    }
}

// Nothing changes unless the cursor's level has a mission and each player present has a profile
// id; a single player without one keeps the choice closed. Empty slots do not count.
void CCampaign::OpenMissionChoice()
{
    const SCampaignLevel* const level = m_Cursor.GetLevel();
    if (level == nullptr || !level->HasMission())
    {
        return;
    }
    for (const auto& player : m_Players)
    {
        if (player != nullptr && !player->GetProfileId().has_value())
        {
            return;
        }
    }
    m_MissionChoiceOpen = true;
    Zoom(m_ZoomIn, true);
    m_Hub->ShowMissionPanel(*level);
    PlaySound(kSoundOpenChoice);
    if (m_ControllingPlayer != nullptr)
    {
        m_Hub->SetInputLocked(true);
    }
}

// Does not ask whether the choice was open, so Start can use it to bring the prompts, the lock and
// the zoom to their closed state. The closing sound plays in that case too.
void CCampaign::CloseMissionChoice(const bool moveCamera)
{
    m_MissionChoiceOpen = false;
    Zoom(m_ZoomOut, moveCamera);
    m_Hub->ShowJoinPrompts();
    PlaySound(kSoundCloseChoice);
    if (m_ControllingPlayer != nullptr)
    {
        m_Hub->SetInputLocked(false);
    }
}

// Changes the map view's height and zoomMin together. With moveCamera false the camera is not
// given the new values here; the caller does that itself or already has the same zoom in place.
void CCampaign::Zoom(const float distance, const bool moveCamera)
{
    m_MapView.position[2] = distance;
    m_MapView.zoomMin = distance;
    if (moveCamera)
    {
        m_Camera.MoveBetween(&m_SecondView, &m_MapView);
    }
}

void CCampaign::Resize(const int32_t x, const int32_t y, const int32_t width, const int32_t height)
{
    m_Camera.SetViewport(CampaignViewport(x, y, width, height));
    // The hub takes the size first and the position second, the reverse of this function's own
    // order.
    m_Hub->Resize(width, height, x, y);
}

void CCampaign::Draw(Corvath::IGraphics& graphics, Corvath::CCamera* const camera)
{
    m_Look->Draw(graphics, camera);
}

const std::string& CCampaign::GetDifficultyName(const int32_t index) const
{
    // Static because the function returns a reference, which must outlive the call.
    static const std::string kNoName = "NULL";
    return index >= 0 && index < kDifficultyCount ? m_DifficultyNames[static_cast<size_t>(index)] : kNoName;
}

void CCampaign::SetDifficultyName(const int32_t index, const std::string& name)
{
    if (index >= 0 && index < kDifficultyCount)
    {
        m_DifficultyNames[static_cast<size_t>(index)] = name;
    }
}

void CCampaign::SetDifficultyAllowed(const int32_t index, const bool allowed)
{
    // Checked before the shift, which is undefined for a negative count or one of 32 and more.
    if (index < 0 || index >= kDifficultyCount)
    {
        return;
    }
    // One bit for each difficulty: index 3 gives 8, so disallowing it turns a mask of 31 into 23,
    // and allowing it again restores 31.
    const uint32_t bit = 1u << static_cast<uint32_t>(index);
    m_DifficultyMask = allowed ? (m_DifficultyMask | bit) : (m_DifficultyMask & ~bit);
}
