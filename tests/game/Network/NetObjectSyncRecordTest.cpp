/*
 * Checks how sync fields set on a host's object reach the client's copy of it. CSyncPair keeps two
 * registries with one object each, both under id 7, and its Tick() packs the host's updates, reads
 * each packet back and applies it to the client's registry. The first test sets fields between
 * ticks and compares the values the copy took. The second asks SetSyncField directly which calls
 * it accepts.
 */
#include "FakeNetObject.h"
#include "Network/NetObjectRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace
{

using Bytes = std::vector<uint8_t>;
using Synced = std::vector<std::pair<uint32_t, uint32_t>>;

// Microseconds; the 0.05f given to WriteUpdates is the same step in seconds, so the two must
// change together.
constexpr uint64_t kTick = 50000;

// One object, id 7, at a host and at a client; the client's copy takes the host's records.
class CSyncPair
{
public:
    CSyncPair()
    {
        m_HostRegistry.SetRole(true, true, true);
        m_ClientRegistry.SetRole(true, false, false);
        {
            // Each object is made, numbered and activated under the scope of its own side's
            // registry, which is how two objects can both carry id 7.
            const CObjectMapScope scope(m_HostRegistry);
            m_Original = std::make_unique<CFakeNetObject>(kNetKindShip, 20);
            m_Original->SetNetworkId(7);
            m_Original->Activate();
        }
        const CObjectMapScope scope(m_ClientRegistry);
        m_Copy = std::make_unique<CFakeNetObject>(kNetKindShip, 20);
        m_Copy->SetNetworkId(7);
        m_Copy->Activate();
    }
    // The objects are reset by hand because each has to go under its own registry's scope; left to
    // the members' destructors, they would be destroyed with no scope open here.
    ~CSyncPair()
    {
        {
            const CObjectMapScope scope(m_ClientRegistry);
            m_Copy.reset();
        }
        const CObjectMapScope scope(m_HostRegistry);
        m_Original.reset();
    }
    CSyncPair(const CSyncPair&) = delete;
    CSyncPair& operator=(const CSyncPair&) = delete;

    // The host's next tick reaches the client.
    void Tick()
    {
        m_Time += kTick;
        CNetObjectUpdatePacker packer(m_Time);
        m_HostRegistry.WriteUpdates(packer, m_Time, 0.05f);
        for (const Corvath::NetPacketRef& packet : packer.TakePackets())
        {
            const auto image = packet->GetBytes();
            // The first four bytes are the packet's id and length prefix; ReadObjectUpdate expects
            // to start at the time behind them.
            Corvath::NetPacket payload(Bytes(image.begin() + 4, image.end()));
            const auto update = ReadObjectUpdate(payload);
            // A failed ASSERT returns from Tick() only; the test that called it goes on.
            ASSERT_TRUE(update.has_value());
            EXPECT_TRUE(m_ClientRegistry.ApplyUpdate(*update).empty());
        }
    }

    CNetObjectRegistry m_HostRegistry;
    CNetObjectRegistry m_ClientRegistry;
    std::unique_ptr<CFakeNetObject> m_Original;
    std::unique_ptr<CFakeNetObject> m_Copy;
    uint64_t m_Time = 0;
};

TEST(NetObjectSyncRecordTest, TheHostsSyncRecordsReachTheClientsCopyAsValues)
{
    struct SRecord
    {
        uint32_t m_Id;
        Bytes m_Bytes;
    };
    struct SRow
    {
        const char* m_Name;
        std::vector<SRecord> m_Records;
        Synced m_Synced;
    };
    // Only records of exactly four bytes become values, lowest byte first: 00 00 80 3F gives
    // 0x3F800000. In the last row the lengths 2 and 255 drop out and only id 2 arrives, as 7.
    const SRow rows[] = {
        {"four bytes are one little-endian value", {{0, {0x00, 0x00, 0x80, 0x3F}}}, {{0, 0x3F800000}}},
        {"each id once, in the order set", {{3, {1, 0, 0, 0}}, {9, {2, 0, 0, 0}}}, {{3, 1}, {9, 2}}},
        {"a later value of the same id replaces the pending one",
         {{4, {1, 0, 0, 0}}, {4, {5, 0, 0, 0}}},
         {{4, 5}}},
        {"a record of another length is skipped, the others taken",
         {{1, {1, 2}}, {2, {7, 0, 0, 0}}, {5, Bytes(255, 1)}},
         {{2, 7}}},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        CSyncPair pair;
        // A tick before any field is set shows that the copy gets no values from an ordinary
        // record.
        pair.Tick();
        EXPECT_TRUE(pair.m_Copy->m_Synced.empty());
        for (const SRecord& record : row.m_Records)
        {
            ASSERT_TRUE(pair.m_HostRegistry.SetSyncField(7, record.m_Id, record.m_Bytes));
        }
        pair.Tick();
        EXPECT_EQ(pair.m_Copy->m_Synced, row.m_Synced);
        // Sent once: the next records carry them no more.
        pair.Tick();
        EXPECT_EQ(pair.m_Copy->m_Synced, row.m_Synced);
    }
}

TEST(NetObjectSyncRecordTest, SyncFieldsAreSetOnlyForTheHostsObjectsWithinTheRecordsRange)
{
    struct SRow
    {
        const char* m_Name;
        bool m_AtClient;
        uint32_t m_NetworkId;
        uint32_t m_Id;
        size_t m_Bytes;
        bool m_Taken;
    };
    // The first row takes both limits at once: 254 is the highest id, since 255 ends a record, and
    // 255 bytes are the most that a one-byte length can state.
    const SRow rows[] = {
        {"the host's object", false, 7, 254, 255, true},
        {"an id it does not keep", false, 8, 0, 4, false},
        {"the end byte is no id", false, 7, 255, 4, false},
        {"longer than the length byte", false, 7, 0, 256, false},
        {"a client sends no records", true, 7, 0, 4, false},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        CSyncPair pair;
        // The client's registry also keeps an object 7, so the last row is refused for the role
        // and not for an unknown id.
        CNetObjectRegistry& registry = row.m_AtClient ? pair.m_ClientRegistry : pair.m_HostRegistry;
        EXPECT_EQ(registry.SetSyncField(row.m_NetworkId, row.m_Id, Bytes(row.m_Bytes, 0)), row.m_Taken);
    }
}

} // namespace
