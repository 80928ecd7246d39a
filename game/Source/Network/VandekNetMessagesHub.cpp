/*
 * Carries the campaign hub's traffic between host and clients: settings, the player page, cursor
 * moves, the controlling slot, action changes, ready marks and voice activity. FillMessageHandlers
 * ties message ids to handlers, so it has to run before packets are dispatched through m_Handlers.
 * The handlers for what clients may send read the payload, check that the sender plays the slot
 * concerned, tell the receiver if one is set, and at the host relay the news to the other clients.
 * They share m_Slots for ownership, m_Records for connections, and m_Messages for the receiver,
 * the controller and the talking bits.
 */
#include "Network/NetGameMessageId.h"
#include "Network/NetGameReceiver.h"
#include "Network/VandekNet.h"
#include "Toolbox/Log.h"

#include "Core/Services/NameTable.h"

#include <algorithm>

namespace
{

const Corvath::LogSource kLog{0x3A0, "Source/Network/VandekNetMessagesHub"};

// The slot goes first and the value second. The first send and the host's relay both build their
// packet here, so the two cannot drift apart in layout.
Corvath::NetPacketRef SlotValuePacket(const uint16_t id, const uint32_t slot, const uint32_t value)
{
    Corvath::NetPacketRef packet = Corvath::PacketOps::NewPacket(id, 64);
    packet->WriteUint32(slot);
    packet->WriteUint32(value);
    return packet;
}

} // namespace

// The table is indexed by message id, and a new message needs its entry here or in
// FillObjectHandlers. That call comes last, so an id set in both places would keep the later
// handler.
void VandekNet::FillMessageHandlers()
{
    m_Handlers[MSG_CAMPAIGN_SETTINGS] = &VandekNet::OnCampaignSettings;
    m_Handlers[MSG_CAMPAIGN_PLAYERS] = &VandekNet::OnCampaignPlayers;
    m_Handlers[MSG_CAMPAIGN_MOVEMENT] = &VandekNet::OnCampaignMovement;
    m_Handlers[SRV_SET_CONTROLLER] = &VandekNet::OnSetController;
    m_Handlers[MSG_PLAYER_PROFILE] = &VandekNet::OnPlayerProfile;
    m_Handlers[SRV_PLAYER_DATA] = &VandekNet::OnPlayerData;
    m_Handlers[MSG_ACTION_SELECTOR_CHANGE] = &VandekNet::OnActionSelectorChange;
    m_Handlers[SRV_MONEY_UPDATE] = &VandekNet::OnMoneyUpdate;
    m_Handlers[MSG_PLAYER_READY] = &VandekNet::OnPlayerReady;
    m_Handlers[MSG_PLAYER_UNREADY] = &VandekNet::OnPlayerUnready;
    m_Handlers[MSG_FIX_THE_CURSOR] = &VandekNet::OnFixTheCursor;
    m_Handlers[MSG_WHY] = &VandekNet::OnMenuState;
    m_Handlers[SRV_SET_VOICE_ACTIVE] = &VandekNet::OnVoiceActive;
    m_Handlers[SRV_UNPAUSE] = &VandekNet::OnUnpause;
    m_Handlers[SRV_LATENCIES] = &VandekNet::OnLatencies;
    m_Handlers[MSG_KILL_OBJECT] = &VandekNet::OnKillObject;
    m_Handlers[SRV_EXIT_MISSION] = &VandekNet::OnExitMission;
    m_Handlers[MSG_SET_GRAVITY_TARGET] = &VandekNet::OnGravityTarget;
    m_Handlers[MSG_TELEPORT_OBJECT] = &VandekNet::OnTeleportObject;
    m_Handlers[SRV_SET_DOOR_STATE] = &VandekNet::OnDoorState;
    m_Handlers[SRV_CREATE_TELEPORT_FX] = &VandekNet::OnTeleportEffect;
    m_Handlers[MSG_MENU_CONTROL] = &VandekNet::OnHubRequest;
    m_Handlers[MSG_MENU_CONTROL_BULK] = &VandekNet::OnHubAnswer;
    FillObjectHandlers();
}

// The origin is recognised by its address, so callers must pass the record that lives in m_Records
// and not a copy. With A, B and C joined, news from A goes to B and C. Connections still joining
// or already closing are left out.
void VandekNet::SendExcept(const VandekConnection& origin, const Corvath::NetPacketRef& packet)
{
    std::vector<Corvath::PacketizedSocket*> targets;
    for (const auto& [socket, record] : m_Records)
    {
        if (&record != &origin && record.m_JoinState >= kJoinJoined && !record.m_Closing)
        {
            targets.push_back(record.m_Socket);
        }
    }
    // With a single client the origin is the only record, so there is nobody left to send to.
    if (!targets.empty())
    {
        Corvath::PacketizedSocket::SendToMany(packet, targets);
    }
}

// At the host: the client plays the slot. At a client every slot news comes from the host, which decides.
bool VandekNet::OwnsSlot(const VandekConnection& record, const uint32_t slot) const
{
    // This test guards the index into m_Slots below, and on a client it is the whole check.
    // Handlers rely on it before they use the slot themselves.
    if (slot >= kSlots)
    {
        return false;
    }
    // A slot played at the host has a null owner, which matches no connection's socket, so a
    // client cannot act for the host's own players.
    return m_Hosting ? m_Slots[slot].m_Present && m_Slots[slot].m_Owner == record.m_Socket : true;
}

// Logs the drop and counts it against the sender. The result is true so that a handler can return
// it directly: it becomes the same 1 the handlers return for a message they have dealt with.
bool VandekNet::Malformed(VandekConnection& record, const uint16_t id)
{
    Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                       "Malformed %s from connection %u dropped", NetMessageName(id), record.m_Serial);
    CountViolation(record, "malformed payload");
    return true;
}

// The slot must already be in range. An owner without a record, as for the host's own slots, gives
// nullptr. The result points into m_Records and must not be kept once that record may be removed.
VandekConnection* VandekNet::OwnerRecord(const int slot)
{
    const auto found = m_Records.find(m_Slots[slot].m_Owner);
    return found != m_Records.end() ? &found->second : nullptr;
}

void VandekNet::SendCampaignSettings(const SNetCampaignSettings& settings)
{
    Corvath::NetPacketRef packet = Corvath::PacketOps::NewPacket(MSG_CAMPAIGN_SETTINGS, 1024);
    WriteCampaignSettings(*packet, settings);
    Send(packet);
}

// A client may change the campaign's settings and cursor only for the controlling player it plays.
int VandekNet::OnCampaignSettings(VandekConnection& record, Corvath::NetPacket& packet)
{
    const std::optional<SNetCampaignSettings> settings = ReadCampaignSettings(packet);
    if (!settings)
    {
        return Malformed(record, MSG_CAMPAIGN_SETTINGS);
    }
    // The check stands before both the receiver and the relay, so a refused change takes effect
    // nowhere.
    if (m_Hosting && !OwnsSlot(record, m_Messages.m_Controller))
    {
        CountViolation(record, "settings from a computer that does not control the campaign");
        return 1;
    }
    if (m_Messages.m_Receiver != nullptr)
    {
        m_Messages.m_Receiver->OnCampaignSettings(*settings);
    }
    if (m_Hosting)
    {
        // The relay is written anew from the parsed settings instead of forwarding the sender's
        // bytes, so the other clients get just what was understood here.
        Corvath::NetPacketRef relay = Corvath::PacketOps::NewPacket(MSG_CAMPAIGN_SETTINGS, 1024);
        WriteCampaignSettings(*relay, *settings);
        SendExcept(record, relay);
    }
    return 1;
}

void VandekNet::SendCampaignPlayers(const std::string_view hostName)
{
    if (!m_Hosting)
    {
        return;
    }
    SNetCampaignPlayers players;
    players.m_HostName = std::string(hostName);
    // The position in this list gives a computer its number: the host is 0 and the first listed
    // connection is 1. Names and sockets are added together to keep both lists in step.
    std::vector<const Corvath::PacketizedSocket*> order;
    for (const VandekConnection* record : GetJoinedConnections())
    {
        // The 1 counts the host itself. With a limit of 4, for example, three connections would be
        // listed and further ones left out.
        if (order.size() + 1 < NetLayout::kMaxComputers)
        {
            order.push_back(record->m_Socket);
            players.m_ConnectionNames.push_back(record->m_Name);
        }
    }
    for (int slot = 0; slot < kSlots; ++slot)
    {
        const SNetPlayer& player = m_Slots[slot];
        const auto at = std::find(order.begin(), order.end(), player.m_Owner);
        // Absence is tested first, or an empty slot with a null owner would pass for one played by
        // the host. An owner at index 1 of the list is written as 2. An owner that is not listed
        // shows as no player, because its number would name no computer on the page.
        players.m_SlotOwners[slot] = !player.m_Present           ? NetLayout::kNoPlayer
                                     : player.m_Owner == nullptr ? uint8_t{0}
                                     : at != order.end() ? static_cast<uint8_t>(at - order.begin() + 1)
                                                         : NetLayout::kNoPlayer;
    }
    Corvath::NetPacketRef packet = Corvath::PacketOps::NewPacket(MSG_CAMPAIGN_PLAYERS, 1024);
    WriteCampaignPlayers(*packet, players);
    Send(packet);
}

int VandekNet::OnCampaignPlayers(VandekConnection& record, Corvath::NetPacket& packet)
{
    const std::optional<SNetCampaignPlayers> players = ReadCampaignPlayers(packet);
    // The sender's role is judged before the payload, so a client's page counts as one violation
    // whether it can be read or not.
    if (m_Hosting)
    {
        CountViolation(record, "player page from a client");
        return 1;
    }
    if (!players)
    {
        return Malformed(record, MSG_CAMPAIGN_PLAYERS);
    }
    if (m_Messages.m_Receiver != nullptr)
    {
        m_Messages.m_Receiver->OnCampaignPlayers(*players);
    }
    // The hub is told even when no receiver is set.
    TellHubComputers(*players);
    return 1;
}

void VandekNet::SendCursorMove(const int32_t direction)
{
    // The code travels as an unsigned word, so a negative direction wraps: -1 is sent as
    // 4294967295.
    const auto code = static_cast<uint32_t>(direction);
    m_Messages.m_LastMovementWas4 = code == 4;
    Corvath::NetPacketRef packet = Corvath::PacketOps::NewPacket(MSG_CAMPAIGN_MOVEMENT, 64);
    packet->WriteUint32(code);
    Send(packet);
}

int VandekNet::OnCampaignMovement(VandekConnection& record, Corvath::NetPacket& packet)
{
    const std::optional<uint32_t> code = ReadWord(packet);
    if (!code)
    {
        return Malformed(record, MSG_CAMPAIGN_MOVEMENT);
    }
    if (m_Hosting && !OwnsSlot(record, m_Messages.m_Controller))
    {
        CountViolation(record, "cursor move from a computer that does not control the campaign");
        return 1;
    }
    if (m_Messages.m_Receiver != nullptr)
    {
        m_Messages.m_Receiver->OnCampaignMovement(*code);
    }
    if (m_Hosting)
    {
        Corvath::NetPacketRef relay = Corvath::PacketOps::NewPacket(MSG_CAMPAIGN_MOVEMENT, 64);
        relay->WriteUint32(*code);
        SendExcept(record, relay);
    }
    return 1;
}

void VandekNet::SetController(const int slot)
{
    if (!m_Hosting || slot < 0 || slot >= kSlots || !m_Slots[slot].m_Present)
    {
        return;
    }
    const auto wanted = static_cast<uint32_t>(slot);
    // An unchanged controller is normally not sent again. While the countdown runs it is, so
    // repeated calls with the same slot each send a packet.
    if (wanted == m_Messages.m_Controller && m_Messages.m_ControllerCountdown <= 0)
    {
        return;
    }
    m_Messages.m_Controller = wanted;
    Corvath::NetPacketRef packet = Corvath::PacketOps::NewPacket(SRV_SET_CONTROLLER, 64);
    packet->WriteUint32(wanted);
    Send(packet);
}

// Starting from 3, three calls bring the countdown to 0; from then on SetController skips an
// unchanged slot. It stops at 0 and does not go negative.
void VandekNet::CountDownFrame()
{
    if (m_Messages.m_ControllerCountdown > 0)
    {
        --m_Messages.m_ControllerCountdown;
    }
}

int VandekNet::OnSetController(VandekConnection& record, Corvath::NetPacket& packet)
{
    const std::optional<uint32_t> slot = ReadSlotOnly(packet);
    if (!slot)
    {
        return Malformed(record, SRV_SET_CONTROLLER);
    }
    // Stored before the receiver is told, and also without one, so the controller is known to
    // whatever asks later.
    m_Messages.m_Controller = *slot;
    if (m_Messages.m_Receiver != nullptr)
    {
        m_Messages.m_Receiver->OnControllerChanged(static_cast<int>(*slot));
    }
    return 1;
}

void VandekNet::SendActionSelectorChange(const int slot, const uint32_t value)
{
    Send(SlotValuePacket(MSG_ACTION_SELECTOR_CHANGE, static_cast<uint32_t>(slot), value));
}

int VandekNet::OnActionSelectorChange(VandekConnection& record, Corvath::NetPacket& packet)
{
    const std::optional<SNetSlotValue> change = ReadSlotValue(packet);
    if (!change)
    {
        return Malformed(record, MSG_ACTION_SELECTOR_CHANGE);
    }
    // At the host this refuses other players' slots. On a client it can refuse nothing but a slot
    // out of range.
    if (!OwnsSlot(record, change->m_Slot))
    {
        CountViolation(record, "action change for a slot it does not play");
        return 1;
    }
    if (m_Messages.m_Receiver != nullptr)
    {
        m_Messages.m_Receiver->OnActionSelector(static_cast<int>(change->m_Slot), change->m_Value);
    }
    if (m_Hosting)
    {
        SendExcept(record, SlotValuePacket(MSG_ACTION_SELECTOR_CHANGE, change->m_Slot, change->m_Value));
    }
    return 1;
}

void VandekNet::SendReady(const int slot, const bool ready)
{
    // The message id itself says ready or not; the payload is just the slot.
    Corvath::NetPacketRef packet =
        Corvath::PacketOps::NewPacket(ready ? MSG_PLAYER_READY : MSG_PLAYER_UNREADY, 64);
    packet->WriteUint32(static_cast<uint32_t>(slot));
    Send(packet);
}

int VandekNet::OnPlayerReady(VandekConnection& record, Corvath::NetPacket& packet)
{
    const std::optional<uint32_t> slot = ReadSlotOnly(packet);
    if (!slot)
    {
        return Malformed(record, MSG_PLAYER_READY);
    }
    if (!OwnsSlot(record, *slot))
    {
        CountViolation(record, "ready for a slot it does not play");
        return 1;
    }
    if (m_Messages.m_Receiver != nullptr)
    {
        m_Messages.m_Receiver->OnReadyChanged(static_cast<int>(*slot), true);
    }
    // The hub's own ready mark is set apart from the receiver's, so it follows even when no
    // receiver is present.
    TellHubReady(*slot, true);
    if (m_Hosting)
    {
        Corvath::NetPacketRef relay = Corvath::PacketOps::NewPacket(MSG_PLAYER_READY, 64);
        relay->WriteUint32(*slot);
        SendExcept(record, relay);
    }
    return 1;
}

// Runs the same steps as OnPlayerReady with the opposite mark. A change to the checks or their
// order belongs in both, or ready and unready would be accepted under different rules.
int VandekNet::OnPlayerUnready(VandekConnection& record, Corvath::NetPacket& packet)
{
    const std::optional<uint32_t> slot = ReadSlotOnly(packet);
    if (!slot)
    {
        return Malformed(record, MSG_PLAYER_UNREADY);
    }
    if (!OwnsSlot(record, *slot))
    {
        CountViolation(record, "unready for a slot it does not play");
        return 1;
    }
    if (m_Messages.m_Receiver != nullptr)
    {
        m_Messages.m_Receiver->OnReadyChanged(static_cast<int>(*slot), false);
    }
    TellHubReady(*slot, false);
    if (m_Hosting)
    {
        Corvath::NetPacketRef relay = Corvath::PacketOps::NewPacket(MSG_PLAYER_UNREADY, 64);
        relay->WriteUint32(*slot);
        SendExcept(record, relay);
    }
    return 1;
}

// Marks every slot the connection plays, since one computer may hold several players. If it plays
// slots 1 and 2 and the bits were 1, talking makes them 1 | 2 | 4 = 7, and silence brings them
// back to 1. A serial that plays no slot leaves the bits alone, but they are still sent.
void VandekNet::SendVoiceActive(const uint32_t connectionSerial, const bool talking)
{
    if (!m_Hosting)
    {
        return;
    }
    for (int slot = 0; slot < kSlots; ++slot)
    {
        const VandekConnection* const owner = m_Slots[slot].m_Present ? OwnerRecord(slot) : nullptr;
        if (owner != nullptr && owner->m_Serial == connectionSerial)
        {
            const auto bit = static_cast<uint8_t>(1u << slot);
            m_Messages.m_TalkingBits =
                talking ? (m_Messages.m_TalkingBits | bit) : (m_Messages.m_TalkingBits & ~bit);
        }
    }
    Corvath::NetPacketRef packet = Corvath::PacketOps::NewPacket(SRV_SET_VOICE_ACTIVE, 64);
    packet->WriteUint8(m_Messages.m_TalkingBits);
    Send(packet);
}

int VandekNet::OnVoiceActive(VandekConnection& record, Corvath::NetPacket& packet)
{
    const std::optional<uint8_t> bits = ReadVoiceActive(packet);
    if (!bits)
    {
        return Malformed(record, SRV_SET_VOICE_ACTIVE);
    }
    // The message holds the full set of bits, so it replaces the old value and is not merged into
    // it.
    m_Messages.m_TalkingBits = *bits;
    if (m_Messages.m_Receiver != nullptr)
    {
        m_Messages.m_Receiver->OnVoiceActive(*bits);
    }
    return 1;
}

bool VandekNet::Kick(const uint32_t serial)
{
    for (auto& [socket, record] : m_Records)
    {
        if (record.m_Serial == serial && m_Hosting)
        {
            Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(),
                               "Kicking connection %u", serial);
            // The loop is left right after the close, so it does not step on through m_Records
            // once a record has been closed. On a client no serial matches and the result is
            // false.
            CloseRecord(record);
            return true;
        }
    }
    return false;
}
