/*
 * Gives the calling thread an alternate signal stack, so that a handler installed with SA_ONSTACK
 * can run even after the thread's own stack overflowed; m_Memory is assigned only once that stack
 * is in use.
 */
#include "platform/crash/ThreadFaultStack.h"

#include <csignal>
#include <cstddef>
#include <sys/mman.h>

namespace platform
{

namespace
{
constexpr size_t kAlternateStackBytes = size_t{256} * 1024;
} // namespace

ThreadFaultStack::ThreadFaultStack()
{
    stack_t current{};
    // A thread that already has an alternate stack keeps it.
    if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) == 0)
    {
        return;
    }
    void* const memory =
        mmap(nullptr, kAlternateStackBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
    {
        return;
    }
    stack_t alternate{};
    alternate.ss_sp = memory;
    alternate.ss_size = kAlternateStackBytes;
    if (sigaltstack(&alternate, nullptr) != 0)
    {
        munmap(memory, kAlternateStackBytes);
        return;
    }
    m_Memory = memory;
}

ThreadFaultStack::~ThreadFaultStack()
{
    if (m_Memory == nullptr)
    {
        return;
    }
    // Destroyed on another thread (at process exit), the stack stays mapped for the thread that uses it.
    stack_t current{};
    if (sigaltstack(nullptr, &current) != 0 || current.ss_sp != m_Memory)
    {
        return;
    }
    stack_t disabled{};
    disabled.ss_flags = SS_DISABLE;
    // The kernel must let go of the stack before it is unmapped; it refuses while a handler runs
    // on it, and the memory then stays.
    if (sigaltstack(&disabled, nullptr) == 0)
    {
        munmap(m_Memory, kAlternateStackBytes);
    }
}

} // namespace platform
