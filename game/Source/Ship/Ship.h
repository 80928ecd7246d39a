#pragma once

#include "GameObject/NetworkMatterObject.h"
#include "Ship/ShipSway.h"

#include "Math/Vector3.h"
#include "Physics/CollisionEvent.h"
#include "Physics/EventHandler.h"
#include "Toolbox/CountedPtr.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Corvath
{
class CModel;
} // namespace Corvath

class CDamageText;
class CTurretComponent;
class IRunningMission;
class IShot;
struct SShipDesc;

// The world object that flies: enemy and neutral ships, and the base of player ships and doors. It
// steers its body toward a wanted velocity and heading, fires its turrets by fire group, takes damage
// from collisions and shots with floating numbers, and dies at its next update once its shield is gone:
// a blast, the shots of its self-destruct turrets, money and drops. It reaches the mission only through
// the running mission; without one there are no numbers, sparks, sounds or shots.
class CShip : public INetworkMatterObject, public Corvath::CEventHandler<Corvath::CCollisionEvent>
{
public:
    // How the ship was made, for the record a client rebuilds it from.
    static constexpr uint32_t kMadeFromDefinition = 0;
    static constexpr uint32_t kClonedFromObject = 1;
    // The creation record: kind, source, x, y, z.
    static constexpr uint32_t kCreationRecordSize = 20;
    // Collision hits closer together than this are dropped; hit sparks come at most this often.
    static constexpr float kCollisionWindow = 0.2f;
    // A shot of the ship's own of a type other than 0 passes it while younger than this.
    static constexpr float kOwnShotGrace = 0.25f;
    // The running damage and healing numbers end this long after their last change.
    static constexpr float kDamageNumberHold = 1.5f;
    static constexpr float kHealNumberHold = 1.0f;
    // Steps above top speed before the gains halve and the ship counts as overspeeding.
    static constexpr uint32_t kOverspeedSteps = 5;
    static constexpr uint32_t kSoundDeath = 4001;
    static constexpr uint32_t kWhite = 0xFFFFFFFF;
    static constexpr uint32_t kGreen = 0xFF00FF00;

    CShip(uint32_t creationKind, uint32_t creationSource);
    ~CShip() override;

    // A ship of the definition under the id, or null (the ship deleted) when Init fails.
    static CShip* CreateShip(const SShipDesc& desc, uint32_t definitionId);

    // The model mesh's bounding box; none without a mesh.
    virtual std::optional<std::pair<Corvath::Vector3, Corvath::Vector3>> GetBounds() const;
    virtual void Explode();
    virtual bool IsPlayerShip() const { return false; }
    // One steering step toward the velocity v (|v| at most 1, in top speeds) and, with turn, toward the
    // face angle; fires the turrets of the fire groups and ceases the others.
    virtual void Steer(bool move, Corvath::Vector3 v, bool turn, float faceAngle, uint32_t fireGroups,
                       float turningSpeed, double now, float dt);
    // Fills the ship from its definition; false without a body, mesh or material.
    virtual bool Init(const SShipDesc& desc);

    IGameObject* Clone() const override;
    void SetID(uint32_t id) override;
    void Remove() override;
    void SetGhost(uint32_t mask) override;
    void AddGhost(int32_t n) override;
    Corvath::CModel* GetModel() override { return m_Model.Get(); }
    void Draw(Corvath::IGraphics& graphics, float dt, bool force) override;
    void Update() override;
    void CopyFrom(const IGameObject& source) override;
    void DrawHealthBar(Corvath::IGraphics& graphics, float dt, bool hidden) override;
    bool IsOverspeed() const override { return m_Overspeed; }
    void ChangeShield(float amount, const Corvath::Vector3& source, bool runningTotal, bool show) override;
    // The body's collisions.
    void OnEvent(const Corvath::CCollisionEvent& event) override;

    // The network part: the kind "ship" and the 20-byte creation record (not written into less room).
    uint32_t GetKindCode() const override { return kNetKindShip; }
    bool WriteCreationRecord(uint8_t* buffer, uint32_t room) override;
    uint32_t GetCreationRecordSize() override { return kCreationRecordSize; }

    int32_t GetTurretCount() const { return static_cast<int32_t>(m_Turrets.size()); }
    // Null out of range.
    CTurretComponent* GetTurret(int32_t index) const;
    // At the index, or at the end when the index is past it.
    void InsertTurret(std::unique_ptr<CTurretComponent> turret, int32_t index);
    // The first entry that is the turret; null when there is none.
    std::unique_ptr<CTurretComponent> RemoveTurret(const CTurretComponent* turret);
    // One idle state per turret.
    void ResetTurretTimers();
    // 0 idle, 1 firing; 0 out of range.
    uint32_t GetTurretState(int32_t index) const;

    uint32_t GetCreationKind() const { return m_CreationKind; }
    uint32_t GetCreationSource() const { return m_CreationSource; }
    float GetPendingCollisionDamage() const { return m_PendingCollisionDamage; }
    float GetDamageTotal() const { return m_DamageTotal; }
    float GetHealTotal() const { return m_HealTotal; }
    CDamageText* GetRunningDamageNumber() const { return m_RunningDamage.get(); }
    CDamageText* GetRunningHealNumber() const { return m_RunningHeal.get(); }
    const SShipSway& GetSway() const { return m_Sway; }
    uint32_t GetOverspeedCount() const { return m_OverspeedCount; }

protected:
    // Collision damage waits here, the worst hit of the step kept, until the next flush.
    void AddPendingCollisionDamage(float damage);
    // Fires when the window since the last flush that hurt has passed; clears the pending damage.
    void FlushCollisionDamage(double now);
    void UpdateRunningNumbers(double now);
    void MakeShieldBar();
    void CeaseAllFire();

private:
    void TakeDefinition(const SShipDesc& desc);
    void ShowDamageNumbers(IRunningMission& mission, float amount, float change,
                           const Corvath::Vector3& source, bool runningTotal, double now);
    void ShowRunningDamage(IRunningMission& mission, double now, float amount);
    void ShowRunningHeal(IRunningMission& mission, double now, float amount);
    void EmitHitSparks(IRunningMission& mission, const Corvath::Vector3& source, bool runningTotal,
                       double now);
    void OnTileCollision(float impulse, float w);
    void OnShipCollision(const CShip& other, float impulse, float w);
    void OnShotCollision(const IGameObject& object, float dt);
    Corvath::Vector3 SteerVelocity(Corvath::Vector3 v, bool move, float dt);
    void SteerTurn(float faceAngle, float turningSpeed);
    void SteerTurrets(uint32_t fireGroups, double now, float dt);
    void PlayFiringAnimations(bool wasFiring, bool pulseTurretFired, bool shotThisStep);
    void FireDeathCannons(IRunningMission& mission);
    void DropMoney(IRunningMission& mission, float radius);
    void DropObjects(IRunningMission& mission, float radius);
    void PlaceDrop(IGameObject& object, float radius);
    float DeathSize() const;

    bool m_Overspeed = false;
    uint32_t m_OverspeedCount = 0;
    std::vector<std::unique_ptr<CTurretComponent>> m_Turrets;
    std::vector<uint32_t> m_TurretStates;
    Corvath::CountedPtr<Corvath::CModel> m_Model;
    double m_LastHitSparks = 0.0;
    SShipSway m_Sway;
    float m_PendingCollisionDamage = 0.0f;
    double m_LastCollisionDamage = 0.0;
    double m_LastDamageTime = 0.0;
    float m_DamageTotal = 0.0f;
    std::shared_ptr<CDamageText> m_RunningDamage;
    double m_LastHealTime = 0.0;
    float m_HealTotal = 0.0f;
    std::shared_ptr<CDamageText> m_RunningHeal;
    const uint32_t m_CreationKind;
    const uint32_t m_CreationSource;
    // The body's place at the last update, for the sparkles' movement.
};
