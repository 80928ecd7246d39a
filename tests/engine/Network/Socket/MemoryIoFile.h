#pragma once

#include "File/IoFile.h"
#include "File/IoRequest.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

namespace Corvath::test
{

// A file in memory that completes each transfer at once and records every read it served.
class MemoryIoFile final : public IoFile
{
public:
    explicit MemoryIoFile(std::vector<uint8_t> bytes) : m_Bytes(std::move(bytes)) {}

    bool Submit(IoRequest* request) override
    {
        if (!request->m_IsRead || request->m_Offset > m_Bytes.size())
        {
            return false;
        }
        const size_t count = std::min<size_t>(request->m_Count, m_Bytes.size() - request->m_Offset);
        std::memcpy(request->m_Buffer, m_Bytes.data() + request->m_Offset, count);
        {
            const std::lock_guard lock(m_Lock);
            m_Reads.emplace_back(request->m_Offset, static_cast<uint32_t>(count));
        }
        request->m_BytesTransferred = static_cast<uint32_t>(count);
        request->Complete();
        return true;
    }
    uint64_t GetSize() override { return m_Bytes.size(); }
    bool CheckCompletion(IoRequest*, uint32_t) override { return true; }

    // {offset, bytes} of every read, in order.
    std::vector<std::pair<uint64_t, uint32_t>> Reads()
    {
        const std::lock_guard lock(m_Lock);
        return m_Reads;
    }

private:
    const std::vector<uint8_t> m_Bytes;
    std::mutex m_Lock;
    std::vector<std::pair<uint64_t, uint32_t>> m_Reads;
};

// Bytes that differ from one offset to the next, so that a chunk in the wrong place shows.
inline std::vector<uint8_t> PatternBytes(size_t count)
{
    std::vector<uint8_t> bytes(count);
    for (size_t index = 0; index < count; ++index)
    {
        bytes[index] = static_cast<uint8_t>((index * 7 + index / 251) & 0xFF);
    }
    return bytes;
}

} // namespace Corvath::test
