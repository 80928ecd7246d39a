#pragma once

#include "platform/kernel/LockFreeList.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace Corvath
{

// Reusable byte buffers in size classes, shared by any number of threads: the network's packet buffers and
// the version-1 pack's I/O buffers. Each class keeps its free buffers on a lock-free list. A request that no
// class can serve grows the class, falls back to a plain allocation, or waits, as the settings allow.
// Every buffer carries a header in front of its usable bytes that names its pool and class.
class BufferPool
{
public:
    // Called with the usable bytes just before a pooled buffer goes back to its class.
    using ReleaseCallback = void (*)(uint8_t* buffer);

    // Sizes above every class get a plain allocation below this limit, and nothing at or above it.
    static constexpr uint32_t kPlainLimit = 64u << 20;
    // Page multiples less the header that the buffers carried on the 32-bit original.
    static constexpr std::array<uint32_t, 4> kDefaultClassSizes = {2020, 8164, 65508, 1048548};

    BufferPool();
    // Frees every pooled buffer, including those still held.
    ~BufferPool();
    BufferPool(const BufferPool&) = delete;
    BufferPool& operator=(const BufferPool&) = delete;

    // Settings, read by Init and Acquire; set them before Init.
    // A class without a free buffer may make new ones, up to m_GrowthBytes of them.
    bool m_Grow = true;
    // When no pooled buffer can be had, a plain allocation of the size asked for is returned.
    bool m_Fallback = true;
    // Without growth or fallback, Acquire waits for a buffer of the class or a larger one to come back.
    bool m_Wait = true;
    // Bytes of buffers, headers included, that Init makes for each class.
    uint32_t m_PreallocateBytes = 512 * 1024;
    uint32_t m_GrowthBytes = 1024 * 1024;

    // A size already present is not added twice.
    void AddClass(uint32_t size);
    // Adds the default classes when none was added, then makes each class's buffers.
    void Init();

    // The usable bytes of a buffer of at least the size, or null.
    uint8_t* Acquire(uint32_t size);
    // A pooled buffer goes back to its class, a plain one is freed. False for a buffer of another pool.
    bool Release(uint8_t* buffer);

    // The callback runs when the buffer is next released; it is cleared when the buffer is handed out again.
    static void SetReleaseCallback(uint8_t* buffer, ReleaseCallback callback);
    // The usable bytes: the class's size for a pooled buffer, the size asked for otherwise.
    static uint32_t Capacity(const uint8_t* buffer);
    static bool IsPooled(const uint8_t* buffer);
    // The bytes every buffer carries in front of its usable bytes.
    static size_t HeaderSize();

    std::vector<uint32_t> ClassSizes() const;
    uint32_t FreeCount(size_t classIndex) const;

private:
    struct SizeClass;
    struct Header;

    static Header* HeaderOf(const uint8_t* buffer);
    static uint8_t* UsableBytes(Header* header);

    size_t FirstClassHolding(uint32_t size) const;
    Header* MakePooled(SizeClass& sizeClass);
    uint8_t* MakePlain(uint32_t size);
    uint8_t* TakeFree(size_t firstClass);
    bool TakeGrowthAllowance(SizeClass& sizeClass);
    uint8_t* WaitForFree(size_t firstClass);
    void PutBack(SizeClass& sizeClass, Header* header);

    // In ascending order of size; fixed once Init has run.
    std::vector<std::unique_ptr<SizeClass>> m_Classes;

    // Every pooled buffer ever made, so that the pool can free them all.
    std::mutex m_MadeLock;
    std::vector<std::unique_ptr<std::byte[]>> m_Made;

    // Waiters sleep on m_Returned; a release wakes them only when some are waiting.
    std::mutex m_WaitLock;
    std::condition_variable m_Returned;
    uint64_t m_Returns = 0;
    std::atomic<uint32_t> m_Waiters{0};
};

} // namespace Corvath
