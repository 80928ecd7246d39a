/*
 * Hands out byte buffers from size classes and takes them back, finding a buffer's header by
 * stepping back a fixed distance from its usable bytes. Acquire looks for a free buffer in the
 * smallest fitting class and then in the larger ones, and after that tries growth, a plain
 * allocation and waiting, in that order. Release reads the header to choose between freeing and
 * PutBack, which also wakes waiters. Init must run before buffers are shared between threads,
 * because the class vector itself has no lock.
 */
#include "Network/BufferPool.h"

#include <algorithm>
#include <new>

namespace Corvath
{

namespace
{
constexpr uint32_t kFrontMarker = 0xFEEA5531;
constexpr uint32_t kBackMarker = 0xE4CB0094;
} // namespace

// Headers keep raw pointers to their class, so the classes are held by unique_ptr: an insert into
// m_Classes moves the pointers and not the objects.
struct BufferPool::SizeClass
{
    explicit SizeClass(uint32_t size) : m_Size(size) {}

    const uint32_t m_Size;
    platform::LockFreeList m_Free;
    // Changed in a separate step after the list itself, so under concurrent use it is a momentary
    // figure; whether a buffer is free is decided by Pop.
    std::atomic<uint32_t> m_FreeCount{0};
    // How many more buffers the class may make once its free ones are gone.
    std::atomic<int64_t> m_GrowthLeft{0};
};

// Sits in front of the usable bytes; its size keeps them aligned as operator new aligns.
struct alignas(__STDCPP_DEFAULT_NEW_ALIGNMENT__) BufferPool::Header : platform::LockFreeListEntry
{
    uint32_t m_FrontMarker = kFrontMarker;
    BufferPool* m_Pool = nullptr;
    // Null for a plain allocation.
    SizeClass* m_Class = nullptr;
    ReleaseCallback m_OnRelease = nullptr;
    uint32_t m_Capacity = 0;
    uint32_t m_BackMarker = kBackMarker;
};

BufferPool::BufferPool() = default;

// Defined here because destroying m_Classes needs the complete SizeClass.
BufferPool::~BufferPool() = default;

void BufferPool::AddClass(uint32_t size)
{
    const size_t at = FirstClassHolding(size);
    if (at < m_Classes.size() && m_Classes[at]->m_Size == size)
    {
        return;
    }
    // Inserting at the lower bound keeps the ascending order that FirstClassHolding's binary
    // search relies on.
    m_Classes.insert(m_Classes.begin() + static_cast<std::ptrdiff_t>(at), std::make_unique<SizeClass>(size));
}

void BufferPool::Init()
{
    if (m_Classes.empty())
    {
        for (const uint32_t size : kDefaultClassSizes)
        {
            AddClass(size);
        }
    }
    for (const std::unique_ptr<SizeClass>& sizeClass : m_Classes)
    {
        // Rounds up: a class gets another buffer while the bytes made so far are below the
        // setting. With the default 524288, the 1048548-byte class still gets one.
        for (uint64_t made = 0; made < m_PreallocateBytes; made += sizeof(Header) + sizeClass->m_Size)
        {
            PutBack(*sizeClass, MakePooled(*sizeClass));
        }
        // Counts usable bytes alone and rounds down: 1048576 / 2020 allows 519 more buffers,
        // 1048576 / 1048548 allows one.
        sizeClass->m_GrowthLeft = m_GrowthBytes / sizeClass->m_Size;
    }
}

uint8_t* BufferPool::Acquire(uint32_t size)
{
    const size_t first = FirstClassHolding(size);
    if (first == m_Classes.size())
    {
        return size < kPlainLimit ? MakePlain(size) : nullptr;
    }
    if (uint8_t* const buffer = TakeFree(first))
    {
        return buffer;
    }
    // Growth applies to the smallest fitting class, and only after the larger classes had nothing
    // free either.
    SizeClass& fitting = *m_Classes[first];
    if (m_Grow && TakeGrowthAllowance(fitting))
    {
        return UsableBytes(MakePooled(fitting));
    }
    if (m_Fallback)
    {
        return MakePlain(size);
    }
    return m_Wait ? WaitForFree(first) : nullptr;
}

bool BufferPool::Release(uint8_t* buffer)
{
    if (buffer == nullptr)
    {
        return false;
    }
    Header* const header = HeaderOf(buffer);
    // Nothing is changed or freed until both markers and the pool pointer match.
    if (header->m_FrontMarker != kFrontMarker || header->m_BackMarker != kBackMarker ||
        header->m_Pool != this)
    {
        return false;
    }
    if (header->m_Class == nullptr)
    {
        // The header was built by placement new inside a byte array, so it is destroyed by hand
        // and the memory is deleted as bytes. A release callback is not run on this path.
        header->~Header();
        delete[] reinterpret_cast<std::byte*>(header);
        return true;
    }
    if (header->m_OnRelease != nullptr)
    {
        // Must come before PutBack: once pushed, the buffer may already belong to another thread.
        header->m_OnRelease(buffer);
    }
    PutBack(*header->m_Class, header);
    return true;
}

void BufferPool::SetReleaseCallback(uint8_t* buffer, ReleaseCallback callback)
{
    HeaderOf(buffer)->m_OnRelease = callback;
}

uint32_t BufferPool::Capacity(const uint8_t* buffer)
{
    return HeaderOf(buffer)->m_Capacity;
}

bool BufferPool::IsPooled(const uint8_t* buffer)
{
    return HeaderOf(buffer)->m_Class != nullptr;
}

size_t BufferPool::HeaderSize()
{
    return sizeof(Header);
}

std::vector<uint32_t> BufferPool::ClassSizes() const
{
    std::vector<uint32_t> sizes;
    for (const std::unique_ptr<SizeClass>& sizeClass : m_Classes)
    {
        sizes.push_back(sizeClass->m_Size);
    }
    return sizes;
}

uint32_t BufferPool::FreeCount(size_t classIndex) const
{
    return classIndex < m_Classes.size() ? m_Classes[classIndex]->m_FreeCount.load() : 0;
}

BufferPool::Header* BufferPool::HeaderOf(const uint8_t* buffer)
{
    return reinterpret_cast<Header*>(const_cast<uint8_t*>(buffer) - sizeof(Header));
}

uint8_t* BufferPool::UsableBytes(Header* header)
{
    return reinterpret_cast<uint8_t*>(header) + sizeof(Header);
}

size_t BufferPool::FirstClassHolding(uint32_t size) const
{
    const auto fitting = std::lower_bound(m_Classes.begin(), m_Classes.end(), size,
                                          [](const std::unique_ptr<SizeClass>& sizeClass, uint32_t wanted)
                                          { return sizeClass->m_Size < wanted; });
    return static_cast<size_t>(fitting - m_Classes.begin());
}

BufferPool::Header* BufferPool::MakePooled(SizeClass& sizeClass)
{
    auto bytes = std::make_unique_for_overwrite<std::byte[]>(sizeof(Header) + sizeClass.m_Size);
    Header* const header = new (bytes.get()) Header;
    header->m_Pool = this;
    header->m_Class = &sizeClass;
    header->m_Capacity = sizeClass.m_Size;
    // Concurrent Acquire calls can grow classes at the same time; the lock covers just the shared
    // list of allocations.
    const std::lock_guard lock(m_MadeLock);
    m_Made.push_back(std::move(bytes));
    return header;
}

uint8_t* BufferPool::MakePlain(uint32_t size)
{
    // m_Class stays null, which marks the buffer as plain. It is not entered in m_Made, so Release
    // is what frees it, not the pool's destructor.
    Header* const header = new (new std::byte[sizeof(Header) + size]) Header;
    header->m_Pool = this;
    header->m_Capacity = size;
    return UsableBytes(header);
}

uint8_t* BufferPool::TakeFree(size_t firstClass)
{
    for (size_t index = firstClass; index < m_Classes.size(); ++index)
    {
        SizeClass& sizeClass = *m_Classes[index];
        if (platform::LockFreeListEntry* const entry = sizeClass.m_Free.Pop())
        {
            sizeClass.m_FreeCount.fetch_sub(1);
            Header* const header = static_cast<Header*>(entry);
            // Drops the callback of the previous holder, which must not run for the new one.
            header->m_OnRelease = nullptr;
            return UsableBytes(header);
        }
    }
    return nullptr;
}

bool BufferPool::TakeGrowthAllowance(SizeClass& sizeClass)
{
    // fetch_sub returns the value before the subtraction: with 1 left, the first caller sees 1 and
    // may grow, the next sees 0 and gives its step back. The counter is signed because it can dip
    // below zero meanwhile.
    if (sizeClass.m_GrowthLeft.fetch_sub(1) > 0)
    {
        return true;
    }
    sizeClass.m_GrowthLeft.fetch_add(1);
    return false;
}

// A releaser checks for waiters after its push, a waiter checks the lists after announcing itself; the
// fences make sure that at least one of the two sees the other, so no wake-up is lost.
uint8_t* BufferPool::WaitForFree(size_t firstClass)
{
    std::unique_lock lock(m_WaitLock);
    m_Waiters.fetch_add(1);
    std::atomic_thread_fence(std::memory_order_seq_cst);
    for (;;)
    {
        if (uint8_t* const buffer = TakeFree(firstClass))
        {
            m_Waiters.fetch_sub(1);
            return buffer;
        }
        // Read under m_WaitLock, which PutBack needs to raise the count. A return after the failed
        // TakeFree therefore changes m_Returns only once this thread sleeps, and the predicate
        // notices it.
        const uint64_t seen = m_Returns;
        m_Returned.wait(lock, [this, seen] { return m_Returns != seen; });
    }
}

void BufferPool::PutBack(SizeClass& sizeClass, Header* header)
{
    sizeClass.m_Free.Push(header);
    sizeClass.m_FreeCount.fetch_add(1);
    std::atomic_thread_fence(std::memory_order_seq_cst);
    if (m_Waiters.load() != 0)
    {
        const std::lock_guard lock(m_WaitLock);
        ++m_Returns;
        // Wakes all waiters, since they may need different classes; those that find nothing sleep
        // again.
        m_Returned.notify_all();
    }
}

} // namespace Corvath
