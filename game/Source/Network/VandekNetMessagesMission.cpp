/*
 * Carries what happens during a mission: unpausing, latencies, destroyed objects, the mission's
 * end, gravity beams, teleports and doors. Senders either do nothing away from the host or, for
 * ships, beams and teleports, may run on any machine. On arrival a handler parses the payload and
 * passes it to m_Messages.m_Receiver. For kills, beams and teleports the host first checks through
 * OwnsSlot that the sender plays the slot concerned, and afterwards relays the news to the other
 * clients. Kills, teleports and door states also need an object the receiver can find, and are
 * ignored without it.
 */
#include "Network/NetGameMessageId.h"
#include "Network/NetGameReceiver.h"
#include "Network/VandekNet.h"
#include "Toolbox/Log.h"

namespace
{

const Corvath::LogSource kLog{0x3A2, "Source/Network/VandekNetMessagesMission"};

// The flag travels as one byte, 0 or 1, after the object's id. KillShip sets it to mark a ship,
// and the relay in OnKillObject passes on the flag it received.
Corvath::NetPacketRef KillPacket(const uint32_t networkId, const bool flag)
{
    Corvath::NetPacketRef packet = Corvath::PacketOps::NewPacket(MSG_KILL_OBJECT, 64);
    packet->WriteUint32(networkId);
    packet->WriteUint8(flag ? 1 : 0);
    return packet;
}

} // namespace

void VandekNet::SendUnpause()
{
    if (m_Hosting)
    {
        // The message has no payload, and OnUnpause treats one that carries any as malformed.
        Send(Corvath::PacketOps::NewPacket(SRV_UNPAUSE, 8));
    }
}

int VandekNet::OnUnpause(VandekConnection& record, Corvath::NetPacket& packet)
{
    if (!ReadEmpty(packet))
    {
        return Malformed(record, SRV_UNPAUSE);
    }
    if (m_Messages.m_Receiver != nullptr)
    {
        m_Messages.m_Receiver->OnUnpause();
    }
    return 1;
}

void VandekNet::SendLatencies(const SNetLatencies& latencies)
{
    // The list holds connections and not the host, so it must stay below the number of computers:
    // with a limit of 4, at most 3 entries. A longer list is dropped without a word.
    if (!m_Hosting || latencies.m_ConnectionMilliseconds.size() >= NetLayout::kMaxComputers)
    {
        return;
    }
    Corvath::NetPacketRef packet = Corvath::PacketOps::NewPacket(SRV_LATENCIES, 64);
    WriteLatencies(*packet, latencies);
    Send(packet);
}

int VandekNet::OnLatencies(VandekConnection& record, Corvath::NetPacket& packet)
{
    const std::optional<SNetLatencies> latencies = ReadLatencies(packet);
    if (!latencies)
    {
        return Malformed(record, SRV_LATENCIES);
    }
    if (m_Messages.m_Receiver != nullptr)
    {
        m_Messages.m_Receiver->OnLatencies(*latencies);
    }
    return 1;
}

// Any machine reports the destruction of a ship; other networked objects die only by the host's word.
void VandekNet::KillShip(const uint32_t networkId)
{
    Send(KillPacket(networkId, true));
}

// On a client the call does nothing; the object stays until the host's kill arrives.
void VandekNet::KillObject(const uint32_t networkId, const bool flag)
{
    if (m_Hosting)
    {
        Send(KillPacket(networkId, flag));
    }
}

int VandekNet::OnKillObject(VandekConnection& record, Corvath::NetPacket& packet)
{
    const std::optional<SNetKillObject> kill = ReadKillObject(packet);
    if (!kill)
    {
        return Malformed(record, MSG_KILL_OBJECT);
    }
    // Without a receiver nothing can be found, so the return below also guards the unchecked use
    // of m_Receiver further down.
    const std::optional<SNetObjectInfo> object = m_Messages.m_Receiver != nullptr
                                                     ? m_Messages.m_Receiver->FindObject(kill->m_NetworkId)
                                                     : std::nullopt;
    // This comes before the ownership check, so a late report of an object that is already gone is
    // not counted against the sender.
    if (!object)
    {
        // Gone already here, or never known: nothing to remove.
        Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(),
                           "Kill of unknown object %u ignored", kill->m_NetworkId);
        return 1;
    }
    // A client may only report its own ship's end.
    if (m_Hosting && (!kill->m_Ship || !object->m_Ship || !object->m_OwnerSlot ||
                      !OwnsSlot(record, static_cast<uint32_t>(*object->m_OwnerSlot))))
    {
        CountViolation(record, "kill of an object it does not own");
        return 1;
    }
    m_Messages.m_Receiver->OnKillObject(kill->m_NetworkId, kill->m_Ship);
    if (m_Hosting)
    {
        SendExcept(record, KillPacket(kill->m_NetworkId, kill->m_Ship));
    }
    return 1;
}

void VandekNet::SendExitMission(const SNetExitMission& exit)
{
    // Exactly kMaxObjectives entries still fit; one more and nothing is sent.
    if (!m_Hosting || exit.m_Objectives.size() > NetLayout::kMaxObjectives)
    {
        return;
    }
    Corvath::NetPacketRef packet = Corvath::PacketOps::NewPacket(SRV_EXIT_MISSION, 64);
    WriteExitMission(*packet, exit);
    Send(packet);
}

int VandekNet::OnExitMission(VandekConnection& record, Corvath::NetPacket& packet)
{
    const std::optional<SNetExitMission> exit = ReadExitMission(packet);
    if (!exit)
    {
        return Malformed(record, SRV_EXIT_MISSION);
    }
    if (m_Messages.m_Receiver != nullptr)
    {
        m_Messages.m_Receiver->OnExitMission(*exit);
    }
    return 1;
}

// The beam of a player played here only; the slot keeps its target on every machine.
void VandekNet::SetGravityTarget(const SNetGravityTarget& target)
{
    // The range is tested first because the slot indexes m_Slots in the tests after it.
    if (target.m_Slot >= kSlots || !m_Slots[target.m_Slot].m_Present || !m_Slots[target.m_Slot].m_Local)
    {
        return;
    }
    Corvath::NetPacketRef packet = Corvath::PacketOps::NewPacket(MSG_SET_GRAVITY_TARGET, 64);
    WriteGravityTarget(*packet, target);
    Send(packet);
}

int VandekNet::OnGravityTarget(VandekConnection& record, Corvath::NetPacket& packet)
{
    const std::optional<SNetGravityTarget> target = ReadGravityTarget(packet);
    if (!target)
    {
        return Malformed(record, MSG_SET_GRAVITY_TARGET);
    }
    // OwnsSlot has to come first, since it also keeps the index in range. On a client it accepts
    // any valid slot, so the m_Local test is what keeps incoming news from replacing the beam of a
    // player who plays here.
    if (!OwnsSlot(record, target->m_Slot) || m_Slots[target->m_Slot].m_Local)
    {
        CountViolation(record, "gravity beam of a slot it does not play");
        return 1;
    }
    if (m_Messages.m_Receiver != nullptr)
    {
        m_Messages.m_Receiver->OnGravityTarget(*target);
    }
    if (m_Hosting)
    {
        Corvath::NetPacketRef relay = Corvath::PacketOps::NewPacket(MSG_SET_GRAVITY_TARGET, 64);
        WriteGravityTarget(*relay, *target);
        SendExcept(record, relay);
    }
    return 1;
}

void VandekNet::SendTeleport(const SNetTeleport& teleport)
{
    // There is no ownership check on sending; the host makes it on arrival and refuses a client's
    // teleport of something it does not own.
    Corvath::NetPacketRef packet = Corvath::PacketOps::NewPacket(MSG_TELEPORT_OBJECT, 64);
    WriteTeleport(*packet, teleport);
    Send(packet);
}

int VandekNet::OnTeleportObject(VandekConnection& record, Corvath::NetPacket& packet)
{
    const std::optional<SNetTeleport> teleport = ReadTeleport(packet);
    if (!teleport)
    {
        return Malformed(record, MSG_TELEPORT_OBJECT);
    }
    const std::optional<SNetObjectInfo> object =
        m_Messages.m_Receiver != nullptr ? m_Messages.m_Receiver->FindObject(teleport->m_NetworkId)
                                         : std::nullopt;
    if (!object)
    {
        Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(),
                           "Teleport of unknown object %u ignored", teleport->m_NetworkId);
        return 1;
    }
    // A client moves only what it owns.
    if (m_Hosting && (!object->m_OwnerSlot || !OwnsSlot(record, static_cast<uint32_t>(*object->m_OwnerSlot))))
    {
        CountViolation(record, "teleport of an object it does not own");
        return 1;
    }
    m_Messages.m_Receiver->OnTeleportObject(*teleport);
    if (m_Hosting)
    {
        Corvath::NetPacketRef relay = Corvath::PacketOps::NewPacket(MSG_TELEPORT_OBJECT, 64);
        WriteTeleport(*relay, *teleport);
        SendExcept(record, relay);
    }
    return 1;
}

// A client never moves a door during play: the host's word moves it.
bool VandekNet::SetDoorState(const uint32_t networkId, const bool open)
{
    // The result tells the caller whether the door may move here. A client gets true outside a
    // game and false during one, and sends nothing either way; the host announces the state and
    // gets true.
    if (!m_Hosting)
    {
        return !m_InGame;
    }
    Corvath::NetPacketRef packet = Corvath::PacketOps::NewPacket(SRV_SET_DOOR_STATE, 64);
    packet->WriteUint32(networkId);
    packet->WriteUint8(open ? 1 : 0);
    Send(packet);
    return true;
}

int VandekNet::OnDoorState(VandekConnection& record, Corvath::NetPacket& packet)
{
    const std::optional<SNetDoorState> door = ReadDoorState(packet);
    if (!door)
    {
        return Malformed(record, SRV_SET_DOOR_STATE);
    }
    // The null test must stay first, since FindObject is called on the same pointer.
    if (m_Messages.m_Receiver == nullptr || !m_Messages.m_Receiver->FindObject(door->m_NetworkId))
    {
        Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(),
                           "Door state of unknown object %u ignored", door->m_NetworkId);
        return 1;
    }
    m_Messages.m_Receiver->OnDoorState(door->m_NetworkId, door->m_Open);
    return 1;
}

void VandekNet::SendTeleportEffect(const SNetTeleportEffect& effect)
{
    if (!m_Hosting)
    {
        return;
    }
    Corvath::NetPacketRef packet = Corvath::PacketOps::NewPacket(SRV_CREATE_TELEPORT_FX, 64);
    WriteTeleportEffect(*packet, effect);
    Send(packet);
}

int VandekNet::OnTeleportEffect(VandekConnection& record, Corvath::NetPacket& packet)
{
    const std::optional<SNetTeleportEffect> effect = ReadTeleportEffect(packet);
    if (!effect)
    {
        return Malformed(record, SRV_CREATE_TELEPORT_FX);
    }
    // The effect is tied to no object lookup, unlike a door state, so it is handed on as soon as
    // it parses.
    if (m_Messages.m_Receiver != nullptr)
    {
        m_Messages.m_Receiver->OnTeleportEffect(*effect);
    }
    return 1;
}
