#pragma once

#include "AdventureCamera/CameraFocus.h"
#include "Campaign/CampaignMember.h"
#include "Mission/MissionDrawing.h"
#include "Mission/MissionServices.h"
#include "Player/Character.h"
#include "Player/DockRing.h"
#include "Player/DockSelector.h"
#include "Player/GravityRing.h"
#include "Player/PlayerGlow.h"
#include "Player/PlayerNetworkPart.h"
#include "Player/PlayerSprites.h"
#include "PlayerShip/PlayerShip.h"
#include "PlayerShip/ShipPilot.h"
#include "ProfileManager/PlayerProfile.h"

#include "Script/Serializable.h"
#include "Toolbox/CountedPtr.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvath
{
class CGameController;
} // namespace Corvath

class CProfileManager;
class ICampaignPlayerRecord;
class IOffscreenArrows;
class IPlayerCampaign;
class IPlayerMissionMenu;
class IPlayerSlotRecord;
struct SMissionSettings;

// What one step of a player's control sees of the mission: the game time, the camera, the permissions
// and the screen timer, and where messages, sounds and the off-screen arrow go (each may be null).
struct SPlayerStep
{
    double m_Now = 0.0;
    float m_Dt = 0.0f;
    const SMissionSettings* m_Settings = nullptr;
    // The camera's eye; its z is negative, the view's half height at the play plane |z| / 2.
    Corvath::Vector3 m_CameraEye{0.0f, 0.0f, -20.0f};
    float m_CameraAngle = 0.0f;
    // The camera's rail displacement and turn of its last step.
    Corvath::Vector3 m_RailDelta;
    float m_AngleDelta = 0.0f;
    // Paused, or the pause menu is open for a local player.
    bool m_Blocked = false;
    IMessageConsole* m_Console = nullptr;
    IMissionSounds* m_Sounds = nullptr;
    IOffscreenArrows* m_Arrows = nullptr;
};

// The human pilot of one player slot (0 to 3). It holds the link to a profile and to the campaign's record
// of the player (money, inventory, ship), keeps the mission statistics, and each mission step turns the
// slot's controller into the ship's move, aim and actions (a weapon group, the gravity beam, the ability)
// under the mission's permissions. The profile, record, campaign, slot record and arrows are not owned;
// the HUD is.
class CPlayer final : public ICharacter,
                      public ICameraFocus,
                      public IShipPilot,
                      public IMissionPlayer,
                      public IPlayerDrawing,
                      public ICampaignMember,
                      public Corvath::Serializable
{
public:
    static constexpr int32_t kSlots = 4;
    static constexpr int32_t kNetworkIdBase = -256;
    // Dock actions.
    static constexpr int32_t kActionEmpty = 0;
    static constexpr int32_t kActionGravity = 7;
    static constexpr int32_t kActionAbility = 8;
    static constexpr int32_t kActionLast = 9;
    static constexpr int32_t kActionClockwise = 10;
    static constexpr int32_t kActionCounterClockwise = 11;
    // Action states, and the requests that lead to them.
    static constexpr int32_t kStateIdle = 0;
    static constexpr int32_t kStateDockSelection = 1;
    static constexpr int32_t kStateWeapon = 2;
    static constexpr int32_t kStateAbility = 3;
    static constexpr int32_t kStateGravity = 4;
    static constexpr int32_t kStateFinished = 5;
    // Controller actions.
    static constexpr uint32_t kMoveUp = 0;
    static constexpr uint32_t kMoveDown = 1;
    static constexpr uint32_t kMoveLeft = 2;
    static constexpr uint32_t kMoveRight = 3;
    static constexpr uint32_t kAimUp = 4;
    static constexpr uint32_t kAimDown = 5;
    static constexpr uint32_t kAimLeft = 6;
    static constexpr uint32_t kAimRight = 7;
    static constexpr uint32_t kFire = 8;
    static constexpr uint32_t kSwap = 9;
    static constexpr int32_t kFirstHotkey = 11;
    static constexpr int32_t kLastHotkey = 18;
    static constexpr int32_t kNoHotkey = 19;
    static constexpr uint32_t kSoundDockOpen = 5001;
    static constexpr uint32_t kSoundDockStep = 5002;
    static constexpr uint32_t kSoundDockClose = 5003;
    static constexpr float kDeathMessageTime = 5.0f;
    static constexpr uint32_t kGlowAlpha = 0x55;
    // The saved form: at most this many inventory entries of 6 bytes each.
    static constexpr int32_t kMaxInventory = 4096;
    static constexpr size_t kSavedEntrySize = 6;

    using Statistics = std::array<SProfileStatistic, SPlayerProfile::kStatisticCount>;

    // hud may be null; glows (may be null) gives the glow sets' textures.
    CPlayer(int32_t slot, std::unique_ptr<IPlayerMissionMenu> hud, const CProfileManager* glows);
    ~CPlayer() override;
    CPlayer(const CPlayer&) = delete;
    CPlayer& operator=(const CPlayer&) = delete;

    // The slot of a player's network id, -1 for any other id.
    static int32_t SlotFromNetworkId(int32_t id);

    // ICharacter.
    int32_t GetNumber() const override { return m_Slot + kNetworkIdBase; }
    const std::string& GetCharacterName() const override { return m_Name; }
    IMatterObject* GetControlledObject() const override { return GetShip(); }
    bool IsHuman() const override { return true; }

    // ICameraFocus: the ship.
    bool IsFocusActive() const override;
    Corvath::Vector3 GetFocusPosition() const override;
    float GetFocusAngle() const override;
    float GetFocusWeight() const override { return 1.0f; }

    // ICampaignMember.
    bool IsLocal() const override;
    int32_t GetSlot() const override { return m_Slot; }
    std::optional<ProfileId> GetProfileId() const override;
    // Before the campaign is set: a roster of empty slots.
    ICampaignRoster& GetCampaign() const override;

    // The campaign that made the player, its record source and the network's record of the slot.
    void SetRoster(ICampaignRoster* roster) { m_Roster = roster; }
    void SetCampaignSource(IPlayerCampaign* campaign) { m_Campaign = campaign; }
    void SetController(IPlayerSlotRecord* record) { m_SlotRecord = record; }
    // The mission menu's off-screen arrows, while a mission runs.
    void SetOffscreenArrows(IOffscreenArrows* arrows) { m_Arrows = arrows; }
    IPlayerSlotRecord* GetSlotRecord() const { return m_SlotRecord; }
    // Played here and this computer hosts.
    bool IsHostPlayer() const override;
    // The player's network id (slot - 256) as the network sends it.
    uint32_t GetNetworkId() const override { return static_cast<uint32_t>(GetNumber()); }
    Corvath::CGameController* GetGameController() const override { return Controller(); }
    uint32_t GetProfileColour(int32_t index) const override;
    std::string GetProfileName() const override;
    // The ship of the mission in play is destroyed there and the off-screen timer stops.
    void LeaveRunningMission() override;
    // The configured name for a local player, else the slot's; "Player n" without a slot record.
    std::string GetName() const;

    // Moves the in-use flag to the new profile and takes its glow.
    void SetProfile(SPlayerProfile* profile);
    SPlayerProfile* GetProfile() const { return m_Profile; }
    void UpdateGlowFromProfile();
    const CPlayerGlow& GetGlow() const { return m_Glow; }

    // The record becomes the player's: its ship is the player's ship, rebuilt from its components.
    void SetCampaignRecord(ICampaignPlayerRecord* record);
    ICampaignPlayerRecord* GetCampaignRecord() const { return m_Record; }
    CPlayerShip* GetShip() const override;

    // Inventory, kept by definition id (equal ids in arrival order).
    int32_t GetInventoryCount() const;
    CComponent* GetInventoryComponent(int32_t index) const override;
    int32_t FindInventoryComponent(const CComponent* component) const;
    int32_t GetInventoryIndex(const CComponent* component) const override
    {
        return FindInventoryComponent(component);
    }
    void AddInventoryComponent(std::unique_ptr<CComponent> component);
    // An installed component leaves the ship first; without erase it stays where it is. Answers the
    // component when it was taken out of the inventory and not deleted.
    std::unique_ptr<CComponent> RemoveInventoryComponent(CComponent* component, bool erase, bool destroy);
    void ClearInventory();
    // Every socket of the hull empty.
    void ClearShip();
    // Fits the ship from the inventory (PlayerAutoEquip.cpp).
    void AutoEquipShip();

    // Money: capped at the campaign's maximum; the HUD shows it. Added money counts as gathered.
    int32_t GetMoney() const override;
    void SetMoney(int32_t amount);
    void AddMoney(int32_t amount);

    // The player's part in the network game; activated at each mission's start.
    CPlayerNetworkPart& GetNetworkPart() { return m_NetworkPart; }

    // The dock choice other computers keep in step (MSG_FIX_THE_CURSOR): current action, its dock slot,
    // last action, its dock slot.
    using CursorState = std::array<uint32_t, 4>;
    CursorState GetCursorState() const;
    // A remote player's choice as its own computer sent it (PlayerCursorState.cpp). False, changing
    // nothing, for a player of this computer, for an action the ship lacks or a dock slot outside 0-8, and
    // while an action runs (the next fix comes 0.2 s later).
    bool ApplyCursorState(const CursorState& state);

    void SetTalking(bool talking);
    bool IsTalking() const { return m_Talking; }

    // IShipPilot.
    Corvath::Vector3 GetAim() const override { return m_Aim; }
    Corvath::Vector3 GetAssistedAim() const override { return m_AssistedAim; }
    void SetAims(const Corvath::Vector3& aim, const Corvath::Vector3& assistedAim) override;
    uint32_t GetColour1() const override;
    uint32_t GetColour2() const override;
    void OnShieldChange(float amount) override;
    void OnBatteryChange(float amount) override;
    void OnPowerEffectAdded(const CPowerEffect& effect) override { AddPowerup(effect); }
    void OnPowerEffectRemoved(const CPowerEffect& effect) override { RemovePowerup(effect); }
    void OnSwitchesChanged() override;
    void ReceiveMoney(int32_t amount) override { AddMoney(amount); }
    void RefreshBatteryState();
    void RefreshShieldState();
    void AddPowerup(const CPowerEffect& effect);
    void RemovePowerup(const CPowerEffect& effect);

    // A mission's bracket: fresh statistics, full bars, the first actions; the statistics go to the
    // profile once at the end.
    void StartMission();
    void EndMission();
    // Null outside a mission.
    const Statistics* GetMissionStatistics() const { return m_MissionStatistics.get(); }
    // A player leaving the mission: the enemies let go of it and the camera stops following it.
    static void LeaveMission(CPlayer& player, CMission& mission);

    // IMissionPlayer.
    bool IsShipAlive() const override { return IsFocusActive(); }
    // The player's slot need not be its controller's: a player joins the first free slot with any pad.
    int32_t GetController() const override;
    void Update(CMission& mission, bool blocked) override;
    double GetLastBatteryUseTime() const override;
    float GetComponentBatteryRegen() const override;
    void CountMissionResult(bool won) override;
    ICameraFocus* GetCameraFocus() override { return this; }
    void EnterMission(CMission& mission) override;
    void LeaveMission() override;

    // IPlayerDrawing (PlayerDrawing.cpp).
    void DrawGlow(Corvath::IGraphics& graphics) override;
    void DrawShip(Corvath::IGraphics& graphics, CMission& mission) override;
    void DrawDockRing(Corvath::IGraphics& graphics, Corvath::CCamera& camera) override;
    void DrawReticle(Corvath::IGraphics& graphics) override;
    void DrawGravityRing(Corvath::IGraphics& graphics) override;
    void DrawHud(Corvath::IGraphics& graphics) override;
    // Where the reticle is drawn: the ship plus the assisted aim for a local player, plus the displayed aim
    // for a remote one.
    Corvath::Vector3 GetReticlePoint() const;
    void ShowHud(bool shown) override;
    void TintHud(uint32_t colour) override;

    // One game step of control (PlayerUpdate.cpp).
    void Step(const SPlayerStep& step);
    // The action state machine: request 0 stops (PlayerActions.cpp).
    void SetActiveAction(int32_t request, const SPlayerStep& step);
    void SelectAction(int32_t action, const SPlayerStep& step);
    void ChooseDockSlot(int32_t dockSlot);
    // The action in dock slot 0 to 8, from the profile's dock; empty without a profile or out of range.
    int32_t GetDockAction(int32_t dockSlot) const;

    int32_t GetCurrentAction() const { return m_CurrentAction; }
    int32_t GetCurrentDockSlot() const { return m_CurrentDockSlot; }
    int32_t GetLastAction() const { return m_LastAction; }
    int32_t GetLastDockSlot() const { return m_LastDockSlot; }
    int32_t GetActionState() const { return m_ActionState; }
    int32_t GetHotkeyLatch() const { return m_HotkeyLatch; }
    const CDockSelector& GetDockSelector() const { return m_DockSelector; }
    const CDockRing& GetDockRing() const { return m_DockRing; }
    CDockRing& GetDockRing() { return m_DockRing; }
    const CGravityRing& GetGravityRing() const { return m_GravityRing; }
    IMatterObject* GetTarget() const { return m_Target.Get(); }
    IMatterObject* GetLockedObject() const { return m_Locked.Get(); }
    const Corvath::Vector3& GetLockOffset() const { return m_LockOffset; }
    void SetTarget(IMatterObject* target);
    // The off-screen timer runs since that game time.
    std::optional<double> GetOffscreenSince() const { return m_OffscreenSince; }
    void StopOffscreenTimer(IOffscreenArrows* arrows);

    // Serializable: the saved form (PlayerRecord.cpp).
    bool Save(Corvath::NetPacket& writer) override { return SaveState(writer, 0); }
    bool Load(Corvath::NetPacket& reader) override { return LoadState(reader, 0); }
    // False, writing or reading nothing, for a flag other than 0.
    bool SaveState(Corvath::NetPacket& writer, uint32_t flag) const;
    // Nothing changes unless the whole saved form is there.
    bool LoadState(Corvath::NetPacket& reader, uint32_t flag);
    // The bytes of the saved form at the reader's cursor, none when they are not all there; the cursor
    // stays where it was.
    static std::optional<size_t> MeasureSavedState(Corvath::NetPacket& reader);

private:
    // A saved inventory entry as a clone of the campaign's definition; null when the campaign has none.
    CComponent* AddSavedEntry(int32_t id, uint8_t markedForTrade, uint8_t installedBefore);
    void ChooseFirstActions();
    void BuildGravityRing();
    int32_t FirstDockSlotOf(int32_t action) const;
    bool HasAction(int32_t action) const;
    bool ChangeCurrent(int32_t action, int32_t dockSlot);
    int32_t StepDockSlot(int32_t direction) const;
    int32_t RequestFor(int32_t action, const SMissionSettings& settings) const;
    void StopAction(const SPlayerStep& step);
    bool ContinueAction(const SPlayerStep& step);
    void StartAction(int32_t request, const SPlayerStep& step);
    void SteerDockSelector(const SPlayerStep& step);
    // slotAction: the action the selector leads to, -1 for none.
    void ShowDockIcons(int32_t slotAction);
    void ShowMoney();
    void ReleaseLock();
    void AddStatistic(size_t index, float amount);
    void CountStatistic(size_t index);
    bool RunDeath(const SPlayerStep& step);
    void RunOffscreenTimer(const SPlayerStep& step);
    void UpdateOffscreenArrow(const SPlayerStep& step);
    void MoveShip(const SPlayerStep& step);
    void RunActions(const SPlayerStep& step);
    int32_t AutoHotkeyRequest(const SPlayerStep& step);
    void ApplyRails(const SPlayerStep& step);
    void MoveAim(const SPlayerStep& step);
    void TurnAndStretch(Corvath::Vector3& aim, const SPlayerStep& step) const;
    Corvath::Vector3 ScreenAxesInput(const SPlayerStep& step) const;
    void ClampAimToScreen(const SPlayerStep& step);
    void FollowDisplayedAim(const SPlayerStep& step);
    // The aim assistance and the target under the aim (PlayerAssist.cpp).
    bool IsAssistCandidate(const IMatterObject& object, const Corvath::Vector3& contact) const;
    void AssistAim();
    void PickTarget();
    void HighlightTargets();
    Corvath::CGameController* Controller() const;
    float Value(uint32_t action) const;
    bool NewlyPressed(uint32_t action) const;
    void DrawGlowAt(Corvath::IGraphics& graphics, const Corvath::Vector3& centre, float scale);
    void DrawDockSlots(Corvath::IGraphics& graphics, const Corvath::Vector3& centre);

    const int32_t m_Slot;
    std::string m_Name;
    std::unique_ptr<IPlayerMissionMenu> m_Hud;
    const CProfileManager* const m_Glows;
    ICampaignRoster* m_Roster = nullptr;
    IPlayerCampaign* m_Campaign = nullptr;
    IPlayerSlotRecord* m_SlotRecord = nullptr;
    IOffscreenArrows* m_Arrows = nullptr;
    SPlayerProfile* m_Profile = nullptr;
    ICampaignPlayerRecord* m_Record = nullptr;
    // The mission entered and not yet left.
    CMission* m_Mission = nullptr;
    std::unique_ptr<Statistics> m_MissionStatistics;
    CPlayerGlow m_Glow;
    CPlayerNetworkPart m_NetworkPart{*this};
    bool m_Talking = false;

    int32_t m_CurrentAction = kActionGravity;
    int32_t m_CurrentDockSlot = 1;
    int32_t m_LastAction = kActionGravity;
    int32_t m_LastDockSlot = 1;
    int32_t m_ActionState = kStateIdle;
    int32_t m_HotkeyLatch = kNoHotkey;
    int32_t m_WeaponGroupCount = 0;
    bool m_HasAbility = false;
    CDockSelector m_DockSelector;
    CDockRing m_DockRing;
    CGravityRing m_GravityRing;

    Corvath::Vector3 m_Aim;
    Corvath::Vector3 m_PreviousAim;
    Corvath::Vector3 m_AssistedAim;
    Corvath::Vector3 m_DisplayedAim;
    Corvath::Vector3 m_DisplayedAimVelocity;
    Corvath::Vector3 m_LockOffset;
    Corvath::CountedPtr<IMatterObject> m_Target;
    Corvath::CountedPtr<IMatterObject> m_Locked;
    std::optional<double> m_OffscreenSince;
    // While a saved state's loadout is read: the components by their saved index (null for one dropped),
    // so that the loadout's indexes name what they named when it was saved.
    std::vector<CComponent*> m_LoadedBySavedIndex;
    bool m_ReadingLoadout = false;
    CPlayerSprites m_Sprites;
    // Whether the game clock ran when the ship was last drawn; the lock band is shown only then.
    bool m_DrawClockRunning = true;
};
