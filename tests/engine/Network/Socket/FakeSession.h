/*
 * Provides a network session that counts connection events and records the id and thread of each
 * packet, optionally answering it. The callbacks may run on other threads, so the counters are
 * atomic and the two lists share a lock. Tests read the lists through copies.
 */
#pragma once

#include "Network/NetCore.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace Corvath::test
{

// A session whose reactions only count and record.
class FakeSession : public NetCore
{
public:
    // Shuts down here, while the members and overrides still exist; by the time the base
    // destructor runs, they are gone and a late callback could not use them.
    ~FakeSession() override { Shutdown(); }

    void OnPacket(PacketizedSocket& socket, NetPacketRef packet, void*) override
    {
        uint16_t id = 0;
        packet->ReadUint16(id);
        {
            // Both entries are added under one lock, so the same index in the two lists means the
            // same packet. The lock is released before the reply is sent.
            const std::lock_guard lock(m_Lock);
            m_Ids.push_back(id);
            m_PacketThreads.push_back(std::this_thread::get_id());
        }
        if (m_Echo)
        {
            NetPacketRef reply = PacketOps::NewPacket(id);
            reply->WriteUint32(0xEC40);
            socket.Send(reply);
        }
    }

    std::vector<uint16_t> Ids()
    {
        const std::lock_guard lock(m_Lock);
        return m_Ids;
    }
    std::vector<std::thread::id> PacketThreads()
    {
        const std::lock_guard lock(m_Lock);
        return m_PacketThreads;
    }

    std::atomic<int> m_ConnectSuccesses{0};
    std::atomic<int> m_ConnectFailures{0};
    std::atomic<int> m_Incoming{0};
    std::atomic<int> m_ClientsLeft{0};
    std::atomic<int> m_ServersLost{0};
    std::atomic<bool> m_RefuseIncoming{false};
    // Not atomic, so it must be set before packets can arrive.
    bool m_Echo = false;

protected:
    void ConnectResult(PacketizedSocket*, bool success) override
    {
        ++(success ? m_ConnectSuccesses : m_ConnectFailures);
    }
    bool IncomingConnection(PacketizedSocket&) override
    {
        // Counts the attempt before deciding, so refused connections are included.
        ++m_Incoming;
        return !m_RefuseIncoming.load();
    }
    void ClientLeft(PacketizedSocket&) override { ++m_ClientsLeft; }
    void ServerLost() override { ++m_ServersLost; }

private:
    std::mutex m_Lock;
    std::vector<uint16_t> m_Ids;
    std::vector<std::thread::id> m_PacketThreads;
};

} // namespace Corvath::test
