#pragma once

#include <atomic>
#include <cstdint>

namespace Corvath
{

class IoRequest;

// An open file that moves bytes through requests. Wrappers and streams forward to an inner file.
// A file starts with no references: whoever keeps it calls AddRef, and Release when done; the last
// Release deletes it, so nobody deletes a file that was handed on.
class IoFile
{
public:
    virtual ~IoFile() = default;
    IoFile(const IoFile&) = delete;
    IoFile& operator=(const IoFile&) = delete;

    virtual bool CanRead();
    // Whether the file may be read ahead and seeked back.
    virtual bool CanSeek();
    // Starts the transfer the request describes. A file that accepts it completes it exactly once;
    // on false it was not completed and the submitter frees it.
    virtual bool Submit(IoRequest* request) = 0;
    virtual uint64_t GetSize() = 0;
    virtual void Flush();
    virtual void AddRef();
    virtual void Release();
    // Pack files return their entry id; other files have none.
    virtual uint64_t GetId();
    // Asked when a request completes; false marks the transfer as failed.
    virtual bool CheckCompletion(IoRequest* request, uint32_t reserved) = 0;
    // Each implementation overrides one of the two; the other translates to it.
    virtual bool Open(const char* path, uint32_t flags);
    virtual bool OpenWithOptions(const char* path, bool create, bool truncate, bool write);
    // Waits until what was written is on the disk; false when the disk refused it. Asks the inner file;
    // true when there is none.
    virtual bool Sync();

protected:
    IoFile() = default;
    explicit IoFile(IoFile* inner) : m_Inner(inner) {}

    IoFile* m_Inner = nullptr;

private:
    std::atomic<int32_t> m_RefCount{0};
};

} // namespace Corvath
