/*
 * Builds the ship's main body, two sensor bodies and bars, clones it, moves it in and out of a
 * simulation, and links it to its pilot. The sensors follow the main body through AddToWorld and
 * RemoveFromWorld, which keep m_SensorSimulation so that the destructor can still take them out.
 * The pilot is optional and not owned: money, power effects and switch changes are passed on to it
 * when there is one.
 */
#include "PlayerShip/PlayerShip.h"

#include "PlayerShip/GravityBeamLook.h"

#include "Component/ActiveArtifactComponent.h"
#include "Component/HullComponent.h"
#include "Component/TurretComponent.h"
#include "Core/Overlays/HealthBar.h"
#include "GameObject/CollisionCategories.h"
#include "GameObject/RunningMission.h"
#include "PlayerShip/ShipPilot.h"

#include "Graphics/Mesh.h"
#include "Graphics/Model.h"
#include "Physics/Body.h"
#include "Physics/BodyDesc.h"
#include "Physics/Joint.h"
#include "Physics/ShapeDesc.h"
#include "Physics/Simulation.h"

namespace
{
// Serves the battery bar too.
constexpr float kShieldBarWidth = 10.0f;

// The desc holds a pointer to the local circle, so the body must be created before this returns.
// The caller owns the result.
std::unique_ptr<Corvath::CBody> MakeCircleBody(const float radius, const bool solid, const uint32_t category,
                                               const uint32_t mask)
{
    Corvath::SCircleShapeDesc circle;
    circle.m_Radius = radius;
    circle.m_Category = category;
    circle.m_Mask = mask;
    Corvath::SBodyDesc desc;
    desc.m_Dynamic = true;
    desc.m_Solid = solid;
    desc.m_Shapes.Append(&circle);
    return std::unique_ptr<Corvath::CBody>(Corvath::CBody::Create(desc));
}
} // namespace

CPlayerShip::CPlayerShip() : CShip(kMadeFromDefinition, 0)
{
    SetCollideGroup(kPlayersCategory);
    SetCollideTarget(kPlayerCollideTarget);
    SetGravityable(true);
    SetStatsScaling(false);
    std::unique_ptr<Corvath::CBody> body =
        MakeCircleBody(kMainRadius, true, kPlayersCategory, kPlayerCollideTarget);
    // Registered before the move, which leaves the local pointer empty. The range sensor gets no
    // handler, so only this body and the tip sensor report to the ship.
    body->AddHandler(this);
    SetBody(std::move(body));
    m_RangeSensor = MakeCircleBody(kRangeSensorRadius, false, kSensorCategory, kDefaultCollideTarget);
    m_TipSensor = MakeCircleBody(kTipSensorRadius, false, kSensorCategory, kDefaultCollideTarget);
    m_TipSensor->AddHandler(this);
    SetShieldBar(std::make_unique<CHealthBar>(true, 1.0f, 1.0f, kShieldBarWidth));
    SetBatteryBar(std::make_unique<CHealthBar>(false, 1.0f, 1.0f, kShieldBarWidth));
    // Gives each entry its own index as id in place of kBonusEmpty, ahead of the first
    // ApplyBonuses.
    for (int32_t id = 0; id < kBonusCount; ++id)
    {
        m_BonusTotals[static_cast<size_t>(id)].m_Id = id;
    }
    ApplyBonuses();
}

CPlayerShip::~CPlayerShip()
{
    // Power effects and sockets go with the ship; the components stay the player's.
    SetPlayer(nullptr);
    // Lets go of the beam while the ship and its bodies still exist.
    EndGravity();
    for (const auto& socket : m_Sockets)
    {
        socket->Clear();
    }
    m_TipSensor->RemoveHandler(this);
    // Null once the ship has left its world, so nothing is removed twice. In a destructor the call
    // runs this class's version.
    if (m_SensorSimulation != nullptr)
    {
        RemoveFromWorld(*m_SensorSimulation);
    }
}

IGameObject* CPlayerShip::Clone() const
{
    auto* const ship = new CPlayerShip();
    if (m_Hull != nullptr)
    {
        // The clone arrives as a base pointer; m_OwnHull takes it over and m_Hull merely points at
        // it, as it does for a player's hull.
        ship->m_OwnHull.reset(static_cast<CHullComponent*>(m_Hull->Clone().release()));
        ship->m_Hull = ship->m_OwnHull.get();
    }
    for (size_t group = 0; group < m_WeaponGroups.size(); ++group)
    {
        if (m_WeaponGroups[group] != nullptr)
        {
            // The vector may grow while groups are filed, but it moves only the owning pointers,
            // so the addresses kept in m_WeaponGroups stay valid.
            ship->m_OwnTurrets.emplace_back(
                static_cast<CTurretComponent*>(m_WeaponGroups[group]->Clone().release()));
            ship->m_WeaponGroups[group] = ship->m_OwnTurrets.back().get();
        }
    }
    // The new ship's constructor computed its values with no components; these copies replace
    // them.
    ship->m_ComponentTotals = m_ComponentTotals;
    ship->m_BonusTotals = m_BonusTotals;
    ship->m_TopSpeed = m_TopSpeed;
    ship->m_Control = m_Control;
    ship->SetStats(GetStats());
    ship->GetBody()->SetMass(GetStats().m_Weight);
    return ship;
}

Corvath::CModel* CPlayerShip::GetModel()
{
    return m_Hull != nullptr ? m_Hull->GetModel() : nullptr;
}

// The box is the mesh's own, without the ship's position or angle. None without a hull, model or
// mesh.
std::optional<std::pair<Corvath::Vector3, Corvath::Vector3>> CPlayerShip::GetBounds() const
{
    const Corvath::CModel* const model = m_Hull != nullptr ? m_Hull->GetModel() : nullptr;
    const Corvath::CMesh* const mesh = model != nullptr ? model->GetMesh() : nullptr;
    if (mesh == nullptr)
    {
        return std::nullopt;
    }
    const Corvath::SBoundingBox& box = mesh->GetBoundingBox();
    return std::make_pair(box.m_Min, box.m_Max);
}

void CPlayerShip::AddToWorld(Corvath::CSimulation& simulation)
{
    CShip::AddToWorld(simulation);
    for (Corvath::CBody* const sensor : {m_RangeSensor.get(), m_TipSensor.get()})
    {
        // Adding twice is harmless for the sensors, as one already in a simulation is skipped.
        if (!sensor->IsInSimulation())
        {
            simulation.AddBody(sensor);
        }
    }
    m_SensorSimulation = &simulation;
}

void CPlayerShip::RemoveFromWorld(Corvath::CSimulation& simulation)
{
    // The flame's particle system is the mission's, which the ship outlives.
    StopFlame();
    CShip::RemoveFromWorld(simulation);
    for (Corvath::CBody* const sensor : {m_RangeSensor.get(), m_TipSensor.get()})
    {
        if (sensor->IsInSimulation())
        {
            simulation.RemoveBody(sensor);
        }
    }
    m_SensorSimulation = nullptr;
}

void CPlayerShip::SetPlayer(IShipPilot* const player)
{
    // Setting the same pilot again would otherwise remove and re-add every effect.
    if (player == m_Player)
    {
        return;
    }
    // The pilots list the ship's power effects (on their HUDs): the old one lets go of them, the new one
    // takes them.
    if (m_Player != nullptr)
    {
        for (const auto& effect : m_PowerEffects)
        {
            m_Player->OnPowerEffectRemoved(*effect);
        }
    }
    m_Player = player;
    if (m_Player != nullptr)
    {
        for (const auto& effect : m_PowerEffects)
        {
            m_Player->OnPowerEffectAdded(*effect);
        }
    }
}

// The pilot receives any amount, but only gains show a number: 50 does both, -50 just reaches the
// pilot. The number does not depend on having a pilot.
void CPlayerShip::AddMoney(const int32_t amount)
{
    if (m_Player != nullptr)
    {
        m_Player->ReceiveMoney(amount);
    }
    IRunningMission* const mission = GetRunningMission();
    if (mission != nullptr && amount > 0 && mission->ShowsMoneyPickups())
    {
        mission->SpawnDamageText(amount, 0.8f, 0xFFFFFF00, GetPosition(), {});
    }
}

int32_t CPlayerShip::GetMoney() const
{
    return m_Player != nullptr ? m_Player->GetMoney() : 0;
}

void CPlayerShip::SetCollideDamage(const bool damage)
{
    // The switch changes before the pilot is told, so a pilot that reads it back sees the new
    // value. The two infinite switches below keep the same order.
    CShip::SetCollideDamage(damage);
    if (m_Player != nullptr)
    {
        m_Player->OnSwitchesChanged();
    }
}

void CPlayerShip::SetInfiniteShield(const bool infinite)
{
    CShip::SetInfiniteShield(infinite);
    if (m_Player != nullptr)
    {
        m_Player->OnSwitchesChanged();
    }
}

void CPlayerShip::SetInfiniteBattery(const bool infinite)
{
    CShip::SetInfiniteBattery(infinite);
    if (m_Player != nullptr)
    {
        m_Player->OnSwitchesChanged();
    }
}

void CPlayerShip::PlayShipSound(const uint32_t id) const
{
    if (IRunningMission* const mission = GetRunningMission())
    {
        // Played at the ship's x and y with z held at 0; silent without a running mission.
        mission->PlaySoundAt(id, {GetPosition().x, GetPosition().y, 0.0f});
    }
}
