/*
 * Replaces the global new and delete with versions built on malloc and free, counting the calling
 * thread's allocations on the way. Frees are not subtracted, so a test compares the count before
 * and after the code it measures.
 */
#include "CountingAllocator.h"

#include <cstdlib>
#include <new>

namespace
{

thread_local long t_Allocations = 0;

void* CountedMalloc(std::size_t size) noexcept
{
    ++t_Allocations;
    // malloc may return null for size 0, which would look like a failure, while new must return a
    // real pointer; hence one byte.
    return std::malloc(size == 0 ? 1 : size);
}

void* CountedAllocation(std::size_t size)
{
    if (void* const memory = CountedMalloc(size))
    {
        return memory;
    }
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size)
{
    return CountedAllocation(size);
}

void* operator new[](std::size_t size)
{
    return CountedAllocation(size);
}

// Libraries allocate with the nothrow forms and release with the plain delete above, which frees with free.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return CountedMalloc(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return CountedMalloc(size);
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}

long ThreadAllocationCount()
{
    return t_Allocations;
}
