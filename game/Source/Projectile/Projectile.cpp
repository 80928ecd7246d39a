/*
 * Runs a shot from its launch to its end. Create builds the object from a shot spec, gives it a
 * body and starts its particles; Update then ages it each step, ends it when its life is over, or
 * moves and scales it by weapon type. m_Spec keeps the values as given, while the separate life,
 * age and size fields change in flight. Bullets follow equations, missiles and fireballs their
 * body's velocity, and beams their owner or the place set through MoveTo and TurnTo. GetDrawRecord
 * gathers the current state for drawing.
 */
#include "Projectile/Projectile.h"

#include "GameObject/RunningMission.h"
#include "GameScript/EquationSolver.h"

#include "Physics/Body.h"
#include "Physics/Simulation.h"
#include "Toolbox/RandGen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace
{
constexpr uint32_t kProjectileSyncClass = 1;
constexpr uint32_t kBeamSyncClass = 3;
constexpr uint32_t kFireballSyncClass = 5;
// Bodies of missiles and fireballs never fly faster than this.
constexpr float kMaxFlightSpeed = 30.0f;
// A fireball's body turns solid once it is clear of its cannon.
constexpr float kFireballSolidAge = 0.25f;

uint32_t SyncClassOf(const int32_t type)
{
    if (type == kWeaponFireball)
    {
        return kFireballSyncClass;
    }
    return IsContinuousWeapon(type) ? kBeamSyncClass : kProjectileSyncClass;
}

// Turns about the z axis by radians, counter-clockwise with y up, and leaves z alone: (1, 0) by
// half of pi gives (0, 1).
Corvath::Vector3 Turned(const Corvath::Vector3& v, const float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// Works on one component, so a fast diagonal shot can change direction: (40, 10) becomes (30, 10).
float Clamped(const float v)
{
    return std::clamp(v, -CProjectile::kMaxCreationSpeed, CProjectile::kMaxCreationSpeed);
}
} // namespace

CProjectile* CProjectile::Create(const SShotSpec& spec)
{
    auto* const projectile = new CProjectile(spec);
    if (!projectile->MakeBody())
    {
        // The destructor is private, so giving back the one reference is how a shot without a body
        // is freed.
        projectile->Release();
        return nullptr;
    }
    // Read after MakeBody, which places the body. MoveParticles measures its first shift from this
    // point.
    projectile->m_ParticlesAt = projectile->GetPosition();
    projectile->m_Particles.Start(spec, projectile->m_Life, projectile->m_ParticlesAt);
    return projectile;
}

CProjectile::CProjectile(const SShotSpec& spec)
    : INetworkMatterObject(kTagProjectile, SyncClassOf(spec.m_WeaponType)), m_Spec(spec), m_Life(spec.m_Life),
      m_Strength(spec.m_Strength), m_Size1(spec.m_Size1), m_Size2(spec.m_Size2),
      m_ExplosionLife(spec.m_ExplosionLife), m_BeamSlot(spec.m_BeamSlot)
{
    SetID(spec.m_Number);
    IMatterObject::SetForces(spec.m_Forces);
    SetOwnForces(spec.m_Forces);
    // The owner is kept only when it grants a reference, which the destructor gives back.
    // Otherwise m_Owner stays null, the owner's network id -1 and FollowOwner does nothing.
    if (spec.m_Owner != nullptr && spec.m_Owner->AddRef() != nullptr)
    {
        m_Owner = spec.m_Owner;
        const INetworkMatterObject* const net = m_Owner->GetNetworkObject();
        // A network id of 0 counts as none; the owner's object id then stands in.
        m_OwnerNetworkId = static_cast<int32_t>(
            net != nullptr && net->GetNetworkId() != 0 ? net->GetNetworkId() : m_Owner->GetID());
        const Corvath::Vector3 at = m_Owner->GetPosition();
        const float ownerAngle = m_Owner->GetOrientation();
        // Stored in the owner's own frame by turning the offset back, which FollowOwner undoes
        // with the angle of the moment. An owner at (10, 0) turned by half of pi with a shot at
        // (10, 2) gives (2, 0): two units straight ahead.
        m_FollowOffset = Turned({spec.m_Position.x - at.x, spec.m_Position.y - at.y, 0.0f}, -ownerAngle);
        m_FollowAngle = std::atan2(spec.m_Velocity.y, spec.m_Velocity.x) - ownerAngle;
    }
    m_RandomPhase = GlobalRandGen().NextFloat();
    // For a continuous weapon the given velocity served above as a direction; m_Velocity keeps its
    // default.
    if (!IsContinuousWeapon(spec.m_WeaponType))
    {
        m_Velocity = {Clamped(spec.m_Velocity.x), Clamped(spec.m_Velocity.y), 0.0f};
    }
    m_Held = spec.m_Held;
    for (const uint32_t id : spec.m_HitIds)
    {
        AddToHitList(id);
    }
    m_TimeFactor = spec.m_PathTimeFactor;
    m_Origin = spec.m_PathOrigin;
    m_PathAngle = spec.m_PathAngle;
    m_FollowPosition = spec.m_Position;
    m_FollowTurn = spec.m_Angle;
    SetCollideGroup(kProjectilesCategory);
    SetCollideTarget(kProjectilesCategory | kTilesCategory);
    SetDynamic(true);
}

CProjectile::~CProjectile()
{
    // Other weapon types send nothing from here. The mission may already be gone when the last
    // reference falls.
    if (IsContinuousWeapon(m_Spec.m_WeaponType))
    {
        if (IRunningMission* const mission = GetRunningMission())
        {
            mission->SendKillObject(NetworkControlledObject::GetNetworkId(), false);
        }
    }
    // Cleared only while it still points here, since a newer beam may have taken the slot. The
    // slot is read through a raw pointer, so whoever holds it must call ClearBeamSlot before it
    // goes away.
    if (m_BeamSlot != nullptr && *m_BeamSlot == this)
    {
        *m_BeamSlot = nullptr;
    }
    if (GetBody() != nullptr)
    {
        // Without this the body could still call a handler that no longer exists.
        GetBody()->RemoveHandler(this);
    }
    if (m_Owner != nullptr)
    {
        m_Owner->Release();
    }
}

void CProjectile::SetFollowOffset(const Corvath::Vector3& offset, const float angle)
{
    m_FollowOffset = offset;
    m_FollowAngle = angle;
}

void CProjectile::AddToHitList(const uint32_t instanceId)
{
    // The two lists run in parallel, one time for each id, so they must grow together. The time
    // starts far in the past, as no contact has been timed yet. Duplicates are not filtered here.
    m_HitList.push_back(instanceId);
    m_HitTimes.push_back(-1.0e9);
}

void CProjectile::AddGravityHolder(IMatterObject* ship)
{
    IMatterObject::AddGravityHolder(ship);
    // Read back after the base call, so that the own forces match whatever the new holder left
    // there.
    SetOwnForces(IMatterObject::GetForces());
}

void CProjectile::SetForces(const uint32_t forces)
{
    IMatterObject::SetForces(forces);
    SetOwnForces(forces);
}

void CProjectile::MoveTo(const Corvath::Vector3& position)
{
    // The beam's start is drawn from m_FollowPosition and not from the body, so both have to move
    // together.
    m_FollowPosition = position;
    SetPosition(position.x, position.y, position.z, true);
}

void CProjectile::TurnTo(const float angle)
{
    m_FollowTurn = angle;
    SetOrientation(angle, true);
}

void CProjectile::LimitAgeToHalfLife()
{
    // An age of 3 in a life of 4 falls back to 2, while a younger shot is left alone. For a shock
    // beam half its life is also where Update gives it full scale.
    m_Age = std::min(m_Age, 0.5f * m_Life);
}

void CProjectile::TakeOwnersHold()
{
    if (m_Owner != nullptr)
    {
        m_Held = m_Owner->IsGravityHeld();
    }
}

void CProjectile::RemoveFromWorld(Corvath::CSimulation& simulation)
{
    IMatterObject::RemoveFromWorld(simulation);
}

namespace
{
// OnSynchronise matches these numbers on the receiving computer, so they must be the same on both
// ends.
enum ESyncField : uint32_t
{
    kSyncTimeFactor = 0,
    kSyncOrigin = 1,
    kSyncPathAngle = 2,
    kSyncEquationX = 3,
    kSyncEquationY = 4,
};

// The floats' bytes in this computer's order, as the network layer reads four-byte fields.
template <size_t N> std::array<uint8_t, N * 4> FloatBytes(const std::array<float, N>& values)
{
    std::array<uint8_t, N * 4> bytes{};
    std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
}

// The span points into the equation's own text, so it is good only while the equation lives. A
// null equation gives an empty field.
std::span<const uint8_t> ChunkBytes(const CEquation* const equation)
{
    if (equation == nullptr)
    {
        return {};
    }
    const std::string& text = equation->GetChunkText();
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}
} // namespace

void CProjectile::SetTimeFactor(const float factor)
{
    m_TimeFactor = factor;
    SetSyncField(kSyncTimeFactor, FloatBytes<1>({factor}));
}

void CProjectile::SetOrigin(const Corvath::Vector3& origin)
{
    m_Origin = origin;
    SetSyncField(kSyncOrigin, FloatBytes<3>({origin.x, origin.y, origin.z}));
}

void CProjectile::SetPathAngle(const float angle)
{
    m_PathAngle = angle;
    SetSyncField(kSyncPathAngle, FloatBytes<1>({angle}));
}

void CProjectile::SetEquationX(Corvath::CountedPtr<CEquation> equation)
{
    m_EquationX = std::move(equation);
    // Reads the member, because the parameter has been moved from and is null by now.
    SetSyncField(kSyncEquationX, ChunkBytes(m_EquationX.Get()));
}

void CProjectile::SetEquationY(Corvath::CountedPtr<CEquation> equation)
{
    m_EquationY = std::move(equation);
    SetSyncField(kSyncEquationY, ChunkBytes(m_EquationY.Get()));
}

void CProjectile::OnSynchronise(const uint32_t field, const uint32_t value)
{
    // The value carries the float's bits, so 0x3F800000 means 1.0. Infinity and NaN are dropped
    // and the old factor stays, as they would spread into the position through FollowPath. The
    // member is set directly, so a received factor is not stored as a synchronised field again.
    if (field == kSyncTimeFactor)
    {
        float factor = 0.0f;
        static_assert(sizeof(factor) == sizeof(value));
        std::memcpy(&factor, &value, sizeof(factor));
        if (std::isfinite(factor))
        {
            m_TimeFactor = factor;
        }
    }
}

bool CProjectile::Update(const float dt)
{
    m_Age += dt;
    // A negative life does not run out by age. A life of 0 ends at the first step, before the
    // shock case below could divide by it.
    if (m_Age >= m_Life && m_Life >= 0.0f)
    {
        return ExpireByAge();
    }
    switch (m_Spec.m_WeaponType)
    {
    case kWeaponBullet:
        FollowPath(dt);
        break;
    case kWeaponMissile:
    case kWeaponFireball:
        // Comes before the particles, which take their trail's heading and distance from the
        // bounded velocity.
        BoundSpeed();
        MoveParticles();
        if (m_Spec.m_WeaponType == kWeaponFireball)
        {
            if (m_Age > kFireballSolidAge && GetBody() != nullptr)
            {
                GetBody()->SetSolid(true);
            }
            // Shrinks over the last second: with m_Size2 at 4 and a quarter of a second left, the
            // size is 1.
            if (m_Life - m_Age < 1.0f)
            {
                m_Size1 = m_Size2 * (m_Life - m_Age);
            }
        }
        break;
    case kWeaponLaser:
        // Has to run first, as BeamDistances reads the list it builds.
        RebuildBeamList();
        m_Particles.PlaceAlongBeam(m_FollowPosition, m_FollowTurn, BeamDistances());
        FollowOwner();
        break;
    case kWeaponShock:
        FollowOwner();
        // Grows to full scale at half the life and shrinks again: a life of 2 gives 0.5 at age
        // 0.5, 1 at age 1 and 0.5 at age 1.5. The lower bound keeps the scale above zero at both
        // ends.
        SetScale(std::max(1.0f - 2.0f * std::fabs(m_Life / 2.0f - m_Age) / m_Life, 0.001f));
        break;
    case kWeaponWave:
        // A size of 2 gives a scale of 1.5; a size of 0.2 would give 0.15 and is held at 0.25.
        SetScale(std::max(0.75f * CurrentWaveSize(), 0.25f));
        break;
    case kWeaponNano:
        FollowOwner();
        break;
    // Types without a case, explosions among them, just age.
    default:
        break;
    }
    return true;
}

bool CProjectile::ExpireByAge()
{
    IRunningMission* const mission = GetRunningMission();
    // Only the authority launches the blast; on other computers the missile simply ends. Without a
    // mission there is nothing to launch it.
    if (m_Spec.m_WeaponType == kWeaponMissile && m_ExplodeOnExpiry && mission != nullptr &&
        mission->IsAuthority())
    {
        // Starts from the missile's spec, so owner, forces and strength carry over, and whatever
        // belongs to the missile's own flight has to be overwritten below.
        SShotSpec blast = m_Spec;
        blast.m_WeaponType = kWeaponExplosion;
        blast.m_Number = 0;
        blast.m_Position = GetPosition();
        blast.m_Angle = 0.0f;
        blast.m_Velocity = {};
        blast.m_Life = m_Spec.m_ExplosionLife;
        blast.m_Size1 = m_Spec.m_ExplosionSize;
        blast.m_Size2 = 0.0f;
        blast.m_Colour1 = blast.m_Colour2 = blast.m_ControlColour1 = blast.m_ControlColour2 = 0xFFFFFFFFu;
        // The explosion must not carry the missile's blast values on to a further one.
        blast.m_ExplosionSize = blast.m_ExplosionLife = 0.0f;
        blast.m_Weight = 1.0f;
        blast.m_HasPath = false;
        blast.m_EquationX.clear();
        blast.m_EquationY.clear();
        // The copy must not share the slot, or the explosion's end could touch it as well.
        blast.m_BeamSlot = nullptr;
        mission->LaunchShot(blast);
        // Keeps a second call from launching another blast.
        m_ExplodeOnExpiry = false;
    }
    IGameObject::Expire();
    return false;
}

void CProjectile::FollowPath(const float dt)
{
    if (m_EquationX == nullptr || m_EquationY == nullptr)
    {
        return;
    }
    // The factor scales the equations' time alone; the straight drift below uses the plain age.
    const float t = m_TimeFactor * m_Age;
    m_EquationX->SetVariable("t", t);
    m_EquationX->SetVariable("scale", m_Spec.m_Scale);
    const float x = m_EquationX->Evaluate();
    m_EquationY->SetVariable("t", t);
    m_EquationY->SetVariable("scale", m_Spec.m_Scale);
    const float y = m_EquationY->Evaluate();
    const Corvath::Vector3 turned = Turned({x, y, 0.0f}, m_PathAngle);
    const Corvath::Vector3 old = GetPosition();
    // Worked out afresh from origin and age, so no error adds up over the steps. With the origin
    // at zero, velocity (10, 0), age 2, equations giving (0, 1) and no path angle, the bullet is
    // at (20, 1).
    const Corvath::Vector3 now{m_Origin.x + m_Age * m_Velocity.x + turned.x,
                               m_Origin.y + m_Age * m_Velocity.y + turned.y, m_Origin.z};
    SetPosition(now.x, now.y, now.z, true);
    // A step of no length keeps the last path velocity instead of dividing by zero.
    if (dt > 0.0f)
    {
        m_PathVelocity = {(now.x - old.x) / dt, (now.y - old.y) / dt, 0.0f};
    }
    // Places the emitters where the bullet will be a sixtieth of a second later at its present
    // path velocity.
    m_Particles.PlaceEmitters({now.x + m_PathVelocity.x / 60.0f, now.y + m_PathVelocity.y / 60.0f, now.z});
}

void CProjectile::BoundSpeed()
{
    Corvath::CBody* const body = GetBody();
    if (body == nullptr)
    {
        return;
    }
    const Corvath::Vector3 v = body->GetVelocity();
    const float speed = std::sqrt(v.x * v.x + v.y * v.y);
    float bound = speed;
    // One bound applies per step and the fixed one comes first: at speed 35 with a maximum of 20
    // the body drops to 30 now and, if nothing else changes it, to 20 in the next step.
    if (speed > kMaxFlightSpeed)
    {
        bound = kMaxFlightSpeed;
    }
    else if (speed > m_Spec.m_MaxVelocity)
    {
        bound = m_Spec.m_MaxVelocity;
    }
    else if (speed < m_Spec.m_MinVelocity)
    {
        bound = m_Spec.m_MinVelocity;
    }
    // A body at rest has no direction to scale, so the minimum speed does not set it moving. The z
    // velocity is left as it is.
    if (bound != speed && speed > 0.0f)
    {
        body->SetVelocity({v.x * bound / speed, v.y * bound / speed, v.z});
    }
}

void CProjectile::MoveParticles()
{
    const Corvath::Vector3 at = GetPosition();
    // Shifts the particles by the way covered since the last call, so m_ParticlesAt must be
    // renewed right after, or the same way would be added twice.
    m_Particles.MoveGroup({at.x - m_ParticlesAt.x, at.y - m_ParticlesAt.y, at.z - m_ParticlesAt.z});
    m_ParticlesAt = at;
    if (m_Spec.m_WeaponType == kWeaponFireball)
    {
        m_Particles.PlaceEmitters(at);
        return;
    }
    const Corvath::Vector3 v = GetBody() != nullptr ? GetBody()->GetVelocity() : Corvath::Vector3{};
    const float speed = std::hypot(v.x, v.y);
    const float angle = GetOrientation();
    // Falls back to the body's orientation at rest, where the velocity gives no direction.
    const Corvath::Vector3 heading = speed > 0.0f ? Corvath::Vector3{v.x / speed, v.y / speed, 0.0f}
                                                  : Corvath::Vector3{std::cos(angle), std::sin(angle), 0.0f};
    // Half the size behind the centre up to speed 1, then closer the faster it flies: size 1 gives
    // 0.5 at speed 1 and 0.125 at speed 4.
    const float behind = 0.5f * m_Size1 * std::min(1.0f, speed > 0.0f ? 1.0f / speed : 1.0f);
    m_Particles.PlaceTrail({at.x - heading.x * behind, at.y - heading.y * behind, at.z}, heading);
}

void CProjectile::FollowOwner()
{
    if (m_Owner == nullptr)
    {
        return;
    }
    const IRunningMission* const mission = GetRunningMission();
    // Without a mission this computer counts as the one that decides.
    const bool authority = mission == nullptr || mission->IsAuthority();
    // A pilot on another computer fires from where that computer last had the ship.
    Corvath::Vector3 reported;
    float reportedAngle = 0.0f;
    const bool remote = m_Owner->GetRemotePlace(reported, reportedAngle);
    const float ownerAngle = remote ? reportedAngle : m_Owner->GetOrientation();
    const Corvath::Vector3 at = remote ? reported : m_Owner->GetPosition();
    // A laser with a remote owner is the exception and follows the reported place even here.
    if (authority && !(remote && m_Spec.m_WeaponType == kWeaponLaser))
    {
        // Where the simulation is decided the turret places the beam each step.
        return;
    }
    // Turns the stored offset from the owner's frame back into the world, the reverse of the
    // constructor's step.
    const Corvath::Vector3 offset = Turned(m_FollowOffset, ownerAngle);
    m_FollowPosition = {at.x + offset.x, at.y + offset.y, at.z};
    m_FollowTurn = ownerAngle + m_FollowAngle;
    SetPosition(m_FollowPosition.x, m_FollowPosition.y, m_FollowPosition.z, true);
    SetOrientation(m_FollowTurn, true);
}

float CProjectile::CurrentWaveSize() const
{
    // Avoids the division by a zero life. Otherwise the size runs evenly from the first to the
    // second: from 1 to 5 over a life of 2 it is 2 at age 0.5.
    if (m_Life == 0.0f)
    {
        return m_Size1;
    }
    return m_Size1 + (m_Size2 - m_Size1) * m_Age / m_Life;
}

SProjectileDrawRecord CProjectile::GetDrawRecord() const
{
    SProjectileDrawRecord record;
    record.m_WeaponType = m_Spec.m_WeaponType;
    record.m_Position = IMatterObject::GetPosition();
    record.m_Angle = GetOrientation();
    record.m_PathVelocity = m_PathVelocity;
    // Without a network layer every machine places beams where their cannon puts them.
    record.m_Anchor = m_FollowPosition;
    record.m_BeamStart = m_FollowPosition;
    record.m_BeamAngle = m_FollowTurn;
    record.m_Size1 = m_Size1;
    record.m_Size2 = m_Size2;
    record.m_Age = m_Age;
    record.m_Life = m_Life;
    record.m_Strength = m_Strength;
    record.m_RandomPhase = m_RandomPhase;
    record.m_ExplosionLife = m_ExplosionLife;
    record.m_Colour = m_Spec.m_Colour1;
    record.m_ControlColour = m_Spec.m_ControlColour1;
    record.m_Held = m_Held;
    record.m_LockColour = GetLockColor();
    record.m_HitDistances = BeamDistances();
    return record;
}

std::span<const float> CProjectile::BeamDistances() const
{
    // One buffer serves each call, so a new call overwrites what an earlier span showed. Both the
    // laser's step in Update and GetDrawRecord refill it.
    m_DrawDistances.clear();
    for (const SBeamEntry& entry : m_BeamList)
    {
        m_DrawDistances.push_back(entry.m_Distance);
    }
    return m_DrawDistances;
}
