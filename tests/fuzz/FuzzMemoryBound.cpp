// Counts the bytes the heap holds and its peak. Under AddressSanitizer or ThreadSanitizer (the sanitizer
// build and libFuzzer) the sanitizer's allocation hooks count; without one, this file takes the C library's
// allocator functions and counts in front of the library's own ones.

#include "FuzzMemoryBound.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
// The feature test sits in its own nested #if because a compiler without __has_feature could not
// parse the call, even behind a defined() check on the same line.
#define QT_FUZZ_SANITIZER_HEAP 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QT_FUZZ_SANITIZER_HEAP 1
#endif

namespace
{

// Signed, because blocks taken before the sanitizer hooks were installed are subtracted when freed
// without having been added. Only differences from a starting value are used.
std::atomic<int64_t> g_Held{0};
// Shared by the whole process and reset by each FuzzMemoryBound, so two bounds alive at once would
// disturb each other's peak.
std::atomic<int64_t> g_Peak{0};

// Runs inside the allocator, so it must not allocate. With 100 bytes held and a peak of 120,
// adding 50 raises both to 150.
void Count(int64_t bytes)
{
    const int64_t held = g_Held.fetch_add(bytes, std::memory_order_relaxed) + bytes;
    int64_t peak = g_Peak.load(std::memory_order_relaxed);
    // A failed exchange reloads peak, so the loop ends once this thread has stored its value or
    // another has stored one at least as high.
    while (held > peak && !g_Peak.compare_exchange_weak(peak, held, std::memory_order_relaxed))
    {
    }
}

} // namespace

#if defined(QT_FUZZ_SANITIZER_HEAP)

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, size_t),
                                                         void (*freeHook)(const volatile void*));
extern "C" size_t __sanitizer_get_allocated_size(const volatile void* pointer);

namespace
{

void OnMalloc(const volatile void*, size_t size)
{
    Count(static_cast<int64_t>(size));
}

// Called before the block is given back, while the sanitizer still knows its size.
void OnFree(const volatile void* pointer)
{
    if (pointer != nullptr)
    {
        Count(-static_cast<int64_t>(__sanitizer_get_allocated_size(pointer)));
    }
}

// Initialising this variable installs the hooks before main; its value is not read.
[[maybe_unused]] const int g_Hooks = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);

} // namespace

#else

#include <cerrno>
#include <malloc.h>

extern "C"
{
    // These are glibc's own entry points. Calling malloc from the replacement below would recurse
    // without end.
    void* __libc_malloc(size_t size) noexcept;
    void* __libc_calloc(size_t count, size_t size) noexcept;
    void* __libc_realloc(void* pointer, size_t size) noexcept;
    void* __libc_memalign(size_t alignment, size_t size) noexcept;
    void __libc_free(void* pointer) noexcept;
}

namespace
{

void* Counted(void* pointer)
{
    if (pointer != nullptr)
    {
        // Counts the usable size, which can exceed the request, because Uncount can only ask for
        // that same figure; the two then cancel out.
        Count(static_cast<int64_t>(malloc_usable_size(pointer)));
    }
    return pointer;
}

void Uncount(void* pointer)
{
    if (pointer != nullptr)
    {
        Count(-static_cast<int64_t>(malloc_usable_size(pointer)));
    }
}

} // namespace

extern "C"
{
    void* malloc(size_t size) noexcept
    {
        return Counted(__libc_malloc(size));
    }

    void* calloc(size_t count, size_t size) noexcept
    {
        return Counted(__libc_calloc(count, size));
    }

    void* realloc(void* pointer, size_t size) noexcept
    {
        // Counted as a free and a new block; a failed resize leaves the old block as it was.
        const size_t old = pointer != nullptr ? malloc_usable_size(pointer) : 0;
        void* const resized = __libc_realloc(pointer, size);
        // With size 0, glibc frees a given block and returns null, so null means failure only for
        // a nonzero size.
        if (resized != nullptr || size == 0)
        {
            // Subtracting first lets the peak see only the net change: going from 100 to 200
            // usable bytes adds 100, not 200.
            Count(-static_cast<int64_t>(old));
            Counted(resized);
        }
        return resized;
    }

    void free(void* pointer) noexcept
    {
        // Must precede the release, as the size of a freed block can no longer be read.
        Uncount(pointer);
        __libc_free(pointer);
    }

    void* memalign(size_t alignment, size_t size) noexcept
    {
        return Counted(__libc_memalign(alignment, size));
    }

    void* aligned_alloc(size_t alignment, size_t size) noexcept
    {
        return Counted(__libc_memalign(alignment, size));
    }

    int posix_memalign(void** result, size_t alignment, size_t size) noexcept
    {
        if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0)
        {
            return EINVAL;
        }
        void* const pointer = Counted(__libc_memalign(alignment, size));
        if (pointer == nullptr)
        {
            // Failure is reported by the return value, and *result is left untouched.
            return ENOMEM;
        }
        *result = pointer;
        return 0;
    }
}

#endif

FuzzMemoryBound::FuzzMemoryBound(size_t inputSize, size_t multiple, size_t allowance)
    : m_Limit(allowance + multiple * inputSize), m_Start(g_Held.load(std::memory_order_relaxed))
{
    // Forgets peaks of earlier inputs, so growth starts at zero. With the defaults, a 1000-byte
    // input may take 16777216 + 64000 = 16841216 bytes.
    g_Peak.store(m_Start, std::memory_order_relaxed);
}

FuzzMemoryBound::~FuzzMemoryBound()
{
    // Judges the peak, not what is still held, so memory the input has already freed counts too.
    // It is read before fprintf, which may allocate.
    const size_t growth = PeakGrowth();
    if (growth > m_Limit)
    {
        std::fprintf(stderr, "fuzz input took %zu bytes of heap, more than its bound of %zu\n", growth,
                     m_Limit);
        std::abort();
    }
}

size_t FuzzMemoryBound::PeakGrowth() const
{
    const int64_t peak = g_Peak.load(std::memory_order_relaxed);
    // Without the comparison, a negative difference would turn into a huge size_t.
    return peak > m_Start ? static_cast<size_t>(peak - m_Start) : 0;
}
