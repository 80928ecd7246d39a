#pragma once

#include <atomic>
#include <concepts>
#include <cstdint>
#include <type_traits>

namespace platform
{

// The Windows interlocked operations over std::atomic, with their return values: increment and decrement
// give the new value, the others the value that was there before. Every one is a full barrier, and
// arithmetic wraps around.
template <typename T>
concept InterlockedInteger = std::same_as<T, int32_t> || std::same_as<T, int64_t> ||
    std::same_as<T, uint32_t> || std::same_as<T, uint64_t>;

template <InterlockedInteger T> T InterlockedIncrement(std::atomic<T>& target)
{
    return ++target;
}

template <InterlockedInteger T> T InterlockedDecrement(std::atomic<T>& target)
{
    return --target;
}

template <InterlockedInteger T> T InterlockedExchange(std::atomic<T>& target, std::type_identity_t<T> value)
{
    return target.exchange(value);
}

template <InterlockedInteger T>
T InterlockedExchangeAdd(std::atomic<T>& target, std::type_identity_t<T> addend)
{
    return target.fetch_add(addend);
}

// Stores exchange when the target holds comparand (the Windows argument order).
template <InterlockedInteger T>
T InterlockedCompareExchange(std::atomic<T>& target, std::type_identity_t<T> exchange,
                             std::type_identity_t<T> comparand)
{
    target.compare_exchange_strong(comparand, exchange);
    return comparand;
}

} // namespace platform
