// A game's join timed from the clients' connects: to join state 4 (handshake, challenge, response) and on
// to SRV_GO (two players each, the mission loaded and every client ready), with one and with three clients,
// over loopback and through a proxy that holds every piece back 50 ms each way (100 ms round trips).
//
// The peer measured in the same run is the same number of plain blocking loopback connections (through the
// same proxy where the join uses it), each making as many one-byte round trips as the join needs to reach
// state 4: three. Prints each join's time beside its peer's and the ratio.

#include "DelayProxy.h"
#include "NetBenchMachines.h"
#include "TimeKeepingReporter.h"

#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

constexpr int kJoinRoundTrips = 3;
constexpr uint32_t kProxyDelayMilliseconds = 50;

enum class Stage
{
    Joined,
    Started,
};

// One join of `clients` clients, from their connects to the stage.
void RunJoin(SNetMachine& host, const std::vector<uint16_t>& ports, Stage stage)
{
    const int clients = static_cast<int>(ports.size());
    std::vector<std::unique_ptr<SNetMachine>> machines;
    for (int i = 0; i < clients; ++i)
    {
        machines.push_back(std::make_unique<SNetMachine>("pass"));
    }
    const auto updateUntil = [&](auto condition) { UpdateUntil(host, machines, condition); };
    for (int i = 0; i < clients; ++i)
    {
        machines[i]->m_Net.Join(Loopback(ports[i]));
    }
    updateUntil(
        [&]
        {
            for (const auto& machine : machines)
            {
                if (machine->m_Net.GetServerJoinState() != kJoinJoined)
                {
                    return false;
                }
            }
            return static_cast<int>(host.m_Net.GetJoinedConnections().size()) == clients;
        });
    if (stage == Stage::Started)
    {
        for (const auto& machine : machines)
        {
            machine->m_Net.AddPlayer();
            machine->m_Net.AddPlayer();
        }
        updateUntil(
            [&]
            {
                for (const auto& machine : machines)
                {
                    if (machine->m_Net.GetOpenRequestCount() != 0)
                    {
                        return false;
                    }
                }
                return true;
            });
        host.m_Net.StartMission(1, 2);
        host.m_Net.Ready();
        // Each client reports ready once, when its load order has come.
        std::vector<bool> reported(machines.size(), false);
        updateUntil(
            [&]
            {
                for (size_t i = 0; i < machines.size(); ++i)
                {
                    if (!reported[i] && machines[i]->m_Net.IsLoading())
                    {
                        machines[i]->m_Net.Ready();
                        reported[i] = true;
                    }
                }
                return host.m_Net.AllReady();
            });
        host.m_Net.Go();
        updateUntil(
            [&]
            {
                for (const auto& machine : machines)
                {
                    if (!machine->m_Net.IsInGame())
                    {
                        return false;
                    }
                }
                return true;
            });
    }
    machines.clear();
    updateUntil([&] { return host.m_Net.GetClientConnections().empty(); });
}

void Join(benchmark::State& state, int clients, Stage stage, bool delayed)
{
    SNetMachine host("pass");
    host.m_Net.SetHostPassword("pass");
    host.m_Net.BeginHosting(0, INADDR_LOOPBACK);
    for (auto _ : state)
    {
        // A delay proxy serves one connection: a fresh one per client.
        std::vector<std::unique_ptr<Corvath::test::DelayProxy>> proxies;
        std::vector<uint16_t> ports;
        for (int i = 0; i < clients; ++i)
        {
            if (delayed)
            {
                proxies.push_back(std::make_unique<Corvath::test::DelayProxy>(host.m_Net.GetListenPort(),
                                                                              kProxyDelayMilliseconds, 0, 1));
            }
            ports.push_back(delayed ? proxies.back()->Port() : host.m_Net.GetListenPort());
        }
        RunJoin(host, ports, stage);
    }
}

// The peer: plain connections making the join's round trips.
void Plain(benchmark::State& state, int clients, bool delayed)
{
    sockaddr_in address{};
    const int listener = OpenLoopbackListener(address, 8);
    for (auto _ : state)
    {
        std::vector<std::unique_ptr<Corvath::test::DelayProxy>> proxies;
        std::vector<int> ends;
        for (int i = 0; i < clients; ++i)
        {
            uint16_t port = ntohs(address.sin_port);
            if (delayed)
            {
                proxies.push_back(
                    std::make_unique<Corvath::test::DelayProxy>(port, kProxyDelayMilliseconds, 0, 1));
                port = proxies.back()->Port();
            }
            const auto [client, server] = ConnectPlain(listener, port);
            ends.push_back(client);
            ends.push_back(server);
        }
        for (int trip = 0; trip < kJoinRoundTrips; ++trip)
        {
            char byte = 1;
            for (int i = 0; i < clients; ++i)
            {
                benchmark::DoNotOptimize(write(ends[2 * i], &byte, 1));
            }
            for (int i = 0; i < clients; ++i)
            {
                benchmark::DoNotOptimize(read(ends[2 * i + 1], &byte, 1));
                benchmark::DoNotOptimize(write(ends[2 * i + 1], &byte, 1));
            }
            for (int i = 0; i < clients; ++i)
            {
                benchmark::DoNotOptimize(read(ends[2 * i], &byte, 1));
            }
        }
        for (const int end : ends)
        {
            close(end);
        }
    }
    close(listener);
}

struct SCase
{
    const char* m_Name;
    int m_Clients;
    bool m_Delayed;
};

constexpr SCase kCases[] = {
    {"1Loopback", 1, false},
    {"3Loopback", 3, false},
    {"1Proxy", 1, true},
    {"3Proxy", 3, true},
};

void Register()
{
    for (const SCase& c : kCases)
    {
        const int clients = c.m_Clients;
        const bool delayed = c.m_Delayed;
        benchmark::RegisterBenchmark((std::string("JoinState4/") + c.m_Name).c_str(),
                                     [=](benchmark::State& state)
                                     { Join(state, clients, Stage::Joined, delayed); })
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("JoinGo/") + c.m_Name).c_str(), [=](benchmark::State& state)
                                     { Join(state, clients, Stage::Started, delayed); })
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("Plain/") + c.m_Name).c_str(),
                                     [=](benchmark::State& state) { Plain(state, clients, delayed); })
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
}

void PrintRatio(const std::map<std::string, TimeKeepingReporter::Times>& times)
{
    const auto time = [&](const std::string& name)
    {
        const auto found = times.find(name);
        return found == times.end() ? 0.0 : found->second.real;
    };
    for (const SCase& c : kCases)
    {
        const double plain = time(std::string("Plain/") + c.m_Name);
        const double joined = time(std::string("JoinState4/") + c.m_Name);
        const double started = time(std::string("JoinGo/") + c.m_Name);
        std::printf(
            "%s: to state 4 %.2f ms, to SRV_GO %.2f ms, plain round trips %.2f ms, state 4 / plain %.2f\n",
            c.m_Name, joined, started, plain, plain > 0 ? joined / plain : 0.0);
    }
}

} // namespace

int main(int argc, char** argv)
{
    Register();
    return RunBenchmarksThenPrint(argc, argv, PrintRatio);
}
