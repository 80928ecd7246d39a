#pragma once

#include "FakeNetGame.h"
#include "Network/NetGameMessageId.h"
#include "VandekNetFixture.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

// A host and clients that joined it, each with its fake game; the clients' players fill the slots in
// the order given. A client may join through a port of the test's choice (a proxy's).
class NetGameFixture : public VandekNetFixture
{
protected:
    using JoinPort = std::function<uint16_t(size_t client)>;

    void StartGame(const std::vector<int>& playersPerClient, const JoinPort& joinPort = {})
    {
        StartHost("");
        m_Host.m_Net.SetGameReceiver(&m_HostGame);
        m_Host.m_Net.SetHubAuthority(&m_HostGame);
        for (size_t i = 0; i < playersPerClient.size(); ++i)
        {
            SNetMachine& client = AddClient("");
            client.m_Net.SetGameReceiver(&m_ClientGames[i]);
            const size_t joinedBefore = m_Host.m_Net.GetJoinedConnections().size();
            client.m_Net.Join(Corvath::test::LoopbackAddress(joinPort ? joinPort(i) : HostPort()));
            ASSERT_TRUE(UpdateUntil(
                [&]
                {
                    return client.m_Net.GetServerJoinState() == kJoinJoined &&
                           m_Host.m_Net.GetJoinedConnections().size() == joinedBefore + 1;
                }));
        }
        int slot = 0;
        for (size_t i = 0; i < playersPerClient.size(); ++i)
        {
            for (int p = 0; p < playersPerClient[i]; ++p, ++slot)
            {
                m_Clients[i]->m_Net.AddPlayer();
                ASSERT_TRUE(UpdateUntil([&] { return m_Clients[i]->m_Net.GetSlot(slot).m_Local; }));
            }
        }
        m_Slots = slot;
        ASSERT_TRUE(UpdateUntil([&] { return EverySlotKnown(); }));
    }
    bool EverySlotKnown()
    {
        for (const auto& client : m_Clients)
        {
            for (int slot = 0; slot < m_Slots; ++slot)
            {
                if (!client->m_Net.GetSlot(slot).m_Present)
                {
                    return false;
                }
            }
        }
        return true;
    }
    VandekNet& Client(size_t i) { return m_Clients[i]->m_Net; }
    FakeNetGame& Game(size_t i) { return m_ClientGames[i]; }
    // Sends a raw payload from a machine, as a hostile or repeating peer would.
    static void SendRaw(VandekNet& from, uint16_t id, const std::vector<uint8_t>& payload)
    {
        Corvath::NetPacketRef packet = Corvath::PacketOps::NewPacket(id, payload.size());
        packet->WriteBytes(payload);
        from.Send(packet);
    }
    // Waits until what a client sent before now has been handled at the host: a connection delivers in
    // order, so an action change sent last arrives last.
    bool HostHandledFrom(size_t client, int slot)
    {
        const std::string sentinel = "selector " + std::to_string(slot);
        const auto seen = [&]
        { return std::count(m_HostGame.m_Events.begin(), m_HostGame.m_Events.end(), sentinel); };
        const auto before = seen();
        Client(client).SendActionSelectorChange(slot, 1);
        return UpdateUntil([&] { return seen() > before; });
    }
    // The same for what the host sent to a client, with a voice notice as the last message.
    bool ClientHandledFromHost(size_t client)
    {
        const auto seen = [&] {
            return std::count(Game(client).m_Events.begin(), Game(client).m_Events.end(),
                              std::string("voice 0"));
        };
        const auto before = seen();
        m_Host.m_Net.SendVoiceActive(0, false);
        return UpdateUntil([&] { return seen() > before; });
    }

    FakeNetGame m_HostGame;
    std::array<FakeNetGame, 3> m_ClientGames;
    int m_Slots = 0;
};
