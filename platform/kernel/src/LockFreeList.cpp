#include "platform/kernel/LockFreeList.h"

namespace platform
{

LockFreeListEntry* LockFreeList::Push(LockFreeListEntry* entry)
{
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
            return head.first;
        }
    }
    return nullptr;
}

} // namespace platform
