/*
 * Gives a shot its particles in the running mission's particle system. Start remembers the mission
 * and builds emitters for the weapon type; those that must follow the shot are kept in a list,
 * while explosions and spark bursts are left to end by themselves. The placing and resizing
 * methods then change the kept emitters and a few commands held by pointer. Stop ends the kept
 * emitters, removes the shot's own group and forgets all pointers. These pointers are good only
 * while the remembered mission runs, which Stop and BurstSparks check and the placing methods do
 * not.
 */
#include "Projectile/ProjectileParticles.h"

#include "Core/Particles/ParticleEmitter.h"
#include "Core/Particles/ParticleEmitterCommands.h"
#include "Core/Particles/ParticleGroup.h"
#include "Core/Particles/ParticleGroupCommands.h"
#include "Core/Particles/ParticleSystem.h"
#include "GameObject/RunningMission.h"
#include "Projectile/Shot.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace
{

// Laser glows beyond this fall-off count are one: the beam pierces everything.
constexpr float kPiercingLaser = 100.0f;
// Counted for one side; BurstSparks makes two such bursts.
constexpr int32_t kSparksPerBurst = 10;
// An explosion's smoke and debris: far more than the game's live limit lets show.
constexpr int32_t kMostParticlesPerEmitter = 20000;

// Warm yellow to orange at birth, deeper orange and gone at death: the fire of explosions, missile
// trails and fireballs. Shared by every shot, owned by none.
CParticleEmitterCommand_ColorRangeHSV& FireColour()
{
    // Built on the first call and kept until the program ends, so emitters can hold its address.
    // Changing a value here changes all the effects that use it.
    static CParticleEmitterCommand_ColorRangeHSV colour = []
    {
        CParticleEmitterCommand_ColorRangeHSV made;
        const float startMinimum[4] = {0.08f, 0.6f, 0.9f, 1.0f};
        const float startMaximum[4] = {0.16f, 0.9f, 1.0f, 1.0f};
        const float endMinimum[4] = {0.0f, 0.8f, 0.6f, 0.0f};
        const float endMaximum[4] = {0.06f, 1.0f, 0.9f, 0.0f};
        std::copy(std::begin(startMinimum), std::end(startMinimum), made.m_StartMinimum);
        std::copy(std::begin(startMaximum), std::end(startMaximum), made.m_StartMaximum);
        std::copy(std::begin(endMinimum), std::end(endMinimum), made.m_EndMinimum);
        std::copy(std::begin(endMaximum), std::end(endMaximum), made.m_EndMaximum);
        return made;
    }();
    return colour;
}

// A count of particles or emitters from a shot's sizes, which a peer's record may make anything: at least
// one, at most the limit, one for NaN.
int32_t BoundedCount(const float value, const int32_t limit)
{
    // NaN fails the comparison and so gives 1. Limiting comes before the cast, because converting
    // a float too large for the integer is undefined. 0.2 gives 1, and 2.7 gives 2.
    return value >= 1.0f ? static_cast<int32_t>(std::min(value, static_cast<float>(limit))) : 1;
}

// Both ends are included: 7 and 10 list 7, 8, 9 and 10. The last must not be below the first.
CParticleEmitterCommand_RandomGeometry* Geometries(const int32_t first, const int32_t last)
{
    auto* const command = new CParticleEmitterCommand_RandomGeometry(true);
    command->m_Geometries.resize(static_cast<size_t>(last - first) + 1);
    std::iota(command->m_Geometries.begin(), command->m_Geometries.end(), first);
    return command;
}

// Returns the command so that a caller can keep it and change the speeds later, as the fireball
// does.
CParticleEmitterCommand_Explosion* Scatter(const float slowest, const float fastest)
{
    auto* const command = new CParticleEmitterCommand_Explosion(true);
    command->m_SpeedMinimum = slowest;
    command->m_SpeedMaximum = fastest;
    return command;
}

void SetRate(SParticleEmitter& emitter, const float lowest, const float highest)
{
    emitter.rateMinimum = lowest;
    emitter.rateMaximum = highest;
}

// Alpha sits in the top byte, then red, green and blue. 0x80FF0000 gives red 1, green and blue 0
// and alpha about 0.5.
void SetColour(float (&channels)[4], const uint32_t argb)
{
    channels[0] = static_cast<float>((argb >> 16) & 0xFF) / 255.0f;
    channels[1] = static_cast<float>((argb >> 8) & 0xFF) / 255.0f;
    channels[2] = static_cast<float>(argb & 0xFF) / 255.0f;
    channels[3] = static_cast<float>(argb >> 24) / 255.0f;
}

void SetColour(float (&channels)[4], const float red, const float green, const float blue, const float alpha)
{
    channels[0] = red;
    channels[1] = green;
    channels[2] = blue;
    channels[3] = alpha;
}

void Place(SParticleEmitter& emitter, const Corvath::Vector3& at)
{
    emitter.position[0] = at.x;
    emitter.position[1] = at.y;
    emitter.position[2] = at.z;
}

} // namespace

// Without a running mission nothing is started and the other methods find nothing to change. Types
// with no case here start no emitters but still remember the mission, so BurstSparks works for
// them. Stop must come before a second Start, since most types add to the list of kept emitters.
void CProjectileParticles::Start(const SShotSpec& spec, const float life, const Corvath::Vector3& at)
{
    m_Mission = GetRunningMission();
    if (m_Mission == nullptr)
    {
        return;
    }
    switch (spec.m_WeaponType)
    {
    case kWeaponExplosion:
        StartExplosion(spec, life, at);
        break;
    case kWeaponBullet:
        StartBullet(spec, at);
        break;
    case kWeaponMissile:
        StartMissile(spec, at);
        break;
    case kWeaponFireball:
        StartFireball(spec, at);
        break;
    case kWeaponLaser:
        StartLaser(spec, at);
        break;
    default:
        break;
    }
}

// Needs the mission set by Start. The emitter is made by the particle system; callers get a
// reference to set up and keep it in the list only if it has to follow the shot.
SParticleEmitter& CProjectileParticles::AddEmitter(CParticleGroup& group, const Corvath::Vector3& at)
{
    SParticleEmitter& emitter = *m_Mission->GetParticleSystem().CreateEmitter();
    emitter.type = m_Mission->GetSharedParticleType();
    emitter.group = &group;
    Place(emitter, at);
    return emitter;
}

// A child of the shared effect group, so that the move command applies to this shot's particles
// and not to those of others. Stop finds the child by this pointer and removes it.
CParticleGroup& CProjectileParticles::MakeOwnGroup()
{
    m_Group = m_Mission->GetEffectParticleGroup().CreateChild();
    m_Move = new CParticleGroupCommand_Move(true);
    m_Group->AddCommand(m_Move);
    return *m_Group;
}

void CProjectileParticles::StartExplosion(const SShotSpec& spec, const float life, const Corvath::Vector3& at)
{
    // Zero for an explosion without a life, which turns the rates and speeds scaled by it to zero
    // instead of dividing by zero.
    const float k = life > 0.0f ? 1.0f / life : 0.0f;
    const float size1 = spec.m_Size1;
    CParticleGroup& group = m_Mission->GetEffectParticleGroup();
    // They are not stopped with the shot; each ends by its count or, when its rate is zero, by age.
    const float emitterLife = std::max(1.5f * life, 0.1f);

    SParticleEmitter& burst = AddEmitter(group, at);
    burst.lifetime = emitterLife;
    burst.maximumCount = 30;
    // Short explosions emit faster so that their particles come in time: a life of 0.5 doubles the
    // rates to 180 and 240. From a life of 1 upwards they stay at 90 and 120.
    SetRate(burst, k > 1.0f ? 90.0f * k : 90.0f, k > 1.0f ? 120.0f * k : 120.0f);
    burst.particleLife = 1.5f * life;
    burst.endTemplate.size = size1;
    burst.AddCommand(Geometries(7, 10));
    burst.AddCommand(&FireColour());
    auto* const sphere = new CParticleEmitterCommand_LocationSphere(true);
    sphere->m_DistanceMaximum = size1;
    burst.AddCommand(sphere);
    // Only the start size is drawn at random; the end size stays as set on the template above.
    auto* const size = new CParticleEmitterCommand_RandomSize(true);
    size->m_StartMinimum = 2.1f * size1;
    size->m_StartMaximum = 2.7f * size1;
    size->m_EndEnabled = false;
    burst.AddCommand(size);

    // Only an explosion that does damage shows the ring: a single particle that grows to four
    // times its size while it turns from orange to clear red.
    if (spec.m_Strength > 0.0f)
    {
        SParticleEmitter& ring = AddEmitter(group, at);
        ring.burst = true;
        ring.maximumCount = 1;
        ring.lifetime = emitterLife;
        ring.particleLife = life;
        ring.startTemplate.size = size1;
        ring.endTemplate.size = 4.0f * size1;
        SetColour(ring.startTemplate.colour, 1.0f, 0.5f, 0.0f, 0.75f);
        SetColour(ring.endTemplate.colour, 1.0f, 0.0f, 0.0f, 0.0f);
    }

    SParticleEmitter& smoke = AddEmitter(group, at);
    smoke.lifetime = emitterLife;
    smoke.maximumCount = BoundedCount(20.0f * size1, kMostParticlesPerEmitter);
    // Size 3 and life 2 give at most 60 particles at rates from 30 to 75. The speeds below are
    // divided by the life too, so at constant speed smoke travels 1.5 to 3 times the size however
    // long it lives.
    SetRate(smoke, 20.0f * k * size1, 50.0f * k * size1);
    smoke.particleLife = life;
    smoke.startTemplate.size = smoke.endTemplate.size = std::min(size1, 2.0f);
    smoke.AddCommand(Scatter(1.5f * k * size1, 3.0f * k * size1));
    smoke.AddCommand(&FireColour());

    SParticleEmitter& debris = AddEmitter(group, at);
    debris.lifetime = emitterLife;
    debris.maximumCount = BoundedCount(5.0f * size1, kMostParticlesPerEmitter);
    // Not scaled by the life, unlike the smoke, so debris is emitted even when the life is zero.
    // Its colour keeps full alpha to the end.
    SetRate(debris, 5.0f * size1, 10.0f * size1);
    debris.particleLife = 2.0f * life;
    SetColour(debris.startTemplate.colour, 1.0f, 0.0f, 0.0f, 1.0f);
    SetColour(debris.endTemplate.colour, 1.0f, 0.0f, 0.0f, 1.0f);
    debris.startTemplate.size = debris.endTemplate.size = std::min(2.0f * size1, 4.0f);
    debris.AddCommand(Scatter(0.5f * k * size1, k * size1));
}

void CProjectileParticles::StartBullet(const SShotSpec& spec, const Corvath::Vector3& at)
{
    SParticleEmitter& trail = AddEmitter(m_Mission->GetEffectParticleGroup(), at);
    SetRate(trail, 30.0f, 30.0f);
    trail.particleLife = 0.25f;
    SetColour(trail.startTemplate.colour, spec.m_Colour1);
    SetColour(trail.endTemplate.colour, spec.m_Colour1);
    // Must follow the SetColour call, which writes the alpha as well. The trail keeps its colour
    // and fades out.
    trail.endTemplate.colour[3] = 0.0f;
    for (SParticleData* const data : {&trail.startTemplate, &trail.endTemplate})
    {
        // Taken once from the spec: later changes of the bullet's velocity do not reach the
        // trail's particles.
        data->velocity[0] = spec.m_Velocity.x;
        data->velocity[1] = spec.m_Velocity.y;
    }
    m_Emitters.push_back(&trail);
}

void CProjectileParticles::StartMissile(const SShotSpec& spec, const Corvath::Vector3& at)
{
    SParticleEmitter& trail = AddEmitter(MakeOwnGroup(), at);
    SetRate(trail, 50.0f, 75.0f);
    trail.particleLife = 0.25f;
    trail.startTemplate.size = spec.m_Size1 / 3.0f;
    // Kept so that PlaceTrail can turn the jet with the missile.
    m_TrailJet = new CParticleEmitterCommand_Jet(true);
    const float speed = std::hypot(spec.m_Velocity.x, spec.m_Velocity.y);
    // The jet blows against the flight: a velocity of (0, -4) gives (0, 1). A missile fired at
    // rest keeps the command's initial direction until PlaceTrail sets one.
    if (speed > 0.0f)
    {
        m_TrailJet->m_Direction[0] = -spec.m_Velocity.x / speed;
        m_TrailJet->m_Direction[1] = -spec.m_Velocity.y / speed;
    }
    m_TrailJet->m_SpeedMinimum = 5.0f;
    m_TrailJet->m_SpeedMaximum = 8.0f;
    trail.AddCommand(m_TrailJet);
    trail.AddCommand(&FireColour());
    m_Emitters.push_back(&trail);
}

void CProjectileParticles::StartFireball(const SShotSpec& spec, const Corvath::Vector3& at)
{
    CParticleGroup& group = MakeOwnGroup();
    SParticleEmitter& core = AddEmitter(group, at);
    SetRate(core, 10.0f, 15.0f);
    core.particleLife = 1.0f;
    core.AddCommand(Geometries(7, 10));
    core.AddCommand(&FireColour());

    SParticleEmitter& flame = AddEmitter(group, at);
    SetRate(flame, 10.0f, 20.0f);
    flame.particleLife = 1.0f;
    flame.AddCommand(Geometries(7, 10));
    // Zero for now; ResizeFireball at the end fills in the speeds of both bursts and the sizes
    // that depend on the fireball.
    m_FlameBurst = Scatter(0.0f, 0.0f);
    flame.AddCommand(m_FlameBurst);

    SParticleEmitter& sparks = AddEmitter(group, at);
    SetRate(sparks, 5.0f, 10.0f);
    sparks.particleLife = 1.0f;
    sparks.startTemplate.size = 0.0f;
    sparks.AddCommand(Geometries(13, 16));
    sparks.AddCommand(&FireColour());
    m_SparkBurst = Scatter(0.0f, 0.0f);
    sparks.AddCommand(m_SparkBurst);

    // ResizeFireball reaches the emitters by this order and returns early unless there are three,
    // so the list must be filled before the call.
    m_Emitters = {&core, &flame, &sparks};
    ResizeFireball(spec.m_Size1);
}

void CProjectileParticles::StartLaser(const SShotSpec& spec, const Corvath::Vector3& at)
{
    // The first glow stays at the beam's start, so an explosion life of 3 leaves two for objects
    // that are hit. From the piercing limit upwards only the start glows.
    const int32_t count = spec.m_ExplosionLife >= kPiercingLaser
                              ? 1
                              : BoundedCount(spec.m_ExplosionLife, static_cast<int32_t>(kPiercingLaser));
    for (int32_t index = 0; index < count; ++index)
    {
        SParticleEmitter& glow = AddEmitter(m_Mission->GetEffectParticleGroup(), at);
        SetRate(glow, 30.0f, 30.0f);
        glow.particleLife = 0.15f;
        glow.startTemplate.size = 2.0f * spec.m_Size2;
        m_Emitters.push_back(&glow);
    }
}

void CProjectileParticles::PlaceEmitters(const Corvath::Vector3& at)
{
    for (SParticleEmitter* const emitter : m_Emitters)
    {
        Place(*emitter, at);
    }
}

// Shots without a jet are only placed. The heading is used as given, without normalising, so its
// length passes into the jet's direction.
void CProjectileParticles::PlaceTrail(const Corvath::Vector3& at, const Corvath::Vector3& heading)
{
    PlaceEmitters(at);
    if (m_TrailJet != nullptr)
    {
        m_TrailJet->m_Direction[0] = -heading.x;
        m_TrailJet->m_Direction[1] = -heading.y;
    }
}

// Replaces the offset instead of adding to it, so each call states the whole displacement. Shots
// without a group of their own ignore it.
void CProjectileParticles::MoveGroup(const Corvath::Vector3& displacement)
{
    if (m_Move != nullptr)
    {
        m_Move->m_Offset[0] = displacement.x;
        m_Move->m_Offset[1] = displacement.y;
        m_Move->m_Offset[2] = displacement.z;
    }
}

// Glow 0 marks the start and glow i the distance i - 1. With three glows and the single distance
// 12, glow 1 sits at 12 and glow 2 is switched off. Distances beyond the number of glows are not
// shown.
void CProjectileParticles::PlaceAlongBeam(const Corvath::Vector3& start, const float angle,
                                          const std::span<const float> distances)
{
    const Corvath::Vector3 along{std::cos(angle), std::sin(angle), 0.0f};
    for (size_t index = 0; index < m_Emitters.size(); ++index)
    {
        SParticleEmitter& glow = *m_Emitters[index];
        if (index == 0)
        {
            Place(glow, start);
            continue;
        }
        // Also keeps the index into the distances in range. It is set on each call, so a glow
        // comes back when the beam hits enough objects again.
        glow.active = index <= distances.size();
        if (glow.active)
        {
            const float distance = distances[index - 1];
            Place(glow, {start.x + along.x * distance, start.y + along.y * distance, start.z});
        }
    }
}

void CProjectileParticles::ResizeFireball(const float size1)
{
    // Only StartFireball sets the flame burst, so other shots leave here.
    if (m_FlameBurst == nullptr || m_Emitters.size() != 3)
    {
        return;
    }
    SParticleEmitter& core = *m_Emitters[0];
    // Values are worked out afresh from the given size, not scaled from the old ones, so repeated
    // calls do not drift. A size of 0.5 gives a core growing from 1 to 4.
    core.startTemplate.size = 2.0f * size1;
    core.endTemplate.size = 8.0f * size1;
    m_Emitters[1]->startTemplate.size = 4.0f * size1;
    m_FlameBurst->m_SpeedMinimum = 1.5f * size1;
    m_FlameBurst->m_SpeedMaximum = 3.0f * size1;
    m_Emitters[2]->endTemplate.size = 2.0f * size1;
    m_SparkBurst->m_SpeedMinimum = 0.5f * size1;
    m_SparkBurst->m_SpeedMaximum = 2.0f * size1;
}

void CProjectileParticles::BurstSparks(const Corvath::Vector3& at, const Corvath::Vector3& towards)
{
    // Nothing bursts after Stop, which clears the mission, or once another mission runs.
    if (m_Mission == nullptr || GetRunningMission() != m_Mission)
    {
        return;
    }
    const float length = std::hypot(towards.x, towards.y);
    // A quarter turn from the given direction: (3, 4) gives (-0.8, 0.6), and the second burst goes
    // the opposite way. Without a direction the sparks go along y.
    const Corvath::Vector3 side = length > 0.0f
                                      ? Corvath::Vector3{-towards.y / length, towards.x / length, 0.0f}
                                      : Corvath::Vector3{0.0f, 1.0f, 0.0f};
    for (const float sign : {1.0f, -1.0f})
    {
        // Not added to the kept emitters, so the sparks are not stopped with the shot.
        SParticleEmitter& burst = AddEmitter(m_Mission->GetEffectParticleGroup(), at);
        burst.burst = true;
        burst.maximumCount = kSparksPerBurst;
        burst.particleLife = 0.5f;
        burst.endTemplate.size = 0.0f;
        burst.AddCommand(Geometries(13, 16));
        burst.AddCommand(&FireColour());
        auto* const jet = new CParticleEmitterCommand_Jet(true);
        jet->m_Direction[0] = sign * side.x;
        jet->m_Direction[1] = sign * side.y;
        jet->m_SpeedMinimum = 2.0f;
        jet->m_SpeedMaximum = 5.0f;
        jet->m_SpreadMaximum = 2.0f;
        burst.AddCommand(jet);
    }
}

void CProjectileParticles::Stop()
{
    // The particles belong to the running mission's system; once that mission is gone, so are they.
    if (m_Mission != nullptr && GetRunningMission() == m_Mission)
    {
        for (SParticleEmitter* const emitter : m_Emitters)
        {
            emitter->Stop();
        }
        if (m_Group != nullptr)
        {
            CParticleGroup& parent = m_Mission->GetEffectParticleGroup();
            // Removal goes by index, so the group is looked up by pointer first. The loop ends at
            // the match, as removing a child changes the list it walks.
            for (int32_t index = 0; index < parent.GetChildCount(); ++index)
            {
                if (parent.GetChild(index) == m_Group)
                {
                    parent.RemoveChild(index);
                    break;
                }
            }
        }
    }
    // Done even when the mission is gone, without touching what the pointers named. A second Stop
    // then finds nothing to do.
    m_Emitters.clear();
    m_Group = nullptr;
    m_Move = nullptr;
    m_TrailJet = nullptr;
    m_FlameBurst = nullptr;
    m_SparkBurst = nullptr;
    m_Mission = nullptr;
}
