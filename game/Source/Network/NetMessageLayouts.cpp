/*
 * Converts game messages between structs and packet bytes. Each reader takes the fields in the
 * order they are laid out, through a CNetPayloadReader, and states its limits along the way. The
 * results of those checks are not looked at one by one: a reader runs to its end and returns the
 * value only if Complete() agrees, otherwise nothing. The writers check no limits, so a sender has
 * to keep its values within what the matching reader accepts.
 */
#include "Network/NetMessageLayouts.h"

#include "Network/NetPayloadReader.h"

#include <algorithm>

void WriteCampaignSettings(Corvath::NetPacket& packet, const SNetCampaignSettings& settings)
{
    for (const uint32_t value : settings.m_Settings)
    {
        packet.WriteUint32(value);
    }
    packet.WriteString(settings.m_Text1);
    packet.WriteString(settings.m_Text2);
}

std::optional<SNetCampaignSettings> ReadCampaignSettings(Corvath::NetPacket& packet)
{
    CNetPayloadReader reader(packet);
    SNetCampaignSettings settings;
    for (int i = 0; i < 3; ++i)
    {
        settings.m_Settings[i] = reader.U32();
    }
    // Only the fourth setting is limited. The writer sends it as a full word, so a value of 256
    // would go out and be refused here.
    settings.m_Settings[3] = reader.U32Upto(0xFF);
    settings.m_Text1 = reader.String(NetLayout::kMaxText);
    settings.m_Text2 = reader.String(NetLayout::kMaxText);
    return reader.Complete() ? std::optional(settings) : std::nullopt;
}

void WriteCampaignPlayers(Corvath::NetPacket& packet, const SNetCampaignPlayers& players)
{
    // The count includes the host, whose name is sent apart from the others: two connections give
    // 3.
    packet.WriteUint8(static_cast<uint8_t>(players.m_ConnectionNames.size() + 1));
    packet.WriteString(players.m_HostName);
    for (const std::string& name : players.m_ConnectionNames)
    {
        packet.WriteString(name);
    }
    for (const uint8_t owner : players.m_SlotOwners)
    {
        packet.WriteUint8(owner);
    }
}

std::optional<SNetCampaignPlayers> ReadCampaignPlayers(Corvath::NetPacket& packet)
{
    CNetPayloadReader reader(packet);
    const uint8_t computers = reader.U8();
    // Each name takes at least its NUL and the four slot bytes follow.
    reader.Require(computers >= 1 && computers <= NetLayout::kMaxComputers &&
                   reader.Remaining() >= computers + size_t{NetLayout::kSlots});
    SNetCampaignPlayers players;
    players.m_HostName = reader.String(NetLayout::kMaxText);
    // Starts at 1 because the host's name has been read. It also stops when the bytes run out, so
    // a false count cannot keep it adding names.
    for (uint8_t i = 1; i < computers && reader.Remaining() > 0; ++i)
    {
        players.m_ConnectionNames.push_back(reader.String(NetLayout::kMaxText));
    }
    // Catches a loop that ended early: for 3 computers, two connection names must have been read.
    reader.Require(players.m_ConnectionNames.size() + 1 == computers);
    for (uint8_t& owner : players.m_SlotOwners)
    {
        owner = reader.U8();
        // An owner must be one of the announced computers or the no-player mark: with 3 computers,
        // 0 to 2 pass.
        reader.Require(owner == NetLayout::kNoPlayer || owner < computers);
    }
    return reader.Complete() ? std::optional(players) : std::nullopt;
}

void WritePlayerProfile(Corvath::NetPacket& packet, const SNetPlayerProfile& profile)
{
    packet.WriteUint8(profile.m_Slot);
    // The image goes out without a length, and the reader takes exactly kProfileBytes, so the
    // image has to be that size.
    packet.WriteBytes(profile.m_Image);
}

std::optional<SNetPlayerProfile> ReadPlayerProfile(Corvath::NetPacket& packet)
{
    CNetPayloadReader reader(packet);
    SNetPlayerProfile profile;
    profile.m_Slot = reader.U8Upto(NetLayout::kSlots - 1);
    profile.m_Image = reader.Bytes(NetLayout::kProfileBytes);
    return reader.Complete() ? std::optional(profile) : std::nullopt;
}

std::optional<SNetPlayerData> ReadPlayerData(Corvath::NetPacket& packet)
{
    CNetPayloadReader reader(packet);
    SNetPlayerData data;
    data.m_Slot = reader.U32Upto(NetLayout::kSlots - 1);
    const size_t state = reader.Remaining();
    // The state has no length field and runs to the payload's end. The 4 added bytes are the slot
    // word, which counts towards the capacity; an empty state is refused.
    reader.Require(state > 0 && state + 4 <= NetLayout::kPlayerDataCapacity);
    data.m_State = reader.Bytes(state);
    return reader.Complete() ? std::optional(data) : std::nullopt;
}

std::optional<uint32_t> ReadSlotOnly(Corvath::NetPacket& packet)
{
    CNetPayloadReader reader(packet);
    // The slot is a whole word here, while the profile and menu messages carry it as one byte.
    const uint32_t slot = reader.U32Upto(NetLayout::kSlots - 1);
    return reader.Complete() ? std::optional(slot) : std::nullopt;
}

std::optional<SNetSlotValue> ReadSlotValue(Corvath::NetPacket& packet)
{
    CNetPayloadReader reader(packet);
    SNetSlotValue value;
    value.m_Slot = reader.U32Upto(NetLayout::kSlots - 1);
    // Only the slot is limited; the value passes as it came, so the caller has to judge it.
    value.m_Value = reader.U32();
    return reader.Complete() ? std::optional(value) : std::nullopt;
}

std::optional<uint32_t> ReadWord(Corvath::NetPacket& packet)
{
    CNetPayloadReader reader(packet);
    // Any word is accepted, so its range is the caller's to check.
    const uint32_t word = reader.U32();
    return reader.Complete() ? std::optional(word) : std::nullopt;
}

std::optional<std::array<uint32_t, NetLayout::kSlots>> ReadMoneyUpdate(Corvath::NetPacket& packet)
{
    CNetPayloadReader reader(packet);
    std::array<uint32_t, NetLayout::kSlots> money{};
    // The amounts carry no slot numbers: their position gives the slot, and every slot has to be
    // present.
    for (uint32_t& amount : money)
    {
        amount = reader.U32();
    }
    return reader.Complete() ? std::optional(money) : std::nullopt;
}

void WriteCursors(Corvath::NetPacket& packet, const NetCursors& cursors)
{
    for (size_t slot = 0; slot < cursors.size(); ++slot)
    {
        if (!cursors[slot])
        {
            // An empty slot is this mark alone, while a filled one is its own index and four
            // words. The length therefore varies: with four slots and only slot 1 filled, it is 4
            // + 20 + 4 + 4 = 32 bytes.
            packet.WriteUint32(NetLayout::kNoTarget);
            continue;
        }
        packet.WriteUint32(static_cast<uint32_t>(slot));
        for (const uint32_t word : *cursors[slot])
        {
            packet.WriteUint32(word);
        }
    }
}

std::optional<NetCursors> ReadCursors(Corvath::NetPacket& packet)
{
    CNetPayloadReader reader(packet);
    NetCursors cursors;
    for (size_t slot = 0; slot < cursors.size(); ++slot)
    {
        const uint32_t marker = reader.U32();
        if (marker == NetLayout::kNoTarget)
        {
            // The entry stays empty, which tells the caller that no cursor came for this slot.
            continue;
        }
        // Each slot's entry sits in its own place.
        reader.Require(marker == slot);
        std::array<uint32_t, 4> state{};
        for (uint32_t& word : state)
        {
            word = reader.U32();
        }
        cursors[slot] = state;
    }
    return reader.Complete() ? std::optional(cursors) : std::nullopt;
}

void WriteMenuState(Corvath::NetPacket& packet, const SNetMenuState& state)
{
    packet.WriteUint8(state.m_ReadyBits);
    packet.WriteUint8(state.m_Slot);
    // The count is sent apart from the frame bytes and is not derived from them, so the caller has
    // to keep the two in step.
    packet.WriteUint32(state.m_FrameCount);
    packet.WriteBytes(state.m_Frames);
}

std::optional<SNetMenuState> ReadMenuState(Corvath::NetPacket& packet)
{
    CNetPayloadReader reader(packet);
    SNetMenuState state;
    // One bit for each of the four slots, so a value above 0x0F names a slot that does not exist.
    state.m_ReadyBits = reader.U8Upto(0x0F);
    state.m_Slot = reader.U8Upto(NetLayout::kSlots - 1);
    state.m_FrameCount = reader.U32Upto(NetLayout::kMaxMenuFrames);
    // Every frame writes at least one byte of its state.
    reader.Require(reader.Remaining() >= state.m_FrameCount);
    // The frames are not parsed here. They take whatever is left, and only the count was compared
    // with their size: 3 frames with 2 bytes left are refused.
    state.m_Frames = reader.Bytes(reader.Remaining());
    return reader.Complete() ? std::optional(state) : std::nullopt;
}

std::optional<uint8_t> ReadVoiceActive(Corvath::NetPacket& packet)
{
    CNetPayloadReader reader(packet);
    // The same four-bit limit as the menu state's ready bits.
    const uint8_t bits = reader.U8Upto(0x0F);
    return reader.Complete() ? std::optional(bits) : std::nullopt;
}

bool ReadEmpty(const Corvath::NetPacket& packet)
{
    // Counts from the cursor, so anything before the payload has to be consumed first.
    return packet.GetRemaining() == 0;
}

void WriteHubRequest(Corvath::NetPacket& packet, const SNetHubRequest& request)
{
    // The fields take 19 bytes in all; their order has to stay the same as in ReadHubRequest.
    packet.WriteUint32(request.m_Request);
    packet.WriteUint8(request.m_Slot);
    packet.WriteUint8(static_cast<uint8_t>(request.m_Action));
    packet.WriteUint32(request.m_Item);
    packet.WriteUint32(request.m_Value);
    packet.WriteUint8(request.m_Partner);
    packet.WriteUint32(request.m_Version);
}

std::optional<SNetHubRequest> ReadHubRequest(Corvath::NetPacket& packet)
{
    CNetPayloadReader reader(packet);
    SNetHubRequest request;
    request.m_Request = reader.U32();
    request.m_Slot = reader.U8Upto(NetLayout::kSlots - 1);
    const uint8_t action = reader.U8Upto(kNetHubActionLast);
    // U8Upto sets only the upper bound, so 0 is refused here, before the value is used as an
    // action.
    reader.Require(action >= 1);
    request.m_Action = static_cast<ENetHubAction>(action);
    request.m_Item = reader.U32();
    request.m_Value = reader.U32();
    // The partner has to be a valid slot whatever the action is, so a sender fills it in even when
    // it has no use for it.
    request.m_Partner = reader.U8Upto(NetLayout::kSlots - 1);
    request.m_Version = reader.U32();
    // A request number of 0 is refused, so senders have to number their requests from 1 or higher.
    reader.Require(request.m_Request != 0);
    return reader.Complete() ? std::optional(request) : std::nullopt;
}

void WriteHubAnswer(Corvath::NetPacket& packet, const SNetHubAnswer& answer)
{
    // The fixed fields take 11 bytes, and the text follows as the last field.
    packet.WriteUint32(answer.m_Request);
    packet.WriteUint8(answer.m_Slot);
    packet.WriteUint8(static_cast<uint8_t>(answer.m_Action));
    packet.WriteUint8(static_cast<uint8_t>(answer.m_Result));
    packet.WriteUint32(answer.m_Version);
    packet.WriteString(answer.m_Text);
}

std::optional<SNetHubAnswer> ReadHubAnswer(Corvath::NetPacket& packet)
{
    CNetPayloadReader reader(packet);
    SNetHubAnswer answer;
    answer.m_Request = reader.U32();
    answer.m_Slot = reader.U8Upto(NetLayout::kSlots - 1);
    const uint8_t action = reader.U8Upto(kNetHubActionLast);
    reader.Require(action >= 1);
    answer.m_Action = static_cast<ENetHubAction>(action);
    // Waiting serves as the highest accepted result, so a result added after it in the enum would
    // be refused until this bound is changed.
    answer.m_Result = static_cast<ENetHubResult>(reader.U8Upto(static_cast<uint8_t>(ENetHubResult::Waiting)));
    answer.m_Version = reader.U32();
    // A text beyond kMaxText is not cut by the writer, so the host has to keep its answers within
    // that limit.
    answer.m_Text = reader.String(NetLayout::kMaxText);
    return reader.Complete() ? std::optional(answer) : std::nullopt;
}
