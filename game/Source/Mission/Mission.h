#pragma once

#include "Core/Game.h"
#include "GameObject/RunningMission.h"
#include "Mission/MissionObjectNetwork.h"
#include "Mission/MissionRecords.h"
#include "Mission/MissionServices.h"

#include "AdventureCamera/CameraSettings.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Corvath
{
class CCamera;
class CFont;
class CGameTimer;
class IGraphics;
template <typename Char> class CText;
} // namespace Corvath

class CDamageText;
class IMapEntry;
class CMissionDrawing;
struct SParticleEmitter;

// The game mode of one mission: its objectives, camera paths, player starts and settings, the fixed-step
// update through the modes Ready, Go, Running, Ending and Finished, the activation of objects near the view,
// shield and battery regeneration, and the end with success, failure or quit. The players are the owner's.
class CMission : public CGame, public IRunningMission, public ICameraPathSource
{
public:
    enum class EMode : int32_t
    {
        Ready = 0,
        Go = 1,
        Running = 2,
        Ending = 3,
        Finished = 4,
    };

    static constexpr int32_t kResultSuccess = 1;
    static constexpr int32_t kResultQuit = 0;
    static constexpr int32_t kResultFailure = -1;
    static constexpr size_t kObjectiveLimit = 8;
    static constexpr size_t kCameraPathLimit = 10000;
    static constexpr double kBannerTime = 2.0;
    static constexpr double kRegenPeriod = 0.1;
    // Steps run while more than this much real time is owed.
    static constexpr double kLeastStep = 0.005;
    static constexpr int32_t kMoneyKinds = 4;

    enum EBanner : size_t
    {
        kBannerReady,
        kBannerGo,
        kBannerSuccess,
        kBannerFailure,
        kBannerQuit,
        kBannerCount
    };

    CMission(const SGameSetup& setup, const SMissionServices& services);
    ~CMission() override;

    // The contents of a new, playable mission, for one that holds no objects, regions, variables or
    // elements yet.
    bool New() override;
    // The mission file at the file's position; false, with an error logged, when it does not read or write
    // whole. A read keeps what it read before a failure.
    bool ReadFrom(Corvath::FsFile& file) override;
    // Through the catalogue entry: false without one. When the file does not open, allowCreate makes the
    // mission new instead.
    bool Load(bool allowCreate) override;
    bool WriteTo(Corvath::FsFile& file) override;
    // Backs the entry's file up, then writes it; false without an entry or when a write or the close fails.
    bool Save() override;
    // The catalogue entry of the mission's file; not owned, may be null.
    void SetEntry(IMapEntry* entry) { m_Entry = entry; }
    IMapEntry* GetEntry() const { return m_Entry; }
    const SMissionInfo& GetInfo() const { return m_Info; }
    void SetCampaign(const ICampaignEntry* campaign) { m_Info.m_Campaign = campaign; }

    bool Initialize() override;
    bool Start() override;
    bool SaveState() override { return true; }
    // A mission cannot quit on its own; calling this is a programming error.
    [[noreturn]] void Quit() override;
    // One frame; true once the mission is finished.
    bool Update() override;
    void Resize(int32_t x, int32_t y, int32_t width, int32_t height) override;

    const std::string& GetName() const override { return m_Info.m_Name; }
    void SetName(const std::string& name) override { m_Info.m_Name = name; }
    const std::string& GetAuthor() const override { return m_Info.m_Author; }
    void SetAuthor(const std::string& author) override { m_Info.m_Author = author; }
    const std::string& GetDescription() const override { return m_Info.m_Description; }
    void SetDescription(const std::string& description) override { m_Info.m_Description = description; }

    // Physical objects also raise the appear and disappear bursts.
    bool AddObject(IGameObject* object) override;

    int32_t GetObjectiveCount() const override { return static_cast<int32_t>(m_Objectives.size()); }
    SObjective* GetObjective(int32_t index) const override;
    SObjective* FindObjective(int32_t id) const override;
    SObjective* FindObjectiveByName(const std::string& name) const override;
    // Null when 8 exist; otherwise the lowest free id from 1, in id order.
    SObjective* CreateObjective();
    SObjective* InsertObjective(std::unique_ptr<SObjective> objective);
    std::unique_ptr<SObjective> RemoveObjective(const SObjective* objective);

    // The same for camera paths, at most 10000.
    SCameraPath* CreateCameraPath();
    SCameraPath* InsertCameraPath(std::unique_ptr<SCameraPath> path);
    std::unique_ptr<SCameraPath> RemoveCameraPath(const SCameraPath* path);
    SCameraPath* GetCameraPath(int32_t index) const;
    const SCameraPath* FindCameraPath(int32_t id) const override;
    int32_t GetCameraPathCount() const { return static_cast<int32_t>(m_CameraPaths.size()); }

    // Null, or ignored, for slots outside 0 to 3.
    const SPlayerStart* GetPlayerStart(int32_t slot) const;
    void SetPlayerStart(int32_t slot, const SPlayerStart& start);
    void SetPlayerStartPosition(int32_t slot, float x, float y, float z);
    void SetPlayerStartAngle(int32_t slot, float angle);

    int32_t GetPlayerCount() const override;
    int32_t GetActivePlayerCount() const override;
    IMissionPlayer* GetPlayer(int32_t slot) const;
    IMatterObject* GetPlayerShip(int32_t slot) const override;
    bool IsCampaign() const override { return false; }

    // Ends with a result (1 success, 0 quit, else failure) through Ending; immediate travels to the
    // clients only. Ignored once the mission is ending or finished.
    void EndMission(int32_t result, bool immediate);
    void EndOnLeave();
    // The host's message that the mission ended: int32 result, int32 immediate flag, int32 objective count
    // and a byte per objective, 1 when it is active and complete, which the objective here then is too.
    // False, with an error logged and nothing changed, for a message of another form or one reaching the
    // host.
    bool ReceiveExitMission(std::span<const uint8_t> payload);
    // The host resumed the mission: the clock runs again here, also when the mission was to start paused.
    // False, with an error logged, on the host.
    bool ReceiveUnpause();
    void SetPause(IMissionPlayer* player, bool open, int32_t controller);
    bool IsPaused() const;
    // The mission keeps the menu as its pause menu and deletes it when it goes; null leaves it without one.
    void TakePauseMenu(std::unique_ptr<IPauseMenu> menu);
    IPauseMenu* GetPauseMenu() const { return m_Services.m_PauseMenu; }
    void SetRunning() { m_Mode = EMode::Running; }

    // The mission keeps the projectile until its update answers false.
    void AddProjectile(std::unique_ptr<IMissionProjectile> projectile);
    size_t GetProjectileCount() const { return m_Projectiles.size(); }
    // Bullets, missiles, fireballs and lasers closer than 5 to the point end at their next update.
    void ExpireProjectilesNear(const Corvath::Vector3& point) override;
    // The pilots of the world's ships that target the player let go of it where they may.
    void ClearEnemyTargets(const IMissionPlayer& player);

    // A floating number, reusing a finished one that nobody holds when there is one.
    std::shared_ptr<CDamageText> SpawnDamageText(int32_t value, float size, uint32_t colour,
                                                 const Corvath::Vector3& position,
                                                 const Corvath::Vector3& velocity) override;
    size_t GetDamageTextCount() const { return m_DamageTexts.size(); }

    // A duration of 0 or below takes the console's default.
    void ShowMessage(const std::string& text, float duration);
    // The element's visible flag is stored, also without a mission menu, which shows or hides its control.
    void SetElementVisible(SGameElement& element, bool visible);
    // The mission menu's elements that show the variable show its current value.
    void RefreshVariableTexts(const SVariable& variable);
    // Coins of 30, 10, 3 and 1 at the point, flying off at random; stops when no more can be spawned.
    void DropMoney(int32_t amount, float x, float y, float speed) override;
    // A clone of template 0 to 3 the caller owns; null otherwise.
    IGameObject* GetMoneyTemplate(int32_t index) const;
    const IGameObject* FindMoneyTemplate(int32_t index) const override;

    // Sparkles and streaks where a shot hit, the streaks flying along the direction.
    void EmitHitSparks(const Corvath::Vector3& point, const Corvath::Vector3& direction) override;
    void SpawnExplosion(float size, const Corvath::Vector3& point) override;
    void SpawnImplosion(float size, const Corvath::Vector3& point) override;
    CParticleSystem& GetParticleSystem() override;
    CParticleGroup& GetObjectParticleGroup() override;
    CParticleGroup& GetEffectParticleGroup() override;
    CParticleType* GetSharedParticleType() override;

    // What the world's objects ask of the running mission (RunningMission.h).
    double GetGameTime() const override;
    float GetStepLength() const override;
    double GetCoreTime() const override;
    bool IsGameClockRunning() const override;
    const CPostProcessing* GetGlowTargets() const override;
    Corvath::Vector3 GetCameraMovement() const override;
    float GetCameraAngle() const override;
    bool AreForcesHostile(uint32_t a, uint32_t b) const override { return CGame::AreForcesHostile(a, b); }
    bool IsHosting() const override;
    bool IsAuthority() const override;
    void SendKillObject(uint32_t networkId, bool flag) override;
    // To the other side of the network game, where there is one: network id, x, y, z and angle.
    void SendTeleport(uint32_t networkId, const Corvath::Vector3& position, float angle) override;
    // Only the host sends it: old x, y, z, new x, y, z and the size, seven floats.
    void SendTeleportEffect(const Corvath::Vector3& newPosition, const Corvath::Vector3& oldPosition,
                            float size) override;
    void SendGravityTarget(int32_t slot, uint32_t targetNetworkId, const Corvath::Vector3& offset) override;
    void ReportFireballContact(uint32_t instanceId) override;
    // The network layer while it keeps this mission's objects in step (null: none); it then decides
    // whether this computer hosts and carries the objects' messages.
    void SetObjectNetwork(IMissionObjectNetwork* network) { m_ObjectNetwork = network; }
    bool ShowsDamageNumbers() const override;
    bool ShowsHealingNumbers() const override;
    bool EnablesDamageText() const override { return m_Settings.m_DamageTextShown; }
    bool ShowsPlayerDamage() const override;
    bool ShowsPlayerHealing() const override;
    bool ShowsMoneyPickups() const override;
    bool ShowsItemPickups() const override;
    int32_t GetMaxPowerEffects() const override { return m_Settings.m_MaxPowerUps; }
    float GetCollisionDamageFactor() const override { return m_Settings.m_WallDamage; }
    float GetProjectileDamageFactor() const override { return m_Settings.m_ProjectileDamageFactor; }
    float GetPlayerSwayX() const override { return m_Settings.m_PlayerSwayX; }
    float GetPlayerSwayY() const override { return m_Settings.m_PlayerSwayY; }
    void PlaySoundAt(uint32_t soundId, const Corvath::Vector3& point) override;
    IShot* LaunchShot(const SShotSpec& spec) override;
    IGameObject* CreateObject(uint32_t definitionId, uint32_t id) override
    {
        return CGame::CreateObject(definitionId, id);
    }
    IGameObject* SpawnObject(const IGameObject* templateObject, uint32_t id) override
    {
        return CGame::SpawnObject(templateObject, id);
    }
    IGameObject* FindObject(uint32_t id) const override { return GetObject(id); }
    Corvath::CSimulation* GetWorldSimulation() override { return &CGame::GetSimulation(); }

    EMode GetMode() const { return m_Mode; }
    int32_t GetResult() const { return m_Result; }
    double GetEndTime() const { return m_EndTime; }
    // The length of the steps run in the last frame.
    double GetFrameStepTime() const { return m_FrameStepTime; }
    SMissionSettings& GetSettings() { return m_Settings; }
    const std::string& GetBannerText(EBanner banner) const { return m_BannerTexts[banner]; }
    void SetBannerText(EBanner banner, const std::string& text) { m_BannerTexts[banner] = text; }
    // Shows or hides the HUD of every present player.
    void SetDisplayHUD(bool shown);
    void SetStartPaused(bool paused) { m_StartPaused = paused; }
    void SetEndPermitted(bool permitted) { m_EndPermitted = permitted; }
    // The flags the level keeps for the mission's objectives, entry i for objective i, taken at
    // initialisation; null for none. The list stays the owner's.
    void SetLevelObjectiveStates(const ObjectiveList* states) { m_LevelObjectiveStates = states; }

    // The view's half height and half width at the play plane.
    float GetViewHalfHeight() const;
    float GetViewHalfWidth() const;

    // The banner's text object, laid out in grey at initialisation; null before it or without a graphics
    // factory.
    Corvath::CText<char>* GetBannerTextObject(EBanner banner) const;

    // The two sides of the play plane: far holds z 0 and behind it, near what is in front.
    enum class EWorldSide
    {
        Far,
        Near,
    };

    // One frame on the drawing's device, inside the scene the core opened (MissionDraw.cpp). The editor also
    // shows ghosted objects and the map's grid and sets no player lights; mapOnly leaves out the objects and
    // their health bars.
    void Draw(CMissionDrawing& drawing, bool editor, bool mapOnly);
    // The game's ambient colour and directional light and, in play, a spot light ahead of each living ship.
    // A frame begins with it: the objects whose health bars the last frame drew are forgotten.
    void SetupLights(Corvath::IGraphics& graphics, bool editor);
    // The map, then the physical objects on that side that the camera can see, transparent ones last. The
    // editor also shows ghosted objects and the map's grid, and objects move by the system clock's frame.
    void DrawWorldPass(Corvath::IGraphics& graphics, EWorldSide side, bool editor, Corvath::CCamera& camera,
                       bool mapOnly);

private:
    friend class CMissionReader;
    friend class CMissionWriter;

    static bool OnRegenTimer(Corvath::CGameTimer* timer, Corvath::SEvent event, void* user);
    static void OnObjectGhostChange(IGameObject* object, Corvath::SEvent event, void* data, void* user);

    // Entry i of the level's states gives its flags to objective i.
    void TakeLevelObjectiveStates();
    void RunStep();
    void UpdateListener(float dt);
    void DoRunningWork(float dt);
    void UpdateObjects();
    void UpdateProjectiles(float dt);
    void UpdateDamageTexts(float dt);
    void Regenerate();
    void FinishEnding();
    void PlayAtListener(uint32_t soundId) const;
    // Within half the view's diagonal of the camera.
    bool IsInViewCircle(const Corvath::Vector3& point) const;
    // An emitter of the additive particles in the size-and-colour group at the point.
    SParticleEmitter& CreateBurstEmitter(const Corvath::Vector3& point);
    void PlayBurstSound(const Corvath::Vector3& point) const;
    // The six triggers of a new mission; false when a part is missing from the catalogs.
    bool AddNewMissionTriggers();
    // The objects that do not exist at the mission's difficulty or number of players leave it.
    void DropUnsuitableObjects();
    void CreateBannerTexts();

    // Drawing steps (MissionDraw.cpp).
    // The time objects move by in a frame drawn for the editor or for play.
    double DrawnFrameTime(bool editor) const;
    void DrawProjectiles(CMissionDrawing& drawing);
    void DrawHealthBars(Corvath::IGraphics& graphics, bool editor, bool mapOnly);
    void DrawDamageTexts(Corvath::IGraphics& graphics);
    void DrawBanner(CMissionDrawing& drawing);

    SMissionServices m_Services;
    IMissionObjectNetwork* m_ObjectNetwork = nullptr;
    IMapEntry* m_Entry = nullptr;
    // The editor's frames move objects by its frame time.
    const Corvath::SystemClock* const m_SystemClock;
    SMissionInfo m_Info;
    std::vector<std::unique_ptr<SObjective>> m_Objectives;
    std::vector<std::unique_ptr<SCameraPath>> m_CameraPaths;
    std::array<SPlayerStart, kPlayerSlots> m_PlayerStarts;
    SMissionSettings m_Settings;
    std::array<std::string, kBannerCount> m_BannerTexts;
    EMode m_Mode = EMode::Ready;
    int32_t m_Result = kResultQuit;
    double m_EndTime = 0.0;
    double m_FrameStepTime = 0.0;
    bool m_StartPending = false;
    bool m_StartPaused = false;
    bool m_EndPermitted = false;
    std::multimap<int32_t, std::unique_ptr<IMissionProjectile>> m_Projectiles;
    std::array<IGameObject*, kMoneyKinds> m_MoneyTemplates{};
    // Makes the shots when the services bring no maker and the core has an equation solver.
    std::unique_ptr<IShotMaker> m_OwnShotMaker;
    // Makes the objects and keeps the object sets when the services bring neither.
    std::unique_ptr<CObjectManager> m_OwnObjectManager;
    std::unique_ptr<IMoneyMaker> m_OwnMoneyMaker;
    std::unique_ptr<IEnemyPilots> m_OwnPilots;
    Corvath::CountedPtr<Corvath::CFont> m_DamageFont;
    std::vector<std::shared_ptr<CDamageText>> m_DamageTexts;
    std::vector<std::shared_ptr<CDamageText>> m_FinishedDamageTexts;
    Corvath::CGameTimer* m_RegenTimer = nullptr;
    Corvath::Vector3 m_LastCameraEye;
    const ObjectiveList* m_LevelObjectiveStates = nullptr;
    std::array<Corvath::CountedPtr<Corvath::CText<char>>, kBannerCount> m_BannerTextObjects;
    // The objects whose health bars this frame draws, filled by the world passes.
    std::vector<IMatterObject*> m_HealthBars;
    // Last, so that the menu goes before the rest of the mission it points to.
    std::unique_ptr<IPauseMenu> m_OwnPauseMenu;
};
