/*
 * Drives object synchronisation and sends what the handlers on the other computers take in.
 * UpdateObjects is the centre: it sets the role of the object map, then sends waiting
 * announcements, trigger firings and collisions, then object updates from the host or ship
 * positions from a client, and inputs last. Triggers arrive between those calls through
 * ReportTriggerFired and FireTrigger, which queue them in m_Sync for the next pass. Times are in
 * microseconds and become seconds only for the simulation.
 */
#include "GameObject/NetworkObjectMap.h"
#include "Input/GameController.h"
#include "Network/NetGameMessageId.h"
#include "Network/NetIdCoding.h"
#include "Network/NetObjectLists.h"
#include "Network/VandekNet.h"
#include "Toolbox/Log.h"

#include <algorithm>

namespace
{

const Corvath::LogSource kLog{0x4C1, "Source/Network/VandekNetObjects"};

// Frame and tick times beyond these are a stalled or reset clock, not play.
constexpr float kLongestFrame = 10.0f;
constexpr float kLongestTick = 1.0f;

// Comparing first keeps the unsigned subtraction from wrapping when the clock steps back; that
// case gives 0. From 1,000,000 to 1,016,000 the result is 0.016, and a gap of 30 seconds with a
// limit of 10 gives 10.
float SecondsBetween(const uint64_t earlier, const uint64_t later, const float longest)
{
    return later > earlier ? std::min(static_cast<float>(later - earlier) * 1e-6f, longest) : 0.0f;
}

} // namespace

void VandekNet::FillObjectHandlers()
{
    m_Handlers[SRV_OBJ_UPD] = &VandekNet::OnObjectUpdate;
    m_Handlers[SRV_MANAGED_OBJ] = &VandekNet::OnManagedObjects;
    m_Handlers[MSG_INPUTS] = &VandekNet::OnInputs;
    m_Handlers[SRV_ACTIVATE_EFFECTS] = &VandekNet::OnActivateEffects;
    m_Handlers[CLI_COLLISION_LIST] = &VandekNet::OnCollisionList;
    m_Handlers[CLI_ACTIVE_OBJECT_LIST] = &VandekNet::OnActiveObjectList;
    m_Handlers[CLI_UNKNOWN_OBJECTS] = &VandekNet::OnUnknownObjects;
    m_Handlers[CLI_PLAYER_POSITIONS] = &VandekNet::OnPlayerPositions;
}

void VandekNet::UseAsObjectMap()
{
    // Passes the address of a member, so this object must stay alive and in place for as long as
    // the map is in use.
    SetNetworkObjectMap(&m_Sync.m_Objects);
}

// The result tells the caller whether to run the trigger on this computer. The replay test has to
// stay first, because a client in a game would otherwise refuse the firing it was just sent.
bool VandekNet::FireTrigger(const SNetTriggerFiring& firing)
{
    if (m_Sync.m_Replaying)
    {
        return true;
    }
    if (!m_Hosting)
    {
        // A client runs the host's firings only; a computer without a game is its own host.
        return IsAuthority();
    }
    Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(), "Fire trigger %d",
                       static_cast<int>(firing.m_TriggerId));
    // A firing that cannot be written is logged, yet the host still runs it, so the result stays
    // true.
    if (!m_Sync.m_Effects.Write(firing))
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "Trigger %u has too many values to send", firing.m_TriggerId);
    }
    return true;
}

bool VandekNet::ReportTriggerFired(const int32_t triggerId, const uint32_t targetNetworkId,
                                   const std::span<const float> values)
{
    if (triggerId < 0)
    {
        // A trigger outside a set has no id the other computers know.
        return m_Hosting || m_Sync.m_Replaying;
    }
    SNetTriggerFiring firing;
    firing.m_TriggerId = static_cast<uint32_t>(triggerId);
    // Network id 0 stands for no target, and m_Target is then left unset.
    if (targetNetworkId != 0)
    {
        firing.m_Target = targetNetworkId;
    }
    firing.m_Values.assign(values.begin(), values.end());
    return FireTrigger(firing);
}

void VandekNet::UpdateObjects()
{
    const bool client = !m_Hosting && GetServerJoinState() >= kJoinJoined;
    const bool on = m_Hosting || client;
    // Runs once, on the pass where the session ends. Clearing the asked ids as well lets a later
    // session ask for the same numbers again.
    if (m_Sync.m_WasOn && !on)
    {
        m_Sync.m_Objects.Clear();
        m_Sync.m_Asked.clear();
    }
    m_Sync.m_WasOn = on;
    m_Sync.m_Objects.SetRole(on, m_Hosting, m_InGame);
    const bool alone = m_Hosting && GetJoinedConnections().empty();
    const uint64_t now = static_cast<uint64_t>(std::max<int64_t>(m_ClockSource.NowMicroseconds(), 0));
    const float dt = m_Sync.m_LastFrame != 0 ? SecondsBetween(m_Sync.m_LastFrame, now, kLongestFrame) : 0.0f;
    // Stored before the early return below, so the first pass inside a mission measures one frame
    // and not all the time spent waiting for it.
    m_Sync.m_LastFrame = now;
    // With no client joined, waiting firings are taken and thrown away, so they do not pile up for
    // somebody who joins later.
    if (alone)
    {
        m_Sync.m_Objects.ClearManaged();
        m_Sync.m_Effects.TakePackets();
    }
    if (!on || !m_InGame)
    {
        return;
    }
    // Announcements go out ahead of trigger firings, and both ahead of object updates, so that a
    // new object is named before a message refers to it.
    if (m_Hosting && !alone)
    {
        if (const Corvath::NetPacketRef announcement = m_Sync.m_Objects.TakeManagedPacket())
        {
            Send(announcement);
        }
        for (const Corvath::NetPacketRef& effects : m_Sync.m_Effects.TakePackets())
        {
            Send(effects);
        }
    }
    SendCollisions();
    // Advance stands on the left so that the tick moves on for clients too, although only the host
    // sends updates.
    if (m_Sync.m_Tick.Advance(now) && m_Hosting)
    {
        SendObjectUpdates(now);
    }
    if (client)
    {
        m_Sync.m_Objects.Correct(dt);
        SendPlayerPositions();
    }
    // An unset m_InputsHeld callback means that inputs are not held back.
    if (!alone && !(m_Sync.m_InputsHeld && m_Sync.m_InputsHeld()))
    {
        SendInputs();
    }
}

void VandekNet::SendObjectUpdates(const uint64_t now)
{
    // The first update has no earlier one to measure from and takes the nominal tick length.
    const float tick = m_Sync.m_LastTick != 0 ? SecondsBetween(m_Sync.m_LastTick, now, kLongestTick)
                                              : CNetUpdateTick::kTickMicroseconds * 1e-6f;
    m_Sync.m_LastTick = now;
    CNetObjectUpdatePacker packer(now);
    m_Sync.m_Objects.WriteUpdates(packer, now, tick);
    for (const Corvath::NetPacketRef& packet : packer.TakePackets())
    {
        Send(packet);
    }
}

void VandekNet::SendInputs()
{
    Corvath::NetPacketRef packet = Corvath::PacketOps::NewPacket(MSG_INPUTS, kNetInputsCapacity);
    bool written = false;
    for (int slot = 0; slot < kSlots; ++slot)
    {
        NetInputValues values{};
        const SNetPlayer& player = m_Slots[slot];
        if (!player.m_Local)
        {
            continue;
        }
        // An input source, when set, replaces the controllers altogether; a slot it declines is
        // skipped without falling back to its controller.
        if (m_Sync.m_InputSource)
        {
            if (!m_Sync.m_InputSource(slot, values))
            {
                continue;
            }
        }
        else if (player.m_Controller != nullptr)
        {
            // Spare controls are cut off and missing ones stay 0: a controller with three controls
            // fills values 0 to 2.
            const uint32_t count = std::min<uint32_t>(player.m_Controller->GetControlCount(), kNetInputCount);
            for (uint32_t i = 0; i < count; ++i)
            {
                values[i] = player.m_Controller->GetValue(i);
            }
        }
        else
        {
            continue;
        }
        // WritePlayer has to be the left operand. The other way round, the first player written
        // would stop the call for those after it.
        written = m_Sync.m_Inputs.WritePlayer(*packet, static_cast<uint32_t>(slot), values) || written;
    }
    // The end marker is added only when some player wrote something; otherwise the packet is
    // discarded unsent.
    if (written)
    {
        packet->WriteUint8(kNetInputsEnd);
        Send(packet);
    }
}

void VandekNet::SendCollisions()
{
    std::vector<uint32_t> ids;
    // Emptied on every call, whether or not a packet comes of it, so a collision is reported once
    // at most.
    while (!m_Sync.m_Collisions.empty())
    {
        ids.push_back(m_Sync.m_Collisions.top());
        m_Sync.m_Collisions.pop();
    }
    if (const Corvath::NetPacketRef packet = BuildCollisionPacket(ids))
    {
        Send(packet);
    }
}

void VandekNet::SendActiveObjects()
{
    const std::vector<uint32_t> ids = m_Sync.m_Objects.ActiveIds(true);
    for (const Corvath::NetPacketRef& packet :
         BuildStepIdPackets(CLI_ACTIVE_OBJECT_LIST, ids, ActiveListCapacity(ids.size())))
    {
        Send(packet);
    }
}

void VandekNet::SendPlayerPositions()
{
    if (m_Sync.m_Ships == nullptr)
    {
        return;
    }
    SNetPlayerPositions positions;
    // The sender's own clock; OnPlayerPositions measures the time between reports by the host's
    // clock instead.
    positions.m_Time = static_cast<uint64_t>(std::max<int64_t>(m_ClockSource.NowMicroseconds(), 0));
    for (int slot = 0; slot < kSlots; ++slot)
    {
        SNetPlayerPosition place;
        float topSpeed = 0.0f;
        // A ship at exactly 0, 0 is treated as not placed yet and left out of the report.
        if (!m_Slots[slot].m_Local || !m_Sync.m_Ships->GetShip(slot, place, topSpeed) ||
            (place.m_Position.x == 0.0f && place.m_Position.y == 0.0f))
        {
            continue;
        }
        place.m_Slot = static_cast<uint32_t>(slot);
        Corvath::Log2Write(Corvath::LOG_VERBOSE, kLog.MessageId(__LINE__), kLog.Path(),
                           "Player %d: orientation %.4f, cursor @ %.2f, %.2f", slot, place.m_Angle,
                           place.m_Cursor.x, place.m_Cursor.y);
        positions.m_Players.push_back(place);
    }
    if (positions.m_Players.empty())
    {
        return;
    }
    Corvath::NetPacketRef packet =
        Corvath::PacketOps::NewPacket(CLI_PLAYER_POSITIONS, kNetPlayerPositionsCapacity);
    WritePlayerPositions(*packet, positions);
    Send(packet);
}
