// The host's object synchronisation tick with 500 and 2,000 active objects that all move every tick, each
// at its own place and speed: each object's changed fields are found against what was last sent and packed
// into SRV_OBJ_UPD packets, within the bytes a tick may take.
//
// The peer measured in the same run copies the same fields of the same objects into one byte buffer with
// no change detection and no packets. Prints the CPU time per tick of both and their ratio, the packets and
// bytes per tick, the bytes per second each client receives at the tick rate (20 a second) as packed and
// as framed (compressed) against the 64 KB/s a client may take from the host, and the longest wait of an
// object between two of its records.

#include "FakeNetObject.h"
#include "Network/NetObjectRegistry.h"
#include "Network/PacketOps.h"
#include "TimeKeepingReporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr uint64_t kTick = 50000;
constexpr double kTicksPerSecond = 20.0;
constexpr double kClientBudget = 64.0 * 1024.0;

struct SMeasure
{
    size_t m_Packets = 0;
    size_t m_Bytes = 0;
    size_t m_FramedBytes = 0;
    size_t m_Ticks = 0;
    size_t m_LongestGap = 0;
    std::map<uint32_t, size_t> m_LastWritten;
};

// Counts the packets' bytes as packed and as they go on the wire, and when each object was written.
void Count(SMeasure& measure, const std::vector<Corvath::NetPacketRef>& packets)
{
    ++measure.m_Ticks;
    measure.m_Packets += packets.size();
    for (const auto& packet : packets)
    {
        measure.m_Bytes += packet->GetSize();
        const auto image = packet->GetBytes();
        Corvath::NetPacket payload(std::vector<uint8_t>(image.begin() + 4, image.end()));
        if (const auto update = ReadObjectUpdate(payload))
        {
            for (const SNetObjectRecord& record : update->m_Records)
            {
                const auto last = measure.m_LastWritten.find(record.m_NetworkId);
                if (last != measure.m_LastWritten.end())
                {
                    measure.m_LongestGap = std::max(measure.m_LongestGap, measure.m_Ticks - last->second);
                }
                measure.m_LastWritten[record.m_NetworkId] = measure.m_Ticks;
            }
        }
        Corvath::PacketOps::Finalize(*packet);
        measure.m_FramedBytes += packet->GetSize();
    }
}
std::map<int, SMeasure> g_Measures;

class World
{
public:
    explicit World(int count)
    {
        m_Registry.SetRole(true, true, true);
        m_Registry.SetResendDraw([this] { return static_cast<int>(m_Objects.size() * 977 % 32768); });
        const CObjectMapScope scope(m_Registry);
        for (int i = 0; i < count; ++i)
        {
            m_Objects.push_back(std::make_unique<CFakeNetObject>(kNetKindShip, 20));
            m_Objects.back()->SetNetworkId(static_cast<uint32_t>(i + 1));
            m_Objects.back()->Activate();
        }
        m_Registry.ClearManaged();
    }
    ~World()
    {
        const CObjectMapScope scope(m_Registry);
        m_Objects.clear();
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    void Move()
    {
        m_Time += kTick;
        const float t = static_cast<float>(m_Time) * 1e-6f;
        for (size_t i = 0; i < m_Objects.size(); ++i)
        {
            const float place = static_cast<float>(i);
            auto& values = m_Objects[i]->m_Fields.m_Values;
            values[kNetVelocityX] = 1.0f + static_cast<float>(i % 5) * 0.3f;
            values[kNetPositionX] = place * 0.37f + t * values[kNetVelocityX];
            values[kNetPositionY] = place * 0.11f - t * (0.5f + static_cast<float>(i % 7) * 0.02f);
        }
    }
    std::vector<Corvath::NetPacketRef> Tick()
    {
        CNetObjectUpdatePacker packer(m_Time);
        m_Registry.WriteUpdates(packer, m_Time, 0.05f);
        return packer.TakePackets();
    }
    void CopyPlain(std::vector<uint8_t>& buffer) const
    {
        buffer.clear();
        for (const auto& object : m_Objects)
        {
            const uint32_t id = object->GetNetworkId();
            const uint16_t mask = 0x3;
            uint8_t record[4 + 2 + 8 + 1];
            std::memcpy(record, &id, 4);
            std::memcpy(record + 4, &mask, 2);
            std::memcpy(record + 6, &object->m_Fields.m_Values[kNetPositionX], 8);
            record[14] = 0xFF;
            buffer.insert(buffer.end(), record, record + sizeof(record));
        }
    }

private:
    CNetObjectRegistry m_Registry;
    std::vector<std::unique_ptr<CFakeNetObject>> m_Objects;
    uint64_t m_Time = 0;
};

void TimeHostTick(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    World world(count);
    SMeasure& measure = g_Measures[count];
    measure = {};
    for (auto _ : state)
    {
        state.PauseTiming();
        world.Move();
        state.ResumeTiming();
        const std::vector<Corvath::NetPacketRef> packets = world.Tick();
        state.PauseTiming();
        Count(measure, packets);
        state.ResumeTiming();
    }
}

void TimePlainCopy(benchmark::State& state)
{
    World world(static_cast<int>(state.range(0)));
    std::vector<uint8_t> buffer;
    for (auto _ : state)
    {
        state.PauseTiming();
        world.Move();
        state.ResumeTiming();
        world.CopyPlain(buffer);
        benchmark::DoNotOptimize(buffer.data());
    }
}

void PrintRatios(const std::map<std::string, TimeKeepingReporter::Times>& times)
{
    for (const int count : {500, 2000})
    {
        const auto tick = times.find("HostTick" + std::to_string(count));
        const auto plain = times.find("PlainCopy" + std::to_string(count));
        const auto measure = g_Measures.find(count);
        if (tick == times.end() || plain == times.end() || plain->second.cpu <= 0 ||
            measure == g_Measures.end() || measure->second.m_Ticks == 0)
        {
            continue;
        }
        const double ticks = static_cast<double>(measure->second.m_Ticks);
        const double bytesPerTick = static_cast<double>(measure->second.m_Bytes) / ticks;
        const double perSecond = bytesPerTick * kTicksPerSecond;
        const double framedPerSecond =
            static_cast<double>(measure->second.m_FramedBytes) / ticks * kTicksPerSecond;
        std::printf(
            "\n%d moving objects: host tick %.3f ms, plain copy %.3f ms, host tick / plain copy: %.2f\n",
            count, tick->second.cpu, plain->second.cpu, tick->second.cpu / plain->second.cpu);
        std::printf("  %.1f packets and %.0f bytes a tick; %.0f bytes/s to each client packed, %.0f framed "
                    "(%.2f and %.2f of the 64 KB/s budget)\n",
                    static_cast<double>(measure->second.m_Packets) / ticks, bytesPerTick, perSecond,
                    framedPerSecond, perSecond / kClientBudget, framedPerSecond / kClientBudget);
        std::printf("  an object waits at most %zu ticks (%.2f s) between two records\n",
                    measure->second.m_LongestGap,
                    static_cast<double>(measure->second.m_LongestGap) / kTicksPerSecond);
    }
}

} // namespace

BENCHMARK(TimeHostTick)->Name("HostTick500")->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(TimeHostTick)->Name("HostTick2000")->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(TimePlainCopy)->Name("PlainCopy500")->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(TimePlainCopy)->Name("PlainCopy2000")->Arg(2000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunBenchmarksThenPrint(argc, argv, PrintRatios);
}
