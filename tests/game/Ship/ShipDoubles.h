#pragma once

#include "Core/Overlays/DamageText.h"
#include "Core/Particles/ParticleSystem.h"
#include "GameObject/MatterObject.h"
#include "GameObject/RunningMission.h"
#include "Projectile/Shot.h"
#include "Ship/Ship.h"
#include "Ship/ShipDesc.h"

#include "FakeLoader.h"
#include "Graphics/MaterialManager.h"
#include "Graphics/MeshManager.h"
#include "Physics/Body.h"
#include "Physics/BodyDesc.h"
#include "Physics/ShapeDesc.h"
#include "Physics/Simulation.h"

#include <functional>
#include <memory>
#include <vector>

// A shot in the world as ships see it: a small body of the projectile kind with the values a test sets.
class CFakeShot : public IMatterObject, public IShot
{
public:
    // The body is made at the spec's position, with one circle of the default size. The damage
    // starts as the spec's strength, and a test may overwrite it afterwards.
    explicit CFakeShot(const SShotSpec& spec = {}) : IMatterObject(kTagProjectile), m_Spec(spec)
    {
        Corvath::SCircleShapeDesc circle;
        Corvath::SBodyDesc desc;
        desc.m_Position = spec.m_Position;
        desc.m_Shapes.Append(&circle);
        SetBody(std::unique_ptr<Corvath::CBody>(Corvath::CBody::Create(desc)));
        m_Damage = spec.m_Strength;
        m_Age = 0.0f;
    }
    // A shot that dies while a cannon still points at it must clear that pointer, or the cannon
    // would be left with a dangling one.
    ~CFakeShot() override { ClearOwnSlot(); }

    IGameObject* Clone() const override { return nullptr; }
    Corvath::CModel* GetModel() override { return nullptr; }
    void Draw(Corvath::IGraphics&, float, bool) override {}

    // The target and the second argument are ignored, so a test gets exactly the damage it set.
    float GetDamageAgainst(const IMatterObject&, float) const override { return m_Damage; }
    IMatterObject* GetOwner() const override { return m_Spec.m_Owner; }
    uint32_t GetForces() const override { return m_Spec.m_Forces; }
    int32_t GetWeaponType() const override { return m_Spec.m_WeaponType; }
    float GetAge() const override { return m_Age; }
    void SetAge(float age) override { m_Age = age; }
    float GetLife() const override { return m_Spec.m_Life; }
    uint32_t GetNetworkId() const override { return m_NetworkId; }
    void SetForces(uint32_t forces) override { m_Spec.m_Forces = forces; }
    void SetHeld(bool held) override { m_Held = held; }
    // Moves and turns are only noted for the test; the body stays where it was made.
    void MoveTo(const Corvath::Vector3& position) override { m_MovedTo = position; }
    void TurnTo(float angle) override { m_TurnedTo = angle; }
    // Forgets the slot without writing to it, unlike ClearOwnSlot. After this call the shot's
    // destructor no longer touches the slot, so its owner may go first.
    void ClearBeamSlot() override { m_Spec.m_BeamSlot = nullptr; }

    // As a beam does when it dies: its cannon no longer feeds it.
    void ClearOwnSlot()
    {
        // Null means that no cannon feeds this shot, or that the slot was cleared before, so a
        // second call does nothing.
        if (m_Spec.m_BeamSlot != nullptr)
        {
            *m_Spec.m_BeamSlot = nullptr;
            m_Spec.m_BeamSlot = nullptr;
        }
    }

    SShotSpec m_Spec;
    float m_Damage = 0.0f;
    float m_Age = 0.0f;
    uint32_t m_NetworkId = 77;
    bool m_Held = false;
    Corvath::Vector3 m_MovedTo;
    float m_TurnedTo = 0.0f;
};

// A running mission for the length of a test that records what objects ask of it.
class CRecordingMission : public IRunningMission
{
public:
    struct SNumber
    {
        int32_t m_Value;
        float m_Size;
        uint32_t m_Colour;
        Corvath::Vector3 m_Position;
        Corvath::Vector3 m_Velocity;
        std::shared_ptr<CDamageText> m_Text;
    };
    struct SMoney
    {
        int32_t m_Amount;
        float m_X;
        float m_Y;
        float m_Speed;
    };
    struct SSound
    {
        uint32_t m_Id;
        Corvath::Vector3 m_Point;
    };
    struct SKill
    {
        uint32_t m_NetworkId;
        bool m_Flag;
    };

    // Registration is global and the destructor resets it to null, so only one mission should be
    // alive at a time. The group is created from m_Particles, which works because that member is
    // declared first.
    CRecordingMission() : m_Group(m_Particles.CreateChild()) { SetRunningMission(this); }
    ~CRecordingMission() { SetRunningMission(nullptr); }
    // A copy would unregister the mission that is still in use when the copy is destroyed.
    CRecordingMission(const CRecordingMission&) = delete;
    CRecordingMission& operator=(const CRecordingMission&) = delete;

    void SpawnExplosion(float, const Corvath::Vector3&) override {}
    void SpawnImplosion(float, const Corvath::Vector3&) override {}
    CParticleSystem& GetParticleSystem() override { return m_Particles; }
    CParticleGroup& GetObjectParticleGroup() override { return *m_Group; }
    CParticleType* GetSharedParticleType() override { return nullptr; }

    double GetGameTime() const override { return m_Time; }
    float GetStepLength() const override { return m_Step; }
    Corvath::Vector3 GetCameraMovement() const override { return m_CameraMovement; }
    // m_Hostile must hold a function: calling an empty std::function throws. The optional hooks
    // further down are tested before they are called.
    bool AreForcesHostile(uint32_t a, uint32_t b) const override { return m_Hostile(a, b); }
    bool IsHosting() const override { return m_Hosting; }
    bool IsAuthority() const override { return m_Authority; }
    void SendKillObject(uint32_t id, bool flag) override { m_Kills.push_back({id, flag}); }
    void SendDoorState(uint32_t id, bool open) override { m_DoorStates.push_back({id, open}); }
    void ReportFireballContact(uint32_t id) override { m_FireballContacts.push_back(id); }
    bool ShowsDamageNumbers() const override { return m_DamageNumbers; }
    bool ShowsHealingNumbers() const override { return m_HealingNumbers; }
    // One flag for damage and one for healing feed all five of these settings, so a test cannot
    // switch the player's numbers separately.
    bool EnablesDamageText() const override { return m_DamageNumbers || m_HealingNumbers; }
    bool ShowsPlayerDamage() const override { return m_DamageNumbers; }
    bool ShowsPlayerHealing() const override { return m_HealingNumbers; }
    std::shared_ptr<CDamageText> SpawnDamageText(int32_t value, float size, uint32_t colour,
                                                 const Corvath::Vector3& position,
                                                 const Corvath::Vector3& velocity) override
    {
        auto text = std::make_shared<CDamageText>(nullptr);
        text->Start(value, size, colour, {position.x, position.y, position.z},
                    {velocity.x, velocity.y, velocity.z});
        // The list shares the text with the caller, so a test can still read it after the ship has
        // dropped its own pointer.
        m_Numbers.push_back({value, size, colour, position, velocity, text});
        return text;
    }
    float GetCollisionDamageFactor() const override { return m_CollisionFactor; }
    void EmitHitSparks(const Corvath::Vector3& point, const Corvath::Vector3& direction) override
    {
        m_Sparks.push_back({point, direction});
    }
    void DropMoney(int32_t amount, float x, float y, float speed) override
    {
        m_Money.push_back({amount, x, y, speed});
    }
    void PlaySoundAt(uint32_t id, const Corvath::Vector3& point) override { m_Sounds.push_back({id, point}); }
    IShot* LaunchShot(const SShotSpec& spec) override
    {
        // The spec is recorded first, so a test sees the request even when no shot is kept.
        m_Specs.push_back(spec);
        // With m_KeepShots off the caller gets null, as if the launch had failed.
        if (!m_KeepShots)
        {
            return nullptr;
        }
        // The mission owns the shot and the caller only borrows it. Growth of the vector moves the
        // holders and not the shots, so the pointer stays valid until the entry is removed or the
        // mission ends.
        m_Shots.emplace_back(new CFakeShot(spec));
        return m_Shots.back().get();
    }
    IGameObject* CreateObject(uint32_t definition, uint32_t id) override
    {
        // Recorded before the hook runs, so requests count even without a hook. The hook keeps
        // ownership of what it returns, since nothing is stored here.
        m_Created.push_back(definition);
        return m_Create ? m_Create(definition, id) : nullptr;
    }
    IGameObject* SpawnObject(const IGameObject* original, uint32_t id) override
    {
        // Unlike CreateObject this leaves no record; a test that wants one must make it in its
        // hook.
        return m_Spawn ? m_Spawn(original, id) : nullptr;
    }
    IGameObject* FindObject(uint32_t id) const override { return m_Find ? m_Find(id) : nullptr; }
    Corvath::CSimulation* GetWorldSimulation() override { return m_Simulation; }

    size_t CountSounds(uint32_t id) const
    {
        size_t count = 0;
        for (const SSound& sound : m_Sounds)
        {
            count += sound.m_Id == id ? 1 : 0;
        }
        return count;
    }

    // Game objects are given back through Release, so a plain unique_ptr, which would call delete,
    // is not used for shots.
    struct ReleaseShot
    {
        void operator()(CFakeShot* shot) const { shot->Release(); }
    };

    // In seconds, and it moves only when a test changes it.
    double m_Time = 0.0;
    float m_Step = 1.0f / 30.0f;
    Corvath::Vector3 m_CameraMovement;
    // By default every pair of forces is hostile, so a test must replace this to get friendly
    // fire.
    std::function<bool(uint32_t, uint32_t)> m_Hostile = [](uint32_t, uint32_t) { return true; };
    bool m_Hosting = false;
    // The defaults describe a game that decides for itself but hosts nobody. A test for a client
    // turns this off, and a test for kill messages turns m_Hosting on.
    bool m_Authority = true;
    bool m_DamageNumbers = true;
    bool m_HealingNumbers = true;
    bool m_KeepShots = true;
    float m_CollisionFactor = 1.0f;
    std::function<IGameObject*(uint32_t, uint32_t)> m_Create;
    std::function<IGameObject*(const IGameObject*, uint32_t)> m_Spawn;
    std::function<IGameObject*(uint32_t)> m_Find;
    // Null unless a test supplies a world; the mission does not own it.
    Corvath::CSimulation* m_Simulation = nullptr;
    std::vector<SKill> m_Kills;
    std::vector<std::pair<uint32_t, bool>> m_DoorStates;
    std::vector<uint32_t> m_FireballContacts;
    std::vector<uint32_t> m_Created;
    std::vector<SNumber> m_Numbers;
    std::vector<std::pair<Corvath::Vector3, Corvath::Vector3>> m_Sparks;
    std::vector<SMoney> m_Money;
    std::vector<SSound> m_Sounds;
    std::vector<SShotSpec> m_Specs;
    // Declared after the slots' fields above, so the shots are released first among the members,
    // and each may then write null through its beam slot. Such a slot must therefore still exist
    // when the mission ends.
    std::vector<std::unique_ptr<CFakeShot, ReleaseShot>> m_Shots;

private:
    CParticleSystem m_Particles;
    // Points to a child of m_Particles and is not deleted here. It must stay below m_Particles,
    // because members are initialised in the order of their declaration.
    CParticleGroup* m_Group;
};

// Meshes and materials load from nothing, so that ships made from definitions have a model.
struct SModelFiles
{
    // Declared first because both managers are constructed with it, and so destroyed after them.
    FakeLoader m_Loader;
    Corvath::CMeshManager m_Meshes{m_Loader};
    Corvath::CMaterialManager m_Materials{m_Loader};
};

// A ship definition with a unit circle body, stats and files that load.
inline std::unique_ptr<SShipDesc> MakeShipDesc(float engine = 10.0f, float weight = 1.0f,
                                               float control = 2.0f, float shield = 100.0f)
{
    // The defaults give a shield of 100, from which the expected values in the tests are counted.
    // The engine and control arguments let a test limit the top speed and the steering.
    auto desc = std::make_unique<SShipDesc>();
    desc->m_Name = "Drone";
    desc->m_Mesh = "Data/Drone.xmsh";
    desc->m_Material = "Data/Drone.xmat";
    // Keeps a script from steering the ship during a test.
    desc->m_AIFunction = kNoAIScript;
    desc->m_Stats.m_Engine = engine;
    desc->m_Stats.m_Weight = weight;
    desc->m_Stats.m_ControlSpeed = control;
    desc->m_Stats.m_Shield = shield;
    desc->m_Forces = 1;
    // The definition takes ownership of the shape. Its half box of 1 is what the tests on drops
    // and ramming count with.
    desc->AddShape(std::make_unique<Corvath::SCircleShapeDesc>());
    return desc;
}

struct ReleaseGameObject
{
    // unique_ptr skips its deleter for null, so the object needs no check here.
    void operator()(IGameObject* object) const { object->Release(); }
};
using ShipHolder = std::unique_ptr<CShip, ReleaseGameObject>;

inline ShipHolder MakeShip(const SShipDesc& desc, uint32_t id = 0x01000005)
{
    // The holder takes over the pointer that CreateShip returns and releases it at the end of the
    // scope. Ships made without an id all share the default one, so a test that depends on the id
    // must pass its own.
    return ShipHolder(CShip::CreateShip(desc, id));
}

// A ship whose inner steps a test may drive.
class CTestShip : public CShip
{
public:
    using CShip::AddPendingCollisionDamage;
    using CShip::CShip;
};
