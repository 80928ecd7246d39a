#pragma once

#include "Component/ComponentDesc.h"
#include "PlayerShip/PowerEffect.h"
#include "PlayerShip/Socket.h"
#include "Ship/Ship.h"

#include "Script/Serializable.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvath
{
class CBody;
} // namespace Corvath

class CActiveArtifactComponent;
class CHullComponent;
class CTurretComponent;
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
    void SetInfiniteShield(bool infinite) override;
    void SetInfiniteBattery(bool infinite) override;

    // Removes every active power effect.
    virtual void ClearPowerEffects();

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

    Corvath::CBody* GetRangeSensor() const { return m_RangeSensor.get(); }
    Corvath::CBody* GetTipSensor() const { return m_TipSensor.get(); }

private:
    void EmptySockets();
    void AddComponent(const CComponent& component);
    void FileComponent(CSocket& socket);
    void PlayShipSound(uint32_t id) const;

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
    std::unique_ptr<Corvath::CBody> m_RangeSensor;
    std::unique_ptr<Corvath::CBody> m_TipSensor;
    // Where the sensors were added, so that destruction takes them out.
    Corvath::CSimulation* m_SensorSimulation = nullptr;
};
