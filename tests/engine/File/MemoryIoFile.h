#pragma once

#include "File/IoFile.h"
#include "File/IoRequest.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

struct MemoryFileOptions
{
    bool seekable = true;
    size_t capacity = std::string::npos; // writes beyond it fall short
    bool rejectCompletions = false;
    // Counts the syncs asked for, when given; with refuseSync the disk refuses them.
    std::shared_ptr<int> syncs = nullptr;
    bool refuseSync = false;
};

// A file in memory, for what a disk does not do on demand: a full disk, a stream that cannot seek,
// a transfer rejected at completion. The bytes are shared so that they outlive the file.
class MemoryIoFile final : public Corvath::IoFile
{
public:
    static MemoryIoFile* Create(std::shared_ptr<std::string> bytes, MemoryFileOptions options = {})
    {
        return new MemoryIoFile(std::move(bytes), options);
    }
    ~MemoryIoFile() override = default;

    bool CanSeek() override { return m_Options.seekable; }
    uint64_t GetSize() override { return m_Bytes->size(); }
    bool CheckCompletion(Corvath::IoRequest*, uint32_t) override { return !m_Options.rejectCompletions; }
    bool Sync() override
    {
        if (m_Options.syncs)
        {
            ++*m_Options.syncs;
        }
        return !m_Options.refuseSync;
    }

    bool Submit(Corvath::IoRequest* request) override
    {
        request->m_BytesTransferred = request->m_IsRead ? ReadInto(*request) : WriteFrom(*request);
        request->Complete();
        return true;
    }

private:
    MemoryIoFile(std::shared_ptr<std::string> bytes, MemoryFileOptions options)
        : m_Bytes(std::move(bytes)), m_Options(options)
    {
    }

    uint32_t ReadInto(const Corvath::IoRequest& request) const
    {
        if (request.m_Offset >= m_Bytes->size())
        {
            return 0;
        }
        const size_t count = std::min<size_t>(request.m_Count, m_Bytes->size() - request.m_Offset);
        if (count == 0)
        {
            return 0; // an empty transfer may come without a buffer
        }
        std::memcpy(request.m_Buffer, m_Bytes->data() + request.m_Offset, count);
        return static_cast<uint32_t>(count);
    }

    uint32_t WriteFrom(const Corvath::IoRequest& request)
    {
        const size_t end = std::min<size_t>(request.m_Offset + request.m_Count, m_Options.capacity);
        if (end <= request.m_Offset)
        {
            return 0;
        }
        const size_t count = end - request.m_Offset;
        if (m_Bytes->size() < end)
        {
            m_Bytes->resize(end);
        }
        std::memcpy(m_Bytes->data() + request.m_Offset, request.m_Buffer, count);
        return static_cast<uint32_t>(count);
    }

    std::shared_ptr<std::string> m_Bytes;
    const MemoryFileOptions m_Options;
};
