// A hosting network object flooded with LAN queries for one second from 64 loopback addresses, each
// sending as fast as it can: how many answers the host sends. The peer measured in the same run is the
// number of queries that reached it. Prints both per second, their ratio and whether the answers kept to
// the host's cap.

#include "Network/LanAnswerLimit.h"
#include "Network/LanDatagram.h"
#include "Network/NetDatagramSocket.h"
#include "Network/NetSession.h"
#include "Network/VandekNet.h"
#include "System/SystemClock.h"

#include "NetBenchMachines.h"
#include "TimeKeepingReporter.h"

#include <arpa/inet.h>

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{

constexpr uint32_t kFloodAddresses = 64;
constexpr double kFloodSeconds = 1.0;

// Both counters add up across passes while g_Seconds is overwritten by each, so the rates hold
// only for a single pass; the registration below fixes that with Iterations(1).
std::atomic<uint64_t> g_Answers{0};
std::atomic<uint64_t> g_Queries{0};
double g_Seconds = 0.0;

void QueryFlood(benchmark::State& state)
{
    Corvath::SystemClock clock;
    QuietMenu menu;
    VandekNet host(clock);
    host.SetMainMenu(&menu);
    VandekNet::SLanSettings lan;
    lan.m_Enabled = true;
    // Port 0 leaves the choice to the system, so the flood has to ask GetLanPort() for its target.
    lan.m_Port = 0;
    lan.m_BroadcastAddress = INADDR_LOOPBACK;
    host.SetLanSettings(lan);
    if (!host.Init("") || !host.BeginHosting(0, INADDR_LOOPBACK))
    {
        state.SkipWithError("no host");
        return;
    }
    SNetSession session;
    session.m_Port = 11334;
    session.m_CampaignName = "Drift Nebula";
    host.OfferLanGame(session);
    // Declared before the flooders, which are built on it, so that it is destroyed after them.
    platform::net::CompletionPort port;
    port.Start();
    std::vector<std::unique_ptr<Corvath::NetDatagramSocket>> flooders;
    for (uint32_t index = 0; index < kFloodAddresses; ++index)
    {
        flooders.push_back(std::make_unique<Corvath::NetDatagramSocket>(
            port, [](const sockaddr_in&, std::span<const uint8_t>) { ++g_Answers; }));
        // Each flooder binds its own source address: index 0 takes loopback + 1, index 63 loopback
        // + 64, so none shares the host's.
        flooders.back()->Open(0, INADDR_LOOPBACK + 1 + index);
    }
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(host.GetLanPort());
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const std::vector<uint8_t> query = BuildLanQuery();
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        const auto end = start + std::chrono::duration<double>(kFloodSeconds);
        // The deadline is tested once per round of 64 sends, so the last round may run past it;
        // g_Seconds therefore takes the measured time.
        while (std::chrono::steady_clock::now() < end)
        {
            for (const auto& flooder : flooders)
            {
                // A send that SendTo reports as failed adds nothing.
                g_Queries += flooder->SendTo(to, query) ? 1 : 0;
            }
            // The host runs on this same thread, once per round, so its work counts towards the
            // flood's second. The clock moves first so that the host's update sees the current
            // time.
            clock.Update();
            host.Update();
        }
        g_Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    for (const auto& flooder : flooders)
    {
        flooder->Close();
    }
    port.Stop();
}

BENCHMARK(QueryFlood)->Name("QueryFlood")->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// The reporter's times go unused: the rates come from the globals, and g_Seconds still at 0 gives
// rates of 0 instead of a division by zero.
void PrintRatio(const std::map<std::string, TimeKeepingReporter::Times>&)
{
    const double answers = g_Seconds > 0 ? static_cast<double>(g_Answers.load()) / g_Seconds : 0.0;
    const double queries = g_Seconds > 0 ? static_cast<double>(g_Queries.load()) / g_Seconds : 0.0;
    // The verdict allows one extra second's worth of answers: a flood of 1.0 s passes with up to
    // twice kAnswersPerSecond.
    std::printf("LAN query flood from %u addresses: queries %.0f/s, answers %.1f/s, answers / queries %.6f; "
                "within the cap of %u/s: %s\n",
                kFloodAddresses, queries, answers, queries > 0 ? answers / queries : 0.0,
                LanAnswerLimit::kAnswersPerSecond,
                static_cast<double>(g_Answers.load()) <= LanAnswerLimit::kAnswersPerSecond * (g_Seconds + 1.0)
                    ? "yes"
                    : "no");
}

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksThenPrint(argc, argv, PrintRatio);
}
