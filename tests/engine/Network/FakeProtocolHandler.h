/*
 * Records attaches, detaches and packets, so that a test can check which connections reached a
 * handler and on which thread its packets came. One mutex guards all the records, since callbacks
 * and queries may come from different threads. The number of ids and the choice of thread are
 * fixed at construction and read without the lock.
 */
#pragma once

#include "Network/PacketizedSocket.h"
#include "Network/ProtocolHandler.h"

#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace Corvath::test
{

// A protocol handler that records what reaches it and on which thread.
class FakeProtocolHandler : public ProtocolHandler
{
public:
    struct Call
    {
        uint16_t m_LocalId;
        std::thread::id m_Thread;
    };

    FakeProtocolHandler(uint16_t count, bool mainThread) : m_Count(count), m_MainThread(mainThread) {}

    void Attach(PacketizedSocket& socket) override
    {
        const std::lock_guard lock(m_Lock);
        ++m_Attached[&socket];
    }
    void Detach(PacketizedSocket& socket) override
    {
        const std::lock_guard lock(m_Lock);
        ++m_Detached[&socket];
    }
    bool HandlesOnMainThread() const override { return m_MainThread; }
    uint16_t IdCount() const override { return m_Count; }
    void OnPacket(PacketizedSocket&, const NetPacketRef&, uint16_t localId) override
    {
        const std::lock_guard lock(m_Lock);
        // The calling thread's id is stored with the packet, so a test can compare it with its
        // own.
        m_Calls.push_back({localId, std::this_thread::get_id()});
    }

    // Returns a copy made under the lock, so the caller can go through it while more packets
    // arrive.
    std::vector<Call> Calls()
    {
        const std::lock_guard lock(m_Lock);
        return m_Calls;
    }
    int Attached(PacketizedSocket& socket)
    {
        const std::lock_guard lock(m_Lock);
        // Asking about a socket that was never attached adds an entry of 0, which leaves the
        // totals unchanged.
        return m_Attached[&socket];
    }
    int Detached(PacketizedSocket& socket)
    {
        const std::lock_guard lock(m_Lock);
        return m_Detached[&socket];
    }
    // Over every connection so far.
    std::pair<int, int> AttachedAndDetached()
    {
        const std::lock_guard lock(m_Lock);
        std::pair<int, int> totals;
        for (const auto& [socket, count] : m_Attached)
        {
            totals.first += count;
        }
        for (const auto& [socket, count] : m_Detached)
        {
            totals.second += count;
        }
        return totals;
    }

private:
    const uint16_t m_Count;
    const bool m_MainThread;
    std::mutex m_Lock;
    std::vector<Call> m_Calls;
    // The socket's address is only a key and is never dereferenced, so counts outlive the
    // connection. A later socket at the same address adds to the same count.
    std::map<PacketizedSocket*, int> m_Attached;
    std::map<PacketizedSocket*, int> m_Detached;
};

} // namespace Corvath::test
