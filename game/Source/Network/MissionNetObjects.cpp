#include "Network/MissionNetObjects.h"

#include "GameObject/MatterObject.h"
#include "GameObject/NetworkMatterObject.h"
#include "Item/ItemFactory.h"
#include "Mission/Mission.h"
#include "Network/VandekNet.h"
#include "Physics/Body.h"
#include "Projectile/Projectile.h"
#include "Projectile/ProjectileFactory.h"
#include "Projectile/ProjectileMaker.h"
#include "Ship/ShipFactory.h"
#include "Toolbox/Log.h"
#include "Trigger/Trigger.h"
#include "Trigger/TriggerSet.h"

#include <algorithm>

namespace
{

const Corvath::LogSource kLog{0x780, "Source/Network/MissionNetObjects"};

// A ship or item the factory made is the mission's: the reference the factory took for the network layer
// goes back, so that the copy lives as long as the mission keeps it and leaves the registry when it dies.
NetworkControlledObject* KeptByMission(NetworkControlledObject* const part)
{
    if (part != nullptr)
    {
        part->ReleaseOwner();
    }
    return part;
}

} // namespace

CMissionNetObjects::CMissionNetObjects(VandekNet& net, CMission& mission, const CEquationSolver* const solver)
    : m_Net(net), m_Mission(mission), m_Solver(solver)
{
    CNetObjectRegistry& objects = m_Net.GetObjects();
    objects.SetFactory(kNetKindShip, [this](uint32_t id, std::span<const uint8_t> record)
                       { return KeptByMission(CreateNetShip(m_Mission, id, record)); });
    objects.SetFactory(kNetKindItem, [this](uint32_t id, std::span<const uint8_t> record)
                       { return KeptByMission(CreateNetItem(m_Mission, id, record)); });
    objects.SetFactory(kNetKindProjectile, [this](uint32_t id, std::span<const uint8_t> record)
                       { return MakeProjectile(id, record); });
    m_Net.SetPlayerShips(this);
    m_Net.SetTriggerReplay(this);
    m_Net.SetInputsHeld([this] { return m_Mission.IsPaused(); });
}

CMissionNetObjects::~CMissionNetObjects()
{
    m_Net.GetObjects().ClearFactories();
    m_Net.SetPlayerShips(nullptr);
    m_Net.SetTriggerReplay(nullptr);
    m_Net.SetInputsHeld(nullptr);
}

NetworkControlledObject* CMissionNetObjects::MakeProjectile(const uint32_t networkId,
                                                            const std::span<const uint8_t> record)
{
    CProjectile* const projectile = CreateNetProjectile(m_Mission, m_Solver, networkId, record);
    if (projectile == nullptr)
    {
        return nullptr;
    }
    NetworkControlledObject* const part = projectile;
    // The mission's entry holds the reference the factory gave.
    m_Mission.AddProjectile(CProjectileMaker::Keep(projectile));
    return part;
}

bool CMissionNetObjects::GetShip(const int slot, SNetPlayerPosition& place, float& topSpeed)
{
    IMatterObject* const ship = m_Mission.GetPlayerShip(slot);
    Corvath::CBody* const body = ship != nullptr ? ship->GetBody() : nullptr;
    if (body == nullptr)
    {
        return false;
    }
    place.m_Slot = static_cast<uint32_t>(slot);
    place.m_Position = body->GetPosition();
    place.m_Angle = body->GetAngle();
    place.m_Cursor = {};
    const SObjectStats& stats = ship->GetStats();
    topSpeed = stats.m_Weight > 0.0f ? stats.m_Engine / stats.m_Weight : 0.0f;
    return true;
}

void CMissionNetObjects::MoveShip(const SNetPlayerPosition& place)
{
    IMatterObject* const ship = m_Mission.GetPlayerShip(static_cast<int32_t>(place.m_Slot));
    Corvath::CBody* const body = ship != nullptr ? ship->GetBody() : nullptr;
    if (body == nullptr)
    {
        return;
    }
    body->SetAngle(place.m_Angle, true);
    body->SetPosition(place.m_Position, true);
}

bool CMissionNetObjects::ReplayTrigger(const SNetTriggerFiring& firing)
{
    CTriggerSet* const triggers = m_Mission.GetTriggerSet();
    CTrigger* const trigger =
        triggers != nullptr ? triggers->FindTrigger(static_cast<int32_t>(firing.m_TriggerId)) : nullptr;
    if (trigger == nullptr || !trigger->m_Networked)
    {
        return false;
    }
    // The host's values of the variables that go with the firing; more values than variables are not ours.
    const size_t count = std::min(firing.m_Values.size(), trigger->m_ReportedVariables.size());
    for (size_t i = 0; i < count; ++i)
    {
        if (firing.m_Values[i].has_value() && trigger->m_ReportedVariables[i] != nullptr)
        {
            trigger->m_ReportedVariables[i]->m_Value = *firing.m_Values[i];
        }
    }
    IGameObject* target = nullptr;
    if (firing.m_Target.has_value())
    {
        target = m_Net.GetObjects().FindNetworkObject(*firing.m_Target);
        if (target == nullptr)
        {
            Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                               "Trigger %u fired for object %08X, which is not known here",
                               firing.m_TriggerId, *firing.m_Target);
            return true;
        }
    }
    // The host decided that the trigger fired: its effects run here without asking again.
    for (size_t i = 0; i < trigger->GetEffectCount(); ++i)
    {
        trigger->GetEffect(i).Execute(target);
    }
    return true;
}
