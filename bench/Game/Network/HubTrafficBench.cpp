// Four players browsing the hub and buying, over loopback: a host and two client computers with two
// players each. Every browsing step each player's menu reports its state (MSG_WHY, compressed, passed on
// by the host to the other computer); every fourth step a player buys or sells, which the host decides
// (MSG_MENU_CONTROL, MSG_MENU_CONTROL_BULK to both computers, SRV_PLAYER_DATA to both).
//
// The peer measured in the same run moves the same frames, of the same sizes and in the same directions,
// through plain blocking loopback connections. Prints messages per second, bytes per player per second and
// per browsing step, and the ratio of the game's time to the peer's.

#include "FakeNetGame.h"
#include "NetBenchMachines.h"
#include "Network/NetGameMessageId.h"
#include "TimeKeepingReporter.h"

#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int kSteps = 40;
constexpr int kPlayers = 4;
constexpr size_t kFrameStateBytes = 48;

// A client or the host: the fake game comes first so that it outlives the network object that calls it.
struct SFakeGameHolder
{
    FakeNetGame m_Game;
};

struct SMachine : SFakeGameHolder, SNetMachine
{
    SMachine() : SNetMachine("", &m_Game) {}
};

SNetMenuState MenuState(int slot, int step)
{
    SNetMenuState state{0, static_cast<uint8_t>(slot), 3, std::vector<uint8_t>(kFrameStateBytes)};
    for (size_t i = 0; i < state.m_Frames.size(); ++i)
    {
        state.m_Frames[i] =
            static_cast<uint8_t>(i * 13 + static_cast<size_t>(step) * 7 + static_cast<size_t>(slot));
    }
    return state;
}

// Whether the player buys (1), sells (2) or only browses (0) at the step.
int Trade(int step)
{
    return step % 8 == 0 ? 1 : step % 8 == 4 ? 2 : 0;
}

// One frame as it travels, from the client side (true) or the host side.
struct SFrame
{
    bool m_FromClient;
    size_t m_Bytes;
};

size_t Framed(const Corvath::NetPacketRef& packet)
{
    Corvath::PacketOps::Finalize(*packet);
    return packet->GetSize();
}

// The frames of one run of the script on one client connection, as the game sends them.
std::vector<SFrame> ScriptFrames(const std::array<SFakeLedger, 4>& start)
{
    std::vector<SFrame> frames;
    std::array<SFakeLedger, 4> ledgers = start;
    for (int step = 0; step < kSteps; ++step)
    {
        for (int slot = 0; slot < kPlayers; ++slot)
        {
            Corvath::NetPacketRef why = Corvath::PacketOps::NewPacket(MSG_WHY, 64);
            WriteMenuState(*why, MenuState(slot, step));
            Corvath::CompressPacket(*why);
            const size_t whyBytes = Framed(why);
            // On the owner's connection it goes up; on the other, the host's copy comes down.
            frames.push_back({slot < 2, whyBytes});
            if (Trade(step) == 0)
            {
                continue;
            }
            if (slot < 2)
            {
                Corvath::NetPacketRef request = Corvath::PacketOps::NewPacket(MSG_MENU_CONTROL, 64);
                WriteHubRequest(*request, {1, static_cast<uint8_t>(slot), ENetHubAction::Buy, 1, 0, 0, 0});
                frames.push_back({true, Framed(request)});
            }
            Corvath::NetPacketRef answer = Corvath::PacketOps::NewPacket(MSG_MENU_CONTROL_BULK, 64);
            WriteHubAnswer(*answer,
                           {1, static_cast<uint8_t>(slot), ENetHubAction::Buy, ENetHubResult::Done, 0, ""});
            frames.push_back({false, Framed(answer)});
            ledgers[slot].m_Items.resize(Trade(step) == 1 ? 1 : 0);
            Corvath::NetPacketRef data = Corvath::PacketOps::NewPacket(SRV_PLAYER_DATA, 64);
            data->WriteUint32(static_cast<uint32_t>(slot));
            FakeNetGame game;
            game.m_Ledgers = ledgers;
            game.WritePlayerData(slot, *data);
            frames.push_back({false, Framed(data)});
        }
    }
    return frames;
}

struct STraffic
{
    size_t m_Messages = 0;
    size_t m_Bytes = 0;
};
STraffic g_Traffic;

class CHubGame
{
public:
    CHubGame()
    {
        m_Host.m_Net.SetHubAuthority(&m_Host.m_Game);
        m_Host.m_Net.BeginHosting(0, INADDR_LOOPBACK);
        for (int i = 0; i < 2; ++i)
        {
            m_Clients.push_back(std::make_unique<SMachine>());
            m_Clients.back()->m_Net.Join(Loopback(m_Host.m_Net.GetListenPort()));
            VandekNet& client = m_Clients.back()->m_Net;
            UpdateUntil(
                [&]
                {
                    return client.GetServerJoinState() == kJoinJoined &&
                           m_Host.m_Net.GetJoinedConnections().size() == static_cast<size_t>(i + 1);
                });
            m_Clients.back()->m_Net.AddPlayer();
            m_Clients.back()->m_Net.AddPlayer();
            UpdateUntil([&] { return m_Clients.back()->m_Net.GetOpenRequestCount() == 0; });
        }
        for (SFakeLedger& ledger : m_Host.m_Game.m_Ledgers)
        {
            ledger.m_Money = 1000000;
        }
    }
    template <typename Condition> void UpdateUntil(Condition condition)
    {
        ::UpdateUntil(m_Host, m_Clients, condition);
    }
    size_t Heard(const SMachine& machine) const
    {
        return machine.m_Game.m_Events.size() + machine.m_Game.m_Answers.size();
    }
    void RunScript()
    {
        std::vector<size_t> before{Heard(m_Host)};
        for (const auto& client : m_Clients)
        {
            before.push_back(Heard(*client));
        }
        for (int step = 0; step < kSteps; ++step)
        {
            for (int slot = 0; slot < kPlayers; ++slot)
            {
                VandekNet& owner = m_Clients[static_cast<size_t>(slot / 2)]->m_Net;
                owner.SendMenuState(MenuState(slot, step));
                if (Trade(step) != 0)
                {
                    const ENetHubAction action = Trade(step) == 1 ? ENetHubAction::Buy : ENetHubAction::Sell;
                    owner.RequestHubAction({0, static_cast<uint8_t>(slot), action,
                                            action == ENetHubAction::Buy ? 1u : 0u, 0, 0, 0});
                }
            }
            UpdateUntil([&] { return ScriptHeard(before, step + 1); });
        }
    }
    // Menu states at the host and at the other computer; answers at both computers.
    bool ScriptHeard(const std::vector<size_t>& before, int steps) const
    {
        const size_t trades = static_cast<size_t>((steps + 3) / 4) * kPlayers;
        const size_t states = static_cast<size_t>(steps) * kPlayers;
        const size_t atHost = states + trades;
        const size_t atClient = states / 2 + trades;
        return Heard(m_Host) - before[0] >= atHost && Heard(*m_Clients[0]) - before[1] >= atClient &&
               Heard(*m_Clients[1]) - before[2] >= atClient;
    }
    std::array<SFakeLedger, 4> Ledgers() const { return m_Host.m_Game.m_Ledgers; }

private:
    SMachine m_Host;
    std::vector<std::unique_ptr<SMachine>> m_Clients;
};

void Game(benchmark::State& state)
{
    CHubGame game;
    const std::vector<SFrame> frames = ScriptFrames(game.Ledgers());
    for (auto _ : state)
    {
        game.RunScript();
    }
    // Both connections carry their own copy of the script's frames.
    g_Traffic.m_Messages = 2 * frames.size();
    g_Traffic.m_Bytes = 0;
    for (const SFrame& frame : frames)
    {
        g_Traffic.m_Bytes += 2 * frame.m_Bytes;
    }
}

// The peer: the same frames through two plain connections, each written whole and read whole.
void Plain(benchmark::State& state)
{
    const std::vector<SFrame> frames = ScriptFrames({});
    sockaddr_in address{};
    const int listener = OpenLoopbackListener(address, 4);
    std::vector<int> ends;
    for (int i = 0; i < 2; ++i)
    {
        const auto [client, server] = ConnectPlain(listener, ntohs(address.sin_port));
        ends.push_back(client);
        ends.push_back(server);
    }
    std::vector<uint8_t> buffer(64 * 1024, 0x5A);
    for (auto _ : state)
    {
        for (const SFrame& frame : frames)
        {
            for (int i = 0; i < 2; ++i)
            {
                const int from = frame.m_FromClient ? ends[2 * i] : ends[2 * i + 1];
                const int to = frame.m_FromClient ? ends[2 * i + 1] : ends[2 * i];
                benchmark::DoNotOptimize(write(from, buffer.data(), frame.m_Bytes));
                size_t got = 0;
                while (got < frame.m_Bytes)
                {
                    const ssize_t n = read(to, buffer.data(), frame.m_Bytes - got);
                    if (n <= 0)
                    {
                        break;
                    }
                    got += static_cast<size_t>(n);
                }
            }
        }
    }
    for (const int end : ends)
    {
        close(end);
    }
    close(listener);
}

void PrintRatio(const std::map<std::string, TimeKeepingReporter::Times>& times)
{
    const auto time = [&](const std::string& name)
    {
        const auto found = times.find(name);
        return found == times.end() ? 0.0 : found->second.real;
    };
    const double game = time("HubTraffic/Game") / 1000.0; // seconds per script
    const double plain = time("HubTraffic/Plain") / 1000.0;
    if (game <= 0.0 || plain <= 0.0)
    {
        return;
    }
    std::printf("four players, %d browsing steps: %zu messages, %zu bytes per script\n", kSteps,
                g_Traffic.m_Messages, g_Traffic.m_Bytes);
    std::printf("messages/s %.0f, bytes per player per second %.0f, bytes per player per step %.1f\n",
                static_cast<double>(g_Traffic.m_Messages) / game,
                static_cast<double>(g_Traffic.m_Bytes) / kPlayers / game,
                static_cast<double>(g_Traffic.m_Bytes) / kPlayers / kSteps);
    std::printf("game %.2f ms, plain sockets %.2f ms, game / plain %.2f\n", game * 1000.0, plain * 1000.0,
                game / plain);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::RegisterBenchmark("HubTraffic/Game", Game)->UseRealTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("HubTraffic/Plain", Plain)->UseRealTime()->Unit(benchmark::kMillisecond);
    return RunBenchmarksThenPrint(argc, argv, PrintRatio);
}
