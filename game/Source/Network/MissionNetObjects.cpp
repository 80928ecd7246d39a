/*
 * Ties a mission to the network object in both directions. The constructor registers factories and
 * callbacks, through which incoming records become mission objects, ship places are read and
 * applied, and trigger firings are replayed. The Send methods go the other way, packing the
 * mission's events into network records and handing them to the network object. State stays in the
 * mission and the network object; only references are held here, so both must still exist when the
 * destructor unregisters everything.
 */
#include "Network/MissionNetObjects.h"

#include "GameObject/MatterObject.h"
#include "GameObject/NetworkMatterObject.h"
#include "Item/ItemFactory.h"
#include "Mission/Mission.h"
#include "Network/VandekNet.h"
#include "Physics/Body.h"
#include "PlayerShip/PlayerShip.h"
#include "PlayerShip/ShipPilot.h"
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

std::array<float, 3> Floats(const Corvath::Vector3& value)
{
    return {value.x, value.y, value.z};
}

// Null when the object is null or is not a player ship, since dynamic_cast yields null in both
// cases.
IShipPilot* PilotOf(IMatterObject* const ship)
{
    auto* const playerShip = dynamic_cast<CPlayerShip*>(ship);
    return playerShip != nullptr ? playerShip->GetPlayer() : nullptr;
}

} // namespace

CMissionNetObjects::CMissionNetObjects(VandekNet& net, CMission& mission, const CEquationSolver* const solver)
    : m_Net(net), m_Mission(mission), m_Solver(solver)
{
    CNetObjectRegistry& objects = m_Net.GetObjects();
    // The factories and the pause callback capture this, so they must be removed before this
    // object is gone, which the destructor does.
    objects.SetFactory(kNetKindShip, [this](uint32_t id, std::span<const uint8_t> record)
                       { return KeptByMission(CreateNetShip(m_Mission, id, record)); });
    objects.SetFactory(kNetKindItem, [this](uint32_t id, std::span<const uint8_t> record)
                       { return KeptByMission(CreateNetItem(m_Mission, id, record)); });
    objects.SetFactory(kNetKindProjectile, [this](uint32_t id, std::span<const uint8_t> record)
                       { return MakeProjectile(id, record); });
    m_Net.SetPlayerShips(this);
    m_Net.SetTriggerReplay(this);
    // Asks the mission anew at each call, so a pause or resume takes effect without registering
    // again.
    m_Net.SetInputsHeld([this] { return m_Mission.IsPaused(); });
    m_Mission.SetObjectNetwork(this);
}

CMissionNetObjects::~CMissionNetObjects()
{
    m_Net.GetObjects().ClearFactories();
    m_Net.SetPlayerShips(nullptr);
    m_Net.SetTriggerReplay(nullptr);
    m_Net.SetInputsHeld(nullptr);
    m_Mission.SetObjectNetwork(nullptr);
}

// Unlike ships and items, a projectile does not go through KeptByMission: the factory's reference
// is handed over to the mission's entry instead of being released. Null when the factory makes
// nothing of the record, and then nothing is added to the mission.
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

// False when the slot has no ship or the ship has no body; place and topSpeed are then left
// untouched.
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
    // The aim point: where the player's cursor is in the world.
    const IShipPilot* const pilot = PilotOf(ship);
    const Corvath::Vector3 aim = pilot != nullptr ? pilot->GetAim() : Corvath::Vector3{};
    // The pilot's aim is relative to the ship, while the record carries a world point: a ship at x
    // 10 with aim x 3 gives cursor x 13. Without a pilot the cursor is the ship's own position.
    place.m_Cursor = {place.m_Position.x + aim.x, place.m_Position.y + aim.y, place.m_Position.z + aim.z};
    const SObjectStats& stats = ship->GetStats();
    // Engine over weight, so 50 and 10 give 5; a weight of zero or less gives 0 instead of a
    // division.
    topSpeed = stats.m_Weight > 0.0f ? stats.m_Engine / stats.m_Weight : 0.0f;
    return true;
}

void CMissionNetObjects::MoveShip(const SNetPlayerPosition& place)
{
    IMatterObject* const ship = m_Mission.GetPlayerShip(static_cast<int32_t>(place.m_Slot));
    Corvath::CBody* const body = ship != nullptr ? ship->GetBody() : nullptr;
    // A place can arrive for a slot with no ship or body here, and it is then dropped.
    if (body == nullptr)
    {
        return;
    }
    body->SetAngle(place.m_Angle, true);
    body->SetPosition(place.m_Position, true);
    // The remote player aims where its computer shows the cursor.
    if (IShipPilot* const pilot = PilotOf(ship); pilot != nullptr && !pilot->IsLocal())
    {
        const Corvath::Vector3 aim{place.m_Cursor.x - place.m_Position.x,
                                   place.m_Cursor.y - place.m_Position.y,
                                   place.m_Cursor.z - place.m_Position.z};
        pilot->SetAims(aim, aim);
    }
}

bool CMissionNetObjects::DecidesWorld() const
{
    // Either role is enough, whereas SendKillObject asks for hosting alone and
    // ReportFireballContact for the lack of authority.
    return m_Net.IsHosting() || m_Net.IsAuthority();
}

void CMissionNetObjects::SendKillObject(const uint32_t networkId, const bool ship)
{
    if (!m_Net.IsHosting())
    {
        return;
    }
    if (ship)
    {
        m_Net.KillShip(networkId);
    }
    else
    {
        m_Net.KillObject(networkId, false);
    }
}

void CMissionNetObjects::SendGravityTarget(const int32_t slot, const uint32_t targetNetworkId,
                                           const Corvath::Vector3& offset)
{
    // The record's slot is unsigned, so -1 would go out as 4294967295; a negative slot sends
    // nothing.
    if (slot < 0)
    {
        return;
    }
    SNetGravityTarget target;
    target.m_Slot = static_cast<uint32_t>(slot);
    target.m_Target = targetNetworkId;
    target.m_Point = Floats(offset);
    m_Net.SetGravityTarget(target);
}

void CMissionNetObjects::SendTeleport(const uint32_t networkId, const Corvath::Vector3& position,
                                      const float angle)
{
    SNetTeleport teleport;
    teleport.m_NetworkId = networkId;
    teleport.m_Position = Floats(position);
    teleport.m_Angle = angle;
    m_Net.SendTeleport(teleport);
}

void CMissionNetObjects::SendTeleportEffect(const Corvath::Vector3& newPosition,
                                            const Corvath::Vector3& oldPosition, const float size)
{
    SNetTeleportEffect effect;
    effect.m_Destination = Floats(newPosition);
    effect.m_Origin = Floats(oldPosition);
    effect.m_Value = size;
    m_Net.SendTeleportEffect(effect);
}

// Reports the contact only from a computer without authority; with authority the call does
// nothing.
void CMissionNetObjects::ReportFireballContact(const uint32_t instanceId)
{
    if (!m_Net.IsAuthority())
    {
        m_Net.Collided(instanceId);
    }
}

bool CMissionNetObjects::ReplayTrigger(const SNetTriggerFiring& firing)
{
    CTriggerSet* const triggers = m_Mission.GetTriggerSet();
    // The trigger set can be absent, which counts the same as an unknown trigger.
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
        // An empty value or a null variable is skipped, and the variable keeps what it had. The
        // values are written before the effects run, so an effect that reads a variable gets the
        // host's number.
        if (firing.m_Values[i].has_value() && trigger->m_ReportedVariables[i] != nullptr)
        {
            trigger->m_ReportedVariables[i]->m_Value = *firing.m_Values[i];
        }
    }
    IGameObject* target = nullptr;
    // A firing without a target runs its effects with null. One that names an unknown object runs
    // none, yet still answers true because the trigger itself was found, and the variables written
    // above stay changed.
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
