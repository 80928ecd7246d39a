#pragma once

#include <cstddef>
#include <cstdint>

// The heap a fuzz input may take: a target that reads hostile bytes must not allocate more than a fixed
// multiple of them, beyond the fixed cost of what it reads into. Every heap allocation of the process is
// counted (through the sanitizer's allocation hooks, or without a sanitizer by wrapping the C library's
// allocator), so that memory taken by libraries the reader calls counts too.
class FuzzMemoryBound
{
public:
    static constexpr size_t kDefaultMultiple = 64;
    static constexpr size_t kDefaultAllowance = size_t{16} << 20;

    // Starts watching the heap's peak for an input of inputSize bytes, which may take up to
    // allowance + multiple x inputSize bytes beyond what the heap held at the start.
    explicit FuzzMemoryBound(size_t inputSize, size_t multiple = kDefaultMultiple,
                             size_t allowance = kDefaultAllowance);
    // Aborts with the target's name when the input took more.
    ~FuzzMemoryBound();
    FuzzMemoryBound(const FuzzMemoryBound&) = delete;
    FuzzMemoryBound& operator=(const FuzzMemoryBound&) = delete;

    // The most the heap held beyond the start so far.
    size_t PeakGrowth() const;

private:
    const size_t m_Limit;
    const int64_t m_Start;
};
