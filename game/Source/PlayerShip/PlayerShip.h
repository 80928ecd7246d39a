#pragma once

#include "Component/ComponentDesc.h"
#include "Item/ItemEffects.h"
#include "PlayerShip/Socket.h"
#include "Ship/Ship.h"

#include "Script/Serializable.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvath
{
class CBody;
class IJoint;
} // namespace Corvath

class CActiveArtifactComponent;
class CHullComponent;
class CTurretComponent;
class CGravityBeamLook;
class CParticleEmitterCommand_Jet;
struct SParticleEmitter;
class IShipPilot;

// The total of one bonus id over the hull, the installed components and the power effects.
struct SBonusTotal
{
    int32_t m_Id = kBonusEmpty;
    float m_Total = 0.0f;
    int32_t m_Reserved1 = 0;
    int32_t m_Reserved2 = 0;
};

// The ship a player flies, assembled from the player's components: a hull whose sockets hold the others.
// Its stats are the sums of its components scaled by the bonus totals; turrets are filed in weapon groups
// by turret-accepting socket, the active artifact is its ability. The player drives it every step: move
// and aim input, weapon groups, the ability and the gravity beam. Hull and components stay the player's.
class CPlayerShip : public CShip, public Corvath::Serializable
{
public:
    static constexpr int32_t kWeaponGroupCount = 6;
    static constexpr int32_t kBonusCount = 20;
    static constexpr uint32_t kLoadoutVersion = 0;
    static constexpr uint32_t kSoundPowerEffect = 7099;
    static constexpr uint32_t kSoundRefused = 11001;
    static constexpr uint32_t kSoundGrab = 10001;
    static constexpr uint32_t kSoundHold = 10002;
    static constexpr uint32_t kSoundLetGo = 10003;
    // A grab is lost beyond this many beam lengths.
    static constexpr float kBeamReach = 1.3333334f;
    // An item let go sooner than this after its grab is thrown at the ship at the speed.
    static constexpr float kTapTime = 0.25f;
    static constexpr float kTapThrowSpeed = 35.0f;
    // A player ship is pulled with this share of the beam's gravity.
    static constexpr float kPlayerPullShare = 0.75f;
    static constexpr uint32_t kSoundDash = 9001;
    static constexpr uint32_t kSoundShield = 9003;
    // The engine flame: particles per second, their life in seconds and start size.
    static constexpr float kFlameRateMinimum = 50.0f;
    static constexpr float kFlameRateMaximum = 75.0f;
    static constexpr float kFlameLife = 0.25f;
    static constexpr float kFlameSize = 0.7f;
    // Dashes are 3 to 20 long and run at 5 top speeds.
    static constexpr float kShortestDash = 3.0f;
    static constexpr float kLongestDash = 20.0f;
    static constexpr float kDashSpeeds = 5.0f;
    static constexpr float kMainRadius = 0.5f;
    static constexpr float kRangeSensorRadius = 3.0f;
    static constexpr float kTipSensorRadius = 0.1f;
    // Players, Bullets, Items, Tiles.
    static constexpr uint32_t kPlayerCollideTarget = 3840;
    static constexpr float kMostControl = 100.0f;
    static constexpr float kMostGravity = 1.0e12f;
    static constexpr float kMostGravityLength = 100.0f;

    CPlayerShip();
    ~CPlayerShip() override;
    CPlayerShip(const CPlayerShip&) = delete;
    CPlayerShip& operator=(const CPlayerShip&) = delete;

    bool IsPlayerShip() const override { return true; }
    bool GetRemotePlace(Corvath::Vector3& position, float& angle) const override;
    uint32_t GetKindCode() const override { return kNetKindPlayerShip; }
    // A new ship with the same stats and totals, a clone of the hull and of each weapon group's turret
    // (in the same group); sockets, ability and player are not copied.
    IGameObject* Clone() const override;
    Corvath::CModel* GetModel() override;
    std::optional<std::pair<Corvath::Vector3, Corvath::Vector3>> GetBounds() const override;
    void AddToWorld(Corvath::CSimulation& simulation) override;
    void RemoveFromWorld(Corvath::CSimulation& simulation) override;
    void AddPowerEffect(const CPowerEffect& effect) override;
    void RemovePowerEffect(const CPowerEffect& effect) override;
    void AddMoney(int32_t amount) override;
    int32_t GetMoney() const override;
    void SetCollideDamage(bool damage) override;
    // Shield and battery change only where this computer hosts; the numbers show everywhere. Losses are
    // ignored while the shield is infinite or the invincibility bonus is above 0.
    void ChangeShield(float amount, const Corvath::Vector3& source, bool runningTotal, bool show) override;
    void AddShield(float amount, bool show) override;
    void AddBattery(float amount, bool show) override;
    void SetInfiniteShield(bool infinite) override;
    void SetInfiniteBattery(bool infinite) override;
    // The hull's and the tip sensor's collisions.
    void OnEvent(const Corvath::CCollisionEvent& event) override;

    // Destroyed: a blast without owner, the death sound, every weapon ceases fire, the beam lets go and
    // the ship leaves the world. Nothing drops; the player brings the ship back.
    void Explode() override;
    // Ready for a mission's start: visible and dynamic, the flight state reset, the turrets and the
    // ability made ready, the bars full to the ship's values.
    void PrepareForMission();

    // The hull in the player's colour 1, colour 2 and white, tilted by its sway, at the body (or, for a
    // remote player, where the network last put it); then the lock-on colour is cleared.
    virtual void DrawShip(Corvath::IGraphics& graphics, bool force);
    // While visible and holding a gravity target: a ribbon in the player's colour 1 from the ship through
    // the point 3 ahead of it to the beam's held end.
    void DrawGravityBeam(Corvath::IGraphics& graphics);
    // The engine flame: an emitter of the running mission's particle system 0.75 behind a ship that has an
    // engine, started by PrepareForMission, kept behind the ship by Step, stopped by Explode and when the
    // ship leaves a world. Null without one.
    const SParticleEmitter* GetFlame() const { return m_Flame; }
    const CParticleEmitterCommand_Jet* GetFlameJet() const { return m_FlameJet; }
    // Removes every active power effect.
    virtual void ClearPowerEffects();
    // The shield bar under the ship, the battery bar under it (or under the ship alone); the health bar
    // switch is not consulted.
    void DrawHealthBar(Corvath::IGraphics& graphics, float dt, bool hidden) override;

    // The loadout record, version 0.
    bool Save(Corvath::NetPacket& writer) override;
    bool Load(Corvath::NetPacket& reader) override;
    // False, writing or reading nothing, for any version but 0. A record naming no hull of the inventory
    // leaves the ship without hull.
    bool SaveLoadout(Corvath::NetPacket& writer, uint32_t version) const;
    bool LoadLoadout(Corvath::NetPacket& reader, uint32_t version);

    void SetPlayer(IShipPilot* player);
    IShipPilot* GetPlayer() const { return m_Player; }

    // False when it is the hull already; otherwise every socket is emptied and the new hull's made.
    bool SetHull(CHullComponent* hull);
    CHullComponent* GetHull() const { return m_Hull; }
    // False for a socket out of range or a component the socket refuses. Unless forced, a component
    // installed in another socket leaves it first. Null empties the socket.
    bool InstallComponent(int32_t socket, CComponent* component, bool force);
    // Empties the first socket that holds it.
    void RemoveComponent(const CComponent* component);
    int32_t GetSocketCount() const { return static_cast<int32_t>(m_Sockets.size()); }
    // Null when empty or out of range.
    CComponent* GetSocketComponent(int32_t socket) const;
    // Empties every socket without rebuilding the stats.
    void ClearSockets();
    // The ability's name, "None" without one.
    std::string GetActiveArtifactName() const;

    // Sums the hull and the installed components, files the weapon groups and the ability, applies the
    // bonuses.
    void RebuildFromComponents();
    // The ship's stats from the component totals, the bonus entries and the power effects.
    void ApplyBonuses();

    // Null for an id of 20 or more.
    const SBonusTotal* GetBonusTotal(int32_t id) const;
    float GetBonus(int32_t id) const;
    const SObjectStats& GetComponentTotals() const { return m_ComponentTotals; }
    float GetTopSpeed() const { return m_TopSpeed; }
    float GetControl() const { return m_Control; }
    uint32_t GetTurretSocketsCounted() const { return m_TurretSocketsCounted; }
    // Null when empty or out of range.
    CTurretComponent* GetWeaponGroup(int32_t group) const;
    CActiveArtifactComponent* GetAbility() const { return m_Ability; }

    // Weapon-group values for the hub; 0 for an empty group or one out of range.
    float GetWeaponContinuousDrain(int32_t group) const;
    float GetWeaponShotDrain(int32_t group) const;
    float GetWeaponHealingRate(int32_t group) const;
    float GetWeaponDamageRate(int32_t group) const;

    // Removes the power effects whose time has run out by the game time.
    void RemoveExpiredPowerEffects(double now);
    int32_t GetPowerEffectCount() const { return static_cast<int32_t>(m_PowerEffects.size()); }
    // Null out of range.
    const CPowerEffect* GetPowerEffect(int32_t index) const;

    // Flight, run by the player each step. The move input is taken only while the limit-input flag is
    // set; the aim (relative to the ship) sets the spin wanted this step.
    void SetMoveInput(const Corvath::Vector3& input);
    void SetAim(const Corvath::Vector3& aim, float dt);
    void Step(double now, float dt);
    // The input the next step steers by (at most length 1 while the limit-input flag is set) and its
    // speed limit.
    std::pair<Corvath::Vector3, float> GetSteeringInput() const;
    // The camera's rail and turn motion per second, written by the player before each step.
    void SetRailsVelocity(const Corvath::Vector3& velocity) { m_RailsVelocity = velocity; }
    void SetTurnVelocity(const Corvath::Vector3& velocity) { m_TurnVelocity = velocity; }

    // The ability: false without one, when the battery is short (the refused sound) or the ability
    // refuses; a start or continue pays its cost when it succeeds.
    bool StartAbility(double now, float dt);
    bool ContinueAbility(double now, float dt);
    void EndAbility(double now);
    // Ends a running dash: input limited again, collision damage back, 80 % of the velocity taken away.
    void EndDash();

    // The gravity beam. Trying grabs the locked object at the tip sensor (a remote pilot's ship answers
    // true and grabs nothing); a start while a beam is up logs a warning and answers true. Continuing
    // fails without a target, when the target died or went past 4/3 of the beam's length.
    bool TryStartGravity();
    bool StartGravity(IMatterObject* target, const Corvath::Vector3& point);
    bool ContinueGravity(float dt);
    // Lets go; an item let go within a quarter second is thrown toward the ship.
    void EndGravity();
    IMatterObject* GetGravityTarget() const { return m_GravityTarget; }
    float GetBeamTime() const { return m_BeamTime; }
    // The beam's pull: the ship's gravity, less for a player ship.
    float GetBeamStrength() const { return m_BeamStrength; }
    Corvath::IJoint* GetBeamConstraint() const { return m_BeamConstraint.get(); }
    // Where the beam holds its target, in the world; none while no beam is up.
    std::optional<Corvath::Vector3> GetBeamAnchor() const;

    // Weapon groups: false only for a group at or past the group count; every start sets the fired flag.
    bool StartWeaponGroup(double now, float dt, int32_t group);
    bool ContinueWeaponGroup(double now, float dt, int32_t group);
    void StopWeaponGroup(double now, int32_t group);

    bool GetLimitInput() const { return m_LimitInput; }
    void SetLimitInput(bool limit) { m_LimitInput = limit; }
    const Corvath::Vector3& GetMoveInput() const { return m_MoveInput; }
    float GetPlayerDamageTotal() const { return m_PlayerDamageTotal; }
    CDamageText* GetDamageNumber() const { return m_DamageNumber.get(); }
    CDamageText* GetHealNumber() const { return m_HealNumber.get(); }
    float GetTargetSpin() const { return m_TargetSpin; }
    const Corvath::Vector3& GetOwnVelocity() const { return m_OwnVelocity; }
    bool HasMoved() const { return m_Moved; }
    void SetMoved(bool moved) { m_Moved = moved; }
    bool HasFired() const { return m_Fired; }
    bool HasUsedBattery() const { return m_UsedBattery; }
    double GetLastBatteryUse() const { return m_LastBatteryUse; }
    IMatterObject* GetLockedObject() const { return m_LockedObject; }
    void SetLockedObject(IMatterObject* object) { m_LockedObject = object; }
    bool IsShieldAbilityOn() const { return m_ShieldAbility; }
    void SetShieldAbilityOn(bool on) { m_ShieldAbility = on; }

    Corvath::CBody* GetRangeSensor() const { return m_RangeSensor.get(); }
    Corvath::CBody* GetTipSensor() const { return m_TipSensor.get(); }

private:
    // Takes the effects of a living item it touched, with one pickup sound per effect.
    void PickUp(IMatterObject& object, IRunningMission* mission);
    void EmptySockets();
    void AddComponent(const CComponent& component);
    void FileComponent(CSocket& socket);
    void PlayShipSound(uint32_t id) const;
    // Sends the beam's target (null: none) and its grab point when a player played here flies the ship.
    void TellGravityTarget(const IMatterObject* target, const Corvath::Vector3& point) const;
    void FollowRemoteBody(float dt);
    void StepPlayerSway(float angle, float dt);
    Corvath::Vector3 SteerVelocity(const Corvath::Vector3& v, float limit, float dt) const;
    void ApplySteering(const Corvath::Vector3& u, const Corvath::Vector3& n);
    void SteerSpin(float limit);
    void PlaceSensors();
    void FireWeaponGroups(double now, const Corvath::Vector3& rails);
    float FiringAngle(const CTurretComponent& turret, const Corvath::Vector3& rails) const;
    void RunWeaponGroup(double now, float dt, CTurretComponent& turret);
    void UpdateDash(double now, float dt);
    bool ActivateAbility(double now);
    bool HasEngine() const;
    void StartFlame();
    void FollowFlame();
    void StopFlame();
    bool StartDash();
    bool Teleport(double now);
    void PlayRefusedSound() const;
    bool IgnoresLoss(float amount) const;
    void ShowShieldChange(IRunningMission& mission, float amount, const Corvath::Vector3& source,
                          bool runningTotal, double now);
    void ShowRunningPlayerDamage(IRunningMission& mission, double now);
    void ShowRunningPlayerHeal(IRunningMission& mission, double now, float amount);
    void UpdatePlayerNumbers(double now);
    void OnPlayerShotCollision(const IMatterObject& object, IRunningMission& mission);

    IShipPilot* m_Player = nullptr;
    CHullComponent* m_Hull = nullptr;
    std::vector<std::unique_ptr<CSocket>> m_Sockets;
    uint32_t m_TurretSocketsCounted = 0;
    std::array<CTurretComponent*, kWeaponGroupCount> m_WeaponGroups{};
    // Clones own their hull and turrets.
    std::unique_ptr<CHullComponent> m_OwnHull;
    std::vector<std::unique_ptr<CTurretComponent>> m_OwnTurrets;
    CActiveArtifactComponent* m_Ability = nullptr;
    SObjectStats m_ComponentTotals;
    std::vector<const SBonusEntry*> m_Bonuses;
    std::vector<std::unique_ptr<CPowerEffect>> m_PowerEffects;
    std::array<SBonusTotal, kBonusCount> m_BonusTotals{};
    float m_TopSpeed = 0.0f;
    float m_Control = 0.0f;
    bool m_LimitInput = true;
    bool m_Moved = false;
    bool m_Fired = false;
    bool m_UsedBattery = false;
    Corvath::Vector3 m_MoveInput;
    Corvath::Vector3 m_OwnVelocity;
    Corvath::Vector3 m_RailsVelocity;
    Corvath::Vector3 m_PreviousRailsVelocity;
    Corvath::Vector3 m_TurnVelocity;
    Corvath::Vector3 m_PreviousTurnVelocity;
    // Radians per second; reset after every step.
    float m_TargetSpin = 0.0f;
    Corvath::Vector3 m_RemotePosition;
    float m_SmoothedAngle = 0.0f;
    float m_SmoothedAngleRate = 0.0f;
    SShipSway m_PlayerSway;
    IMatterObject* m_LockedObject = nullptr;
    double m_LastBatteryUse = -1000.0;
    bool m_ShieldAbility = false;
    std::shared_ptr<CDamageText> m_DamageNumber;
    std::shared_ptr<CDamageText> m_HealNumber;
    float m_PlayerDamageTotal = 0.0f;
    float m_PlayerHealTotal = 0.0f;
    double m_PlayerLastDamage = -1.0e9;
    double m_PlayerLastHeal = -1.0e9;
    IMatterObject* m_GravityTarget = nullptr;
    float m_BeamTime = 0.0f;
    float m_BeamStrength = 0.0f;
    std::unique_ptr<Corvath::IJoint> m_BeamConstraint;
    std::unique_ptr<Corvath::IJoint> m_LeashConstraint;
    // Made on the first drawing of the beam.
    std::unique_ptr<CGravityBeamLook> m_BeamLook;
    // Owned by the mission's particle system; its jet command by the emitter.
    SParticleEmitter* m_Flame = nullptr;
    CParticleEmitterCommand_Jet* m_FlameJet = nullptr;
    // Where the constraints were added.
    Corvath::CSimulation* m_BeamSimulation = nullptr;
    // When the tip sensor last touched a map tile or a ship, game seconds.
    double m_TipBlockedAt = -1.0e9;
    std::unique_ptr<Corvath::CBody> m_RangeSensor;
    std::unique_ptr<Corvath::CBody> m_TipSensor;
    // Where the sensors were added, so that destruction takes them out.
    Corvath::CSimulation* m_SensorSimulation = nullptr;
};
