/*
 * Runs accepts, connects and receives on the port's worker thread. The public calls check the
 * state, take a reference and post a task that marks the operation as pending and tries it at
 * once; OnReady resumes it later. TryAccept and TryReceive loop until the system has nothing more,
 * because readiness is edge-triggered. A callback's answer decides whether the operation goes on,
 * and its reference is given back when it ends.
 */
#include "platform/net/Socket.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform::net
{

namespace
{
// Completions handled for one socket before the others get their turn; the rest is taken up by a task.
constexpr int kCompletionsPerTurn = 32;
// A receive with less room than this left in its block would make the reader crawl a few bytes at a time.
constexpr uint32_t kLeastReceiveRoom = 64;
} // namespace

bool Socket::Accept()
{
    if (!m_Listening.load() || m_Closed.load())
    {
        return false;
    }
    AddRef();
    m_Port.Post(
        [this]
        {
            // One accept at a time: a second call only gives back its reference, as does one whose
            // socket was torn down before the task ran.
            if (m_AcceptPending || m_Torn)
            {
                EndOperation();
                return;
            }
            m_AcceptPending = true;
            // Connections may have arrived while no accept was pending, and their event will not
            // be repeated.
            TryAccept();
        });
    return true;
}

void Socket::TryAccept()
{
    for (int turn = 0; m_AcceptPending && !m_Closed.load(); ++turn)
    {
        if (turn == kCompletionsPerTurn)
        {
            // A plain return would stall the listener, since no new event announces connections
            // that already wait. The reference keeps the socket alive until the task runs.
            AddRef();
            m_Port.Post(
                [this]
                {
                    TryAccept();
                    Release();
                });
            return;
        }
        if (!AcceptOne())
        {
            return;
        }
    }
}

// False when no connection waits.
bool Socket::AcceptOne()
{
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    // On Linux the new descriptor does not inherit these flags from the listener.
    const int descriptor = accept4(m_Descriptor.load(), reinterpret_cast<sockaddr*>(&peer), &length,
                                   SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (descriptor < 0)
    {
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR || errno == ECONNABORTED)
        {
            // An interrupted call or a connection that was dropped while waiting gives true, so
            // the next one is tried; an empty queue gives false.
            return errno != EAGAIN && errno != EWOULDBLOCK;
        }
        // The listener is broken: the accept ends with the error.
        m_AcceptPending = false;
        ReportEnded(errno);
        EndOperation();
        return false;
    }
    Socket* const accepted = new Socket(m_Port, Kind::Stream, descriptor);
    // An accepted connection already has its local address.
    accepted->m_Bound = true;
    // This answer stands when the setup fails or no callbacks are set.
    int answer = kAcceptRefuse;
    if (accepted->SetOption(SocketOption::OutOfBandInline, 1) && m_Port.Watch(descriptor, accepted))
    {
        const std::lock_guard lock(m_CallbackLock);
        if (m_Callbacks != nullptr)
        {
            answer = m_Callbacks->OnAccepted(*this, *accepted, peer);
        }
    }
    if (answer == kAcceptRefuse || answer == kAcceptRefuseAndStop)
    {
        accepted->Close();
    }
    // Gives up the creation reference: unless the callback took its own, an accepted socket is
    // closed and freed from here.
    accepted->Release();
    if (answer == kAcceptRefuseAndStop)
    {
        m_AcceptPending = false;
        EndOperation();
        return false;
    }
    return true;
}

bool Socket::Connect(const sockaddr_in& address, ConnectCallback callback)
{
    // An empty callback is refused because FinishConnect calls it unchecked. Bind comes last, so
    // that a refused call leaves the socket unbound.
    if (m_Kind != Kind::Stream || m_Closed.load() || !callback || (!m_Bound.load() && !Bind(0)))
    {
        return false;
    }
    AddRef();
    m_Port.Post(
        [this, address, callback = std::move(callback)]() mutable
        {
            if (m_Torn)
            {
                EndOperation();
                return;
            }
            // Stored before connect, since FinishConnect may run straight away and needs both.
            m_ConnectCallback = std::move(callback);
            m_Connecting = true;
            if (connect(m_Descriptor.load(), reinterpret_cast<const sockaddr*>(&address), sizeof address) ==
                0)
            {
                FinishConnect(0);
            }
            else if (errno != EINPROGRESS)
            {
                // The error came directly from connect, so it is handed on instead of being read
                // from the socket.
                FinishConnect(errno);
            }
        });
    return true;
}

void Socket::FinishConnect(int knownError)
{
    int error = knownError;
    socklen_t length = sizeof error;
    if (error < 0 && getsockopt(m_Descriptor.load(), SOL_SOCKET, SO_ERROR, &error, &length) != 0)
    {
        error = errno;
    }
    // Not decided yet: the connect stays pending for a later event.
    if (error == EINPROGRESS || error == EALREADY)
    {
        return;
    }
    m_Connecting = false;
    // Moved to a local so that the function stays alive while it runs, whatever happens to the
    // member.
    const ConnectCallback callback = std::move(m_ConnectCallback);
    m_ConnectCallback = nullptr;
    callback(*this, error);
    if (error == 0)
    {
        // Sends queued during the connect were held back, and the event that announced writability
        // is already used up.
        FlushSends();
    }
    EndOperation();
}

bool Socket::StartReceiving()
{
    if (m_Closed.load())
    {
        return false;
    }
    AddRef();
    m_Port.Post(
        [this]
        {
            // The block is created last, so that none is allocated when a receive is already
            // pending or the socket is torn down.
            if (m_ReceiveBlock != nullptr || m_Torn || (m_ReceiveBlock = ReceiveBlock::Create()) == nullptr)
            {
                EndOperation();
                return;
            }
            TryReceive();
        });
    return true;
}

void Socket::TryReceive()
{
    for (int turn = 0; m_ReceiveBlock != nullptr && !m_Closed.load(); ++turn)
    {
        if (turn == kCompletionsPerTurn)
        {
            AddRef();
            m_Port.Post(
                [this]
                {
                    TryReceive();
                    Release();
                });
            return;
        }
        if (!ReceiveOne())
        {
            return;
        }
    }
}

// False when nothing more can be read now.
bool Socket::ReceiveOne()
{
    sockaddr_in from{};
    socklen_t fromLength = sizeof from;
    // New bytes go behind the kept ones: with 100 kept, at most 3984 more are read. AnswerReceived
    // leaves at least 64 bytes of room, so a result of 0 on a stream means its end and not a full
    // block.
    uint8_t* const room = m_ReceiveBlock->Data() + m_ReceiveKept;
    const ssize_t received = recvfrom(m_Descriptor.load(), room, m_ReceiveBlock->Capacity() - m_ReceiveKept,
                                      0, reinterpret_cast<sockaddr*>(&from), &fromLength);
    if (received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
    {
        return errno == EINTR;
    }
    if (received <= 0 && m_Kind == Kind::Stream)
    {
        // Read before DropReceive, whose calls could change errno.
        const int error = received == 0 ? kErrorGracefulClose : errno;
        DropReceive();
        ReportEnded(error);
        return false;
    }
    // A datagram of zero bytes is not an end and goes on to the callback.
    if (received < 0)
    {
        // A datagram socket hears of an earlier send's failure; it keeps receiving.
        return true;
    }
    const uint32_t count = m_ReceiveKept + static_cast<uint32_t>(received);
    // Without callbacks this answer ends the receive.
    int answer = kReceiveClose;
    {
        const std::lock_guard lock(m_CallbackLock);
        if (m_Callbacks != nullptr)
        {
            answer = m_Callbacks->OnDataReceived(*this, *m_ReceiveBlock, count,
                                                 m_Kind == Kind::Datagram ? &from : nullptr);
        }
    }
    return AnswerReceived(answer, count);
}

bool Socket::AnswerReceived(int answer, uint32_t count)
{
    if (m_ReceiveBlock == nullptr)
    {
        return false; // the callback closed the socket
    }
    if (answer == kReceiveKeepBlock)
    {
        m_ReceiveBlock->Release();
        m_ReceiveKept = 0;
        m_ReceiveBlock = ReceiveBlock::Create();
        if (m_ReceiveBlock != nullptr)
        {
            return true;
        }
        answer = kReceiveClose;
    }
    else if (answer == kReceiveKeepData)
    {
        // The next read appends, and the callback then gets the old and new bytes as one count.
        m_ReceiveKept = count;
    }
    else if (answer >= 0 && static_cast<uint32_t>(answer) <= count)
    {
        // With 150 bytes and an answer of 100, the last 50 move to the start. The two ranges can
        // overlap, hence memmove.
        m_ReceiveKept = count - static_cast<uint32_t>(answer);
        std::memmove(m_ReceiveBlock->Data(), m_ReceiveBlock->Data() + answer, m_ReceiveKept);
    }
    else
    {
        // Consuming more than was received, or an unknown negative answer, ends the connection
        // too.
        answer = kReceiveClose;
    }
    // With 4020 bytes kept, 64 are free and receiving goes on; with 4021 only 63 are left and it
    // ends.
    if (answer == kReceiveClose || m_ReceiveBlock->Capacity() - m_ReceiveKept < kLeastReceiveRoom)
    {
        DropReceive();
        // Only the receive ends here; the descriptor stays open until Close or the last Release.
        ReportEnded(kErrorAborted);
        return false;
    }
    return true;
}

} // namespace platform::net
