/*
 * Gives a world object its physical side: an owned body, shield and battery levels, collision
 * filtering, gravity holders, an AI controller and sparkles. Stats flow from m_BaseStats through
 * RecomputeStats into m_Stats, whose maxima bound the shield and battery, and changes to these
 * feed the bars. Without a body, position and motion read as zero and their setters do nothing.
 * AddToWorld records the simulation that SetBody and the destructor need to take the body out
 * again.
 */
#include "GameObject/MatterObject.h"

#include "GameObject/CollidingBody.h"
#include "GameObject/NetworkMatterObject.h"
#include "GameObject/RunningMission.h"

#include "Enemy/Enemy.h"

#include "Core/Overlays/HealthBar.h"
#include "Core/Particles/ParticleEmitter.h"
#include "Core/Particles/ParticleEmitterCommands.h"
#include "Core/Particles/ParticleGroup.h"
#include "Core/Particles/ParticleGroupCommands.h"
#include "Core/Particles/ParticleSystem.h"

#include "Graphics/Mesh.h"
#include "Graphics/Model.h"
#include "Physics/Body.h"
#include "Physics/Simulation.h"

#include <algorithm>

namespace
{
constexpr float kTwoPi = 6.28318531f;
constexpr float kBarDisplaySeconds = 2.5f;
// Serves twice: as the lowest fraction GetShieldFraction reports on the deciding computer, and as
// the shield amount, not fraction, at or below which ShipLifeValue gives a client its substitute.
constexpr float kLeastShieldFraction = 0.01f;
// What a client reads as the life of an object whose shield it sees at 0: only the host's kill message
// ends a networked object.
constexpr float kClientLifeValue = 0.05f;

// The value is set even when show is false, so that a bar brought up later already has the right
// level.
void ShowValue(CHealthBar* const bar, const float value, const bool show)
{
    if (bar == nullptr)
    {
        return;
    }
    bar->SetValue(value);
    if (show)
    {
        bar->SetVisibleTime(kBarDisplaySeconds);
    }
}

// Fractions outside [0, 1] are held to the ends: with a maximum of 200, 0.25 gives 50, 1.5 gives
// 200 and -1 gives 0.
float FractionOf(const float maximum, const float fraction)
{
    if (fraction < 0.0f)
    {
        return 0.0f;
    }
    return fraction > 1.0f ? maximum : maximum * fraction;
}
} // namespace

IMatterObject::IMatterObject(const uint32_t typeTag) : IGameObject(typeTag)
{
}

// The body must leave the simulation before m_Body frees it, or the simulation would keep a
// pointer to a deleted body.
IMatterObject::~IMatterObject()
{
    RemoveSparkles();
    if (m_Body != nullptr && m_Body->IsInSimulation() && m_Simulation != nullptr)
    {
        m_Simulation->RemoveBody(m_Body.get());
    }
}

// Takes ownership; null leaves the object without a body. The old body leaves the simulation
// before the assignment deletes it, and the new one is not added: that takes AddToWorld.
void IMatterObject::SetBody(std::unique_ptr<Corvath::CBody> body)
{
    if (m_Body != nullptr && m_Body->IsInSimulation() && m_Simulation != nullptr)
    {
        m_Simulation->RemoveBody(m_Body.get());
    }
    m_Body = std::move(body);
    if (m_Body != nullptr)
    {
        m_Body->SetUserValue(this);
    }
}

// When the description makes no body, the object keeps the one it has.
bool IMatterObject::MakeBodyFrom(const Corvath::SBodyDesc& desc,
                                 Corvath::CEventHandler<Corvath::CCollisionEvent>& handler)
{
    std::unique_ptr<Corvath::CBody> body = MakeCollidingBody(desc, handler);
    if (body == nullptr)
    {
        return false;
    }
    SetBody(std::move(body));
    return true;
}

void IMatterObject::SetShieldBar(std::unique_ptr<CHealthBar> bar)
{
    m_ShieldBar = std::move(bar);
}

void IMatterObject::SetBatteryBar(std::unique_ptr<CHealthBar> bar)
{
    m_BatteryBar = std::move(bar);
}

Corvath::Vector3 IMatterObject::GetPosition() const
{
    return m_Body != nullptr ? m_Body->GetPosition() : Corvath::Vector3{};
}

void IMatterObject::SetPosition(const float x, const float y, const float z, const bool force)
{
    if (m_Body != nullptr)
    {
        m_Body->SetPositionXYZ(x, y, z, force);
    }
}

void IMatterObject::Translate(const float dx, const float dy, const float dz, const bool force)
{
    if (m_Body != nullptr)
    {
        m_Body->TranslateXYZ(dx, dy, dz, force);
    }
}

float IMatterObject::GetOrientation() const
{
    if (m_Body == nullptr)
    {
        return 0.0f;
    }
    // The body leaves an angle between -2 pi and 0 as it is; callers compare headings in [0, 2 pi).
    const float angle = m_Body->GetAngle();
    return angle < 0.0f ? angle + kTwoPi : angle;
}

void IMatterObject::SetOrientation(const float angle, const bool force)
{
    if (m_Body != nullptr)
    {
        m_Body->SetAngle(angle, force);
    }
}

void IMatterObject::Rotate(const float delta, const bool force)
{
    if (m_Body != nullptr)
    {
        m_Body->SetAngle(m_Body->GetAngle() + delta, force);
    }
}

// Without a body this is a zero vector, not an empty optional.
std::optional<Corvath::Vector3> IMatterObject::GetVelocity() const
{
    return m_Body != nullptr ? m_Body->GetVelocity() : Corvath::Vector3{};
}

void IMatterObject::SetVelocity(const float x, const float y, const float z)
{
    if (m_Body != nullptr)
    {
        m_Body->SetVelocity({x, y, z});
    }
}

std::optional<Corvath::Vector3> IMatterObject::GetAngularVelocity() const
{
    return m_Body != nullptr ? m_Body->GetAngularVelocity() : Corvath::Vector3{};
}

void IMatterObject::SetAngularVelocity(const float spin)
{
    if (m_Body != nullptr)
    {
        m_Body->SetAngularVelocity({0.0f, 0.0f, spin});
    }
}

float IMatterObject::GetScale() const
{
    return m_Body != nullptr ? m_Body->GetScale() : 1.0f;
}

void IMatterObject::SetScale(const float scale)
{
    if (m_Body != nullptr && scale > 0.0f)
    {
        m_Body->SetScale(scale);
    }
}

// The body is switched before the base class raises the event, so callbacks already see its new
// state. The base class ignores an unchanged state, but the body and the network part are told on
// every call.
void IMatterObject::SetActive(const bool active)
{
    if (m_Body != nullptr)
    {
        m_Body->SetDynamic(active && m_Dynamic);
    }
    IGameObject::SetActive(active);
    if (INetworkMatterObject* const part = GetNetworkObject())
    {
        if (active)
        {
            part->Activate();
        }
        else
        {
            part->Deactivate();
        }
    }
}

// A ghosted body gets the ghost category and an empty mask; the object's own group and target stay
// in the members and come back when the ghost mask returns to 0.
void IMatterObject::ApplyCollisionFilter()
{
    if (m_Body == nullptr)
    {
        return;
    }
    m_Body->SetCollisionCategory(IsGhosted() ? kGhostCategory : m_CollideGroup);
    m_Body->SetCollisionMask(IsGhosted() ? 0 : m_CollideTarget);
}

void IMatterObject::OnGhostChanged()
{
    ApplyCollisionFilter();
    UpdateSparkleVisibility();
}

void IMatterObject::AddToWorld(Corvath::CSimulation& simulation)
{
    // Bodies in front of or behind the play plane are scenery; only those exactly on it take part.
    if (m_Body == nullptr || m_Body->IsInSimulation() || m_Body->GetPosition().z != 0.0f)
    {
        return;
    }
    // Category, mask and solidity are set before the body is added, so it enters the simulation
    // with the current ghost state.
    ApplyCollisionFilter();
    m_Body->SetSolid(m_Collision);
    simulation.AddBody(m_Body.get());
    m_Simulation = &simulation;
}

void IMatterObject::RemoveFromWorld(Corvath::CSimulation& simulation)
{
    if (m_Body != nullptr && m_Body->IsInSimulation())
    {
        simulation.RemoveBody(m_Body.get());
        m_Simulation = nullptr;
    }
}

// Copies settings and clones the body, so the two objects never share one. A source that is no
// matter object changes nothing; one without a body leaves this object's body in place. Gravity
// holders, bars and live sparkles are not taken over.
void IMatterObject::CopyFrom(const IGameObject& source)
{
    if (!source.IsMatterObject())
    {
        return;
    }
    IGameObject::CopyFrom(source);
    const auto& matter = static_cast<const IMatterObject&>(source);
    if (matter.m_Body != nullptr)
    {
        std::unique_ptr<Corvath::CBody> body(matter.m_Body->Clone());
        body->SetDynamic(true);
        SetBody(std::move(body));
    }
    m_CollideGroup = matter.m_CollideGroup;
    m_CollideTarget = matter.m_CollideTarget;
    m_BaseStats = matter.m_BaseStats;
    // The order matters: RecomputeStats, called by SetStatsScaling, needs the cloned body's scale
    // and mass, and SetMass must come after it, since it replaces the mass the factor is worked
    // out from.
    m_Stats = matter.m_BaseStats;
    SetStatsScaling(matter.m_StatsScaling);
    if (m_Body != nullptr)
    {
        m_Body->SetMass(m_Stats.m_Weight);
    }
    m_Shield = matter.m_Shield;
    m_Battery = matter.m_Battery;
    m_CollideDamage = matter.m_CollideDamage;
    m_InfiniteShield = matter.m_InfiniteShield;
    m_InfiniteBattery = matter.m_InfiniteBattery;
    // A copy is not in play yet: it takes the visibility without the appear or disappear burst.
    m_Visible = matter.m_Visible;
    UpdateSparkleVisibility();
    m_Transparent = matter.m_Transparent;
    m_Dynamic = matter.m_Dynamic;
    m_Gravityable = matter.m_Gravityable;
    m_GravityCentre = matter.m_GravityCentre;
    m_MultiGravity = matter.m_MultiGravity;
    m_AllowLock = matter.m_AllowLock;
    m_Collision = matter.m_Collision;
    m_HealthBarVisible = matter.m_HealthBarVisible;
    m_DeathExplode = matter.m_DeathExplode;
    m_DropInPlace = matter.m_DropInPlace;
    m_MaxSway = matter.m_MaxSway;
    m_Sparkles = matter.m_Sparkles;
    m_SparkleColour = matter.m_SparkleColour;
    m_SparkleSize = matter.m_SparkleSize;
    // While ships hold the source, its m_Forces are those of a holder; the copy starts with the
    // source's own forces instead.
    m_Forces = matter.m_OwnForces;
    m_OwnForces = matter.m_OwnForces;
    m_Drops = matter.m_Drops;
    m_MoneyDropRate = matter.m_MoneyDropRate;
    m_MoneyDropMin = matter.m_MoneyDropMin;
    m_MoneyDropMax = matter.m_MoneyDropMax;
    // The controller is not shared: the copy gets one of its own by script name, or loses its
    // controller when the source has none.
    SetAIScript(matter.GetAIScriptName());
}

void IMatterObject::DrawHealthBar(Corvath::IGraphics&, float, bool)
{
}

// A held object fights for the forces of the first ship in the list. With own forces 1, holder A
// of forces 2 makes them 2, B of forces 4 joining leaves them at 2, A leaving makes them 4, and B
// leaving restores 1. A ship added twice must be removed twice. No reference is taken, so a ship
// must be removed here before it is deleted.
void IMatterObject::AddGravityHolder(IMatterObject* const ship)
{
    if (ship == nullptr)
    {
        return;
    }
    if (m_GravityHolders.empty())
    {
        m_OwnForces = m_Forces;
        m_Forces = ship->GetForces();
    }
    m_GravityHolders.push_back(ship);
}

void IMatterObject::RemoveGravityHolder(IMatterObject* const ship)
{
    const auto found = std::find(m_GravityHolders.begin(), m_GravityHolders.end(), ship);
    // A ship that does not hold the object must not reset its forces.
    if (found == m_GravityHolders.end())
    {
        return;
    }
    m_GravityHolders.erase(found);
    m_Forces = m_GravityHolders.empty() ? m_OwnForces : m_GravityHolders.front()->GetForces();
}

int32_t IMatterObject::GetGravityHolderCount() const
{
    return static_cast<int32_t>(m_GravityHolders.size());
}

IMatterObject* IMatterObject::GetGravityHolder(const int32_t index) const
{
    if (index < 0 || index >= GetGravityHolderCount())
    {
        return nullptr;
    }
    return m_GravityHolders[static_cast<size_t>(index)];
}

bool IMatterObject::IsGravityHeld() const
{
    return !m_GravityHolders.empty();
}

bool IMatterObject::IsOverspeed() const
{
    return false;
}

void IMatterObject::SetStats(const SObjectStats& stats)
{
    m_BaseStats = stats;
    RecomputeStats();
}

void IMatterObject::SetStatsScaling(const bool scaling)
{
    m_StatsScaling = scaling;
    RecomputeStats();
}

void IMatterObject::SetUseDefaultWeight(const bool useDefault)
{
    m_UseDefaultWeight = useDefault;
}

void IMatterObject::SetUseDefaultEngine(const bool useDefault)
{
    m_UseDefaultEngine = useDefault;
}

void IMatterObject::SetUseDefaultControl(const bool useDefault)
{
    m_UseDefaultControl = useDefault;
}

void IMatterObject::SetUseDefaultShield(const bool useDefault)
{
    m_UseDefaultShield = useDefault;
}

void IMatterObject::SetUseDefaultBattery(const bool useDefault)
{
    m_UseDefaultBattery = useDefault;
}

// The inner max keeps the upper bound from falling below 0, which std::clamp does not allow. An
// unchanged shield returns early, so the bar does not appear. Unlike AddShield, this also lowers
// an infinite shield.
void IMatterObject::SetShield(const float value, const bool show)
{
    const float shield = std::clamp(value, 0.0f, std::max(m_Stats.m_Shield, 0.0f));
    if (shield == m_Shield)
    {
        return;
    }
    m_Shield = shield;
    ShowValue(m_ShieldBar.get(), ShipLifeValue(), show);
}

void IMatterObject::SetShieldFraction(const float fraction, const bool show)
{
    const float shield = FractionOf(m_Stats.m_Shield, fraction);
    if (shield == m_Shield)
    {
        return;
    }
    m_Shield = shield;
    ShowValue(m_ShieldBar.get(), m_Shield, show);
}

// The vector and the unnamed flag have no effect here; the change is a plain AddShield.
void IMatterObject::ChangeShield(const float amount, const Corvath::Vector3&, bool, const bool show)
{
    AddShield(amount, show);
}

// An infinite shield blocks losses only; gains still count. With a maximum of 100, 90 plus 25 ends
// at 100, and a further gain returns early without showing the bar.
void IMatterObject::AddShield(const float amount, const bool show)
{
    if (amount == 0.0f || (amount < 0.0f && m_InfiniteShield))
    {
        return;
    }
    const float shield = std::clamp(m_Shield + amount, 0.0f, std::max(m_Stats.m_Shield, 0.0f));
    if (shield == m_Shield)
    {
        return;
    }
    m_Shield = shield;
    ShowValue(m_ShieldBar.get(), m_Shield, show);
}

// The fraction is of the maximum, not of the shield left: with 40 of 200 left, 0.1 adds 20.
void IMatterObject::AddShieldFraction(const float fraction, const bool show)
{
    AddShield(m_Stats.m_Shield * fraction, show);
}

void IMatterObject::SetBattery(const float value, const bool show)
{
    const float battery = std::clamp(value, 0.0f, std::max(m_Stats.m_Battery, 0.0f));
    if (battery == m_Battery)
    {
        return;
    }
    m_Battery = battery;
    ShowValue(m_BatteryBar.get(), m_Battery, show);
}

void IMatterObject::SetBatteryFraction(const float fraction, const bool show)
{
    const float battery = FractionOf(m_Stats.m_Battery, fraction);
    if (battery == m_Battery)
    {
        return;
    }
    m_Battery = battery;
    ShowValue(m_BatteryBar.get(), m_Battery, show);
}

// An infinite battery ignores drain but can still be charged. Otherwise a drain of 30 from 20
// leaves 0.
void IMatterObject::AddBattery(const float amount, const bool show)
{
    if (amount == 0.0f || (amount < 0.0f && m_InfiniteBattery))
    {
        return;
    }
    const float battery = std::clamp(m_Battery + amount, 0.0f, std::max(m_Stats.m_Battery, 0.0f));
    if (battery == m_Battery)
    {
        return;
    }
    m_Battery = battery;
    ShowValue(m_BatteryBar.get(), m_Battery, show);
}

void IMatterObject::AddBatteryFraction(const float fraction, const bool show)
{
    AddBattery(m_Stats.m_Battery * fraction, show);
}

void IMatterObject::SetCollideDamage(const bool damage)
{
    m_CollideDamage = damage;
}

void IMatterObject::SetInfiniteShield(const bool infinite)
{
    m_InfiniteShield = infinite;
}

void IMatterObject::SetInfiniteBattery(const bool infinite)
{
    m_InfiniteBattery = infinite;
}

void IMatterObject::AddPowerEffect(const CPowerEffect&)
{
}

void IMatterObject::RemovePowerEffect(const CPowerEffect&)
{
}

void IMatterObject::AddMoney(int32_t)
{
}

int32_t IMatterObject::GetMoney() const
{
    return 0;
}

void IMatterObject::SetMoneyDropRate(const float rate)
{
    m_MoneyDropRate = rate;
}

void IMatterObject::SetMoneyDropMin(const int32_t amount)
{
    m_MoneyDropMin = amount;
}

void IMatterObject::SetMoneyDropMax(const int32_t amount)
{
    m_MoneyDropMax = amount;
}

void IMatterObject::SetSparkles(const bool sparkles)
{
    m_Sparkles = sparkles;
}

void IMatterObject::SetSparkleColor(const uint32_t colour)
{
    m_SparkleColour = colour;
}

void IMatterObject::SetSparkleSize(const float size)
{
    m_SparkleSize = size;
}

INetworkMatterObject* IMatterObject::GetNetworkObject()
{
    return nullptr;
}

void IMatterObject::SetSpawner(IMatterObject* const spawner)
{
    m_Spawner = spawner;
}

// Starts from m_BaseStats each time, so repeated calls do not multiply the factor in again. With
// scaling on, the factor is the body's mass over its mass at scale 1: 8 against 2 gives 4, and a
// base shield of 50 becomes 200. The current shield and battery are not touched.
void IMatterObject::RecomputeStats()
{
    m_Stats = m_BaseStats;
    if (m_StatsScaling && m_Body != nullptr)
    {
        const float scale = m_Body->GetScale();
        const float mass = m_Body->GetMass();
        // The scale is 1 only while the mass is read and must be put back. A unit mass of 0 gives
        // the factor 1 instead of a division by 0.
        m_Body->SetScale(1.0f);
        const float unitMass = m_Body->GetMass();
        m_Body->SetScale(scale);
        const float factor = unitMass > 0.0f ? mass / unitMass : 1.0f;
        m_Stats.m_Weight *= factor;
        m_Stats.m_Engine *= factor;
        m_Stats.m_ControlSpeed *= factor;
        m_Stats.m_Shield *= factor;
        m_Stats.m_Battery *= factor;
    }
    // Also without scaling: the bar must measure against the maximum now in force.
    if (m_ShieldBar != nullptr)
    {
        m_ShieldBar->SetMaximum(m_Stats.m_Shield);
    }
}

// Where this computer decides, the result never falls below 0.01, even for a maximum of 0: 0.5 of
// 100 reads as 0.01, not 0.005. Elsewhere it is the plain ratio and can be 0.
float IMatterObject::GetShieldFraction() const
{
    const float maximum = m_Stats.m_Shield;
    if (!m_Authoritative)
    {
        return maximum > 0.0f ? m_Shield / maximum : 0.0f;
    }
    if (maximum <= 0.0f)
    {
        return kLeastShieldFraction;
    }
    return std::max(m_Shield / maximum, kLeastShieldFraction);
}

float IMatterObject::GetBatteryFraction() const
{
    return m_Stats.m_Battery > 0.0f ? m_Battery / m_Stats.m_Battery : 0.0f;
}

// The real shield is returned when it is above 0.01 or this computer decides. A shield of 0 is
// therefore 0 on the host and 0.05 on a client.
float IMatterObject::ShipLifeValue() const
{
    return m_Shield > kLeastShieldFraction || m_Authoritative ? m_Shield : kClientLifeValue;
}

// There is no burst without a running mission or while ghosted. m_Visible is set first because
// UpdateSparkleVisibility reads it.
void IMatterObject::SetVisible(const bool visible)
{
    if (visible == m_Visible)
    {
        return;
    }
    m_Visible = visible;
    IRunningMission* const mission = GetRunningMission();
    if (mission != nullptr && !IsGhosted())
    {
        const float size = GetBurstSize();
        if (visible)
        {
            mission->SpawnExplosion(size, GetPosition());
        }
        else
        {
            mission->SpawnImplosion(size, GetPosition());
        }
    }
    UpdateSparkleVisibility();
}

// A mesh radius of 3 at scale 2 gives 6; without a model or mesh the radius counts as 1.
float IMatterObject::GetBurstSize()
{
    const Corvath::CModel* const model = GetModel();
    const float radius = model != nullptr && model->GetMesh() != nullptr
                             ? model->GetMesh()->GetBoundingSphere().m_Radius
                             : 1.0f;
    return radius * GetScale();
}

// An existing controller is kept and given the new script; kNoAIScript deletes it, and
// GetAIScriptName then reports that name.
void IMatterObject::SetAIScript(const std::string& name)
{
    if (name == kNoAIScript)
    {
        m_AIController.reset();
        return;
    }
    if (m_AIController == nullptr)
    {
        m_AIController = std::make_unique<CEnemy>(*this);
    }
    m_AIController->SetScript(name, Corvath::Vector3{});
}

std::string IMatterObject::GetAIScriptName() const
{
    return m_AIController != nullptr ? m_AIController->GetFunctionName() : kNoAIScript;
}

void IMatterObject::ShowHealthBar()
{
    if (m_ShieldBar != nullptr && m_HealthBarVisible && !m_InfiniteShield)
    {
        m_ShieldBar->SetVisibleTime(kBarDisplaySeconds);
    }
}

void IMatterObject::HideHealthBar()
{
    if (m_ShieldBar != nullptr)
    {
        m_ShieldBar->SetVisibleTime(0.0f);
    }
}

// ShowValue starts the display time without looking at m_HealthBarVisible, so the flag is tested
// here as well.
bool IMatterObject::IsHealthBarShown() const
{
    return m_ShieldBar != nullptr && m_HealthBarVisible && m_ShieldBar->GetVisibleTime() > 0.0f;
}

// The move command gets the step since the last call, the emitters the absolute position: from x
// 10 to x 12 the offset is 2 and the emitters stand at 12. Sparkles that could not be created for
// want of a mission are tried again on each call.
void IMatterObject::FollowWithSparkles()
{
    if (m_Sparkles && m_SparkleGroup == nullptr)
    {
        CreateSparkles();
    }
    const Corvath::Vector3 position = GetPosition();
    if (CParticleGroupCommand_Move* const move = m_SparkleMove)
    {
        move->m_Offset[0] = position.x - m_LastSparklePosition.x;
        move->m_Offset[1] = position.y - m_LastSparklePosition.y;
        move->m_Offset[2] = position.z - m_LastSparklePosition.z;
    }
    for (SParticleEmitter* const emitter : {m_SparkleEmitterA, m_SparkleEmitterB})
    {
        if (emitter != nullptr)
        {
            emitter->position[0] = position.x;
            emitter->position[1] = position.y;
            emitter->position[2] = position.z;
        }
    }
    // Recorded even while there are no sparkles, so that later ones begin with a single step.
    m_LastSparklePosition = position;
}

// The group, the move command and both emitters are set together here and cleared together in
// RemoveSparkles, so a non-null group means that the others exist too.
void IMatterObject::CreateSparkles()
{
    IRunningMission* const mission = GetRunningMission();
    if (!m_Sparkles || mission == nullptr || m_SparkleGroup != nullptr)
    {
        return;
    }
    CParticleSystem& system = mission->GetParticleSystem();
    m_SparkleGroup = mission->GetObjectParticleGroup().CreateChild();
    m_SparkleMove = new CParticleGroupCommand_Move(true);
    m_SparkleGroup->AddCommand(m_SparkleMove);

    // Object scale 2 and sparkle size 1.5 give 3: the first emitter's rate is then 3 to 6 and its
    // speed 0.75 to 2.25, and the second's end size is 10.5.
    const float size = GetScale() * m_SparkleSize;
    const Corvath::Vector3 position = GetPosition();
    // Both emitters' particles start at size 0 and end with alpha 0; what differs is set after
    // each call.
    const auto attach = [&](SParticleEmitter& emitter)
    {
        emitter.type = mission->GetSharedParticleType();
        emitter.group = m_SparkleGroup;
        emitter.position[0] = position.x;
        emitter.position[1] = position.y;
        emitter.position[2] = position.z;
        emitter.startTemplate.size = 0.0f;
        emitter.endTemplate.colour[3] = 0.0f;
    };

    m_SparkleEmitterA = system.CreateEmitter();
    attach(*m_SparkleEmitterA);
    m_SparkleEmitterA->rateMinimum = size;
    m_SparkleEmitterA->rateMaximum = 2.0f * size;
    m_SparkleEmitterA->particleLife = 1.25f;
    m_SparkleEmitterA->endTemplate.size = 1.75f;
    auto* const ring = new CParticleEmitterCommand_Explosion(true);
    ring->m_SpeedMinimum = 0.25f * size;
    ring->m_SpeedMaximum = 0.75f * size;
    m_SparkleEmitterA->AddCommand(ring);

    m_SparkleEmitterB = system.CreateEmitter();
    attach(*m_SparkleEmitterB);
    m_SparkleEmitterB->rateMinimum = 2.0f;
    m_SparkleEmitterB->rateMaximum = 2.0f;
    m_SparkleEmitterB->particleLife = 2.0f;
    m_SparkleEmitterB->endTemplate.size = 3.5f * size;
    // The colour holds alpha, red, green and blue from the high byte down, the array red, green,
    // blue and alpha: 0x80FF4000 gives about 1.0, 0.25, 0.0 and 0.5.
    const float channels[4] = {
        static_cast<float>((m_SparkleColour >> 16) & 0xFF) / 255.0f,
        static_cast<float>((m_SparkleColour >> 8) & 0xFF) / 255.0f,
        static_cast<float>(m_SparkleColour & 0xFF) / 255.0f,
        static_cast<float>((m_SparkleColour >> 24) & 0xFF) / 255.0f,
    };
    for (int channel = 0; channel < 4; ++channel)
    {
        m_SparkleEmitterB->startTemplate.colour[channel] = channels[channel];
        m_SparkleEmitterB->endTemplate.colour[channel] = channel < 3 ? channels[channel] : 0.0f;
    }
    // Sparkles created while the object is hidden or ghosted must start switched off.
    UpdateSparkleVisibility();
}

// Depends on both visibility and ghosting, so a change of either must end in a call here. Before
// the sparkles exist, the null emitters are skipped.
void IMatterObject::UpdateSparkleVisibility()
{
    const bool shown = m_Visible && !IsGhosted();
    for (SParticleEmitter* const emitter : {m_SparkleEmitterA, m_SparkleEmitterB})
    {
        if (emitter != nullptr)
        {
            emitter->active = shown;
        }
    }
}

void IMatterObject::RemoveSparkles()
{
    if (m_SparkleGroup == nullptr)
    {
        return;
    }
    // The particles belong to the running mission's system; once that mission is gone, so are they.
    IRunningMission* const mission = GetRunningMission();
    if (mission != nullptr && m_SparkleGroup->GetSystem() == &mission->GetParticleSystem())
    {
        CParticleGroup& parent = mission->GetObjectParticleGroup();
        // RemoveChild takes an index, so the group is looked up by its pointer; the loop ends with
        // the removal, which shifts the children.
        for (int32_t index = 0; index < parent.GetChildCount(); ++index)
        {
            if (parent.GetChild(index) == m_SparkleGroup)
            {
                parent.RemoveChild(index);
                break;
            }
        }
        m_SparkleEmitterA->Stop();
        m_SparkleEmitterB->Stop();
    }
    // Cleared whether or not the mission still runs; the null group lets FollowWithSparkles create
    // new sparkles.
    m_SparkleGroup = nullptr;
    m_SparkleMove = nullptr;
    m_SparkleEmitterA = nullptr;
    m_SparkleEmitterB = nullptr;
}

// Null for null, for an object whose tag is not a matter kind, and when the cast fails. The caller
// gets no extra reference.
IMatterObject* AsPhysical(IGameObject* const object)
{
    return object != nullptr && object->IsMatterObject() ? dynamic_cast<IMatterObject*>(object) : nullptr;
}
