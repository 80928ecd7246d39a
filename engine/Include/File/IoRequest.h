#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace Corvath
{

class IoFile;

// Called when a request completes; failed is set when the file rejected the finished transfer.
using IoCallback = void (*)(uint8_t* buffer, uint32_t bytesTransferred, uint32_t offsetLow,
                            uint32_t offsetHigh, bool failed, void* user1, void* user2);

enum IoRequestMark : uint32_t
{
    IO_MARK_NORMAL = 0,
    IO_MARK_NOT_COUNTED = 1,         // a child whose bytes are not added to its parent
    IO_MARK_FREE_AFTER_CALLBACK = 2, // the request is deleted once its callback returns
};

// One transfer of an IoFile. On completion it calls its callback, or counts towards its parent,
// or wakes the thread that waits for it.
class IoRequest
{
public:
    static IoRequest* Create(IoFile* file);
    // Submit a transfer and wait for it; the bytes moved, 0 when the file refused it.
    static uint32_t ReadSync(IoFile* file, void* buffer, uint32_t count, uint64_t offset);
    static uint32_t WriteSync(IoFile* file, const void* buffer, uint32_t count, uint64_t offset);

    IoRequest(const IoRequest&) = delete;
    IoRequest& operator=(const IoRequest&) = delete;
    ~IoRequest() = default;

    // Add every child before submitting any: the parent completes when its count of children returns to 0.
    void AddChild(IoRequest* child);
    // Run by the file that finished the transfer. The request may be deleted on return.
    void Complete();
    void ResetEvent();
    void WaitForCompletion();
    bool IsInFlight() const { return m_InFlight; }
    bool HasFailed() const { return m_Failed; }

    // The transfer, described by the submitter.
    uint8_t* m_Buffer = nullptr;
    uint64_t m_Offset = 0;
    uint32_t m_Count = 0;
    bool m_IsRead = true;
    IoCallback m_Callback = nullptr;
    void* m_User1 = nullptr;
    void* m_User2 = nullptr;
    IoRequestMark m_Mark = IO_MARK_NORMAL;
    // Its outcome, filled in by the file; children add to their parent's count from any thread.
    std::atomic<uint32_t> m_BytesTransferred{0};
    uint32_t m_Error = 0;
    IoFile* const m_File;

private:
    explicit IoRequest(IoFile* file) : m_File(file) {}
    static uint32_t TransferSync(IoFile* file, bool isRead, uint8_t* buffer, uint32_t count, uint64_t offset);
    void SignalEvent();
    void CountTowardsParent();

    IoRequest* m_Parent = nullptr;
    std::atomic<int32_t> m_OutstandingChildren{0};
    std::atomic<bool> m_InFlight{true};
    bool m_Failed = false;

    // An auto-reset event: a wait consumes the signal.
    bool m_EventSet = false;
    std::mutex m_EventLock;
    std::condition_variable m_EventSignal;
};

} // namespace Corvath
