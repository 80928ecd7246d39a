#pragma once

#include "GameObject/NetworkMatterObject.h"
#include "GameScript/Equation.h"
#include "Projectile/ProjectileDrawRecord.h"
#include "Projectile/ProjectileParticles.h"
#include "Projectile/Shot.h"

#include "Physics/CollisionEvent.h"
#include "Physics/EventHandler.h"
#include "Toolbox/CountedPtr.h"

#include <cstdint>
#include <span>
#include <vector>

class CEquationSolver;
class IRunningMission;

// Every shot in the world: a bullet, missile, fireball, beam, wave or explosion. It moves by its weapon
// type, answers the damage it does to what it touches, reacts to contacts (fireballs merge, waves split,
// a laser falls off along the objects it passes) and ends by age, contact or cease-fire. Ships see it
// through IShot, the mission through IDrawnProjectile. Main thread only.
class CProjectile final : public INetworkMatterObject,
                          public IDrawnProjectile,
                          public IShot,
                          public Corvath::CEventHandler<Corvath::CCollisionEvent>
{
public:
    // Velocities given at creation are clamped to this, per component.
    static constexpr float kMaxCreationSpeed = 30.0f;
    // The fixed part of the creation record, before the hit-list ids; its smallest size adds the two
    // zero bytes of absent equation texts.
    static constexpr uint32_t kRecordHitCountOffset = 136;
    static constexpr uint32_t kMinCreationRecordSize = 139;

    // A new projectile with one reference for the caller; its body is placed where the shot starts.
    static CProjectile* Create(const SShotSpec& spec);

    // One step: false when it has ended and must be removed.
    bool Update(float dt) override;
    using IGameObject::Update;
    float GetDamageAgainst(const IMatterObject& target, float dt) const override;
    // A contact with another object; null for a contact with no object.
    void OnContact(IGameObject* other);
    void OnEvent(const Corvath::CCollisionEvent& event) override;
    // An object whose shape touches the laser beam at that distance from its start, for the next step.
    void TouchBeam(IGameObject& other, float distance);

    // The path of a bullet: position = origin + age * velocity + the equations turned by the path angle.
    // The path; each setter also stores its synchronised field (0 time factor, 1 origin, 2 path angle, 3
    // and 4 the equations' chunk texts), of which a receiving computer takes the time factor.
    void SetTimeFactor(float factor);
    void SetOrigin(const Corvath::Vector3& origin);
    void SetPathAngle(float angle);
    void SetEquationX(Corvath::CountedPtr<CEquation> equation);
    void SetEquationY(Corvath::CountedPtr<CEquation> equation);
    void SetFollowOffset(const Corvath::Vector3& offset, float angle);
    void AddToHitList(uint32_t instanceId);
    void AddGravityHolder(IMatterObject* ship) override;
    bool IsGravityHeld() const override { return m_Held; }

    // The creation record for the network layer; false when the room is too small.
    bool WriteCreation(uint8_t* buffer, uint32_t room) const;
    bool WriteCreationRecord(uint8_t* buffer, uint32_t room) override { return WriteCreation(buffer, room); }
    uint32_t GetCreationRecordSize() override { return static_cast<uint32_t>(CreationSize()); }
    // The bytes of the creation record: the fixed part, the hits and the two equations' texts.
    size_t CreationSize() const;
    uint32_t GetKindCode() const override { return kNetKindProjectile; }
    // Applies a received path time factor (field 0); other fields are the host's.
    void OnSynchronise(uint32_t field, uint32_t value) override;

    // IMissionProjectile and IDrawnProjectile.
    int32_t GetWeaponType() const override { return m_Spec.m_WeaponType; }
    float GetStrength() const override { return m_Strength; }
    Corvath::Vector3 GetPosition() const override { return IMatterObject::GetPosition(); }
    void EndAtNextUpdate() override { m_Age = m_Life; }
    void LimitAgeToHalfLife() override;
    void TakeOwnersHold() override;
    void AddToWorld(Corvath::CSimulation& simulation) override { IMatterObject::AddToWorld(simulation); }
    void RemoveFromWorld(Corvath::CSimulation& simulation) override;
    SProjectileDrawRecord GetDrawRecord() const override;
    void ClearLockColour() override { ClearLockColor(); }

    // IShot.
    IMatterObject* GetOwner() const override { return m_Owner; }
    uint32_t GetForces() const override { return IMatterObject::GetForces(); }
    float GetAge() const override { return m_Age; }
    void SetAge(float age) override { m_Age = age; }
    float GetLife() const override { return m_Life; }
    uint32_t GetNetworkId() const override { return NetworkControlledObject::GetNetworkId(); }
    void SetForces(uint32_t forces) override;
    void SetHeld(bool held) override { m_Held = held; }
    void MoveTo(const Corvath::Vector3& position) override;
    void TurnTo(float angle) override;
    void ClearBeamSlot() override { m_BeamSlot = nullptr; }

    IGameObject* Clone() const override { return nullptr; }
    Corvath::CModel* GetModel() override { return nullptr; }
    // Seen through the mission's projectile drawing only.
    void Draw(Corvath::IGraphics&, float, bool) override {}

    const SShotSpec& GetCreationSpec() const { return m_Spec; }
    float GetSize1() const { return m_Size1; }
    float GetSize2() const { return m_Size2; }
    float GetInitialSize1() const { return m_Spec.m_Size1; }
    float GetExplosionLife() const { return m_ExplosionLife; }
    Corvath::Vector3 GetPathVelocity() const { return m_PathVelocity; }
    // The laser's objects by distance from its start, nearest first.
    struct SBeamEntry
    {
        float m_Distance = 0.0f;
        // Compared, never followed: the object may be gone by the time ships ask.
        const IGameObject* m_Object = nullptr;
        uint32_t m_TypeTag = 0;
    };
    const std::vector<SBeamEntry>& GetBeamList() const { return m_BeamList; }
    // Instance ids of what it hit.
    const std::vector<uint32_t>& GetHitList() const { return m_HitList; }
    int32_t GetOwnerNetworkId() const { return m_OwnerNetworkId; }
    const CProjectileParticles& GetParticles() const { return m_Particles; }

private:
    explicit CProjectile(const SShotSpec& spec);
    ~CProjectile() override;

    bool MakeBody();
    bool ExpireByAge();
    void FollowPath(float dt);
    void BoundSpeed();
    void MoveParticles();
    void FollowOwner();
    void RebuildBeamList();
    // The beam list's distances, nearest first, kept until the next call.
    std::span<const float> BeamDistances() const;
    void OnBulletOrMissileContact(IGameObject& other);
    void OnFireballContact(IGameObject& other);
    void AbsorbFireball(CProjectile& other);
    void Resize(float radius);
    void OnWaveContact(IGameObject& other);
    void SplitWave(IGameObject& other, IRunningMission& mission);
    float CurrentWaveSize() const;
    void LaunchRemnant(IRunningMission& mission, float size);
    bool InHitList(const IGameObject* object) const;
    int32_t HitIndex(const IGameObject* object) const;

    // As given, for the creation record and the shots that this one makes.
    SShotSpec m_Spec;
    IMatterObject* m_Owner = nullptr;
    int32_t m_OwnerNetworkId = -1;
    float m_Life = 0.0f;
    float m_Age = 0.0f;
    float m_Strength = 0.0f;
    float m_Size1 = 0.0f;
    float m_Size2 = 0.0f;
    float m_ExplosionLife = 0.0f;
    Corvath::Vector3 m_Velocity;
    Corvath::Vector3 m_PathVelocity{0.1f, 0.0f, 0.0f};
    float m_TimeFactor = 1.0f;
    Corvath::Vector3 m_Origin;
    float m_PathAngle = 0.0f;
    Corvath::CountedPtr<CEquation> m_EquationX;
    Corvath::CountedPtr<CEquation> m_EquationY;
    Corvath::Vector3 m_FollowOffset;
    float m_FollowAngle = 0.0f;
    Corvath::Vector3 m_FollowPosition;
    float m_FollowTurn = 0.0f;
    bool m_ExplodeOnExpiry = true;
    bool m_Held = false;
    bool m_Ended = false;
    // Explosions, fireballs and waves remember what they hit; fireballs also when.
    mutable std::vector<uint32_t> m_HitList;
    mutable std::vector<double> m_HitTimes;
    std::vector<SBeamEntry> m_BeamList;
    std::vector<SBeamEntry> m_BeamTouches;
    mutable std::vector<float> m_DrawDistances;
    double m_LastContactTime = -1.0e9;
    IShot** m_BeamSlot = nullptr;
    float m_RandomPhase = 0.0f;
    CProjectileParticles m_Particles;
    // Where the body was when the particles last followed it.
    Corvath::Vector3 m_ParticlesAt;
};
