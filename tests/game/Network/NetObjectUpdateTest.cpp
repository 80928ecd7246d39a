/*
 * Checks when an object's send state lets a record out, which fields its mask names, how the
 * packer spreads records over packets and which payloads the reader refuses. Most tests follow one
 * path: CNetObjectSendState::WriteRecord or the packer's own Write fills a CNetObjectUpdatePacker,
 * its packets are taken and parsed with ReadObjectUpdate, and the result is compared. A send state
 * remembers what it last sent, so the order of the writes and the times passed in decide what
 * later calls produce.
 */
#include "Network/NetObjectUpdate.h"
#include "Network/NetObjectSendState.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using Bytes = std::vector<uint8_t>;

// Microseconds; kTickSeconds is the same step in seconds, and the two must stay equal because
// IsDue takes one and CountDown the other.
constexpr uint64_t kTick = 50000;
constexpr float kTickSeconds = 0.05f;
// The id and length prefix that a new packet starts with.
constexpr size_t kHeader = 4;

// The payloads (after the id) of the packed packets.
std::vector<SNetObjectUpdate> Read(CNetObjectUpdatePacker& packer)
{
    // A packer that got no record gives no packets, so an empty result means that nothing was
    // sent.
    std::vector<SNetObjectUpdate> updates;
    for (const Corvath::NetPacketRef& packet : packer.TakePackets())
    {
        EXPECT_LE(packet->GetSize(), CNetObjectUpdatePacker::kCapacity);
        const auto bytes = packet->GetBytes();
        Corvath::NetPacket payload(Bytes(bytes.begin() + kHeader, bytes.end()));
        const auto update = ReadObjectUpdate(payload);
        EXPECT_TRUE(update.has_value());
        if (update)
        {
            updates.push_back(*update);
        }
    }
    return updates;
}

// Life is always 1 here, so it differs from a new state's empty fields and its bit shows up in the
// first record's mask.
SNetObjectFields At(float x, float y, float vx = 0.0f, float vy = 0.0f)
{
    SNetObjectFields fields;
    fields.m_Values[kNetPositionX] = x;
    fields.m_Values[kNetPositionY] = y;
    fields.m_Values[kNetVelocityX] = vx;
    fields.m_Values[kNetVelocityY] = vy;
    fields.m_Values[kNetLife] = 1.0f;
    return fields;
}

// Runs the object's ticks over the seconds and gives the times (in seconds) of its records and their masks.
std::vector<std::pair<float, uint16_t>> RecordsOver(CNetObjectSendState& state,
                                                    const SNetObjectFields& fields, float seconds)
{
    std::vector<std::pair<float, uint16_t>> records;
    // Ticks start at kTick, not at 0, so ten seconds make 200 of them, at 0.05 to 10.0.
    for (uint64_t time = kTick; time <= static_cast<uint64_t>(seconds * 1e6f); time += kTick)
    {
        // The countdown runs on every tick, before the question whether a record is due; skipping
        // it on ticks without a record would stretch the resend period.
        state.CountDown(kTickSeconds);
        if (!state.IsDue(time))
        {
            continue;
        }
        // A new packer for each tick keeps its records apart, so each one found can be dated with
        // this tick's time. WriteRecord may also write nothing, and then the inner loops add
        // nothing.
        CNetObjectUpdatePacker packer(time);
        state.WriteRecord(packer, 7, fields, time);
        for (const SNetObjectUpdate& update : Read(packer))
        {
            for (const SNetObjectRecord& record : update.m_Records)
            {
                records.emplace_back(static_cast<float>(time) / 1e6f, record.m_Mask);
            }
        }
    }
    return records;
}

TEST(NetObjectUpdateTest, AnIdleObjectSendsOnlyItsFullRecordEachResendPeriod)
{
    // The two ends and the middle of the draw's range.
    for (const int draw : {0, 16384, 32767})
    {
        SCOPED_TRACE(draw);
        const float period = CNetObjectSendState::ResendPeriod(draw);
        EXPECT_GE(period, 2.0f);
        EXPECT_LE(period, 2.71f);
        CNetObjectSendState state(2, period);
        // Ten seconds hold the first record and at least three full ones even at the longest
        // period, as 3 * 2.71 is 8.13.
        const auto records = RecordsOver(state, At(3.0f, 4.0f), 10.0f);
        // The first record carries what moved from nothing; then only the full ones, one period apart.
        ASSERT_GE(records.size(), 4u);
        // The velocities are 0, as in a new state, so their bits are missing here.
        EXPECT_EQ(records[0].second, (1u << kNetPositionX) | (1u << kNetPositionY) | (1u << kNetLife));
        for (size_t i = 1; i < records.size(); ++i)
        {
            // Every field an object that is not a player has.
            EXPECT_EQ(records[i].second, 0x0FFF);
            // The countdown starts at 0 but the first record goes out at 0.05. With a period of
            // 2.5 the first full record comes at about 2.5, a gap of 2.45; later gaps are whole
            // periods. Records fall on ticks only, hence a tolerance of just over one tick.
            EXPECT_NEAR(records[i].first - records[i - 1].first, i == 1 ? period - 0.05f : period, 0.051f);
        }
    }
}

TEST(NetObjectUpdateTest, OnlyFieldsThatMovedBeyondTheLeastChangeAreWritten)
{
    struct SRow
    {
        const char* m_Name;
        uint32_t m_Kind;
        SNetObjectFields m_Second;
        uint16_t m_Mask; // of the second record; 0: none written
    };
    SNetObjectFields cursor = At(3.0f, 4.0f);
    cursor.m_Values[kNetCursorX] = 2.0f;
    cursor.m_GravityTarget = 9;
    // The masks compare with a first record at (3, 4) with velocity 1. For a projectile the
    // velocity decides: moving to (9, 9) with a velocity change of 0.005 sends nothing, while a
    // change of 0.5 sends the position along with it.
    const SRow rows[] = {
        {"no change writes no record", 2, At(3.0f, 4.0f), 0},
        {"a change of 0.01 is none", 2, At(3.01f, 4.0f), 0},
        {"a change of 0.02 is one field", 2, At(3.02f, 4.0f), 1u << kNetPositionX},
        {"cursor and beam target are a player's", 2, cursor, 0},
        {"a player sends them", kNetSyncPlayer, cursor, (1u << kNetCursorX) | kNetGravityTargetBit},
        {"a projectile sent before with steady velocity is skipped", kNetSyncProjectile,
         At(9.0f, 9.0f, 1.005f), 0},
        {"a projectile whose velocity turned is sent", kNetSyncProjectile, At(9.0f, 9.0f, 1.5f),
         (1u << kNetPositionX) | (1u << kNetPositionY) | (1u << kNetVelocityX)},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        CNetObjectSendState state(row.m_Kind, 2.5f);
        CNetObjectUpdatePacker first(kTick);
        state.WriteRecord(first, 7, At(3.0f, 4.0f, 1.0f), kTick);
        ASSERT_EQ(Read(first).size(), 1u);
        // Players are written every tick, other objects a tick after their last record.
        EXPECT_EQ(state.IsDue(kTick), row.m_Kind == kNetSyncPlayer);
        EXPECT_TRUE(state.IsDue(2 * kTick));
        CNetObjectUpdatePacker second(2 * kTick);
        SNetObjectFields next = row.m_Second;
        // A velocity of 0 in a row stands for "unchanged" and becomes the first record's 1; left
        // at 0 it would count as a change and add its bit to the mask.
        next.m_Values[kNetVelocityX] =
            row.m_Second.m_Values[kNetVelocityX] == 0.0f ? 1.0f : next.m_Values[kNetVelocityX];
        state.WriteRecord(second, 7, next, 2 * kTick);
        const auto updates = Read(second);
        if (row.m_Mask == 0)
        {
            EXPECT_TRUE(updates.empty());
            continue;
        }
        ASSERT_EQ(updates.size(), 1u);
        ASSERT_EQ(updates[0].m_Records.size(), 1u);
        EXPECT_EQ(updates[0].m_Time, 2 * kTick);
        EXPECT_EQ(updates[0].m_Records[0].m_Mask, row.m_Mask);
    }
}

TEST(NetObjectUpdateTest, PacketsCloseBelowTheLeastRoomAndLongSyncRecordsGoOnInTheNext)
{
    CNetObjectUpdatePacker packer(123);
    SNetObjectFields fields = At(1.0f, 2.0f);
    size_t written = 0;
    // Records of 4 + 2 + 12 * 4 + 1 = 55 bytes.
    for (uint32_t id = 1; id <= 600; ++id)
    {
        packer.Write(id, 0x0FFF, fields, {});
        ++written;
    }
    std::vector<SNetSyncRecord> syncs;
    // The ids stop at 254 because 255 is the end byte. Each record is filled with its own id, so
    // mixed-up contents would show. It takes 257 bytes: id, length and 255 of content; with the
    // end byte that makes 258.
    for (uint8_t id = 0; id < 255; ++id)
    {
        syncs.push_back({id, Bytes(255, id)});
    }
    // Object 601 has an empty mask and about 65,000 bytes of sync records, so it must be carried
    // on over several packets.
    packer.Write(601, 0, fields, syncs);
    const auto packets = packer.TakePackets();
    ASSERT_GE(packets.size(), 5u);
    size_t records = 0;
    std::vector<SNetSyncRecord> received;
    for (size_t i = 0; i < packets.size(); ++i)
    {
        SCOPED_TRACE(i);
        const size_t size = packets[i]->GetSize();
        EXPECT_LE(size, CNetObjectUpdatePacker::kCapacity);
        if (i + 1 < packets.size())
        {
            // Closed only when the next record (128) or sync record (258) could not go in.
            EXPECT_GT(size, CNetObjectUpdatePacker::kCapacity - 258);
        }
        const auto bytes = packets[i]->GetBytes();
        Corvath::NetPacket payload(Bytes(bytes.begin() + kHeader, bytes.end()));
        const auto update = ReadObjectUpdate(payload);
        ASSERT_TRUE(update.has_value());
        EXPECT_EQ(update->m_Time, 123u);
        for (const SNetObjectRecord& record : update->m_Records)
        {
            // Object 601 comes back as one record in each packet it reaches into, so only the ids
            // up to 600 are counted.
            records += record.m_NetworkId <= 600 ? 1 : 0;
            // Joining the pieces in packet order has to give back the original list, with nothing
            // lost, doubled or reordered.
            received.insert(received.end(), record.m_Syncs.begin(), record.m_Syncs.end());
        }
    }
    EXPECT_EQ(records, written);
    ASSERT_EQ(received.size(), syncs.size());
    for (size_t i = 0; i < syncs.size(); ++i)
    {
        EXPECT_EQ(received[i].m_Id, syncs[i].m_Id);
        EXPECT_EQ(received[i].m_Bytes, syncs[i].m_Bytes);
    }
}

TEST(NetObjectUpdateTest, SyncFieldsReplaceTheirPendingRecordAndGoWithTheNextRecord)
{
    CNetObjectSendState state(2, 2.5f);
    EXPECT_TRUE(state.SetSyncField(5, {1, 2}));
    EXPECT_TRUE(state.SetSyncField(5, {3}));
    EXPECT_TRUE(state.SetSyncField(254, Bytes(255, 7)));
    EXPECT_FALSE(state.SetSyncField(255, {1}));
    EXPECT_FALSE(state.SetSyncField(6, Bytes(256, 1)));
    // Three calls were accepted but two records wait: {3} took the place of {1, 2} under id 5, and
    // the refused calls left nothing behind.
    EXPECT_EQ(state.GetPendingSyncCount(), 2u);
    CNetObjectUpdatePacker packer(kTick);
    // Nothing moved: the sync records alone keep the record.
    state.WriteRecord(packer, 7, SNetObjectFields{}, kTick);
    const auto updates = Read(packer);
    ASSERT_EQ(updates.size(), 1u);
    ASSERT_EQ(updates[0].m_Records.size(), 1u);
    EXPECT_EQ(updates[0].m_Records[0].m_Mask, 0);
    ASSERT_EQ(updates[0].m_Records[0].m_Syncs.size(), 2u);
    EXPECT_EQ(updates[0].m_Records[0].m_Syncs[0].m_Bytes, Bytes{3});
    EXPECT_EQ(state.GetPendingSyncCount(), 0u);
}

TEST(NetObjectUpdateTest, TheReaderRefusesRecordsThatRunPastThePacket)
{
    const Bytes time = {1, 0, 0, 0, 0, 0, 0, 0};
    // Puts a whole time in front, so that the refusal has to come from the record behind it.
    const auto with = [&](const Bytes& record)
    {
        Bytes all = time;
        all.insert(all.end(), record.begin(), record.end());
        return all;
    };
    // A record is a four-byte id, a two-byte mask with its low byte first, the fields, the sync
    // records as id, length and content, and 0xFF. The bytes 0x00, 0x80 therefore set bit 15, and
    // 3, 200 promises 200 bytes where three are left.
    const struct
    {
        const char* m_Name;
        Bytes m_Bytes;
    } rows[] = {
        {"a time cut short", {1, 0, 0}},
        {"a mask with bit 15", with({7, 0, 0, 0, 0x00, 0x80, 0xFF})},
        {"a field missing", with({7, 0, 0, 0, 0x01, 0x00, 0xFF})},
        {"no end byte", with({7, 0, 0, 0, 0x00, 0x00})},
        {"a sync record longer than the packet", with({7, 0, 0, 0, 0x00, 0x00, 3, 200, 1, 2, 0xFF})},
        {"a sync record without its length", with({7, 0, 0, 0, 0x00, 0x00, 3})},
        {"a position that is not a number", with({7, 0, 0, 0, 0x01, 0x00, 0x00, 0x00, 0xC0, 0x7F, 0xFF})},
        {"a record cut short after a whole one", with({7, 0, 0, 0, 0x00, 0x00, 0xFF, 8, 0, 0})},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        Corvath::NetPacket packet(row.m_Bytes);
        // One bad record refuses the whole update: in the last row object 7 is complete, yet the
        // three bytes of the next id spoil it.
        EXPECT_FALSE(ReadObjectUpdate(packet).has_value());
    }
}

} // namespace
