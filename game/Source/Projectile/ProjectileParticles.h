#pragma once

#include "Math/Vector3.h"

#include <cstdint>
#include <span>
#include <vector>

class CParticleGroup;
class CParticleGroupCommand_Move;
class CParticleEmitterCommand_Explosion;
class CParticleEmitterCommand_Jet;
class CParticleEmitterCommand_RandomSize;
class IRunningMission;
struct SParticleEmitter;
struct SShotSpec;

// The particles a shot shows, by its weapon type, in the running mission's particle system: an
// explosion's burst, ring, smoke and debris; a bullet's trail; a missile's jet trail and a fireball's core,
// flame and sparks, each in a group of its own that moves with the shot; a laser's glow at its start and
// where it falls off. Without a running mission there are none. Stop ends them, except an explosion's,
// which run out by themselves.
class CProjectileParticles
{
public:
    CProjectileParticles() = default;
    CProjectileParticles(const CProjectileParticles&) = delete;
    CProjectileParticles& operator=(const CProjectileParticles&) = delete;
    ~CProjectileParticles() { Stop(); }

    // The effects of the shot's weapon type, at the point; life is the shot's own (a Shock's doubled).
    void Start(const SShotSpec& spec, float life, const Corvath::Vector3& at);
    // A bullet's trail sits at the point ahead of the body; a fireball's emitters at the body.
    void PlaceEmitters(const Corvath::Vector3& at);
    // A missile's trail sits behind it and jets backwards along its heading (a unit vector).
    void PlaceTrail(const Corvath::Vector3& at, const Corvath::Vector3& heading);
    // The particles of the shot's own group follow its body's step.
    void MoveGroup(const Corvath::Vector3& displacement);
    // The laser: the first glow at the beam's start, glow i at the i-th fall-off distance while there is
    // one, else off.
    void PlaceAlongBeam(const Corvath::Vector3& start, float angle, std::span<const float> distances);
    // A fireball's particle sizes after it grew or shrank.
    void ResizeFireball(float size1);
    // Two bursts of sparks at a contact, one to each side of the line from the shot to what it touched.
    void BurstSparks(const Corvath::Vector3& at, const Corvath::Vector3& towards);
    void Stop();

    const std::vector<SParticleEmitter*>& GetEmitters() const { return m_Emitters; }
    CParticleGroup* GetGroup() const { return m_Group; }

private:
    SParticleEmitter& AddEmitter(CParticleGroup& group, const Corvath::Vector3& at);
    void StartExplosion(const SShotSpec& spec, float life, const Corvath::Vector3& at);
    void StartBullet(const SShotSpec& spec, const Corvath::Vector3& at);
    void StartMissile(const SShotSpec& spec, const Corvath::Vector3& at);
    void StartFireball(const SShotSpec& spec, const Corvath::Vector3& at);
    void StartLaser(const SShotSpec& spec, const Corvath::Vector3& at);
    CParticleGroup& MakeOwnGroup();

    IRunningMission* m_Mission = nullptr;
    // Stopped with the shot; an explosion's emitters are not kept here.
    std::vector<SParticleEmitter*> m_Emitters;
    CParticleGroup* m_Group = nullptr;
    CParticleGroupCommand_Move* m_Move = nullptr;
    CParticleEmitterCommand_Jet* m_TrailJet = nullptr;
    CParticleEmitterCommand_Explosion* m_FlameBurst = nullptr;
    CParticleEmitterCommand_Explosion* m_SparkBurst = nullptr;
};
