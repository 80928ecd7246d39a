/*
 * Carries the messages about single players between host and clients: profile images, saved state,
 * money, cursors and menu states. An incoming handler parses its packet first and goes to
 * Malformed if that fails. Messages that players originate are then checked against the slots
 * their connection plays, before the receiver, if one is set, gets the parsed values. The host
 * finally passes profiles, cursors and menu states on to the other connections, written anew from
 * those values, while saved state and money travel from the host only.
 */
#include "Network/NetGameMessageId.h"
#include "Network/NetGameReceiver.h"
#include "Network/VandekNet.h"
#include "Toolbox/Log.h"

namespace
{

const Corvath::LogSource kLog{0x3A1, "Source/Network/VandekNetMessagesPlayers"};

constexpr size_t kProfileCapacity = 1196;
constexpr size_t kCursorCapacity = 160;

} // namespace

void VandekNet::SendPlayerProfile(const int slot, const std::span<const uint8_t> image)
{
    // The range check has to come before the cast to uint8_t below: a slot of -1 would otherwise
    // go out as 255.
    if (slot < 0 || slot >= kSlots || image.size() != NetLayout::kProfileBytes)
    {
        return;
    }
    Corvath::NetPacketRef packet = Corvath::PacketOps::NewPacket(MSG_PLAYER_PROFILE, kProfileCapacity);
    WritePlayerProfile(*packet, {static_cast<uint8_t>(slot), {image.begin(), image.end()}});
    Send(packet);
}

int VandekNet::OnPlayerProfile(VandekConnection& record, Corvath::NetPacket& packet)
{
    const std::optional<SNetPlayerProfile> profile = ReadPlayerProfile(packet);
    if (!profile)
    {
        return Malformed(record, MSG_PLAYER_PROFILE);
    }
    // A readable profile for the wrong slot is counted and ends here, so it reaches neither the
    // receiver nor the other clients.
    if (!OwnsSlot(record, profile->m_Slot))
    {
        CountViolation(record, "profile for a slot it does not play");
        return 1;
    }
    if (m_Messages.m_Receiver != nullptr)
    {
        m_Messages.m_Receiver->OnPlayerProfile(profile->m_Slot, profile->m_Image);
    }
    if (m_Hosting)
    {
        Corvath::NetPacketRef relay = Corvath::PacketOps::NewPacket(MSG_PLAYER_PROFILE, kProfileCapacity);
        WritePlayerProfile(*relay, *profile);
        SendExcept(record, relay);
    }
    return 1;
}

void VandekNet::SendPlayerData(const int slot, const VandekConnection* const only)
{
    if (!m_Hosting || slot < 0 || slot >= kSlots || m_Messages.m_Authority == nullptr)
    {
        return;
    }
    Corvath::NetPacketRef packet =
        Corvath::PacketOps::NewPacket(SRV_PLAYER_DATA, NetLayout::kPlayerDataCapacity);
    packet->WriteUint32(static_cast<uint32_t>(slot));
    // The authority writes straight into the packet behind the slot number, so a failure or an
    // oversized state shows only after the fact. The packet is then dropped whole, and no partial
    // state is sent.
    if (!m_Messages.m_Authority->WritePlayerData(slot, *packet) ||
        packet->GetSize() > NetLayout::kPlayerDataCapacity + Corvath::PacketOps::kHeaderReserve + 2)
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "No saved state of slot %d to send", slot);
        return;
    }
    if (only == nullptr)
    {
        Send(packet);
        return;
    }
    // Looked up again by socket because only is const and SendTo works on the record held in the
    // map. A connection that has no record there gets nothing.
    const auto found = m_Records.find(only->m_Socket);
    if (found != m_Records.end())
    {
        SendTo(found->second, packet);
    }
}

int VandekNet::OnPlayerData(VandekConnection& record, Corvath::NetPacket& packet)
{
    const std::optional<SNetPlayerData> data = ReadPlayerData(packet);
    if (!data)
    {
        return Malformed(record, SRV_PLAYER_DATA);
    }
    // A state that parses but does not load is only logged. Unlike an unreadable packet, it does
    // not count against the host's connection.
    if (m_Messages.m_Receiver != nullptr &&
        !m_Messages.m_Receiver->OnPlayerData(static_cast<int>(data->m_Slot), data->m_State))
    {
        Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                           "Saved state of slot %u does not load; the old state is kept", data->m_Slot);
    }
    return 1;
}

// The host's decision overwrites whatever a client showed of its own players' money.
int VandekNet::OnMoneyUpdate(VandekConnection& record, Corvath::NetPacket& packet)
{
    const auto money = ReadMoneyUpdate(packet);
    if (!money)
    {
        return Malformed(record, SRV_MONEY_UPDATE);
    }
    // Slots nobody plays are passed over. The receiver is tested in the loop condition, so without
    // one the loop ends before its first pass.
    for (int slot = 0; slot < kSlots && m_Messages.m_Receiver != nullptr; ++slot)
    {
        if (m_Slots[slot].m_Present)
        {
            m_Messages.m_Receiver->OnMoney(slot, (*money)[slot]);
        }
    }
    return 1;
}

void VandekNet::SendCursors(const NetCursors& cursors)
{
    NetCursors local;
    for (int slot = 0; slot < kSlots; ++slot)
    {
        // Keeps only the cursors of players on this computer, since OnFixTheCursor counts any
        // other as a violation at the far end. Given cursors for slots 0 and 2 with only slot 0
        // local, slot 0 alone is written.
        if (m_Slots[slot].m_Present && m_Slots[slot].m_Local && cursors[slot])
        {
            local[slot] = cursors[slot];
        }
    }
    Corvath::NetPacketRef packet = Corvath::PacketOps::NewPacket(MSG_FIX_THE_CURSOR, kCursorCapacity);
    WriteCursors(*packet, local);
    Send(packet);
}

int VandekNet::OnFixTheCursor(VandekConnection& record, Corvath::NetPacket& packet)
{
    const std::optional<NetCursors> cursors = ReadCursors(packet);
    if (!cursors)
    {
        return Malformed(record, MSG_FIX_THE_CURSOR);
    }
    NetCursors accepted;
    for (int slot = 0; slot < kSlots; ++slot)
    {
        if (!(*cursors)[slot])
        {
            continue;
        }
        // The second test refuses a cursor for a slot played on this computer, even where OwnsSlot
        // accepts the sender. One refused slot ends the handling: nothing is relayed, though
        // cursors of lower slots have already reached the receiver.
        if (!OwnsSlot(record, static_cast<uint32_t>(slot)) || m_Slots[slot].m_Local)
        {
            CountViolation(record, "cursor of a slot it does not play");
            return 1;
        }
        accepted[slot] = (*cursors)[slot];
        if (m_Messages.m_Receiver != nullptr)
        {
            m_Messages.m_Receiver->OnCursor(slot, *accepted[slot]);
        }
    }
    if (m_Hosting)
    {
        Corvath::NetPacketRef relay = Corvath::PacketOps::NewPacket(MSG_FIX_THE_CURSOR, kCursorCapacity);
        WriteCursors(*relay, accepted);
        SendExcept(record, relay);
    }
    return 1;
}

// Compressed here whatever its size; the finalisation leaves a compressed image as it is.
void VandekNet::SendMenuState(const SNetMenuState& state)
{
    Corvath::NetPacketRef packet = Corvath::PacketOps::NewPacket(MSG_WHY, 6 + state.m_Frames.size());
    WriteMenuState(*packet, state);
    if (!Corvath::CompressPacket(*packet))
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "Menu state of slot %u does not compress", state.m_Slot);
        return;
    }
    Send(packet);
}

int VandekNet::OnMenuState(VandekConnection& record, Corvath::NetPacket& packet)
{
    const std::optional<SNetMenuState> state = ReadMenuState(packet);
    if (!state)
    {
        return Malformed(record, MSG_WHY);
    }
    // A client reports only the interfaces of its own players, never the shared one.
    if (m_Hosting && !OwnsSlot(record, state->m_Slot))
    {
        CountViolation(record, "menu state of a slot it does not play");
        return 1;
    }
    if (m_Messages.m_Receiver != nullptr)
    {
        m_Messages.m_Receiver->OnMenuState(*state);
    }
    if (m_Hosting)
    {
        Corvath::NetPacketRef relay = Corvath::PacketOps::NewPacket(MSG_WHY, 6 + state->m_Frames.size());
        WriteMenuState(*relay, *state);
        // The relay is rebuilt from the decoded state and so has to be compressed again. If that
        // fails the other clients get nothing, while the host's own receiver has already been
        // served.
        if (Corvath::CompressPacket(*relay))
        {
            SendExcept(record, relay);
        }
    }
    return 1;
}
