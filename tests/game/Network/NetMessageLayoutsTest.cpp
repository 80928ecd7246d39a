/*
 * Pins the byte layouts of the game's network messages. The writers are compared with bytes
 * spelled out by hand, the readers are given good and broken payloads, and two messages go through
 * writer and reader together. The hand-made bytes matter because a writer and reader changed in
 * the same way would still agree with each other, but no longer with a peer. Small helpers build
 * the expected bytes without using the packet class, so a fault in its number writing cannot hide
 * itself.
 */
#include "Network/NetMessageLayouts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<uint8_t>;

// Runs the writer on a fresh packet and copies the bytes out, since the packet they belong to ends
// with this call.
Bytes Written(const std::function<void(Corvath::NetPacket&)>& write)
{
    Corvath::NetPacket packet;
    write(packet);
    const auto bytes = packet.GetBytes();
    return {bytes.begin(), bytes.end()};
}

// Lowest byte first by shifting, so the result does not depend on the byte order of the machine:
// 250 gives FA 00 00 00.
Bytes Le32(uint32_t value)
{
    return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
            static_cast<uint8_t>(value >> 24)};
}

// Copies the float's bits unchanged into a word; 1.0f is 0x3F800000 and so gives 00 00 80 3F. A
// cast would convert the number instead.
Bytes F32(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    return Le32(bits);
}

// Puts the parts one after another with no padding, as the fields lie in a message.
Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
    {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// One message with the exact bytes its writer must give; a change to a row is a change of the
// protocol.
struct SGoldenRow
{
    const char* m_Name;
    std::function<void(Corvath::NetPacket&)> m_Write;
    Bytes m_Expected;
};

TEST(NetMessageLayoutsTest, WritersLayTheFieldsOutAsThePeersReadThem)
{
    const SGoldenRow rows[] = {
        {"campaign players without connections",
         [](Corvath::NetPacket& p) {
             // The first byte counts the computers, the host included, so it is 1 without
             // connections. A slot owned by nobody holds 255.
             WriteCampaignPlayers(p, {"Host", {}, {0, 255, 255, 255}});
         },
         {0x01, 'H', 'o', 's', 't', 0x00, 0x00, 0xFF, 0xFF, 0xFF}},
        {"campaign players with two connections",
         [](Corvath::NetPacket& p) {
             // Two connections make the count 3. The names follow the host's, each with its NUL,
             // and the four slot owners come last.
             WriteCampaignPlayers(p, {"H", {"A", "B"}, {1, 2, 2, 255}});
         },
         {0x03, 'H', 0, 'A', 0, 'B', 0, 1, 2, 2, 255}},
        {"cursors without local players", [](Corvath::NetPacket& p) { WriteCursors(p, {}); },
         Join({Le32(0xFFFFFFFF), Le32(0xFFFFFFFF), Le32(0xFFFFFFFF), Le32(0xFFFFFFFF)})},
        {"cursor of slot 2",
         [](Corvath::NetPacket& p)
         {
             NetCursors cursors;
             // A slot with a cursor writes its own number and then the four words; a slot without
             // one writes a single 0xFFFFFFFF. The message length therefore depends on how many
             // cursors are set: here 3 x 4 + 5 x 4 = 32 bytes.
             cursors[2] = std::array<uint32_t, 4>{7, 8, 9, 10};
             WriteCursors(p, cursors);
         },
         Join({Le32(0xFFFFFFFF), Le32(0xFFFFFFFF), Le32(2), Le32(7), Le32(8), Le32(9), Le32(10),
               Le32(0xFFFFFFFF)})},
        {"exit mission",
         [](Corvath::NetPacket& p) {
             // The third word is the number of objectives, taken from the list, and each objective
             // is one byte.
             WriteExitMission(p, {1, 3, {1, 0, 1}});
         },
         Join({Le32(1), Le32(3), Le32(3), {1, 0, 1}})},
        {"latencies",
         [](Corvath::NetPacket& p) {
             // Four floats without a count, then a counted list of signed numbers; -1 goes out as
             // 0xFFFFFFFF.
             WriteLatencies(p, {{0.0f, 0.5f, 0.25f, 0.0f}, {250, -1}});
         },
         Join({F32(0.0f), F32(0.5f), F32(0.25f), F32(0.0f), Le32(2), Le32(250), Le32(0xFFFFFFFF)})},
        {"teleport effect: destination, origin, value",
         [](Corvath::NetPacket& p) {
             // Seven different numbers show the order of the fields, which two equal points would
             // hide.
             WriteTeleportEffect(p, {{1, 2, 3}, {4, 5, 6}, 7});
         },
         Join({F32(1), F32(2), F32(3), F32(4), F32(5), F32(6), F32(7)})},
        {"campaign settings",
         [](Corvath::NetPacket& p) {
             // The four small settings are widened to 32 bits each. The empty second text still
             // takes its NUL, hence the two zeros at the end.
             WriteCampaignSettings(p, {{1, 2, 3, 4}, "ab", ""});
         },
         Join({Le32(1), Le32(2), Le32(3), Le32(4), {'a', 'b', 0, 0}})},
        {"hub answer",
         [](Corvath::NetPacket& p) {
             // The slot, the action and the result take one byte each, between two 32-bit numbers;
             // the text comes last with its NUL.
             WriteHubAnswer(p, {5, 1, ENetHubAction::Buy, ENetHubResult::Refused, 2, "No"});
         },
         Join({Le32(5), {1, 1, 1}, Le32(2), {'N', 'o', 0}})},
    };
    for (const SGoldenRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        EXPECT_EQ(Written(row.m_Write), row.m_Expected);
    }
}

// Gives the reader a packet made from the bytes and reports only whether it accepted them; the
// values read are the concern of the round trip test.
template <typename Reader> bool Reads(Reader reader, const Bytes& bytes)
{
    Corvath::NetPacket packet(bytes);
    return reader(packet).has_value();
}

// A payload and whether its reader must accept it. The reader is wrapped in a function of bytes to
// bool because the readers return different types and could not share a table otherwise.
struct SReadRow
{
    const char* m_Name;
    std::function<bool(const Bytes&)> m_Read;
    Bytes m_Payload;
    bool m_Accepted;
};

auto PlayersReader()
{
    return [](const Bytes& b) { return Reads(ReadCampaignPlayers, b); };
}

// A reader returns a value only if each field is in range and the bytes end where the layout does.
// Many refused rows differ from a good payload in one point, so that this point alone explains the
// refusal.
TEST(NetMessageLayoutsTest, ReadersTakeOnlyTheExactLayoutWithinItsLimits)
{
    // Two computers, so a slot owner may be 0, 1 or 255; the row with owner 2 names a third
    // computer that is not in the message.
    const Bytes goodPlayers{0x02, 'H', 0, 'A', 0, 0, 1, 255, 255};
    // An id, a position and an angle. The refused teleport row keeps this form but puts infinity,
    // 0x7F800000, in place of the angle.
    const Bytes teleport = Join({Le32(9), F32(1), F32(2), F32(3), F32(0.5f)});
    // Counts are checked against both a fixed limit and the bytes that are left. The latency count
    // 0x40000000 shows why the order matters: times four bytes it wraps to 0 in 32 bits and would
    // seem to fit. Nine objectives or nine computers are refused although their bytes are present.
    // For player data the four slot bytes count towards the capacity, so capacity - 4 data bytes
    // are the most that pass, and a slot with no data is refused.
    const SReadRow rows[] = {
        {"players: good", PlayersReader(), goodPlayers, true},
        {"players: count 0", PlayersReader(), {0x00, 'H', 0, 0, 0, 0, 0}, false},
        {"players: nine computers",
         PlayersReader(),
         {9, 'H', 0, 'a', 0, 'b', 0, 'c', 0, 'd', 0, 'e', 0, 'f', 0, 'g', 0, 'h', 0, 0, 0, 0, 0},
         false},
        {"players: owner of no connection", PlayersReader(), {0x02, 'H', 0, 'A', 0, 0, 2, 255, 255}, false},
        {"players: name without NUL", PlayersReader(), {0x01, 'H', 'o', 's', 't'}, false},
        {"players: slot byte missing", PlayersReader(), {0x02, 'H', 0, 'A', 0, 0, 1, 255}, false},
        {"players: trailing byte", PlayersReader(), Join({goodPlayers, {0}}), false},
        {"settings: good", [](const Bytes& b) { return Reads(ReadCampaignSettings, b); },
         Join({Le32(1), Le32(2), Le32(3), Le32(255), {'a', 0, 'b', 0}}), true},
        {"settings: widened byte above 255", [](const Bytes& b) { return Reads(ReadCampaignSettings, b); },
         Join({Le32(1), Le32(2), Le32(3), Le32(256), {'a', 0, 'b', 0}}), false},
        {"settings: second text cut", [](const Bytes& b) { return Reads(ReadCampaignSettings, b); },
         Join({Le32(1), Le32(2), Le32(3), Le32(4), {'a', 0, 'b'}}), false},
        {"settings: text over the limit", [](const Bytes& b) { return Reads(ReadCampaignSettings, b); },
         Join({Le32(1), Le32(2), Le32(3), Le32(4), Bytes(NetLayout::kMaxText + 1, 'x'), {0, 0}}), false},
        {"profile: exact", [](const Bytes& b) { return Reads(ReadPlayerProfile, b); },
         Join({{3}, Bytes(NetLayout::kProfileBytes)}), true},
        {"profile: slot 4", [](const Bytes& b) { return Reads(ReadPlayerProfile, b); },
         Join({{4}, Bytes(NetLayout::kProfileBytes)}), false},
        {"profile: one byte short", [](const Bytes& b) { return Reads(ReadPlayerProfile, b); },
         Join({{0}, Bytes(NetLayout::kProfileBytes - 1)}), false},
        {"player data: slot only", [](const Bytes& b) { return Reads(ReadPlayerData, b); }, Le32(1), false},
        {"player data: at the capacity", [](const Bytes& b) { return Reads(ReadPlayerData, b); },
         Join({Le32(1), Bytes(NetLayout::kPlayerDataCapacity - 4)}), true},
        {"player data: over the capacity", [](const Bytes& b) { return Reads(ReadPlayerData, b); },
         Join({Le32(1), Bytes(NetLayout::kPlayerDataCapacity - 3)}), false},
        {"slot: 3", [](const Bytes& b) { return Reads(ReadSlotOnly, b); }, Le32(3), true},
        {"slot: 4", [](const Bytes& b) { return Reads(ReadSlotOnly, b); }, Le32(4), false},
        {"money: three words", [](const Bytes& b) { return Reads(ReadMoneyUpdate, b); },
         Join({Le32(1), Le32(2), Le32(3)}), false},
        {"cursors: entry in another slot's place", [](const Bytes& b) { return Reads(ReadCursors, b); },
         Join({Le32(1), Le32(0), Le32(0), Le32(0), Le32(0), Le32(~0u), Le32(~0u), Le32(~0u)}), false},
        {"cursors: cut inside an entry", [](const Bytes& b) { return Reads(ReadCursors, b); },
         Join({Le32(0), Le32(0), Le32(0)}), false},
        {"menu state: good", [](const Bytes& b) { return Reads(ReadMenuState, b); },
         Join({{0x05, 1}, Le32(2), {1, 2, 3}}), true},
        {"menu state: more frames than bytes", [](const Bytes& b) { return Reads(ReadMenuState, b); },
         Join({{0x05, 1}, Le32(4), {1, 2, 3}}), false},
        {"menu state: frame count over the limit", [](const Bytes& b) { return Reads(ReadMenuState, b); },
         Join({{0x05, 1}, Le32(NetLayout::kMaxMenuFrames + 1), Bytes(NetLayout::kMaxMenuFrames + 1)}), false},
        {"latencies: count beyond the bytes", [](const Bytes& b) { return Reads(ReadLatencies, b); },
         Join({F32(0), F32(0), F32(0), F32(0), Le32(3), Le32(1)}), false},
        {"latencies: count over the computers", [](const Bytes& b) { return Reads(ReadLatencies, b); },
         Join({F32(0), F32(0), F32(0), F32(0), Le32(0x40000000)}), false},
        {"latencies: not a number", [](const Bytes& b) { return Reads(ReadLatencies, b); },
         Join({Le32(0x7FC00000), F32(0), F32(0), F32(0), Le32(0)}), false},
        {"exit: nine objectives", [](const Bytes& b) { return Reads(ReadExitMission, b); },
         Join({Le32(1), Le32(0), Le32(9), Bytes(9, 1)}), false},
        {"exit: count of all ones", [](const Bytes& b) { return Reads(ReadExitMission, b); },
         Join({Le32(1), Le32(0), Le32(0xFFFFFFFF), {1}}), false},
        {"exit: count beyond the bytes", [](const Bytes& b) { return Reads(ReadExitMission, b); },
         Join({Le32(1), Le32(0), Le32(3), {1, 1}}), false},
        {"exit: objective flag 2", [](const Bytes& b) { return Reads(ReadExitMission, b); },
         Join({Le32(1), Le32(0), Le32(1), {2}}), false},
        {"kill: flag 2", [](const Bytes& b) { return Reads(ReadKillObject, b); }, Join({Le32(5), {2}}),
         false},
        {"door: good", [](const Bytes& b) { return Reads(ReadDoorState, b); }, Join({Le32(5), {1}}), true},
        {"teleport: good", [](const Bytes& b) { return Reads(ReadTeleport, b); }, teleport, true},
        {"teleport: infinite angle", [](const Bytes& b) { return Reads(ReadTeleport, b); },
         Join({Le32(9), F32(1), F32(2), F32(3), Le32(0x7F800000)}), false},
        {"gravity: slot 5", [](const Bytes& b) { return Reads(ReadGravityTarget, b); },
         Join({Le32(5), Le32(1), F32(0), F32(0), F32(0)}), false},
        {"hub request: number 0", [](const Bytes& b) { return Reads(ReadHubRequest, b); },
         Join({Le32(0), {0, 1}, Le32(0), Le32(0), {0}, Le32(0)}), false},
        {"hub request: action 7", [](const Bytes& b) { return Reads(ReadHubRequest, b); },
         Join({Le32(1), {0, 7}, Le32(0), Le32(0), {0}, Le32(0)}), false},
        {"hub request: good", [](const Bytes& b) { return Reads(ReadHubRequest, b); },
         Join({Le32(1), {0, 1}, Le32(0), Le32(0), {0}, Le32(0)}), true},
        {"hub answer: text cut", [](const Bytes& b) { return Reads(ReadHubAnswer, b); },
         Join({Le32(1), {0, 1, 0}, Le32(0), {'a'}}), false},
    };
    // The good rows matter as much as the refused ones: a reader that refused everything would
    // pass the others. The good menu state has two frames and three bytes, so there the frame
    // count may be below the number of bytes, but not above it.
    for (const SReadRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        EXPECT_EQ(row.m_Read(row.m_Payload), row.m_Accepted);
    }
}

TEST(NetMessageLayoutsTest, WhatAWriterWritesReadsBackTheSame)
{
    Corvath::NetPacket players;
    const SNetCampaignPlayers sent{"Host", {"A", "B"}, {0, 1, 2, 255}};
    WriteCampaignPlayers(players, sent);
    // Writing and reading share one cursor, so it goes back to the first byte before the packet is
    // read.
    players.SetCursor(0);
    const auto read = ReadCampaignPlayers(players);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->m_HostName, "Host");
    EXPECT_EQ(read->m_ConnectionNames, sent.m_ConnectionNames);
    EXPECT_EQ(read->m_SlotOwners, sent.m_SlotOwners);

    Corvath::NetPacket request;
    // The numbers differ from each other, so a reader that mixes up two of the checked fields is
    // caught.
    WriteHubRequest(request, {7, 2, ENetHubAction::TradePick, 11, 12, 3, 13});
    request.SetCursor(0);
    const auto hub = ReadHubRequest(request);
    ASSERT_TRUE(hub);
    EXPECT_EQ(hub->m_Request, 7u);
    EXPECT_EQ(hub->m_Action, ENetHubAction::TradePick);
    EXPECT_EQ(hub->m_Partner, 3);
    EXPECT_EQ(hub->m_Version, 13u);
}

} // namespace
