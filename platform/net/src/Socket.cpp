/*
 * Covers a socket's life from creation and options to closing and freeing. Close may come from any
 * thread but only posts BeginClose, which ends the pending operations on the worker and leaves the
 * descriptor to a linger timer. Each pending operation, task and timer holds a reference, so the
 * last Release comes after them. That Release posts Destroy, which frees the object, or first
 * takes it through BeginClose if it was never closed.
 */
#include "platform/net/Socket.h"

#include <fcntl.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace platform::net
{

namespace
{
std::atomic<uint32_t> g_NextSocketId{1};

constexpr int kBacklog = 5;

// Takes a plain int because one SetOption overload passes the caller's number through. An unknown
// number gives false, and no system call is made.
bool OptionLevelAndName(int option, int& level, int& name)
{
    switch (option)
    {
    case static_cast<int>(SocketOption::ReuseAddress):
        level = SOL_SOCKET;
        name = SO_REUSEADDR;
        return true;
    case static_cast<int>(SocketOption::Broadcast):
        level = SOL_SOCKET;
        name = SO_BROADCAST;
        return true;
    case static_cast<int>(SocketOption::KeepAlive):
        level = SOL_SOCKET;
        name = SO_KEEPALIVE;
        return true;
    case static_cast<int>(SocketOption::NoDelay):
        level = IPPROTO_TCP;
        name = TCP_NODELAY;
        return true;
    case static_cast<int>(SocketOption::OutOfBandInline):
        level = SOL_SOCKET;
        name = SO_OOBINLINE;
        return true;
    default:
        return false;
    }
}
} // namespace

int ISocketCallbacks::OnAccepted(Socket&, Socket&, const sockaddr_in&)
{
    return kAcceptRefuse;
}

Socket* Socket::Create(CompletionPort& port, Kind kind)
{
    const int type = (kind == Kind::Stream ? SOCK_STREAM : SOCK_DGRAM) | SOCK_NONBLOCK | SOCK_CLOEXEC;
    const int descriptor = socket(AF_INET, type, 0);
    if (descriptor < 0)
    {
        return nullptr;
    }
    Socket* const created = new Socket(port, kind, descriptor);
    // Watch comes last, since from then on the worker may call OnReady on the object.
    if (!created->SetOption(SocketOption::OutOfBandInline, 1) || !port.Watch(descriptor, created))
    {
        // Drops the only reference; the posted Destroy closes the descriptor as well.
        created->Release();
        return nullptr;
    }
    return created;
}

Socket::Socket(CompletionPort& port, Kind kind, int descriptor)
    : m_Port(port), m_Kind(kind), m_Id(g_NextSocketId.fetch_add(1)), m_Descriptor(descriptor)
{
}

void Socket::AddRef()
{
    m_References.fetch_add(1, std::memory_order_relaxed);
}

void Socket::Release()
{
    if (m_References.fetch_sub(1, std::memory_order_acq_rel) == 1)
    {
        // The worker may be between an event and its handler; it frees the socket between events.
        m_Port.Post([this] { Destroy(); });
    }
}

void Socket::SetCallbacks(ISocketCallbacks* callbacks)
{
    // The lock is recursive, so a callback may itself clear the callbacks or call Close.
    const std::lock_guard lock(m_CallbackLock);
    m_Callbacks = callbacks;
}

bool Socket::SetOption(SocketOption option, uint8_t value)
{
    return SetOption(static_cast<int>(option), value);
}

bool Socket::SetOption(int option, uint8_t value)
{
    int level = 0;
    int name = 0;
    // The system reads these options as an int, so the byte is widened first.
    const int flag = value;
    return OptionLevelAndName(option, level, name) &&
           setsockopt(m_Descriptor.load(), level, name, &flag, sizeof flag) == 0;
}

bool Socket::GetOption(SocketOption option, uint8_t& value) const
{
    int level = 0;
    int name = 0;
    int flag = 0;
    socklen_t length = sizeof flag;
    if (!OptionLevelAndName(static_cast<int>(option), level, name) ||
        getsockopt(m_Descriptor.load(), level, name, &flag, &length) != 0)
    {
        return false;
    }
    value = flag != 0 ? 1 : 0;
    return true;
}

bool Socket::Bind(uint16_t port, uint32_t address)
{
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(port);
    local.sin_addr.s_addr = htonl(address);
    if (bind(m_Descriptor.load(), reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0)
    {
        return false;
    }
    m_Bound = true;
    return true;
}

// Returns 0 on failure. After Bind(0) it gives the port that the system chose.
uint16_t Socket::LocalPort() const
{
    sockaddr_in local{};
    socklen_t length = sizeof local;
    if (getsockname(m_Descriptor.load(), reinterpret_cast<sockaddr*>(&local), &length) != 0)
    {
        return 0;
    }
    return ntohs(local.sin_port);
}

bool Socket::Listen()
{
    if (m_Kind != Kind::Stream || listen(m_Descriptor.load(), kBacklog) != 0)
    {
        return false;
    }
    m_Listening = true;
    return true;
}

void Socket::Close()
{
    // Cleared before anything else, so that once Close returns no callback is running on another
    // thread and none will start.
    SetCallbacks(nullptr);
    if (m_Closed.exchange(true))
    {
        return;
    }
    // Keeps the socket alive for the task even if the caller releases it right after Close.
    AddRef();
    m_Port.Post(
        [this]
        {
            BeginClose();
            Release();
        });
}

void Socket::OnReady(uint32_t epollEvents)
{
    if (m_Torn)
    {
        return;
    }
    // A connect in progress ends when the socket turns writable or fails. It is handled first
    // because sends are held back while m_Connecting is set.
    if (m_Connecting && (epollEvents & (EPOLLOUT | EPOLLERR | EPOLLHUP)) != 0)
    {
        FinishConnect();
    }
    // Errors and hangups come here too, since the accept or receive call is what reveals the
    // reason.
    if ((epollEvents & (EPOLLIN | EPOLLRDHUP | EPOLLERR | EPOLLHUP)) != 0)
    {
        TryAccept();
        TryReceive();
    }
    if ((epollEvents & (EPOLLOUT | EPOLLERR | EPOLLHUP)) != 0 && !m_Connecting)
    {
        FlushSends();
    }
}

// Gives back the reference taken when the operation was issued. On the worker the object outlives
// this call even if it was the last one, because Destroy is posted.
void Socket::EndOperation()
{
    Release();
}

void Socket::ReportEnded(int error)
{
    if (m_EndReported)
    {
        return;
    }
    // Set before the callback, so that an end noticed during it is not reported again.
    m_EndReported = true;
    const std::lock_guard lock(m_CallbackLock);
    if (m_Callbacks != nullptr)
    {
        m_Callbacks->OnConnectionEnded(*this, error);
    }
}

// Worker thread. Every pending operation ends here without a callback; the descriptor closes later.
void Socket::BeginClose()
{
    if (m_Torn)
    {
        return;
    }
    m_Torn = true;
    // Our own close is never reported as an ended connection.
    m_EndReported = true;
    const int descriptor = m_Descriptor.load();
    m_Port.Unwatch(descriptor);
    if (m_Kind == Kind::Stream)
    {
        shutdown(descriptor, SHUT_WR);
    }
    if (m_AcceptPending)
    {
        // Each pending flag is cleared before its reference is given back, so no operation ends
        // twice.
        m_AcceptPending = false;
        EndOperation();
    }
    if (m_Connecting)
    {
        m_Connecting = false;
        m_ConnectCallback = nullptr;
        EndOperation();
    }
    DropReceive();
    FailSends(kErrorAborted);
    // Held until the timer has run, so Destroy cannot find the descriptor still open after a
    // close.
    AddRef();
    m_Port.PostAfter(kLingerMilliseconds,
                     [this]
                     {
                         // The member becomes -1 before the close, as the system may give the
                         // number to another descriptor right after it.
                         close(m_Descriptor.exchange(-1));
                         Release();
                     });
}

void Socket::DropReceive()
{
    // A non-null block is what marks a receive as pending; bytes kept in it are lost here.
    if (m_ReceiveBlock != nullptr)
    {
        m_ReceiveBlock->Release();
        m_ReceiveBlock = nullptr;
        m_ReceiveKept = 0;
        EndOperation();
    }
}

// Worker thread, with no reference left: every operation has ended.
void Socket::Destroy()
{
    if (m_Descriptor.load() < 0)
    {
        delete this;
        return;
    }
    // Never closed: close now, and free the socket once the descriptor is gone.
    m_Closed = true;
    // Revived for the closing: the timer's reference makes it 2, the Release below 1, and the
    // timer's Release 0. That posts Destroy again, which then finds -1 and deletes the object.
    m_References = 1;
    BeginClose();
    Release();
}

} // namespace platform::net
