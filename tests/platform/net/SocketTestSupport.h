/*
 * Shared helpers for the socket tests: a scope guard that ends a socket, and a callback object
 * that logs events. Handlers write the log under one mutex, and tests read it through Locked.
 * Accepted sockets are kept with an added reference until the recorder is destroyed, so a recorder
 * must be destroyed before the completion port its sockets use.
 */
#pragma once

#include "LoopbackAddress.h"

#include "platform/net/CompletionPort.h"
#include "platform/net/Socket.h"

#include <arpa/inet.h>

#include <cstdint>
#include <mutex>
#include <set>
#include <vector>

namespace platform::net::test
{

// Closes and releases a socket at the end of a scope, as its owner does.
struct SocketReference
{
    Socket* m_Socket = nullptr;
    SocketReference() = default;
    explicit SocketReference(Socket* socket) : m_Socket(socket) {}
    // A copy would close and release the same socket a second time.
    SocketReference(const SocketReference&) = delete;
    SocketReference& operator=(const SocketReference&) = delete;
    ~SocketReference()
    {
        if (m_Socket != nullptr)
        {
            m_Socket->Close();
            m_Socket->Release();
        }
    }
    Socket* operator->() const { return m_Socket; }
};

// Records what a socket reports, and on which thread.
class RecordingCallbacks : public ISocketCallbacks
{
public:
    int OnDataReceived(Socket&, ReceiveBlock& block, uint32_t count, const sockaddr_in*) override
    {
        const std::lock_guard lock(m_Lock);
        m_Threads.insert(CurrentThreadId());
        m_Received.insert(m_Received.end(), block.Data(), block.Data() + count);
        // Returning the full count reports all bytes as consumed.
        return static_cast<int>(count);
    }
    void OnSendCompleted(Socket&, std::shared_ptr<const void>, int error) override
    {
        const std::lock_guard lock(m_Lock);
        m_Threads.insert(CurrentThreadId());
        ++m_SendsCompleted;
        m_SendErrors += error != 0 ? 1 : 0;
    }
    void OnConnectionEnded(Socket&, int error) override
    {
        const std::lock_guard lock(m_Lock);
        m_Threads.insert(CurrentThreadId());
        m_EndErrors.push_back(error);
    }
    int OnAccepted(Socket&, Socket& accepted, const sockaddr_in&) override
    {
        const std::lock_guard lock(m_Lock);
        m_Threads.insert(CurrentThreadId());
        ++m_AcceptCalls;
        // A test can set a nonzero answer to have it returned. The socket is then neither
        // referenced nor stored.
        if (m_AcceptAnswer != 0)
        {
            return m_AcceptAnswer;
        }
        // Balanced by the Release in the destructor.
        accepted.AddRef();
        m_Accepted.push_back(&accepted);
        return 0;
    }

    // Releases the accepted sockets.
    ~RecordingCallbacks()
    {
        for (Socket* socket : m_Accepted)
        {
            socket->Close();
            socket->Release();
        }
    }

    // Returns by value, so the result is a copy that stays usable after the lock is dropped. The
    // callable must not lock m_Lock itself, since the mutex is not recursive.
    template <typename Read> auto Locked(Read read)
    {
        const std::lock_guard lock(m_Lock);
        return read();
    }

    std::mutex m_Lock;
    // The distinct threads on which callbacks ran.
    std::set<uint32_t> m_Threads;
    std::vector<uint8_t> m_Received;
    int m_SendsCompleted = 0;
    int m_SendErrors = 0;
    std::vector<int> m_EndErrors;
    int m_AcceptCalls = 0;
    int m_AcceptAnswer = 0;
    std::vector<Socket*> m_Accepted;
};

} // namespace platform::net::test
