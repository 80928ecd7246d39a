#include "platform/kernel/LockFreeList.h"

#if defined(__SANITIZE_THREAD__)
#define PLATFORM_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define PLATFORM_THREAD_SANITIZER 1
#endif
#endif

#ifdef PLATFORM_THREAD_SANITIZER
#include <sanitizer/tsan_interface.h>
#endif

namespace platform
{

namespace
{

// The head's 16-byte compare-and-swap runs inside libatomic, which the thread sanitizer does not instrument,
// so it cannot see that a pop is ordered after the push of its entry and reports the entry's later use as a
// race. The ordering is real (libatomic exchanges with a locked instruction, or under a lock of its own on a
// processor without one), and these two tell the sanitizer about it.
void AnnounceRelease([[maybe_unused]] const void* head)
{
#ifdef PLATFORM_THREAD_SANITIZER
    __tsan_release(const_cast<void*>(head));
#endif
}

void AnnounceAcquire([[maybe_unused]] const void* head)
{
#ifdef PLATFORM_THREAD_SANITIZER
    __tsan_acquire(const_cast<void*>(head));
#endif
}

} // namespace

LockFreeListEntry* LockFreeList::Push(LockFreeListEntry* entry)
{
    AnnounceRelease(&m_Head);
    Head head = m_Head.load(std::memory_order_relaxed);
    Head pushed{};
    do
    {
        entry->m_Next.store(head.first, std::memory_order_relaxed);
        pushed = Head{entry, head.version + 1};
        // Release: a thread that pops the entry sees everything written to it before the push.
    } while (
        !m_Head.compare_exchange_weak(head, pushed, std::memory_order_release, std::memory_order_relaxed));
    return head.first;
}

LockFreeListEntry* LockFreeList::Pop()
{
    Head head = m_Head.load(std::memory_order_acquire);
    while (head.first != nullptr)
    {
        const Head popped{head.first->m_Next.load(std::memory_order_relaxed), head.version + 1};
        if (m_Head.compare_exchange_weak(head, popped, std::memory_order_acquire, std::memory_order_acquire))
        {
            AnnounceAcquire(&m_Head);
            return head.first;
        }
    }
    return nullptr;
}

LockFreeListEntry* LockFreeList::Flush()
{
    Head head = m_Head.load(std::memory_order_acquire);
    while (head.first != nullptr)
    {
        if (m_Head.compare_exchange_weak(head, Head{nullptr, head.version + 1}, std::memory_order_acquire,
                                         std::memory_order_acquire))
        {
            AnnounceAcquire(&m_Head);
            return head.first;
        }
    }
    return nullptr;
}

} // namespace platform
