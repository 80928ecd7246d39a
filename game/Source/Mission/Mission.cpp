/*
 * Runs a mission from its ready banner to its end. The constructor fills in services that were not
 * given, Initialize puts camera, ships and regions into the simulation, and Start arms the first
 * Update, which sets the clock. Update then spends the clock's time in fixed steps; RunStep moves
 * m_Mode from Ready through Go, Running and Ending to Finished, and DoRunningWork moves objects,
 * projectiles, simulation and triggers. EndMission begins the ending and, on the hosting computer,
 * tells the others; FinishEnding hands the results to the owner. Players belong to the owner and
 * are reached by slot through GetPlayer.
 */
#include "Mission/Mission.h"

#include "Core/Core.h"
#include "Core/Overlays/DamageText.h"
#include "Core/Particles/GameParticleSet.h"
#include "Core/Particles/ParticleEmitter.h"
#include "Core/Particles/ParticleEmitterCommands.h"
#include "Core/Particles/ParticleSystem.h"
#include "Core/Services/FontLoading.h"
#include "Enemy/EnemyPilots.h"
#include "GameObject/GameObjectEvents.h"
#include "GameObject/MatterObject.h"
#include "GameObject/ObjectTypeTags.h"
#include "GameRegion/GameRegion.h"
#include "Item/MoneyMaker.h"
#include "Map/Map.h"
#include "Map/TilesetFallback.h"
#include "ObjectManager/ObjectManager.h"
#include "Projectile/ProjectileMaker.h"
#include "Trigger/TriggerSet.h"

#include "Graphics/Font.h"
#include "Graphics/GraphicsFactory.h"
#include "Graphics/Mesh.h"
#include "Graphics/Model.h"
#include "Graphics/Text.h"
#include "Interface/GuiMath.h"
#include "System/GameTimer.h"
#include "Toolbox/Log.h"
#include "Toolbox/Panic.h"
#include "Toolbox/RandGen.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{

const Corvath::LogSource kLog{0x135, "Source/Mission/Mission"};

constexpr uint32_t kSoundReady = 6021;
constexpr uint32_t kSoundFailure = 6022;
constexpr uint32_t kSoundSuccess = 6023;
constexpr uint32_t kSoundQuit = 6024;
constexpr uint32_t kSoundBurst = 9006;
constexpr int32_t kQuitLine = 681;
constexpr const char* kDamageFontFile = "Data/Fonts/digits.xfnt";
constexpr const char* kDamageFontPage = "Data/Fonts/damage.png";
// Width from height for a 4:3 picture; the next constant is its inverse.
constexpr float kFourByThree = 1.3333334f;
constexpr float kThreeByFour = 0.75f;
// An empty slot's HUD backdrop: white, held to the backdrops' alpha by the menu.
constexpr uint32_t kEmptySlotColour = 0xFFFFFFFFu;
// Game seconds since a player's last battery use, beyond which the battery share of the ship's
// components is raised by the factor below.
constexpr double kBatteryRestTime = 2.0;
constexpr float kRestedBatteryFactor = 4.0f;
constexpr std::array<const char*, CMission::kBannerCount> kDefaultBanners{"READY", "GO", "SUCCESS", "FAILURE",
                                                                          "QUIT"};
// Money template i is worth kCoinValues[i].
constexpr std::array<int32_t, CMission::kMoneyKinds> kCoinValues{1, 3, 10, 30};

// Writes the low byte first whatever the machine's own order: 300 becomes 44, 1, 0, 0. The shifts
// work on the unsigned value, so a negative number keeps its bit pattern. ReadInt32 is the
// inverse.
void AppendInt32(std::vector<uint8_t>& bytes, const int32_t value)
{
    const auto bits = static_cast<uint32_t>(value);
    for (int32_t shift = 0; shift < 32; shift += 8)
    {
        bytes.push_back(static_cast<uint8_t>(bits >> shift));
    }
}

// The caller must make sure that four bytes follow the offset; the span's index is not checked
// here.
int32_t ReadInt32(const std::span<const uint8_t> bytes, const size_t offset)
{
    uint32_t bits = 0;
    for (size_t i = 0; i < 4; ++i)
    {
        bits |= static_cast<uint32_t>(bytes[offset + i]) << (8 * i);
    }
    return static_cast<int32_t>(bits);
}

// A source given with the services wins over the core. The answer is null when neither is there.
const IBackdropSource* MapBackdrops(const CCore* const core, const SMissionServices& services)
{
    if (services.m_Backdrops != nullptr)
    {
        return services.m_Backdrops;
    }
    return core;
}

// Records in id order take the lowest positive id not in use.
template <typename Record> int32_t LowestFreeId(const std::vector<std::unique_ptr<Record>>& records)
{
    // Ids 1, 2 and 4 give 3: the first two records raise id to 3, and record 4 is greater, which
    // ends the search. This relies on the ascending order that InsertById keeps.
    int32_t id = 1;
    for (const auto& record : records)
    {
        if (record->m_Id > id)
        {
            break;
        }
        if (record->m_Id == id)
        {
            ++id;
        }
    }
    return id;
}

// The two record types name their id field differently; these overloads let InsertById serve both.
int32_t& IdField(SObjective& objective)
{
    return objective.m_Id;
}

int32_t& IdField(SCameraPath& path)
{
    return path.id;
}

// Inserts before the first greater id, so a record whose id is already in use goes behind the one
// that has it. The returned pointer stays good when the vector grows, because the records
// themselves do not move. A null record changes nothing and gives null.
template <typename Record>
Record* InsertById(std::vector<std::unique_ptr<Record>>& records, std::unique_ptr<Record> record)
{
    if (!record)
    {
        return nullptr;
    }
    // The id is read before the record is moved into the vector.
    const int32_t id = IdField(*record);
    const auto before =
        std::find_if(records.begin(), records.end(),
                     [id](const std::unique_ptr<Record>& other) { return IdField(*other) > id; });
    return records.insert(before, std::move(record))->get();
}

// Finds the record by address, not by id, and gives its ownership to the caller; null when the
// list does not hold it.
template <typename Record>
std::unique_ptr<Record> TakeRecord(std::vector<std::unique_ptr<Record>>& records, const Record* record)
{
    const auto found =
        std::find_if(records.begin(), records.end(),
                     [record](const std::unique_ptr<Record>& other) { return other.get() == record; });
    if (found == records.end())
    {
        return nullptr;
    }
    // Moved out first, since erasing the entry would otherwise delete the record.
    std::unique_ptr<Record> taken = std::move(*found);
    records.erase(found);
    return taken;
}

// An object without a model or a bounding sphere counts as having radius 1, so its effects still
// get a size.
float BoundingRadius(IGameObject& object)
{
    Corvath::CModel* const model = object.GetModel();
    const Corvath::SBoundingSphere* const sphere = model != nullptr ? model->GetBoundingSphere() : nullptr;
    return sphere != nullptr ? sphere->m_Radius : 1.0f;
}

// The mission's picture: the whole screen when it is 4:3, else a centred 4:3 column or band.
platform::gpu::Rect MissionViewport(const int32_t width, const int32_t height)
{
    // A width of 0 is treated as 4:3, which avoids the division.
    const float ratio = width != 0 ? static_cast<float>(height) / static_cast<float>(width) : kThreeByFour;
    if (Corvath::NearlyEqual(ratio, kThreeByFour))
    {
        return {0, 0, width, height};
    }
    if (ratio < kThreeByFour)
    {
        // Wider than 4:3: 1920 x 1080 has ratio 0.5625, so the column is 1440 wide and runs from
        // 240 to 1680.
        const auto columnWidth = static_cast<int32_t>(static_cast<float>(height) * kFourByThree);
        const int32_t left = static_cast<int32_t>(static_cast<uint32_t>(width - columnWidth) / 2u);
        return {left, 0, left + columnWidth, height};
    }
    // Taller than 4:3: 1280 x 1024 has ratio 0.8, so the band is 960 high and runs from 32 to 992.
    const auto bandHeight = static_cast<int32_t>(static_cast<float>(width) * kThreeByFour);
    const int32_t top = static_cast<int32_t>(static_cast<uint32_t>(height - bandHeight) / 2u);
    return {0, top, width, top + bandHeight};
}

} // namespace

// Services left null are replaced by makers that the mission owns, and m_Services is pointed at
// them, so later code uses one set of pointers. The shot maker needs the core's equation solver,
// so m_Shots can still be null afterwards.
CMission::CMission(const SGameSetup& setup, const SMissionServices& services)
    : CGame(setup), m_Services(services), m_SystemClock(setup.m_Clock)
{
    // The HUD backdrop of each slot shows in its player's colour while a player has the slot (white and
    // hidden without one); on a 4:3 screen the player's HUD frames take the colour too.
    if (m_Services.m_MissionMenu != nullptr)
    {
        IMissionMenu& menu = *m_Services.m_MissionMenu;
        for (int32_t slot = 0; slot < kPlayerSlots; ++slot)
        {
            IMissionPlayer* const player = GetPlayer(slot);
            menu.SetPlayerBackdropColor(slot, player != nullptr ? player->GetColour1() : kEmptySlotColour);
            menu.ShowPlayerBackdrop(slot, player != nullptr);
            if (player != nullptr && !menu.IsWidescreen())
            {
                player->TintHud(player->GetColour1());
            }
        }
    }
    for (size_t i = 0; i < kBannerCount; ++i)
    {
        // The defaults are also what Update and EndMission compare with: a banner whose text was
        // changed plays no standard sound.
        m_BannerTexts[i] = kDefaultBanners[i];
    }
    for (int32_t slot = 0; slot < kPlayerSlots; ++slot)
    {
        SPlayerStart& start = m_PlayerStarts[static_cast<size_t>(slot)];
        // The starts stand three units apart: slot 0 at x = -5, slot 1 at -2.
        start.m_X = static_cast<float>(3 * slot - 5);
        start.m_Y = -5.0f;
    }
    m_DamageFont = LoadFontWithPage(kDamageFontFile, kDamageFontPage);
    // The timer belongs to m_Clock and is only prepared here; Start sets it going, and the
    // destructor gives it back to the clock.
    m_RegenTimer = m_Clock.CreateTimer();
    m_RegenTimer->SetDuration(kRegenPeriod);
    m_RegenTimer->AddHandler(Corvath::TIMER_EVENT_EXPIRED, &CMission::OnRegenTimer, this);
    m_Map = new CMap(TilesetSourceOr(m_Services.m_Tilesets, m_Core), MapBackdrops(m_Core, m_Services));
    // Loads all object sets only when both object services are missing; if one was given, neither
    // is replaced.
    if (m_Services.m_Objects == nullptr && m_Services.m_ObjectSets == nullptr)
    {
        m_OwnObjectManager = std::make_unique<CObjectManager>();
        m_OwnObjectManager->LoadAllSets();
        m_ObjectManager = m_OwnObjectManager.get();
        m_Services.m_Objects = m_OwnObjectManager.get();
        m_Services.m_ObjectSets = m_OwnObjectManager.get();
    }
    // Comes after the step above so that the game gets the mission's own manager when that one is
    // in use.
    SetObjectFactory(m_Services.m_Objects);
    if (m_Services.m_Shots == nullptr && m_Core != nullptr && m_Core->GetEquationSolver() != nullptr)
    {
        m_OwnShotMaker = std::make_unique<CProjectileMaker>(m_Core->GetEquationSolver());
        m_Services.m_Shots = m_OwnShotMaker.get();
    }
    if (m_Services.m_Pilots == nullptr)
    {
        m_OwnPilots = std::make_unique<CEnemyPilots>();
        m_Services.m_Pilots = m_OwnPilots.get();
    }
    if (m_Services.m_Money == nullptr)
    {
        m_OwnMoneyMaker = std::make_unique<CMoneyMaker>();
        m_Services.m_Money = m_OwnMoneyMaker.get();
    }
    // Needs m_Money, which the block above has filled in. The mission keeps these templates until
    // its destructor releases them.
    for (int32_t i = 0; i < kMoneyKinds; ++i)
    {
        m_MoneyTemplates[static_cast<size_t>(i)] = m_Services.m_Money->MakeMoneyTemplate(i);
    }
}

// Takes the mission out of everything that could still reach it before its members go. The owner
// and its players must still exist at this point, because the ships are reached through them.
CMission::~CMission()
{
    // Cleared only when this mission is the registered one; another may have taken the place
    // already.
    if (GetRunningMission() == this)
    {
        SetRunningMission(nullptr);
    }
    if (GetCore() != nullptr && GetCore()->GetCurrentMission() == this)
    {
        GetCore()->SetCurrentMission(nullptr);
    }
    // The players and their ships are the campaign's: the ships leave this mission's world before it goes,
    // and the players of a mission that goes before its end leave it, so that none keeps it.
    for (int32_t slot = 0; slot < kPlayerSlots; ++slot)
    {
        if (IMatterObject* const ship = GetPlayerShip(slot))
        {
            ship->RemoveFromWorld(m_Simulation);
        }
        IMissionPlayer* const player = GetPlayer(slot);
        // A finished mission has already sent its players off in FinishEnding, so they are not
        // told twice.
        if (player != nullptr && m_Mode != EMode::Finished)
        {
            player->LeaveMission();
        }
    }
    // Objects others still hold must not call back into a mission that is gone.
    for (int32_t i = 0; i < GetObjectCount(); ++i)
    {
        IGameObject* const object = GetObjectAt(i);
        object->RemoveEventCallback(kObjectGhosted, &CMission::OnObjectGhostChange);
        object->RemoveEventCallback(kObjectUnghosted, &CMission::OnObjectGhostChange);
    }
    for (IGameObject* const money : m_MoneyTemplates)
    {
        if (money != nullptr)
        {
            money->Release();
        }
    }
    delete m_Map;
    m_Map = nullptr;
    // Projectiles leave the simulation before clear deletes them.
    for (const auto& entry : m_Projectiles)
    {
        entry.second->RemoveFromWorld(m_Simulation);
    }
    m_Projectiles.clear();
    // The timer was made by m_Clock, so it is destroyed through it while the clock still exists.
    m_Clock.DestroyTimer(m_RegenTimer);
}

// Copies stored states over the mission's objectives. They are paired by position, not by id, and
// surplus entries on either side are left alone: with 5 objectives and 3 stored states, the last
// two keep their own. Without stored states nothing changes.
void CMission::TakeLevelObjectiveStates()
{
    if (m_LevelObjectiveStates == nullptr)
    {
        return;
    }
    const size_t stored = std::min(m_Objectives.size(), m_LevelObjectiveStates->size());
    for (size_t i = 0; i < stored; ++i)
    {
        const SObjective& state = *(*m_LevelObjectiveStates)[i];
        SObjective& objective = *m_Objectives[i];
        objective.m_Active = state.m_Active;
        objective.m_Complete = state.m_Complete;
        objective.m_Secret = state.m_Secret;
    }
}

// Puts the loaded mission into its starting state. Difficulty and objective states come first and
// the triggers are prepared near the end, so that they find the ships placed, the regions in the
// world and the unsuitable objects gone.
bool CMission::Initialize()
{
    if (m_Services.m_Owner != nullptr)
    {
        m_Difficulty = m_Services.m_Owner->GetDifficulty();
    }
    TakeLevelObjectiveStates();
    m_Camera.AddToWorld(m_Simulation);
    for (int32_t slot = 0; slot < kPlayerSlots; ++slot)
    {
        IMissionPlayer* const player = GetPlayer(slot);
        if (player == nullptr)
        {
            // An empty slot gets no camera focus. A player without a ship, further down, still
            // gets one and still enters the mission.
            continue;
        }
        m_Camera.AddFocus(player->GetCameraFocus());
        if (IMatterObject* const ship = player->GetShip())
        {
            const SPlayerStart& start = m_PlayerStarts[static_cast<size_t>(slot)];
            // A static body takes the start as its previous place too, so that it does not count as moved.
            ship->SetPosition(start.m_X, start.m_Y, start.m_Z, true);
            ship->SetOrientation(start.m_Angle, true);
            ship->AddToWorld(m_Simulation);
        }
        player->EnterMission(*this);
    }
    m_Camera.SetPathSource(this);
    if (!m_CameraPaths.empty())
    {
        // The first path is the one with the lowest id, as the list is kept in id order.
        m_Camera.FollowPath(m_CameraPaths.front().get(), false, false);
        m_Camera.Snap();
    }
    for (int32_t i = 0; i < GetRegionCount(); ++i)
    {
        if (auto* const region = dynamic_cast<CGameRegion*>(GetRegionAt(i)))
        {
            region->AddToWorld();
        }
    }
    DropUnsuitableObjects();
    m_FrameStepTime = 0.0;
    m_Mode = EMode::Ready;
    CreateBannerTexts();
    if (m_TriggerSet != nullptr)
    {
        m_TriggerSet->Prepare();
    }
    // A step of 0 gives no velocity but stores the camera's eye, so the first real step measures
    // its motion from the right place.
    UpdateListener(0.0f);
    m_Clock.Update();
    return true;
}

void CMission::DropUnsuitableObjects()
{
    // A reference on every object is taken before the removal, so that those dropped are still
    // valid when their callbacks are taken off below.
    std::vector<Corvath::CountedPtr<IGameObject>> registered;
    registered.reserve(static_cast<size_t>(GetObjectCount()));
    for (int32_t i = 0; i < GetObjectCount(); ++i)
    {
        registered.push_back(Corvath::CountedPtr<IGameObject>::Share(GetObjectAt(i)));
    }
    RemoveUnsuitableObjects();
    // Those that others still hold must not call back into the mission.
    for (const Corvath::CountedPtr<IGameObject>& object : registered)
    {
        // An object is gone when its id no longer leads back to it. Comparing the pointers also
        // covers an id that now belongs to another object.
        if (object && GetObject(object->GetID()) != object.Get())
        {
            object->RemoveEventCallback(kObjectGhosted, &CMission::OnObjectGhostChange);
            object->RemoveEventCallback(kObjectUnghosted, &CMission::OnObjectGhostChange);
        }
    }
}

// Builds one centred text for each banner from the wording at this moment; a later change to
// m_BannerTexts does not show until this runs again.
void CMission::CreateBannerTexts()
{
    constexpr const char* kBannerColour = "<0xFFAAAAAA>";
    constexpr float kBannerLayoutWidth = 1000.0f;
    constexpr float kBannerCharacterSize = 1.0f;
    // Tags switch the colour and take no room.
    constexpr int32_t kColourTagsHidden = 0;
    Corvath::IGraphicsFactory* const factory = Corvath::IGraphicsFactory::Instance();
    for (size_t banner = 0; banner < kBannerCount; ++banner)
    {
        Corvath::CountedPtr<Corvath::CText<char>>& text = m_BannerTextObjects[banner];
        // Dropped first, so that without a graphics factory the banner is null rather than an old
        // text.
        text.Reset();
        if (factory == nullptr)
        {
            continue;
        }
        text = Corvath::CountedPtr<Corvath::CText<char>>::Adopt(factory->CreateText(0));
        if (!text)
        {
            continue;
        }
        text->SetFont(GetFont());
        // The colour tag is put in front of the banner's wording and, being a tag, takes no part
        // in the layout.
        text->SetText(kBannerColour + m_BannerTexts[banner], kBannerLayoutWidth, 0.0f, kBannerCharacterSize,
                      Corvath::kAlignCentre, Corvath::kBlockCentred, kColourTagsHidden, 0, false);
    }
}

// Null for a value past the last banner, and also for a banner whose text could not be made.
Corvath::CText<char>* CMission::GetBannerTextObject(const EBanner banner) const
{
    return banner < kBannerCount ? m_BannerTextObjects[banner].Get() : nullptr;
}

// Only arms the mission: m_StartPending leaves the clock's synchronisation to the first Update, so
// time spent between the two calls is handled there.
bool CMission::Start()
{
    if (m_TriggerSet != nullptr)
    {
        m_TriggerSet->UpdateNetworking();
    }
    m_StartPending = true;
    m_RegenTimer->Start();
    SetRunningMission(this);
    return true;
}

// Calling this is an error; a mission ends through EndMission or EndOnLeave.
void CMission::Quit()
{
    Corvath::Panic(kQuitLine, "Source\\Mission", "CMission::Quit", "A mission cannot quit by itself");
}

// Called once a frame. Handles the delayed start and the pause buttons, then runs as many fixed
// steps as the clock's time allows. True means the mission has finished.
bool CMission::Update()
{
    if (m_StartPending)
    {
        if (m_Services.m_Host != nullptr)
        {
            m_Services.m_Host->ClearPostProcessing();
        }
        m_Clock.Update();
        m_Clock.Update();
        // Without a network the start timestamp is 0.
        m_Clock.Sync(m_Services.m_Network != nullptr ? m_Services.m_Network->GetStartTimestamp() : 0);
        if (m_StartPaused)
        {
            // The clock then stands still until the host's unpause message arrives or a pause menu
            // is closed.
            m_Clock.SetRunning(false);
        }
        // The sound goes with the standard wording only; a mission with its own ready text starts
        // silently.
        if (m_Mode == EMode::Ready && m_BannerTexts[kBannerReady] == kDefaultBanners[kBannerReady])
        {
            PlayAtListener(kSoundReady);
        }
        m_StartPending = false;
    }
    // Pause buttons count only while the mission is the host's current state and there is a menu
    // to open.
    if (m_Services.m_Host != nullptr && m_Services.m_Host->IsMissionStateCurrent() &&
        m_Services.m_PauseMenu != nullptr)
    {
        for (int32_t controller = 0; controller < kPlayerSlots; ++controller)
        {
            if (!m_Services.m_Host->WasPausePressed(controller))
            {
                continue;
            }
            // Stays null when no player uses this controller; the request is then passed on
            // without a player.
            IMissionPlayer* owner = nullptr;
            for (int32_t slot = 0; slot < kPlayerSlots && owner == nullptr; ++slot)
            {
                IMissionPlayer* const player = GetPlayer(slot);
                if (player != nullptr && player->GetController() == controller)
                {
                    owner = player;
                }
            }
            // One button opens and closes: the wanted state is the opposite of the menu's present
            // one.
            SetPause(owner, !m_Services.m_PauseMenu->IsOpen(), controller);
        }
    }
    // Restarted each frame; RunStep adds every step, so afterwards it holds the time that this
    // frame has played.
    m_FrameStepTime = 0.0;
    // A remainder of kLeastStep or less is left for the next frame. The mode is tested before each
    // step, because a step can finish the mission while time is still left.
    while (m_Clock.GetUnconsumedTime() > kLeastStep)
    {
        if (m_Mode == EMode::Finished)
        {
            return true;
        }
        RunStep();
    }
    return m_Mode == EMode::Finished;
}

// One fixed step. Players, particles and game work depend on a running clock, while the listener,
// the menus and the mission's interface are updated in a stopped one too.
void CMission::RunStep()
{
    m_Clock.UpdateFixedStep();
    const auto dt = static_cast<float>(m_Clock.GetFrameDelta());
    m_FrameStepTime += dt;
    // Read once, so the camera, players and particles of this step agree even if something stops
    // the clock on the way.
    const bool running = m_Clock.IsRunning();
    if (running && (m_Mode == EMode::Go || m_Mode == EMode::Running))
    {
        m_Camera.Update(dt);
        const bool pauseOpen = m_Services.m_PauseMenu != nullptr && m_Services.m_PauseMenu->IsOpen();
        for (int32_t slot = 0; slot < kPlayerSlots; ++slot)
        {
            IMissionPlayer* const player = GetPlayer(slot);
            if (player != nullptr && player->IsShipAlive())
            {
                // In a network game the clock runs on while a menu is open, so the flag is raised
                // for the local players alone and the others keep playing.
                player->Update(*this, IsPaused() || (player->IsLocal() && pauseOpen));
            }
        }
    }
    else
    {
        // A step of 0 still updates the camera while nothing is allowed to move.
        m_Camera.Update(0.0f);
    }
    if (m_Services.m_PauseMenu != nullptr && m_Services.m_PauseMenu->IsOpen())
    {
        m_Services.m_PauseMenu->Update();
    }
    UpdateListener(dt);
    if (m_Services.m_MissionMenu != nullptr)
    {
        m_Services.m_MissionMenu->UpdateInterface();
        m_Services.m_MissionMenu->UpdateElements(*this);
    }
    if (running)
    {
        m_Particles->m_System.Update(dt);
    }
    const double gameTime = m_Clock.GetGameTime();
    // Ready and Ending do no game work: objects, simulation and triggers stand still behind those
    // banners.
    switch (m_Mode)
    {
    case EMode::Ready:
        if (gameTime > kBannerTime)
        {
            m_Mode = EMode::Go;
        }
        break;
    case EMode::Go:
        if (gameTime > kBannerTime)
        {
            m_Mode = EMode::Running;
        }
        DoRunningWork(dt);
        break;
    case EMode::Running:
        DoRunningWork(dt);
        break;
    case EMode::Ending:
        // Measured in game time from EndMission, so a stopped clock also holds up the ending.
        if (gameTime - m_EndTime > kBannerTime)
        {
            FinishEnding();
        }
        break;
    case EMode::Finished:
        break;
    }
}

// Moves the sound listener with the camera. It must run once a step, as the velocity comes from
// the eye's place at the call before.
void CMission::UpdateListener(const float dt)
{
    const Corvath::Vector3 eye = m_Camera.m_Eye;
    SSoundListener listener;
    // Without time there is no velocity; the test also avoids dividing by 0.
    if (dt > 0.0f)
    {
        listener.m_Velocity = {(eye.x - m_LastCameraEye.x) / dt, (eye.y - m_LastCameraEye.y) / dt, 0.0f};
    }
    m_LastCameraEye = eye;
    const float angle = m_Camera.GetAngle();
    // The camera's up direction: angle 0 gives (0, 1), a quarter turn gives (-1, 0).
    listener.m_Up = {-std::sin(angle), std::cos(angle), 0.0f};
    // An eye at z = -20 gives 10, which is half the view's height at z = 0.
    listener.m_ReferenceDistance = std::fabs(eye.z) * 0.5f;
    // 5/3 of the half height is the half diagonal of a 4:3 view, so the limit lies one unit beyond
    // the corners: 10 gives about 17.7.
    listener.m_MaxDistance = listener.m_ReferenceDistance * 1.6666666f + 1.0f;
    listener.m_Rolloff = 1.0f;
    if (m_Services.m_Sounds != nullptr)
    {
        m_Services.m_Sounds->SetListener(listener);
    }
}

// The game work of one step, in a fixed order: region records are cleared, objects and projectiles
// act, the simulation moves, and only then do the triggers look at the result.
void CMission::DoRunningWork(const float dt)
{
    // Asked again because the caller's Go and Running modes come here with a stopped clock as
    // well.
    if (!m_Clock.IsRunning())
    {
        return;
    }
    // Each region records what touched it during one step.
    for (int32_t i = 0; i < GetRegionCount(); ++i)
    {
        if (auto* const region = dynamic_cast<CGameRegion*>(GetRegionAt(i)))
        {
            region->ClearBodies();
        }
    }
    UpdateObjects();
    UpdateProjectiles(dt);
    m_Simulation.Step(dt);
    if (m_TriggerSet != nullptr)
    {
        // After the simulation step, so that conditions on regions see this step's contacts and
        // not the cleared records.
        m_TriggerSet->Tick(dt);
    }
    UpdateDamageTexts(dt);
    if (m_Services.m_Console != nullptr)
    {
        m_Services.m_Console->Update(dt);
    }
}

// The eye looks from negative z: -20 gives a half height of 10 and, through GetViewHalfWidth, a
// half width of about 13.3. A positive z would turn both negative.
float CMission::GetViewHalfHeight() const
{
    return m_Camera.m_Eye.z * -0.5f;
}

float CMission::GetViewHalfWidth() const
{
    return GetViewHalfHeight() * kFourByThree;
}

// Switches automatic objects on when they come near the view and off when they are far from it,
// and updates the active ones. Objects are first collected in lists of their own and changed
// afterwards, because activating, removing or updating one may alter the game's lists during the
// walk.
void CMission::UpdateObjects()
{
    const float centreX = m_Camera.m_Eye.x;
    const float centreY = m_Camera.m_Eye.y;
    const float angle = m_Camera.GetAngle();
    const float ux = std::cos(angle);
    const float uy = std::sin(angle);
    const float halfHeight = GetViewHalfHeight();
    const float halfWidth = GetViewHalfWidth();
    // Distances along the view's two axes from its centre.
    const auto alongAxes = [&](const IGameObject& object)
    {
        const Corvath::Vector3 position = object.GetPosition();
        const float dx = position.x - centreX;
        const float dy = position.y - centreY;
        // The offset is turned into the camera's axes, and the sign is dropped since both sides
        // count alike. At a quarter turn, an object 10 above the centre has distances 10 and 0.
        return std::pair{std::fabs(dx * ux + dy * uy), std::fabs(-dx * uy + dy * ux)};
    };

    // These were queued earlier. Their callbacks go first, since another holder may keep such an
    // object alive after the game has let it go.
    for (IGameObject* const pending : GetPendingRemovalObjects())
    {
        pending->RemoveEventCallback(kObjectGhosted, &CMission::OnObjectGhostChange);
        pending->RemoveEventCallback(kObjectUnghosted, &CMission::OnObjectGhostChange);
    }
    RemovePendingObjects();

    std::vector<IGameObject*> changing;
    for (IGameObject* const object : GetInactiveAutoObjects())
    {
        if (object->GetLifeState() == ELifeState::Removed)
        {
            // Only queued: the object stays valid for the rest of this pass and is removed by a
            // later one.
            QueueRemoval(object);
            continue;
        }
        const float reach = object->GetStartDistance();
        const auto [alongU, alongV] = alongAxes(*object);
        // With a start distance of 5 and a half width of 13.3, an object wakes at 18.3 or nearer
        // along the first axis. Both axes must be within reach.
        if (alongU <= reach + halfWidth && alongV <= reach + halfHeight)
        {
            changing.push_back(object);
        }
    }
    for (IGameObject* const object : changing)
    {
        // The object leaves the simulation in its old state and enters in its new one; the switch
        // in between must not happen while it is inside.
        object->RemoveFromWorld(m_Simulation);
        object->SetActive(true);
        object->AddToWorld(m_Simulation);
    }

    // Objects activated just now wait for the next pass.
    const std::vector<IGameObject*> activated = std::move(changing);
    // A vector that was moved from has no defined content, so it is emptied before it is used
    // again.
    changing.clear();
    std::vector<IGameObject*> updating;
    for (IGameObject* const object : GetActiveAutoObjects())
    {
        if (std::find(activated.begin(), activated.end(), object) != activated.end())
        {
            continue;
        }
        if (object->GetLifeState() == ELifeState::Removed)
        {
            QueueRemoval(object);
            continue;
        }
        // Matter held by gravity stays active however far it is from the view.
        if (IsMatterTag(object->GetTypeTag()) && static_cast<IMatterObject*>(object)->IsGravityHeld())
        {
            updating.push_back(object);
            continue;
        }
        const float reach = object->GetEndDistance();
        const auto [alongU, alongV] = alongAxes(*object);
        // One axis beyond the end distance is enough. An object exactly on the edge stays active,
        // and an end distance greater than the start distance keeps it from switching back and
        // forth there.
        const bool gone = alongU > reach + halfWidth || alongV > reach + halfHeight;
        (gone ? changing : updating).push_back(object);
    }
    // Updates run before the far objects are switched off, and walk the copy, so an object that
    // spawns others does not disturb the loop.
    for (IGameObject* const object : updating)
    {
        object->Update();
    }
    for (IGameObject* const object : changing)
    {
        object->RemoveFromWorld(m_Simulation);
        object->SetActive(false);
        object->AddToWorld(m_Simulation);
    }

    updating.clear();
    // Manual objects are updated wherever they are; distance plays no part for them.
    for (IGameObject* const object : GetActiveManualObjects())
    {
        if (object->GetLifeState() == ELifeState::Removed)
        {
            QueueRemoval(object);
            continue;
        }
        updating.push_back(object);
    }
    for (IGameObject* const object : updating)
    {
        object->Update();
    }
}

// Projectiles are kept by weapon type, so the map's key tells which rules apply. False from a
// projectile's Update means that it is over.
void CMission::UpdateProjectiles(const float dt)
{
    constexpr int32_t kLaser = 4;
    constexpr int32_t kShock = 5;
    constexpr int32_t kNano = 7;
    const bool hosting = IsHosting();
    for (auto entry = m_Projectiles.begin(); entry != m_Projectiles.end();)
    {
        IMissionProjectile& projectile = *entry->second;
        if (!projectile.Update(dt))
        {
            // Out of the simulation first, because erase deletes the projectile; erase also gives
            // the next entry to go on with.
            projectile.RemoveFromWorld(m_Simulation);
            entry = m_Projectiles.erase(entry);
            continue;
        }
        const int32_t type = entry->first;
        // On a computer that does not host, these two types are kept to half their life.
        if (!hosting && (type == kShock || type == kNano))
        {
            projectile.LimitAgeToHalfLife();
        }
        if (!hosting && (type == kLaser || type == kShock || type == kNano))
        {
            projectile.TakeOwnersHold();
        }
        ++entry;
    }
}

// Here true from Update means finished, the opposite of the projectiles. A finished text is kept
// for SpawnDamageText to use again.
void CMission::UpdateDamageTexts(const float dt)
{
    for (size_t i = 0; i < m_DamageTexts.size();)
    {
        if (!m_DamageTexts[i]->Update(dt))
        {
            ++i;
            continue;
        }
        // One that an object still holds is its own to keep; only free ones are reused.
        if (m_DamageTexts[i].use_count() == 1)
        {
            m_FinishedDamageTexts.push_back(std::move(m_DamageTexts[i]));
        }
        // The last text fills the gap, so nothing has to be shifted; i stays where it is, as the
        // text moved here has not been updated yet. The order of the texts is not kept.
        m_DamageTexts[i] = std::move(m_DamageTexts.back());
        m_DamageTexts.pop_back();
    }
}

// Takes a finished text if there is one and makes a new one otherwise; Start gives it its new
// values. The caller may keep the pointer, which holds the text back from reuse when it finishes.
std::shared_ptr<CDamageText> CMission::SpawnDamageText(const int32_t value, const float size,
                                                       const uint32_t colour,
                                                       const Corvath::Vector3& position,
                                                       const Corvath::Vector3& velocity)
{
    std::shared_ptr<CDamageText> text;
    if (m_FinishedDamageTexts.empty())
    {
        text = std::make_shared<CDamageText>(m_DamageFont.Get());
    }
    else
    {
        text = std::move(m_FinishedDamageTexts.back());
        m_FinishedDamageTexts.pop_back();
    }
    text->Start(value, size, colour, {position.x, position.y, position.z},
                {velocity.x, velocity.y, velocity.z});
    m_DamageTexts.push_back(text);
    return text;
}

// Takes ownership, files the projectile under its weapon type, puts it into the simulation and
// plays its firing sound. A null projectile is ignored.
void CMission::AddProjectile(std::unique_ptr<IMissionProjectile> projectile)
{
    if (!projectile)
    {
        return;
    }
    static const std::map<int32_t, uint32_t> kFiringSounds{{0, 4001}, {1, 4021}, {2, 4031}, {3, 4041},
                                                           {4, 4011}, {6, 4051}, {7, 4081}, {8, 4061}};
    // Read before the pointer is moved into the map.
    const int32_t type = projectile->GetWeaponType();
    IMissionProjectile& filed = *m_Projectiles.emplace(type, std::move(projectile))->second;
    filed.AddToWorld(m_Simulation);
    const auto sound = kFiringSounds.find(type);
    // A type without an entry, such as 5, is silent, and so is type 0 when its strength is not
    // above 0.
    const bool audible = sound != kFiringSounds.end() && (type != 0 || filed.GetStrength() > 0.0f);
    if (audible && m_Services.m_Sounds != nullptr)
    {
        // Sounds are placed relative to the camera's eye, and flattened to z = 0 so that the
        // camera's height does not count as distance.
        Corvath::Vector3 position = filed.GetPosition();
        position.x -= m_Camera.m_Eye.x;
        position.y -= m_Camera.m_Eye.y;
        position.z = 0.0f;
        m_Services.m_Sounds->PlayAt(sound->second, position);
    }
}

// Ends projectiles of types 1 to 4 that are closer than 5 units to the point; one at exactly 5 is
// spared.
void CMission::ExpireProjectilesNear(const Corvath::Vector3& point)
{
    constexpr int32_t kFirstEnded = 1;
    constexpr int32_t kLastEnded = 4;
    constexpr float kReachSquared = 25.0f;
    // The map is ordered by type, so the two bounds enclose just these types.
    const auto first = m_Projectiles.lower_bound(kFirstEnded);
    const auto last = m_Projectiles.upper_bound(kLastEnded);
    for (auto entry = first; entry != last; ++entry)
    {
        const Corvath::Vector3 position = entry->second->GetPosition();
        const float dx = position.x - point.x;
        const float dy = position.y - point.y;
        const float dz = position.z - point.z;
        if (dx * dx + dy * dy + dz * dz < kReachSquared)
        {
            // Marked, not erased, so the walk stays valid and UpdateProjectiles does the removal.
            entry->second->EndAtNextUpdate();
        }
    }
}

// Makes every enemy that aims at this player give up its target. The tag is tested before the
// cast, since objects that are not matter are in the list too, and matter without a pilot is
// passed over.
void CMission::ClearEnemyTargets(const IMissionPlayer& player)
{
    if (m_Services.m_Pilots == nullptr)
    {
        return;
    }
    for (int32_t i = 0; i < GetObjectCount(); ++i)
    {
        IGameObject* const object = GetObjectAt(i);
        if (!IsMatterTag(object->GetTypeTag()))
        {
            continue;
        }
        IMissionEnemy* const pilot = m_Services.m_Pilots->FindPilot(*static_cast<IMatterObject*>(object));
        if (pilot != nullptr && pilot->IsTargeting(player))
        {
            pilot->DropCharacterTarget();
        }
    }
}

// The timer runs once for each start, so it is set and started again after every round. The user
// pointer is the mission that the constructor registered.
bool CMission::OnRegenTimer(Corvath::CGameTimer* const timer, Corvath::SEvent, void* const user)
{
    static_cast<CMission*>(user)->Regenerate();
    timer->SetDuration(kRegenPeriod);
    timer->Start();
    return false;
}

// Gives each living object, then each player's living ship, a tenth of its regeneration values.
void CMission::Regenerate()
{
    for (int32_t i = 0; i < GetObjectCount(); ++i)
    {
        IGameObject* const object = GetObjectAt(i);
        if (!IsMatterTag(object->GetTypeTag()))
        {
            continue;
        }
        auto* const matter = static_cast<IMatterObject*>(object);
        // A dead object gains nothing, so regeneration cannot bring it back.
        if (matter->ShipLifeValue() > 0.0f)
        {
            matter->AddShield(matter->GetStats().m_ShieldRegen * 0.1f, false);
            matter->AddBattery(matter->GetStats().m_BatteryRegen * 0.1f, false);
        }
    }
    const double now = m_Clock.GetGameTime();
    for (int32_t slot = 0; slot < kPlayerSlots; ++slot)
    {
        IMissionPlayer* const player = GetPlayer(slot);
        IMatterObject* const ship = player != nullptr ? player->GetShip() : nullptr;
        if (ship == nullptr || ship->ShipLifeValue() <= 0.0f)
        {
            continue;
        }
        // With a ship's battery value of 10 and a component value of 2, a rested player gets (10 +
        // 2 * 3) * 0.1 = 1.6; one who used the battery within the last 2 seconds gets 1.
        const float rested =
            now - player->GetLastBatteryUseTime() > kBatteryRestTime ? kRestedBatteryFactor : 1.0f;
        const float componentRegen = player->GetComponentBatteryRegen();
        ship->AddShield(ship->GetStats().m_ShieldRegen * 0.1f, false);
        ship->AddBattery((ship->GetStats().m_BatteryRegen + componentRegen * (rested - 1.0f)) * 0.1f, false);
    }
}

// The owner takes the objective states while the mission is still whole; then the players leave.
// Finished makes Update return true and tells the destructor that the players have gone.
void CMission::FinishEnding()
{
    if (m_Services.m_Owner != nullptr)
    {
        m_Services.m_Owner->TakeObjectiveStates(*this);
    }
    for (int32_t slot = 0; slot < kPlayerSlots; ++slot)
    {
        if (IMissionPlayer* const player = GetPlayer(slot))
        {
            player->LeaveMission();
        }
    }
    m_Mode = EMode::Finished;
    if (GetRunningMission() == this)
    {
        SetRunningMission(nullptr);
    }
}

// The object network decides when there is one. Otherwise a game without a network counts as its
// own host.
bool CMission::IsHosting() const
{
    if (m_ObjectNetwork != nullptr)
    {
        return m_ObjectNetwork->DecidesWorld();
    }
    return m_Services.m_Network == nullptr || m_Services.m_Network->IsHost();
}

void CMission::PlayAtListener(const uint32_t soundId) const
{
    if (m_Services.m_Sounds != nullptr)
    {
        m_Services.m_Sounds->PlayAtListener(soundId);
    }
}

// Starts the ending, once. The host sends the result to the others; a computer that does not host
// may end only with permission, from ReceiveExitMission or EndOnLeave. The immediate flag is
// passed on in the message and has no effect here.
void CMission::EndMission(const int32_t result, const bool immediate)
{
    // A second end, such as leaving from the pause menu while the mission ends, would count twice.
    if (m_Mode == EMode::Ending || m_Mode == EMode::Finished)
    {
        return;
    }
    if (m_Services.m_Host != nullptr && !m_Services.m_Host->IsMissionStateCurrent())
    {
        return;
    }
    if (IsHosting())
    {
        if (m_Services.m_Network != nullptr)
        {
            // Three numbers of 4 bytes, result, immediate and objective count, then one byte for
            // each objective: 3 objectives make 15 bytes. ReceiveExitMission reads the same
            // layout, so both must change together.
            std::vector<uint8_t> payload;
            AppendInt32(payload, result);
            AppendInt32(payload, immediate ? 1 : 0);
            AppendInt32(payload, GetObjectiveCount());
            for (const auto& objective : m_Objectives)
            {
                // 1 only for an objective that is both active and complete; a 0 does not say which
                // of the two is lacking.
                payload.push_back(objective->m_Active && objective->m_Complete ? 1 : 0);
            }
            m_Services.m_Network->Send(IMissionNetwork::kExitMission, payload);
        }
    }
    else if (!m_EndPermitted)
    {
        return;
    }
    // No more regeneration during the ending, although the clock goes on.
    m_RegenTimer->Stop();
    m_Result = result;
    m_EndTime = m_Clock.GetGameTime();
    for (int32_t slot = 0; slot < kPlayerSlots; ++slot)
    {
        if (IMissionPlayer* const player = GetPlayer(slot))
        {
            player->CountMissionResult(result == kResultSuccess);
        }
    }
    // Any result other than success and quit shows the failure banner.
    const EBanner banner = result == kResultSuccess ? kBannerSuccess
                           : result == kResultQuit  ? kBannerQuit
                                                    : kBannerFailure;
    // As with the ready banner, a changed text plays no sound.
    if (m_BannerTexts[banner] == kDefaultBanners[banner])
    {
        PlayAtListener(banner == kBannerSuccess ? kSoundSuccess
                       : banner == kBannerQuit  ? kSoundQuit
                                                : kSoundFailure);
    }
    if (m_Services.m_Host != nullptr)
    {
        m_Services.m_Host->ClearPostProcessing();
    }
    // Set last; from here on a further call returns at the top.
    m_Mode = EMode::Ending;
}

// The receiving side of EndMission. It checks the whole message before it changes anything. True
// means that the message was accepted, even if EndMission then found the ending already under way.
bool CMission::ReceiveExitMission(const std::span<const uint8_t> payload)
{
    constexpr size_t kHeaderBytes = 12;
    if (IsHosting())
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "The end of the mission came from another computer to the one that hosts it");
        return false;
    }
    // A message too short for its header gets count -1, which the next test refuses, so ReadInt32
    // never reads past the end.
    const int32_t count = payload.size() >= kHeaderBytes ? ReadInt32(payload, 8) : -1;
    // The length must fit exactly: a count of 3 needs 15 bytes, no fewer and no more.
    if (count < 0 || static_cast<size_t>(count) > kObjectiveLimit ||
        payload.size() - kHeaderBytes != static_cast<size_t>(count))
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "The end of the mission came in a message of %zu bytes that does not hold it",
                           payload.size());
        return false;
    }
    const std::span<const uint8_t> completions = payload.subspan(kHeaderBytes);
    // Paired by position; objectives that one side lacks are left alone.
    const size_t shared = std::min(m_Objectives.size(), completions.size());
    for (size_t i = 0; i < shared; ++i)
    {
        SObjective& objective = *m_Objectives[i];
        // A 1 makes the objective active and complete. A 0 clears the completion of an active one;
        // an inactive one keeps its state, as the byte says nothing more about it.
        if (completions[i] != 0)
        {
            objective.m_Active = true;
            objective.m_Complete = true;
        }
        else if (objective.m_Active)
        {
            objective.m_Complete = false;
        }
    }
    // Must be set before the call, or EndMission would turn a computer down that does not host.
    m_EndPermitted = true;
    EndMission(ReadInt32(payload, 0), ReadInt32(payload, 4) != 0);
    return true;
}

// Resumes on the host's word. If it comes before the first Update, clearing m_StartPaused is
// enough, since Update then does not stop the clock.
bool CMission::ReceiveUnpause()
{
    if (IsHosting())
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "The mission was resumed by another computer than the one that hosts it");
        return false;
    }
    m_StartPaused = false;
    if (!m_StartPending)
    {
        m_Clock.SetRunning(true);
    }
    return true;
}

// Keeps the setting and applies it to slots with a player; an empty slot is skipped, so its
// backdrop does not appear.
void CMission::SetDisplayHUD(const bool shown)
{
    m_Settings.m_HudShown = shown;
    for (int32_t slot = 0; slot < kPlayerSlots; ++slot)
    {
        IMissionPlayer* const player = GetPlayer(slot);
        if (player == nullptr)
        {
            continue;
        }
        if (m_Services.m_MissionMenu != nullptr)
        {
            m_Services.m_MissionMenu->ShowPlayerBackdrop(slot, shown);
        }
        player->ShowHud(shown);
    }
}

// Lets this computer end its mission without the host's message, for a player who leaves.
void CMission::EndOnLeave()
{
    m_EndPermitted = true;
    EndMission(kResultQuit, false);
}

// Opens or closes the pause menu. The clock follows the menu only where nobody else is affected.
void CMission::SetPause(IMissionPlayer* const player, const bool open, const int32_t controller)
{
    IPauseMenu* const menu = m_Services.m_PauseMenu;
    if (menu == nullptr)
    {
        return;
    }
    if (open)
    {
        // A player on another computer cannot open the menu here; no player at all is accepted.
        if (player != nullptr && !player->IsLocal())
        {
            return;
        }
        menu->Open(player, controller);
        // The clock stops only on a host without connected clients; with others in the game, play
        // goes on behind the menu.
        const bool alone = m_Services.m_Network == nullptr || !m_Services.m_Network->HasClientConnections();
        if (IsHosting() && alone)
        {
            m_Clock.SetRunning(false);
        }
        return;
    }
    // The menu may refuse to close, and then the clock stays as it is.
    if (!menu->CanClose() || !menu->Close(player))
    {
        return;
    }
    m_Clock.SetRunning(true);
    // The clients are told even if their clocks never stopped; one that began paused waits for
    // this message.
    if (m_Services.m_Network != nullptr && m_Services.m_Network->IsHost())
    {
        m_Services.m_Network->Send(IMissionNetwork::kUnpause, {});
    }
}

// The mission owns the menu from now on. A menu it owned before is deleted here, so the service
// pointer is renewed straight away.
void CMission::TakePauseMenu(std::unique_ptr<IPauseMenu> menu)
{
    m_OwnPauseMenu = std::move(menu);
    m_Services.m_PauseMenu = m_OwnPauseMenu.get();
}

// A stopped clock counts as a pause only when there is a pause menu.
bool CMission::IsPaused() const
{
    return m_Services.m_PauseMenu != nullptr && !m_Clock.IsRunning();
}

// The old size is not needed. The menus get the whole screen, the camera only the 4:3 part of it.
void CMission::Resize(int32_t, int32_t, const int32_t width, const int32_t height)
{
    if (m_Services.m_MissionMenu != nullptr)
    {
        m_Services.m_MissionMenu->Resize(width, height);
    }
    if (m_Services.m_PauseMenu != nullptr)
    {
        m_Services.m_PauseMenu->Resize(width, height);
    }
    m_Camera.SetViewport(MissionViewport(width, height));
}

// Matter also gets the two ghost callbacks, with this mission as the user pointer. They have to
// come off again before the object outlives the mission, which the destructor,
// DropUnsuitableObjects and UpdateObjects see to.
bool CMission::AddObject(IGameObject* const object)
{
    if (!CGame::AddObject(object))
    {
        return false;
    }
    if (IsMatterTag(object->GetTypeTag()))
    {
        object->AddEventCallback(kObjectGhosted, &CMission::OnObjectGhostChange, this);
        object->AddEventCallback(kObjectUnghosted, &CMission::OnObjectGhostChange, this);
    }
    return true;
}

// Shows a burst when a visible object appears or vanishes. The callback is registered for two
// events, so the second branch is the ghosted one.
void CMission::OnObjectGhostChange(IGameObject* const object, const Corvath::SEvent event, void*,
                                   void* const user)
{
    if (!IsMatterTag(object->GetTypeTag()) || !static_cast<IMatterObject*>(object)->IsVisible())
    {
        return;
    }
    auto* const mission = static_cast<CMission*>(user);
    const float radius = BoundingRadius(*object);
    if (event.m_SubCode == kObjectUnghosted)
    {
        mission->SpawnExplosion(radius * 2.0f, object->GetPosition());
    }
    else
    {
        mission->SpawnImplosion(object->GetScale() * radius, object->GetPosition());
    }
}

// The circle goes through the corners of the view, so it covers the picture at any camera angle:
// at z = -20 the halves are 10 and 13.3 and the radius is about 16.7.
bool CMission::IsInViewCircle(const Corvath::Vector3& point) const
{
    const float halfHeight = std::fabs(m_Camera.m_Eye.z) * 0.5f;
    const float halfWidth = halfHeight * kFourByThree;
    const float dx = point.x - m_Camera.m_Eye.x;
    const float dy = point.y - m_Camera.m_Eye.y;
    return dx * dx + dy * dy < halfWidth * halfWidth + halfHeight * halfHeight;
}

// The part that explosion and implosion share. The emitter belongs to the particle system; without
// the special group it goes into the system itself.
SParticleEmitter& CMission::CreateBurstEmitter(const Corvath::Vector3& point)
{
    SParticleEmitter& emitter = *m_Particles->m_System.CreateEmitter();
    emitter.type = m_Particles->m_Additive;
    emitter.group = m_Particles->m_SizeAndColourGroup != nullptr ? m_Particles->m_SizeAndColourGroup
                                                                 : &m_Particles->m_System;
    emitter.geometry = 0;
    emitter.position[0] = point.x;
    emitter.position[1] = point.y;
    emitter.position[2] = point.z;
    return emitter;
}

void CMission::PlayBurstSound(const Corvath::Vector3& point) const
{
    if (m_Services.m_Sounds != nullptr)
    {
        m_Services.m_Sounds->PlayAt(kSoundBurst,
                                    {point.x - m_Camera.m_Eye.x, point.y - m_Camera.m_Eye.y, 0.0f});
    }
}

// Two emitters at the hit point: short sparkles around it, and streaks along the direction.
// Colour, geometry and location are commands held by the particle set and shared by address, so
// changing them here also affects other emitters that use them.
void CMission::EmitHitSparks(const Corvath::Vector3& point, const Corvath::Vector3& direction)
{
    CGameParticleSet& set = *m_Particles;
    set.m_SparkColour.m_StartEnabled = true;
    const float startMinimum[4] = {0.1111111f, 0.6f, 1.0f, 1.0f};
    const float startMaximum[4] = {0.16666667f, 0.85f, 1.0f, 1.0f};
    for (size_t i = 0; i < 4; ++i)
    {
        set.m_SparkColour.m_StartMinimum[i] = startMinimum[i];
        set.m_SparkColour.m_StartMaximum[i] = startMaximum[i];
    }
    set.m_LocationSphere.m_DistanceMinimum = 0.1f;
    set.m_LocationSphere.m_DistanceMaximum = 0.2f;
    set.m_RandomGeometry.m_Geometries = {3, 4, 5, 6};
    const auto place = [&](SParticleEmitter& emitter, CParticleGroup* group)
    {
        emitter.type = set.m_Additive;
        emitter.group = group != nullptr ? group : &set.m_System;
        emitter.position[0] = point.x;
        emitter.position[1] = point.y;
        emitter.position[2] = point.z;
        emitter.maximumCount = 7;
    };

    SParticleEmitter& sparkle = *set.m_System.CreateEmitter();
    place(sparkle, set.m_FadeGroup1);
    sparkle.firstPass = true;
    sparkle.budgetExempt = true;
    sparkle.geometry = 0;
    sparkle.rateMinimum = 20.0f;
    sparkle.rateMaximum = 30.0f;
    sparkle.particleLife = 0.1f;
    sparkle.AddCommand(&set.m_RandomGeometry);
    sparkle.AddCommand(&set.m_SparkColour);
    sparkle.AddCommand(&set.m_LocationSphere);

    SParticleEmitter& streaks = *set.m_System.CreateEmitter();
    place(streaks, set.m_FadeAndSizeGroup);
    streaks.geometry = 1;
    streaks.rateMinimum = 30.0f;
    streaks.rateMaximum = 35.0f;
    streaks.particleLife = 0.175f;
    streaks.startTemplate.size = 2.0f;
    streaks.endTemplate.size = 0.0f;
    // Made anew for each hit because it holds the direction, which a shared command could not keep
    // apart.
    auto* const jet = new CParticleEmitterCommand_Jet(true);
    const float length =
        std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    // Only the direction counts, so it is brought to length 1: (3, 4, 0) becomes (0.6, 0.8, 0). A
    // zero vector is not divided and leaves the jet its own default.
    if (length > 0.0f)
    {
        jet->m_Direction[0] = direction.x / length;
        jet->m_Direction[1] = direction.y / length;
        jet->m_Direction[2] = direction.z / length;
    }
    jet->m_SpeedMinimum = 15.0f;
    jet->m_SpeedMaximum = 20.0f;
    jet->m_SpreadMinimum = 0.0f;
    jet->m_SpreadMaximum = 7.0f;
    jet->m_Orient = true;
    streaks.AddCommand(jet);
    streaks.AddCommand(&set.m_SparkColour);
}

// Outside the view circle there is neither a burst nor a sound. A size of 2 gives particles that
// start at 3 and shrink to 0, with a speed of 2.
void CMission::SpawnExplosion(const float size, const Corvath::Vector3& point)
{
    if (!IsInViewCircle(point))
    {
        return;
    }
    SParticleEmitter& emitter = CreateBurstEmitter(point);
    emitter.burst = true;
    emitter.maximumCount = 20;
    emitter.particleLife = 1.0f;
    emitter.startTemplate.size = 1.5f * size;
    emitter.endTemplate.size = 0.0f;
    auto* const explosion = new CParticleEmitterCommand_Explosion(true);
    explosion->m_SpeedMinimum = size;
    explosion->m_SpeedMaximum = size;
    emitter.AddCommand(explosion);
    emitter.AddCommand(&m_Particles->m_ExplosionColour);
    PlayBurstSound(point);
}

// The counterpart of SpawnExplosion: the particles grow, from 1.5 to 3 for a size of 2, and are
// emitted at a rate instead of in one burst.
void CMission::SpawnImplosion(const float size, const Corvath::Vector3& point)
{
    if (!IsInViewCircle(point))
    {
        return;
    }
    SParticleEmitter& emitter = CreateBurstEmitter(point);
    emitter.rateMinimum = 90.0f;
    emitter.rateMaximum = 100.0f;
    emitter.maximumCount = 20;
    emitter.particleLife = 0.5f;
    emitter.startTemplate.size = 0.75f * size;
    emitter.endTemplate.size = 1.5f * size;
    auto* const implosion = new CParticleEmitterCommand_Implosion(true);
    implosion->m_DistanceMinimum = 0.0f;
    implosion->m_DistanceMaximum = size;
    // Equal to the particle life above, so the inward motion lasts as long as the particle.
    implosion->m_Time = 0.5f;
    emitter.AddCommand(implosion);
    emitter.AddCommand(&m_Particles->m_ExplosionColour);
    PlayBurstSound(point);
}

CParticleSystem& CMission::GetParticleSystem()
{
    return m_Particles->m_System;
}

// Falls back to the whole system when the group is not there, so callers need no test;
// GetEffectParticleGroup does the same.
CParticleGroup& CMission::GetObjectParticleGroup()
{
    return m_Particles->m_FadeGroup1 != nullptr ? *m_Particles->m_FadeGroup1 : m_Particles->m_System;
}

CParticleGroup& CMission::GetEffectParticleGroup()
{
    return m_Particles->m_SizeAndColourGroup != nullptr ? *m_Particles->m_SizeAndColourGroup
                                                        : m_Particles->m_System;
}

CParticleType* CMission::GetSharedParticleType()
{
    return m_Particles->m_Additive;
}

// Without a console the message is dropped.
void CMission::ShowMessage(const std::string& text, const float duration)
{
    if (m_Services.m_Console != nullptr)
    {
        m_Services.m_Console->Show(text, duration);
    }
}

void CMission::SetElementVisible(SGameElement& element, const bool visible)
{
    // Stored in the element even when there is no menu to show it.
    element.m_Visible = visible ? 1 : 0;
    if (m_Services.m_MissionMenu != nullptr)
    {
        m_Services.m_MissionMenu->SetElementVisible(element, visible);
    }
}

void CMission::RefreshVariableTexts(const SVariable& variable)
{
    if (m_Services.m_MissionMenu != nullptr)
    {
        m_Services.m_MissionMenu->RefreshVariableTexts(*this, variable);
    }
}

// Pays the amount in as few large coins as possible, the largest that fits first: 47 becomes 30,
// 10, 3, 3 and 1. An amount of 0 or below drops nothing.
void CMission::DropMoney(int32_t amount, const float x, const float y, const float speed)
{
    RandGen& random = GlobalRandGen();
    while (amount > 0)
    {
        // Kind 0 is worth 1, so some coin fits whenever an amount is left and the loop comes to an
        // end.
        int32_t kind = kMoneyKinds - 1;
        while (kind > 0 && kCoinValues[static_cast<size_t>(kind)] > amount)
        {
            --kind;
        }
        amount -= kCoinValues[static_cast<size_t>(kind)];
        // Null when the game is full or may not make networked items here: no later coin would fare better.
        const IGameObject* const coinTemplate = m_MoneyTemplates[static_cast<size_t>(kind)];
        // The coin's value has been taken off already, so a missing template loses that part and
        // the loop still ends.
        if (coinTemplate == nullptr)
        {
            continue;
        }
        IGameObject* const coin = SpawnObject(coinTemplate, 0);
        if (coin == nullptr)
        {
            return;
        }
        // Each axis draws a sign and a size of its own, so the coins scatter in all four quarters.
        const float signX = (random.Next() & 1u) != 0 ? -1.0f : 1.0f;
        const float randomX = random.NextFloat();
        const float signY = (random.Next() & 1u) != 0 ? -1.0f : 1.0f;
        const float randomY = random.NextFloat();
        coin->SetPosition(x, y, 0.0f, true);
        coin->SetVelocity(signX * randomX * speed * 15.0f, signY * randomY * speed * 15.0f, 0.0f);
        coin->SetScale(1.0f);
    }
}

// Gives the caller a clone to change, while FindMoneyTemplate lends the mission's own template.
IGameObject* CMission::GetMoneyTemplate(const int32_t index) const
{
    const IGameObject* const coin = FindMoneyTemplate(index);
    return coin != nullptr ? coin->Clone() : nullptr;
}

const IGameObject* CMission::FindMoneyTemplate(const int32_t index) const
{
    return index >= 0 && index < kMoneyKinds ? m_MoneyTemplates[static_cast<size_t>(index)] : nullptr;
}

// Takes a position in the list, not an id; null when it is out of range.
SObjective* CMission::GetObjective(const int32_t index) const
{
    return index >= 0 && index < GetObjectiveCount() ? m_Objectives[static_cast<size_t>(index)].get()
                                                     : nullptr;
}

// Stops at the first greater id, which is right only while the list is in id order. The id of a
// stored objective must therefore not be changed in place.
SObjective* CMission::FindObjective(const int32_t id) const
{
    for (const auto& objective : m_Objectives)
    {
        if (objective->m_Id > id)
        {
            break;
        }
        if (objective->m_Id == id)
        {
            return objective.get();
        }
    }
    return nullptr;
}

// If several objectives have the same name, the one with the lowest id is found.
SObjective* CMission::FindObjectiveByName(const std::string& name) const
{
    for (const auto& objective : m_Objectives)
    {
        if (objective->m_Name == name)
        {
            return objective.get();
        }
    }
    return nullptr;
}

// Null once the limit is reached. The new objective fills the first gap in the ids, so its
// position need not be the last.
SObjective* CMission::CreateObjective()
{
    if (m_Objectives.size() >= kObjectiveLimit)
    {
        return nullptr;
    }
    auto objective = std::make_unique<SObjective>();
    objective->m_Id = LowestFreeId(m_Objectives);
    return InsertById(m_Objectives, std::move(objective));
}

SObjective* CMission::InsertObjective(std::unique_ptr<SObjective> objective)
{
    return InsertById(m_Objectives, std::move(objective));
}

// The caller becomes the owner; letting the result go deletes the objective.
std::unique_ptr<SObjective> CMission::RemoveObjective(const SObjective* const objective)
{
    return TakeRecord(m_Objectives, objective);
}

// Searches the lowest free id as LowestFreeId does, written out because a path's id field has
// another name.
SCameraPath* CMission::CreateCameraPath()
{
    if (m_CameraPaths.size() >= kCameraPathLimit)
    {
        return nullptr;
    }
    int32_t id = 1;
    for (const auto& path : m_CameraPaths)
    {
        if (path->id > id)
        {
            break;
        }
        if (path->id == id)
        {
            ++id;
        }
    }
    auto path = std::make_unique<SCameraPath>();
    path->id = id;
    return InsertById(m_CameraPaths, std::move(path));
}

SCameraPath* CMission::InsertCameraPath(std::unique_ptr<SCameraPath> path)
{
    return InsertById(m_CameraPaths, std::move(path));
}

std::unique_ptr<SCameraPath> CMission::RemoveCameraPath(const SCameraPath* const path)
{
    return TakeRecord(m_CameraPaths, path);
}

SCameraPath* CMission::GetCameraPath(const int32_t index) const
{
    return index >= 0 && index < GetCameraPathCount() ? m_CameraPaths[static_cast<size_t>(index)].get()
                                                      : nullptr;
}

// Compares every path until one matches, so it does not depend on the order.
const SCameraPath* CMission::FindCameraPath(const int32_t id) const
{
    for (const auto& path : m_CameraPaths)
    {
        if (path->id == id)
        {
            return path.get();
        }
    }
    return nullptr;
}

// Points to the mission's own entry, so later changes to the start are seen through it.
const SPlayerStart* CMission::GetPlayerStart(const int32_t slot) const
{
    return slot >= 0 && slot < kPlayerSlots ? &m_PlayerStarts[static_cast<size_t>(slot)] : nullptr;
}

// A slot out of range is ignored, here and in the two setters below. Initialize places the ships
// from these starts, so a change after it does not move a ship by itself.
void CMission::SetPlayerStart(const int32_t slot, const SPlayerStart& start)
{
    if (slot >= 0 && slot < kPlayerSlots)
    {
        m_PlayerStarts[static_cast<size_t>(slot)] = start;
    }
}

void CMission::SetPlayerStartPosition(const int32_t slot, const float x, const float y, const float z)
{
    if (slot >= 0 && slot < kPlayerSlots)
    {
        SPlayerStart& start = m_PlayerStarts[static_cast<size_t>(slot)];
        start.m_X = x;
        start.m_Y = y;
        start.m_Z = z;
    }
}

void CMission::SetPlayerStartAngle(const int32_t slot, const float angle)
{
    if (slot >= 0 && slot < kPlayerSlots)
    {
        m_PlayerStarts[static_cast<size_t>(slot)].m_Angle = angle;
    }
}

int32_t CMission::GetPlayerCount() const
{
    return m_Services.m_Owner != nullptr ? m_Services.m_Owner->GetPlayerCount() : 0;
}

int32_t CMission::GetActivePlayerCount() const
{
    return m_Services.m_Owner != nullptr ? m_Services.m_Owner->GetActivePlayerCount() : 0;
}

// The mission's way to the players: null without an owner, for a slot out of range, or when the
// owner has nobody there. Callers have to test the result.
IMissionPlayer* CMission::GetPlayer(const int32_t slot) const
{
    return m_Services.m_Owner != nullptr && slot >= 0 && slot < kPlayerSlots
               ? m_Services.m_Owner->GetPlayer(slot)
               : nullptr;
}

// Null both for an empty slot and for a player who has no ship.
IMatterObject* CMission::GetPlayerShip(const int32_t slot) const
{
    const IMissionPlayer* const player = GetPlayer(slot);
    return player != nullptr ? player->GetShip() : nullptr;
}
