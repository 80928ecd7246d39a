// The host's object synchronisation tick with 500 and 2,000 active objects that all move every tick, each
// at its own place and speed: each object's changed fields are found against what was last sent and packed
// into SRV_OBJ_UPD packets, within the bytes a tick may take.
//
// The peer measured in the same run copies the same fields of the same objects into one byte buffer with
// no change detection and no packets. Prints the CPU time per tick of both and their ratio, the packets and
// bytes per tick, the bytes per second each client receives at the tick rate (20 a second) as packed and
// as framed (compressed) against the 64 KB/s a client may take from the host, and the longest wait of an
// object between two of its records.
//
// The four-player mission: a host and three client computers with one player each, 200 moving objects
// and four flying players. One run is one second of play: 20 host ticks whose SRV_OBJ_UPD each client
// receives, and 60 frames at each computer of MSG_INPUTS (a steering player's inputs) and, at the clients,
// CLI_PLAYER_POSITIONS. Prints messages per second and framed bytes per player per second each way, beside
// the bounds of the packets, and the second's CPU time against the plain copy of the same fields.

#include "FakeNetObject.h"
#include "Network/NetGameMessageId.h"
#include "Network/NetInputs.h"
#include "Network/NetObjectRegistry.h"
#include "Network/NetPlayerPositions.h"
#include "Network/PacketOps.h"
#include "Player/Player.h"
#include "TimeKeepingReporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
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
    explicit World(int count, int players = 0)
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
        for (int slot = 0; slot < players; ++slot)
        {
            m_Objects.push_back(std::make_unique<CFakeNetObject>(kNetKindPlayer, 0));
            m_Objects.back()->SetNetworkId(static_cast<uint32_t>(slot + CPlayer::kNetworkIdBase));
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
    uint64_t Time() const { return m_Time; }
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

constexpr int kMissionObjects = 200;
constexpr int kPlayers = 4;
constexpr int kFramesPerTick = 3;

// Traffic of one second of the four-player mission, framed as on the wire.
struct STraffic
{
    size_t m_ToClientMessages = 0; // to each client
    size_t m_ToClientBytes = 0;
    size_t m_ToHostMessages = 0; // from each client
    size_t m_ToHostBytes = 0;
    size_t m_LargestUpdate = 0;
    size_t m_LargestInputs = 0;
    size_t m_LargestPositions = 0;
    size_t m_Seconds = 0;
};
STraffic g_Mission;

size_t Framed(Corvath::NetPacket& packet)
{
    Corvath::PacketOps::Finalize(packet);
    return packet.GetSize();
}

// A steering player: two sticks that turn slowly and a trigger held half the time.
NetInputValues Steering(int slot, int frame)
{
    const float t = static_cast<float>(frame) / 60.0f + static_cast<float>(slot);
    NetInputValues values{};
    values[0] = std::sin(t * 1.3f);
    values[1] = std::cos(t * 0.7f);
    values[4] = (frame / 30) % 2 == 0 ? 1.0f : 0.0f;
    return values;
}

// One computer's frame of inputs: the MSG_INPUTS it sends, if any changed; its framed size or 0.
size_t InputsFrame(CNetInputSender& sender, int slot, int frame)
{
    Corvath::NetPacketRef packet = Corvath::PacketOps::NewPacket(MSG_INPUTS, kNetInputsCapacity);
    if (!sender.WritePlayer(*packet, static_cast<uint32_t>(slot), Steering(slot, frame)))
    {
        return 0;
    }
    packet->WriteUint8(kNetInputsEnd);
    return Framed(*packet);
}

size_t PositionsFrame(uint64_t time, int slot, int frame)
{
    Corvath::NetPacketRef packet =
        Corvath::PacketOps::NewPacket(CLI_PLAYER_POSITIONS, kNetPlayerPositionsCapacity);
    const float t = static_cast<float>(frame) / 60.0f;
    WritePlayerPositions(*packet,
                         {time, {{static_cast<uint32_t>(slot), {t, 2.0f * t, 0.0f}, t, {t, t, 0.0f}}}});
    return Framed(*packet);
}

void TimeFourPlayerSecond(benchmark::State& state)
{
    World world(kMissionObjects, kPlayers);
    std::array<CNetInputSender, kPlayers> senders;
    STraffic traffic;
    int frame = 0;
    for (auto _ : state)
    {
        for (int tick = 0; tick < 20; ++tick)
        {
            state.PauseTiming();
            world.Move();
            state.ResumeTiming();
            for (Corvath::NetPacketRef& update : world.Tick())
            {
                const size_t bytes = Framed(*update);
                ++traffic.m_ToClientMessages;
                traffic.m_ToClientBytes += bytes;
                traffic.m_LargestUpdate = std::max(traffic.m_LargestUpdate, bytes);
            }
            for (int f = 0; f < kFramesPerTick; ++f, ++frame)
            {
                // The host's player's inputs go to every client; each client's to the host.
                const size_t hostInputs = InputsFrame(senders[0], 0, frame);
                traffic.m_ToClientMessages += hostInputs > 0 ? 1 : 0;
                traffic.m_ToClientBytes += hostInputs;
                for (int slot = 1; slot < kPlayers; ++slot)
                {
                    const size_t inputs = InputsFrame(senders[static_cast<size_t>(slot)], slot, frame);
                    const size_t positions = PositionsFrame(world.Time(), slot, frame);
                    traffic.m_ToHostMessages += (inputs > 0 ? 1 : 0) + 1;
                    traffic.m_ToHostBytes += inputs + positions;
                    traffic.m_LargestInputs = std::max(traffic.m_LargestInputs, inputs);
                    traffic.m_LargestPositions = std::max(traffic.m_LargestPositions, positions);
                }
            }
        }
        ++traffic.m_Seconds;
    }
    g_Mission = traffic;
}

void TimeFourPlayerPlain(benchmark::State& state)
{
    World world(kMissionObjects, kPlayers);
    std::vector<uint8_t> buffer;
    std::vector<uint8_t> inputs(kNetInputsCapacity);
    int frame = 0;
    for (auto _ : state)
    {
        for (int tick = 0; tick < 20; ++tick)
        {
            state.PauseTiming();
            world.Move();
            state.ResumeTiming();
            world.CopyPlain(buffer);
            benchmark::DoNotOptimize(buffer.data());
            for (int f = 0; f < kFramesPerTick; ++f, ++frame)
            {
                for (int slot = 0; slot < kPlayers; ++slot)
                {
                    const NetInputValues values = Steering(slot, frame);
                    std::memcpy(inputs.data(), values.data(), sizeof(values));
                    benchmark::DoNotOptimize(inputs.data());
                }
            }
        }
    }
}

void PrintMission(const std::map<std::string, TimeKeepingReporter::Times>& times)
{
    const auto game = times.find("FourPlayerSecond");
    const auto plain = times.find("FourPlayerPlain");
    if (game == times.end() || plain == times.end() || plain->second.cpu <= 0 || g_Mission.m_Seconds == 0)
    {
        return;
    }
    const double seconds = static_cast<double>(g_Mission.m_Seconds);
    const double toClient = static_cast<double>(g_Mission.m_ToClientBytes) / seconds;
    std::printf("\nFour-player mission, %d moving objects: a second of play %.3f ms, plain copy %.3f ms, "
                "game / plain copy: %.2f\n",
                kMissionObjects, game->second.cpu, plain->second.cpu, game->second.cpu / plain->second.cpu);
    std::printf("  host to each client: %.1f messages/s, %.0f bytes/s per player (%.2f of 64 KB/s)\n",
                static_cast<double>(g_Mission.m_ToClientMessages) / seconds, toClient,
                toClient / kClientBudget);
    std::printf("  each client to the host: %.1f messages/s, %.0f bytes/s per player\n",
                static_cast<double>(g_Mission.m_ToHostMessages) / seconds,
                static_cast<double>(g_Mission.m_ToHostBytes) / seconds);
    std::printf(
        "  largest packets: SRV_OBJ_UPD %zu of %zu bytes, MSG_INPUTS %zu of %zu, CLI_PLAYER_POSITIONS "
        "%zu of %zu\n",
        g_Mission.m_LargestUpdate, CNetObjectUpdatePacker::kCapacity, g_Mission.m_LargestInputs,
        kNetInputsCapacity, g_Mission.m_LargestPositions, kNetPlayerPositionsCapacity);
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
    PrintMission(times);
}

} // namespace

BENCHMARK(TimeHostTick)->Name("HostTick500")->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(TimeHostTick)->Name("HostTick2000")->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(TimePlainCopy)->Name("PlainCopy500")->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(TimePlainCopy)->Name("PlainCopy2000")->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(TimeFourPlayerSecond)->Name("FourPlayerSecond")->Unit(benchmark::kMillisecond);
BENCHMARK(TimeFourPlayerPlain)->Name("FourPlayerPlain")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunBenchmarksThenPrint(argc, argv, PrintRatios);
}
