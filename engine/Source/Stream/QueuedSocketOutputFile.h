#pragma once

#include "File/IoFile.h"

#include "platform/kernel/Thread.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <vector>

namespace Corvath
{

class SocketRawOutputFile;

// A socket output that never makes its writers wait: a write is copied into a bounded queue and completes
// at once, and a thread of the file's own sends the queue. A write that finds no room, or a send that
// fails, drops the peer: the socket is shut down and every later write is refused. A write into an empty
// queue always fits, however large.
class QueuedSocketOutputFile final : public IoFile
{
public:
    // Takes one reference on the socket file.
    QueuedSocketOutputFile(SocketRawOutputFile* socket, size_t capacity);
    // Bytes still queued are not sent.
    ~QueuedSocketOutputFile() override;

    bool CanRead() override { return false; }
    bool CanSeek() override { return false; }
    bool Submit(IoRequest* request) override;
    uint64_t GetSize() override { return 0; }
    bool CheckCompletion(IoRequest* request, uint32_t reserved) override;

    bool IsDropped() const { return m_Dropped.load(); }

private:
    void SendQueue();
    void Drop();

    SocketRawOutputFile* const m_Socket;
    const size_t m_Capacity;
    std::mutex m_Lock;
    std::condition_variable m_Waiting;
    std::deque<std::vector<uint8_t>> m_Queue;
    size_t m_QueuedBytes = 0;
    bool m_Stopping = false;
    std::atomic<bool> m_Dropped{false};
    platform::Thread m_Sender;
};

} // namespace Corvath
