/*
 * Queues stream sends and writes them from a job posted to m_Port, while datagrams go straight out
 * on the caller's thread. Send appends to m_Sends; FlushSends gathers the queue into sendmsg calls
 * through WriteQueued, takes finished entries off the front and hands them to CompleteSends.
 * m_SendLock covers the queue, m_FlushPosted and the failure state. After a write error or
 * FailSends, the sends still queued end with the stored error.
 */
#include "platform/net/Socket.h"

#include <sys/socket.h>
#include <sys/uio.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace platform::net
{

namespace
{
// Sends gathered into one system call.
constexpr size_t kSendsPerWrite = 64;
} // namespace

// Only the pointer is queued, not the bytes, so the buffer must stay valid until the send
// completes; the queue entry holds `context` until then. True means queued, not sent.
bool Socket::Send(const uint8_t* bytes, uint32_t count, std::shared_ptr<const void> context)
{
    if (m_Closed.load() || m_Kind != Kind::Stream)
    {
        return false;
    }
    bool post = false;
    {
        const std::lock_guard lock(m_SendLock);
        AddRef();
        m_BytesInFlight.fetch_add(count);
        m_Sends.push_back({bytes, count, 0, std::move(context)});
        // FlushSends clears this flag under the same lock that shows it an empty queue, so a send
        // queued just after that posts a new flush.
        post = !m_FlushPosted;
        m_FlushPosted = true;
    }
    if (post)
    {
        // Keeps the socket alive until the posted job has run; the job releases it as its last
        // step.
        AddRef();
        m_Port.Post(
            [this]
            {
                FlushSends();
                Release();
            });
    }
    return true;
}

bool Socket::SendTo(const uint8_t* bytes, uint32_t count, const sockaddr_in& address)
{
    // Nothing is queued here: a datagram that the system does not take at once gives false.
    return !m_Closed.load() && m_Kind == Kind::Datagram &&
           sendto(m_Descriptor.load(), bytes, count, MSG_NOSIGNAL,
                  reinterpret_cast<const sockaddr*>(&address), sizeof address) == static_cast<ssize_t>(count);
}

// Worker thread. Writes until the queue is empty or the system takes no more; EPOLLOUT brings it back.
void Socket::FlushSends()
{
    if (m_Torn)
    {
        // A send that raced with Close ends here.
        FailSends(kErrorAborted);
        return;
    }
    if (m_Connecting)
    {
        // m_FlushPosted stays set, so sends made meanwhile only join the queue.
        return;
    }
    for (;;)
    {
        std::deque<PendingSend> done;
        int error = 0;
        bool blocked = false;
        {
            std::unique_lock lock(m_SendLock);
            if (m_Sends.empty() && !m_SendFailed)
            {
                m_FlushPosted = false;
                return;
            }
            const size_t written = m_SendFailed ? 0 : WriteQueued(lock, error);
            blocked = written == 0 && error == 0;
            if (error != 0)
            {
                m_SendFailed = true;
                m_SendError = error;
            }
            const bool failAll = m_SendFailed;
            while (!m_Sends.empty() && (failAll || m_Sends.front().m_Written == m_Sends.front().m_Count))
            {
                done.push_back(std::move(m_Sends.front()));
                m_Sends.pop_front();
            }
            error = m_SendFailed ? m_SendError : 0;
            if (m_SendFailed)
            {
                m_FlushPosted = false;
            }
        }
        // The lock is released by now, so a completion callback can call Send without deadlocking
        // on m_SendLock.
        CompleteSends(done, error);
        if (error != 0)
        {
            ReportEnded(error);
            return;
        }
        if (blocked)
        {
            return; // the flush stays posted: EPOLLOUT resumes it
        }
    }
}

// Under the send lock: the bytes written now, 0 with `error` 0 when the system would block.
size_t Socket::WriteQueued(std::unique_lock<std::mutex>&, int& error)
{
    std::array<iovec, kSendsPerWrite> pieces{};
    size_t count = 0;
    for (const PendingSend& send : m_Sends)
    {
        if (count == pieces.size())
        {
            break;
        }
        pieces[count].iov_base = const_cast<uint8_t*>(send.m_Bytes + send.m_Written);
        pieces[count].iov_len = send.m_Count - send.m_Written;
        ++count;
    }
    msghdr message{};
    message.msg_iov = pieces.data();
    message.msg_iovlen = count;
    ssize_t written = sendmsg(m_Descriptor.load(), &message, MSG_NOSIGNAL);
    if (written < 0)
    {
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
        {
            error = errno;
        }
        return 0;
    }
    const size_t total = static_cast<size_t>(written);
    // Spreads the byte count over the queue. With sends of 100 and 50 bytes and 120 written, the
    // first is finished and the second stands at 20, so the next write starts at its byte 20.
    for (PendingSend& send : m_Sends)
    {
        if (written == 0)
        {
            break;
        }
        const uint32_t taken =
            static_cast<uint32_t>(std::min<size_t>(written, send.m_Count - send.m_Written));
        send.m_Written += taken;
        written -= taken;
    }
    return total;
}

void Socket::CompleteSends(std::deque<PendingSend>& done, int error)
{
    for (PendingSend& send : done)
    {
        // Subtracted before the callback, so that the callback sees a total without this send.
        m_BytesInFlight.fetch_sub(send.m_Count);
        if (!m_Torn)
        {
            const std::lock_guard lock(m_CallbackLock);
            if (m_Callbacks != nullptr)
            {
                m_Callbacks->OnSendCompleted(*this, std::move(send.m_Context), error);
            }
        }
        // When no callback took the context, it is dropped here, before the operation ends.
        send.m_Context.reset();
        EndOperation();
    }
}

// Worker thread: every queued send ends with the error.
void Socket::FailSends(int error)
{
    std::deque<PendingSend> done;
    {
        const std::lock_guard lock(m_SendLock);
        m_SendFailed = true;
        m_SendError = error;
        done.swap(m_Sends);
        m_FlushPosted = false;
    }
    CompleteSends(done, error);
}

} // namespace platform::net
