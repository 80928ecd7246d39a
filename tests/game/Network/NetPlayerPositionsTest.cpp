/*
 * Checks the packet that carries the players' places and the limit on how far a ship may move.
 * Written() gives the bytes that WritePlayerPositions makes; the first test reads them back whole,
 * the second damages one spot at a time and expects ReadPlayerPositions to refuse. The last test
 * measures moves from the origin with IsReachableMove.
 */
#include "Network/NetPlayerPositions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{

using Bytes = std::vector<uint8_t>;

Bytes Written(const SNetPlayerPositions& positions)
{
    Corvath::NetPacket packet;
    WritePlayerPositions(packet, positions);
    return {packet.GetBytes().begin(), packet.GetBytes().end()};
}

TEST(NetPlayerPositionsTest, PlacesReadBackAsWritten)
{
    const SNetPlayerPositions written{0x0000000200000001ull,
                                      {{1, {1.0f, 2.0f, 3.0f}, 0.5f, {4.0f, 5.0f, 6.0f}},
                                       {3, {-1.0f, 0.0f, 0.0f}, 6.0f, {0.0f, 0.0f, 0.0f}}}};
    const Bytes bytes = Written(written);
    // After the eight bytes of time each player takes 36: slot 4, position 12, angle 4, cursor 12
    // and the closing word 4.
    ASSERT_EQ(bytes.size(), 8 + 2 * 36u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 12), (Bytes{1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0}));
    Corvath::NetPacket packet(bytes);
    const auto read = ReadPlayerPositions(packet);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->m_Time, written.m_Time);
    ASSERT_EQ(read->m_Players.size(), 2u);
    EXPECT_EQ(read->m_Players[1].m_Slot, 3u);
    EXPECT_EQ(read->m_Players[0].m_Position.y, 2.0f);
    EXPECT_EQ(read->m_Players[0].m_Angle, 0.5f);
    EXPECT_EQ(read->m_Players[0].m_Cursor.z, 6.0f);
}

TEST(NetPlayerPositionsTest, TheReaderRefusesSlotsAndValuesOutOfBounds)
{
    const SNetPlayerPositions one{5, {{2, {1.0f, 2.0f, 0.0f}, 0.0f, {}}}};
    const Bytes good = Written(one);
    struct SRow
    {
        const char* m_Name;
        Bytes m_Bytes;
    };
    // Byte 8 is the low byte of the first slot. Slot 3 reads back in the test above, so 4 is the
    // first value too high.
    Bytes slotFour = good;
    slotFour[8] = 4;
    Bytes twice = good;
    // Appends the same player's 36 bytes again; the length stays valid and only the repeated slot
    // is wrong.
    twice.insert(twice.end(), good.begin() + 8, good.end());
    Bytes closing = good;
    // The closing word's low byte.
    closing.at(closing.size() - 4) = 1;
    Bytes notANumber = good;
    const float nan = std::nanf("");
    // Byte 12 is where the position's x starts, right behind the slot.
    std::memcpy(notANumber.data() + 12, &nan, 4);
    const SRow rows[] = {
        {"a fifth slot", slotFour},
        {"a slot twice", twice},
        {"a closing word not 0", closing},
        {"a position that is not a number", notANumber},
        {"cut short", Bytes(good.begin(), good.end() - 1)},
        {"a time cut short", {1, 2, 3}},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        Corvath::NetPacket packet(row.m_Bytes);
        EXPECT_FALSE(ReadPlayerPositions(packet).has_value());
    }
}

TEST(NetPlayerPositionsTest, AShipMovesAtMostItsTopSpeedForTheTimeAndOneUnit)
{
    struct SRow
    {
        const char* m_Name;
        Corvath::Vector3 m_To;
        float m_TopSpeed;
        float m_Seconds;
        bool m_Reachable;
    };
    // The limit is speed times seconds plus 1, itself included: 10 * 1 + 1 lets 11 pass and stops
    // 11.1. A negative speed counts as 0, which leaves a limit of 1 and refuses 2.
    const SRow rows[] = {
        {"within speed x time", {10.0f, 0.0f, 0.0f}, 10.0f, 1.0f, true},
        {"the slack unit", {11.0f, 0.0f, 0.0f}, 10.0f, 1.0f, true},
        {"beyond it", {11.1f, 0.0f, 0.0f}, 10.0f, 1.0f, false},
        {"a standing ship's slack", {0.6f, 0.8f, 0.0f}, 0.0f, 5.0f, true},
        {"a teleport", {500.0f, 0.0f, 0.0f}, 20.0f, 0.05f, false},
        {"a negative speed counts as none", {2.0f, 0.0f, 0.0f}, -100.0f, 1.0f, false},
        {"not a number", {std::nanf(""), 0.0f, 0.0f}, 10.0f, 1.0f, false},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        // Comparisons with NaN are false, so a check that only asked whether the move is too far
        // would accept the last row.
        EXPECT_EQ(IsReachableMove({}, row.m_To, row.m_TopSpeed, row.m_Seconds), row.m_Reachable);
    }
}

} // namespace
