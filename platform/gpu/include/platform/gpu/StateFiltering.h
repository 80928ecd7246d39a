#pragma once

#include <atomic>
#include <cstring>
#include <type_traits>

namespace platform::gpu
{

// Whether a state value is the one already held. Values compare by their bits, as a device keeps a float
// state (FloatBits): 0 and -0 are different values, and a NaN is the same as a NaN of the same bits. Every
// filter of repeated state, in the engine and in the devices, decides by this one rule.
template <typename Value> bool SameStateValue(const Value& held, const Value& value)
{
    if constexpr (std::is_trivially_copyable_v<Value>)
    {
        return std::memcmp(&held, &value, sizeof(Value)) == 0;
    }
    else
    {
        return held == value;
    }
}

// The switch of every such filter, on by default. Off, for diagnosis, every state goes out on every use:
// the engine's setters send what they are given and the GL device sets each GL state before every clear
// and draw, so a picture that changes when filtering is off shows a filter that kept a stale state. A
// program starts with it off when the environment variable QT_STATE_FILTERING is "off".
// The switch itself, read by every setter; what the environment says at start.
bool StateFilteringAtStart();
inline std::atomic<bool> g_StateFiltering{StateFilteringAtStart()};

inline void SetStateFiltering(const bool on)
{
    g_StateFiltering.store(on, std::memory_order_relaxed);
}

inline bool IsStateFilteringOn()
{
    return g_StateFiltering.load(std::memory_order_relaxed);
}

} // namespace platform::gpu
