/*
 * Applies the host's and other computers' mission messages to the running mission. Network ids are
 * resolved through Object, or through the player slot when the id is a player's, and incoming
 * coordinates pass IsPlace before they reach an object or an effect. Handlers finish their checks
 * before they change anything, so a message that fails them has no partial effect. The mission is
 * fetched from its source for each message and not kept, since it may be absent between calls.
 */
#include "Network/CampaignNetReceiver.h"

#include "GameObject/DoorInterface.h"
#include "GameObject/MatterObject.h"
#include "GameObject/NetworkControlledObject.h"
#include "GameObject/ObjectTypeTags.h"
#include "Mission/Mission.h"
#include "Network/NetObjectLookup.h"
#include "Network/VandekNet.h"
#include "Player/Player.h"
#include "Toolbox/Log.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace
{

const Corvath::LogSource kLog{0x562, "Source/Network/CampaignNetReceiverMission"};

// Farther than any map reaches: a peer's position past it is refused.
constexpr float kMostCoordinate = 1.0e6f;

bool IsPlace(const std::array<float, 3>& point)
{
    for (const float value : point)
    {
        // The finite test is needed beside the limit, because a NaN compares false with any bound
        // and would pass. Exactly 1.0e6 or -1.0e6 is still accepted.
        if (!std::isfinite(value) || std::fabs(value) > kMostCoordinate)
        {
            return false;
        }
    }
    return true;
}

Corvath::Vector3 ToVector(const std::array<float, 3>& point)
{
    return {point[0], point[1], point[2]};
}

// Copies the word in the machine's own byte order: on a little-endian machine 258 is appended as
// 2, 1, 0, 0.
void AppendWord(std::vector<uint8_t>& bytes, const uint32_t word)
{
    uint8_t little[4];
    std::memcpy(little, &word, sizeof(little));
    bytes.insert(bytes.end(), little, little + sizeof(little));
}

} // namespace

IMatterObject* CCampaignNetReceiver::Object(const uint32_t networkId) const
{
    IMatterObject* const object = m_Objects != nullptr ? m_Objects->FindNetworkObject(networkId) : nullptr;
    // An object that is no longer alive counts as not found, so a late message about it changes
    // nothing.
    return object != nullptr && object->IsAlive() ? object : nullptr;
}

// A player's own id names the player; a ship flown by a slot's player is owned by that slot.
std::optional<SNetObjectInfo> CCampaignNetReceiver::FindObject(const uint32_t networkId) const
{
    // Player ids are sorted out before the object lookup; a negative slot means the id is not a
    // player's.
    const int32_t playerSlot = CPlayer::SlotFromNetworkId(static_cast<int32_t>(networkId));
    if (playerSlot >= 0)
    {
        return PlayerOf(playerSlot) != nullptr ? std::optional(SNetObjectInfo{false, playerSlot})
                                               : std::nullopt;
    }
    IMatterObject* const object = Object(networkId);
    if (object == nullptr)
    {
        return std::nullopt;
    }
    SNetObjectInfo info;
    // All the bits of kTagShip must be set; a plain nonzero test would also accept a type that
    // shares just some of them.
    info.m_Ship = (object->GetTypeTag() & kTagShip) == kTagShip;
    // The owner is found by comparing ships, not ids. When no slot's player flies the object, the
    // owner keeps its default.
    for (int slot = 0; slot < VandekNet::kSlots; ++slot)
    {
        const CPlayer* const player = PlayerOf(slot);
        if (player != nullptr && player->GetShip() != nullptr &&
            static_cast<const IMatterObject*>(player->GetShip()) == object)
        {
            info.m_OwnerSlot = slot;
        }
    }
    return info;
}

// A destroyed ship dies here as it did there (its burst, drops and sound); any other object leaves.
void CCampaignNetReceiver::OnKillObject(const uint32_t networkId, const bool ship)
{
    IMatterObject* const object = Object(networkId);
    if (object == nullptr)
    {
        return;
    }
    // The message's ship flag picks the branch, not the object's type tag. A non-ship is removed
    // even if this cast succeeds, and a ship that fails the cast is destroyed at once instead of
    // at its next update.
    auto* const part = dynamic_cast<NetworkControlledObject*>(object);
    if (ship && part != nullptr)
    {
        // It explodes at its next update, as it did at the host.
        part->MarkNetworkKilled();
    }
    else if (ship)
    {
        object->Destroy();
    }
    else
    {
        object->Remove();
    }
}

void CCampaignNetReceiver::OnTeleportObject(const SNetTeleport& teleport)
{
    const int32_t playerSlot = CPlayer::SlotFromNetworkId(static_cast<int32_t>(teleport.m_NetworkId));
    CPlayer* const player = playerSlot >= 0 ? PlayerOf(playerSlot) : nullptr;
    // A player's id moves the ship that player flies; a player without a ship gives null and the
    // teleport is refused.
    IMatterObject* const object = player != nullptr ? player->GetShip() : Object(teleport.m_NetworkId);
    // Position and angle are both checked before either is set, so the object does not move with
    // its old heading. The angle need only be finite.
    if (object == nullptr || !IsPlace(teleport.m_Position) || !std::isfinite(teleport.m_Angle))
    {
        Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                           "Teleport of object %u not applied", teleport.m_NetworkId);
        return;
    }
    object->SetPosition(teleport.m_Position[0], teleport.m_Position[1], teleport.m_Position[2], true);
    object->SetOrientation(teleport.m_Angle, true);
}

void CCampaignNetReceiver::OnDoorState(const uint32_t networkId, const bool open)
{
    IMatterObject* const object = Object(networkId);
    // An id that names something other than a door is ignored.
    IDoor* const door = object != nullptr ? object->AsDoor() : nullptr;
    if (door != nullptr)
    {
        door->ApplyHostState(open);
    }
}

// The mission takes the end in the form it sends it.
void CCampaignNetReceiver::OnExitMission(const SNetExitMission& exit)
{
    // The source itself may be empty, and calling an empty std::function throws.
    CMission* const mission = m_Mission ? m_Mission() : nullptr;
    if (mission == nullptr)
    {
        return;
    }
    // Three words, then one byte for each objective: with 5 objectives the payload is 12 + 5 = 17
    // bytes, and the third word holds 5.
    std::vector<uint8_t> payload;
    AppendWord(payload, exit.m_Result);
    AppendWord(payload, exit.m_Flag);
    AppendWord(payload, static_cast<uint32_t>(exit.m_Objectives.size()));
    payload.insert(payload.end(), exit.m_Objectives.begin(), exit.m_Objectives.end());
    mission->ReceiveExitMission(payload);
}

// The remote player's beam takes the target its computer chose; the point is relative to the target.
void CCampaignNetReceiver::OnGravityTarget(const SNetGravityTarget& target)
{
    CPlayer* const player = RemotePlayerOf(static_cast<int>(target.m_Slot));
    CPlayerShip* const ship = player != nullptr ? player->GetShip() : nullptr;
    if (ship == nullptr || !IsPlace(target.m_Point))
    {
        return;
    }
    // The old beam ends before the new target is looked up, so it stays off when the message names
    // no target or one not found here. A message with a bad point returned earlier and leaves the
    // beam as it was.
    ship->EndGravity();
    if (target.m_Target == NetLayout::kNoTarget)
    {
        return;
    }
    if (IMatterObject* const object = Object(target.m_Target))
    {
        // The offset is added to where the target is on this computer: a target at (100, 50, 0)
        // with the point (5, -2, 0) is held at (105, 48, 0).
        const Corvath::Vector3 at = object->GetPosition();
        ship->StartGravity(object,
                           {at.x + target.m_Point[0], at.y + target.m_Point[1], at.z + target.m_Point[2]});
    }
}

void CCampaignNetReceiver::OnTeleportEffect(const SNetTeleportEffect& effect)
{
    CMission* const mission = m_Mission ? m_Mission() : nullptr;
    // The coordinate limit also bounds the effect's value, in either sign. One bad field drops
    // both effects, so an implosion is not shown without its explosion.
    if (mission == nullptr || !IsPlace(effect.m_Destination) || !IsPlace(effect.m_Origin) ||
        !std::isfinite(effect.m_Value) || std::fabs(effect.m_Value) > kMostCoordinate)
    {
        return;
    }
    // The object's departure implodes at the origin and its arrival explodes at the destination,
    // both with the same value.
    mission->SpawnImplosion(effect.m_Value, ToVector(effect.m_Origin));
    mission->SpawnExplosion(effect.m_Value, ToVector(effect.m_Destination));
}

void CCampaignNetReceiver::OnUnpause()
{
    if (CMission* const mission = m_Mission ? m_Mission() : nullptr)
    {
        mission->ReceiveUnpause();
    }
}
