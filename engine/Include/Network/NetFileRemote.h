#pragma once

#include "File/IoFile.h"

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <span>
#include <vector>

namespace Corvath
{

class PacketizedSocket;

// A file that another computer published, read over the connection: its size is asked for and its reads
// travel as requests answered in chunks of 4,096 bytes. Only reads. Every read it accepts completes exactly
// once: when its last chunk has arrived, or as failed when the connection ends or Abandon is called.
class NetFileRemote final : public IoFile
{
public:
    static constexpr uint32_t kChunkBytes = 4096;
    // Reads under way at once.
    static constexpr size_t kMaxReads = 16;
    // The chunks of one read: 256 MB.
    static constexpr uint32_t kMaxChunksPerRead = 0x10000;
    // How long GetSize waits for an answer.
    static constexpr uint32_t kSizeWaitMilliseconds = 1500;

    // Holds a reference on the connection until the file is lost. `base`: the protocol's first id.
    NetFileRemote(PacketizedSocket& connection, uint16_t base, uint16_t handle);
    ~NetFileRemote() override;

    bool CanRead() override { return true; }
    bool CanSeek() override { return true; }
    // A read of 1 byte to 256 MB within the size, when it is known; writes are refused.
    bool Submit(IoRequest* request) override;
    // The size kept; when it is not known yet, asks and waits up to kSizeWaitMilliseconds: 0 when no answer
    // came.
    uint64_t GetSize() override;
    bool CheckCompletion(IoRequest* request, uint32_t reserved) override;

    // Asks for the size without waiting; false once the file is lost.
    bool RequestSize();
    bool IsSizeKnown() const;
    // The connection ended (or the protocol let the file go): nothing more is asked.
    bool IsLost() const;
    uint16_t GetHandle() const { return m_Handle; }
    // Completes every read under way as failed, for a transfer given up.
    void Abandon();

    // The protocol's side, on the worker thread.
    void OnSizeReply(uint64_t size);
    // False when the chunk belongs to no read of this file or does not fit it; it is then dropped.
    bool OnChunk(uint16_t io, uint16_t chunk, uint32_t result, std::span<const uint8_t> bytes);
    // Every read under way fails and the connection is let go.
    void OnLost();

private:
    struct Read
    {
        IoRequest* m_Request;
        uint32_t m_ChunkCount;
        std::vector<bool> m_Arrived;
        uint32_t m_ChunksArrived = 0;
        uint32_t m_Bytes = 0;
        bool m_Failed = false;
    };

    bool NextIoId(uint16_t& io) const;
    // Takes the reads out under the lock; completes them after it.
    static void Finish(std::vector<Read>& reads);
    void FailEverything(std::unique_lock<std::mutex>& lock);

    const uint16_t m_Base;
    const uint16_t m_Handle;
    mutable std::mutex m_Lock;
    std::condition_variable m_SizeArrived;
    PacketizedSocket* m_Connection; // null once lost
    uint64_t m_Size = 0;
    bool m_SizeKnown = false;
    uint16_t m_NextIo = 1;
    std::map<uint16_t, Read> m_Reads;
};

} // namespace Corvath
