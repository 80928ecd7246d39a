#include "FakeNetObject.h"
#include "Network/NetObjectRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace
{

using Bytes = std::vector<uint8_t>;

constexpr uint64_t kTick = 50000;
constexpr float kTickSeconds = 0.05f;
constexpr double kTicksPerSecond = 20.0;
// The most a record of an object that is not a player's takes without sync records: id, mask, twelve
// floats, the end byte.
constexpr size_t kFullRecord = 4 + 2 + 12 * 4 + 1;

// A host's registry in a game whose objects all move every tick, each at its own place and speed.
class CMovingScene
{
public:
    CMovingScene(int movers, int players)
    {
        m_Registry.SetRole(true, true, true);
        m_Registry.SetResendDraw([this] { return (m_Draw += 7919) % 32768; });
        const CObjectMapScope scope(m_Registry);
        for (int i = 0; i < movers + players; ++i)
        {
            const uint32_t tag = i < players ? kNetKindPlayer : kNetKindShip;
            m_Objects.push_back(std::make_unique<CFakeNetObject>(tag, 20));
            m_Objects.back()->SetNetworkId(static_cast<uint32_t>(i + 1));
            m_Objects.back()->Activate();
        }
        m_Registry.ClearManaged();
    }
    ~CMovingScene()
    {
        const CObjectMapScope scope(m_Registry);
        m_Objects.clear();
    }
    CMovingScene(const CMovingScene&) = delete;
    CMovingScene& operator=(const CMovingScene&) = delete;

    // One tick: every object moves, the host writes; the ids written and the bytes of the tick's packets.
    std::vector<uint32_t> Tick(size_t& bytes)
    {
        m_Time += kTick;
        const float t = static_cast<float>(m_Time) * 1e-6f;
        for (const auto& object : m_Objects)
        {
            const float id = static_cast<float>(object->GetNetworkId());
            auto& values = object->m_Fields.m_Values;
            values[kNetVelocityX] = 1.0f + static_cast<float>(object->GetNetworkId() % 5) * 0.3f;
            values[kNetPositionX] = id * 0.37f + t * values[kNetVelocityX];
            values[kNetPositionY] = id * 0.11f - t * 0.5f;
        }
        CNetObjectUpdatePacker packer(m_Time);
        m_Registry.WriteUpdates(packer, m_Time, kTickSeconds);
        bytes = packer.GetWrittenBytes();
        std::vector<uint32_t> written;
        for (const Corvath::NetPacketRef& packet : packer.TakePackets())
        {
            const auto image = packet->GetBytes();
            Corvath::NetPacket payload(Bytes(image.begin() + 4, image.end()));
            const auto update = ReadObjectUpdate(payload);
            EXPECT_TRUE(update.has_value());
            for (const SNetObjectRecord& record :
                 update ? update->m_Records : std::vector<SNetObjectRecord>{})
            {
                written.push_back(record.m_NetworkId);
            }
        }
        return written;
    }

private:
    CNetObjectRegistry m_Registry;
    std::vector<std::unique_ptr<CFakeNetObject>> m_Objects;
    uint64_t m_Time = 0;
    int m_Draw = 0;
};

struct SSceneFigures
{
    double m_BytesPerSecond = 0.0;
    size_t m_MostTickBytes = 0;
    // The longest run of ticks between two records of one object, players apart.
    int m_LongestMoverGap = 0;
    int m_LongestPlayerGap = 0;
};

SSceneFigures RunScene(int movers, int players, int ticks)
{
    CMovingScene scene(movers, players);
    std::map<uint32_t, int> last;
    SSceneFigures figures;
    size_t total = 0;
    for (int tick = 1; tick <= ticks; ++tick)
    {
        size_t bytes = 0;
        for (const uint32_t id : scene.Tick(bytes))
        {
            const auto before = last.find(id);
            int& longest =
                id <= static_cast<uint32_t>(players) ? figures.m_LongestPlayerGap : figures.m_LongestMoverGap;
            longest = std::max(longest, before == last.end() ? tick : tick - before->second);
            last[id] = tick;
        }
        total += bytes;
        figures.m_MostTickBytes = std::max(figures.m_MostTickBytes, bytes);
    }
    EXPECT_EQ(last.size(), static_cast<size_t>(movers + players)) << "every object was written";
    figures.m_BytesPerSecond = static_cast<double>(total) / ticks * kTicksPerSecond;
    return figures;
}

TEST(NetObjectUpdateBudgetTest, EveryObjectIsSentInTurnWithinTheBytesAClientMayTake)
{
    struct SRow
    {
        const char* m_Name;
        int m_Movers;
        int m_Players;
        int m_LongestMoverGap; // at most, in ticks
    };
    // Under the budget every mover goes out every tick; above it, each tick writes at least the budget's
    // worth of full records, so a mover waits at most as many ticks as all movers' full records take.
    const auto turn = [](int movers)
    { return static_cast<int>(movers * kFullRecord / CNetObjectRegistry::kUpdateBytesPerTick) + 2; };
    const SRow rows[] = {
        {"a few movers go out every tick", 20, 0, 1},
        {"500 movers take turns", 500, 0, turn(500)},
        {"2,000 movers take turns", 2000, 0, turn(2000)},
        {"players go out every tick whatever the load", 2000, 4, turn(2004)},
    };
    constexpr double kClientBudget = 64.0 * 1024.0;
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        // Ten seconds: several full resends of every object.
        const SSceneFigures figures = RunScene(row.m_Movers, row.m_Players, 200);
        EXPECT_LE(figures.m_LongestMoverGap, row.m_LongestMoverGap);
        EXPECT_LT(figures.m_BytesPerSecond, kClientBudget);
        EXPECT_LE(figures.m_MostTickBytes, CNetObjectRegistry::kUpdateBytesPerTick +
                                               row.m_Players * kFullRecord + kFullRecord +
                                               CNetObjectUpdatePacker::kLeastRoom);
        if (row.m_Players > 0)
        {
            EXPECT_EQ(figures.m_LongestPlayerGap, 1);
        }
    }
}

TEST(NetObjectUpdateBudgetTest, AFewMoversSendEveryChangeAsWithoutABudget)
{
    // 20 movers need about 300 bytes a tick: the budget takes nothing away from them.
    const SSceneFigures figures = RunScene(20, 0, 200);
    EXPECT_EQ(figures.m_LongestMoverGap, 1);
    EXPECT_GT(figures.m_BytesPerSecond, 20 * 15 * kTicksPerSecond);
    EXPECT_LT(figures.m_MostTickBytes, CNetObjectRegistry::kUpdateBytesPerTick);
}

} // namespace
