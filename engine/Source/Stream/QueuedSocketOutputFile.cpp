/*
 * Lets callers write to a socket without waiting for it: Submit copies the bytes into a bounded
 * queue and completes the request, and a sender thread writes the pieces in order. The lock guards
 * the queue, its byte count and the stop flag. Once dropped, by overflow or a failed send, the
 * file stays dropped and refuses writes.
 */
#include "Stream/QueuedSocketOutputFile.h"

#include "File/IoRequest.h"
#include "Stream/SocketRawOutputFile.h"

namespace Corvath
{

QueuedSocketOutputFile::QueuedSocketOutputFile(SocketRawOutputFile* socket, size_t capacity)
    : m_Socket(socket), m_Capacity(capacity)
{
    m_Socket->AddRef();
    if (!m_Sender.Start([this] { SendQueue(); }))
    {
        Drop();
    }
}

QueuedSocketOutputFile::~QueuedSocketOutputFile()
{
    {
        const std::lock_guard lock(m_Lock);
        // Set under the lock, so the sender cannot miss it between testing its condition and going
        // to sleep. Pieces still queued are discarded.
        m_Stopping = true;
    }
    m_Waiting.notify_one();
    // A send blocked on a full socket returns once the socket is shut down.
    m_Socket->Shutdown();
    m_Sender.Join();
    // The sender uses the socket until it is joined, so the reference is given up last.
    m_Socket->Release();
}

bool QueuedSocketOutputFile::Submit(IoRequest* request)
{
    if (request->m_IsRead)
    {
        return false;
    }
    {
        const std::lock_guard lock(m_Lock);
        if (m_Dropped.load())
        {
            return false;
        }
        // An empty queue takes a piece of any size, so one larger than the capacity can still be
        // sent. With a capacity of 100 and 80 queued, a piece of 30 drops the connection.
        if (m_QueuedBytes > 0 && m_QueuedBytes + request->m_Count > m_Capacity)
        {
            m_Dropped = true;
            m_Queue.clear();
            m_QueuedBytes = 0;
        }
        else if (request->m_Count > 0)
        {
            m_Queue.emplace_back(request->m_Buffer, request->m_Buffer + request->m_Count);
            m_QueuedBytes += request->m_Count;
        }
    }
    m_Waiting.notify_one();
    // Tested again because the sender may also have dropped the connection since the lock was
    // released.
    if (m_Dropped.load())
    {
        m_Socket->Shutdown();
        return false;
    }
    request->m_BytesTransferred = request->m_Count;
    request->m_Error = 0;
    request->Complete();
    return true;
}

bool QueuedSocketOutputFile::CheckCompletion(IoRequest*, uint32_t)
{
    return true;
}

void QueuedSocketOutputFile::SendQueue()
{
    for (;;)
    {
        std::vector<uint8_t> piece;
        {
            std::unique_lock lock(m_Lock);
            m_Waiting.wait(lock, [this] { return m_Stopping || m_Dropped.load() || !m_Queue.empty(); });
            if (m_Stopping || m_Dropped.load())
            {
                return;
            }
            // The piece is moved out so that the send runs without the lock and Submit is not held
            // up. It no longer counts towards the capacity.
            piece = std::move(m_Queue.front());
            m_Queue.pop_front();
            m_QueuedBytes -= piece.size();
        }
        const auto count = static_cast<uint32_t>(piece.size());
        if (IoRequest::WriteSync(m_Socket, piece.data(), count, 0) != count)
        {
            Drop();
            return;
        }
    }
}

void QueuedSocketOutputFile::Drop()
{
    {
        const std::lock_guard lock(m_Lock);
        m_Dropped = true;
        m_Queue.clear();
        m_QueuedBytes = 0;
    }
    m_Socket->Shutdown();
}

} // namespace Corvath
