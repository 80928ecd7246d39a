/*
 * Builds, copies, arms and removes ships. A ship comes from a definition or from another ship, and
 * both ways give it turrets and a model of its own and end by making the shield bar, which needs
 * the shield and the model. The turret list and the list of turret states run side by side and
 * must keep the same length. The ship is also a handler of its body, so it has to sign off before
 * the body changes or the ship dies.
 */
#include "Ship/Ship.h"

#include "Component/TurretComponent.h"
#include "Core/Overlays/DamageText.h"
#include "Core/Overlays/HealthBar.h"
#include "GameObject/RunningMission.h"
#include "Map/MeshModel.h"
#include "Ship/ShipDesc.h"

#include "Graphics/Mesh.h"
#include "Graphics/Model.h"
#include "Physics/Body.h"

#include <cstring>

namespace
{
// The synchronisation class of ships in the network layer.
constexpr uint32_t kShipSyncClass = 3;
// The shield bar stands this far outside the model's bounding radius.
constexpr float kShieldBarMargin = 4.0f;

float BoundingRadius(const Corvath::CModel* const model)
{
    const Corvath::CMesh* const mesh = model != nullptr ? model->GetMesh() : nullptr;
    // Without a model or mesh the radius is 0, so the shield bar then stands at the margin alone.
    return mesh != nullptr ? mesh->GetBoundingSphere().m_Radius : 0.0f;
}
} // namespace

CShip::CShip(const uint32_t creationKind, const uint32_t creationSource)
    : INetworkMatterObject(kTagShip, kShipSyncClass), m_CreationKind(creationKind),
      m_CreationSource(creationSource)
{
}

CShip::~CShip()
{
    if (GetBody() != nullptr)
    {
        // The body refers to this ship as its handler and must not call it once it is gone.
        GetBody()->RemoveHandler(this);
    }
}

CShip* CShip::CreateShip(const SShipDesc& desc, const uint32_t definitionId)
{
    auto* const ship = new CShip(kMadeFromDefinition, definitionId);
    if (!ship->Init(desc))
    {
        // Init can fail halfway, with the body made but no mesh or material; the unfinished ship
        // is let go here and never handed out.
        ship->Release();
        return nullptr;
    }
    return ship;
}

void CShip::TakeDefinition(const SShipDesc& desc)
{
    // A ship made from a definition keeps the id it was made with, the same one its creation
    // record carries; otherwise the description's local id is taken.
    SetDefinitionId(m_CreationKind == kMadeFromDefinition ? m_CreationSource : desc.m_LocalId);
    SetName(desc.m_Name);
    SetTransparent(desc.m_Transparent);
    SetDynamic(desc.m_Dynamic);
    SetGravityable(desc.m_Gravityable);
    SetGravityCentre(desc.m_GravityCentre);
    SetMultiGravity(desc.m_MultiGravityable);
    SetInfiniteShield(desc.m_InfiniteShield);
    SetDeathExplode(desc.m_DeathExplode);
    SetDropInPlace(desc.m_DropInPlace);
    SetMaxSway(desc.m_MaxSway);
    SetSparkles(desc.m_Sparkles);
    SetSparkleColor(desc.m_SparkleColour);
    SetSparkleSize(desc.m_SparkleSize);
    SetForces(desc.m_Forces);
    SetOwnForces(desc.m_Forces);
    SetDrops(desc.m_Drops);
    SetMoneyDropRate(desc.m_MoneyDropRate);
    SetMoneyDropMin(desc.m_MoneyDropMin);
    SetMoneyDropMax(desc.m_MoneyDropMax);
}

bool CShip::Init(const SShipDesc& desc)
{
    TakeDefinition(desc);
    // The body comes first because the mass is set on it, and the stats before the mass, shield
    // and battery, which are read from them.
    if (!MakeBodyFrom(desc.m_Body, *this))
    {
        return false;
    }
    SetStats(desc.m_Stats);
    GetBody()->SetMass(GetStats().m_Weight);
    SetShield(GetStats().m_Shield, false);
    SetBattery(GetStats().m_Battery, false);
    m_Model = MakeMeshModel(desc.m_Mesh, desc.m_Material);
    if (m_Model->GetMesh() == nullptr || m_Model->GetMaterial() == nullptr)
    {
        return false;
    }
    m_Turrets.clear();
    for (const auto& turret : desc.m_Turrets)
    {
        // The ship owns clones, so ships of one definition do not share turrets. The cast is
        // unchecked: the clone of a turret has to be a CTurretComponent.
        m_Turrets.emplace_back(static_cast<CTurretComponent*>(turret->Clone().release()));
    }
    ResetTurretTimers();
    SetAIScript(desc.m_AIFunction);
    // Last, since the bar reads the shield and the model's radius: a radius of 10 puts it at 14.
    MakeShieldBar();
    return true;
}

void CShip::MakeShieldBar()
{
    SetShieldBar(std::make_unique<CHealthBar>(true, GetShield(), GetStats().m_Shield,
                                              BoundingRadius(m_Model.Get()) + kShieldBarMargin));
    SetBatteryBar(nullptr);
}

IGameObject* CShip::Clone() const
{
    auto* const ship = new CShip(kClonedFromObject, GetID());
    ship->CopyFrom(*this);
    return ship;
}

void CShip::CopyFrom(const IGameObject& source)
{
    const auto* const ship = dynamic_cast<const CShip*>(&source);
    // A source that is not a ship leaves this one unchanged.
    if (ship == nullptr)
    {
        return;
    }
    if (GetBody() != nullptr)
    {
        // The base copy may change the body, so the handler is taken off the old one first and
        // added to whichever body is there afterwards.
        GetBody()->RemoveHandler(this);
    }
    INetworkMatterObject::CopyFrom(source);
    if (GetBody() != nullptr)
    {
        GetBody()->AddHandler(this);
    }
    m_Turrets.clear();
    for (const auto& turret : ship->m_Turrets)
    {
        m_Turrets.emplace_back(static_cast<CTurretComponent*>(turret->Clone().release()));
    }
    // The turrets' states are not copied; they all start at 0.
    ResetTurretTimers();
    m_Model = {};
    if (ship->m_Model)
    {
        // A new model on the source's mesh and material, so that changes to one ship's model
        // object do not reach the other's.
        m_Model = Corvath::CountedPtr<Corvath::CModel>::Adopt(new Corvath::CModel());
        m_Model->SetMesh(ship->m_Model->GetMesh(), false, false);
        m_Model->SetMaterial(ship->m_Model->GetMaterial());
    }
    MakeShieldBar();
}

void CShip::SetID(const uint32_t id)
{
    INetworkMatterObject::SetID(id);
}

CTurretComponent* CShip::GetTurret(const int32_t index) const
{
    return index >= 0 && index < GetTurretCount() ? m_Turrets[static_cast<size_t>(index)].get() : nullptr;
}

void CShip::InsertTurret(std::unique_ptr<CTurretComponent> turret, const int32_t index)
{
    if (turret == nullptr)
    {
        return;
    }
    // An index outside the list appends: with 3 turrets, 1 inserts before the second, while -1 or
    // 3 adds at the end. The ship owns the turret from here on.
    if (index < 0 || index >= GetTurretCount())
    {
        m_Turrets.push_back(std::move(turret));
    }
    else
    {
        m_Turrets.insert(m_Turrets.begin() + index, std::move(turret));
    }
    m_TurretStates.resize(m_Turrets.size(), 0);
}

std::unique_ptr<CTurretComponent> CShip::RemoveTurret(const CTurretComponent* const turret)
{
    for (size_t i = 0; i < m_Turrets.size(); ++i)
    {
        if (m_Turrets[i].get() == turret)
        {
            std::unique_ptr<CTurretComponent> removed = std::move(m_Turrets[i]);
            m_Turrets.erase(m_Turrets.begin() + static_cast<std::ptrdiff_t>(i));
            // Erased at the same index, so the turrets behind it keep their own states. The caller
            // becomes the owner of the removed turret.
            m_TurretStates.erase(m_TurretStates.begin() + static_cast<std::ptrdiff_t>(i));
            return removed;
        }
    }
    return nullptr;
}

void CShip::ResetTurretTimers()
{
    // Sets the length as well as the values, so this has to follow each rebuild of the turret
    // list.
    m_TurretStates.assign(m_Turrets.size(), 0);
}

uint32_t CShip::GetTurretState(const int32_t index) const
{
    return index >= 0 && static_cast<size_t>(index) < m_TurretStates.size()
               ? m_TurretStates[static_cast<size_t>(index)]
               : 0u;
}

void CShip::CeaseAllFire()
{
    for (const auto& turret : m_Turrets)
    {
        turret->CeaseFire();
    }
    ResetTurretTimers();
}

void CShip::SetGhost(const uint32_t mask)
{
    // Asked before the mask is set, since IsGhosted must still give the old state: fire stops on
    // turning ghost, not on each later change of the mask.
    if (!IsGhosted() && mask != 0)
    {
        CeaseAllFire();
    }
    INetworkMatterObject::SetGhost(mask);
}

void CShip::AddGhost(const int32_t n)
{
    if (!IsGhosted())
    {
        CeaseAllFire();
    }
    INetworkMatterObject::AddGhost(n);
}

bool CShip::WriteCreationRecord(uint8_t* const buffer, const uint32_t room)
{
    if (buffer == nullptr || room < kCreationRecordSize)
    {
        return false;
    }
    const Corvath::Vector3 position = GetPosition();
    const uint32_t words[2] = {m_CreationKind, m_CreationSource};
    const float place[3] = {position.x, position.y, position.z};
    // Kind and source take bytes 0 to 7 and the position bytes 8 to 19. They are copied bytewise,
    // so the buffer needs no alignment.
    std::memcpy(buffer, words, sizeof(words));
    std::memcpy(buffer + sizeof(words), place, sizeof(place));
    return true;
}

void CShip::Remove()
{
    IRunningMission* const mission = GetRunningMission();
    // Sent before the checks below, so the message goes out even when this call then returns
    // without removing the ship.
    if (mission != nullptr && mission->IsHosting())
    {
        mission->SendKillObject(GetNetworkId(), false);
    }
    // A machine without authority goes no further; the ship stays until it is removed some other
    // way.
    if (!IsAuthoritative() || (mission != nullptr && !mission->IsAuthority()))
    {
        return;
    }
    CeaseAllFire();
    // Only a ship that could be seen implodes, with its radius scaled as drawn; a hidden or
    // ghosted one goes straight to the steps below.
    if (mission != nullptr && IsVisible() && !IsGhosted())
    {
        mission->SpawnImplosion(BoundingRadius(m_Model.Get()) * GetScale(), GetPosition());
        if (Corvath::CSimulation* const simulation = mission->GetWorldSimulation())
        {
            RemoveFromWorld(*simulation);
        }
    }
    RemoveSparkles();
    INetworkMatterObject::Remove();
}
