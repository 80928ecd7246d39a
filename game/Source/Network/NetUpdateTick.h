#pragma once

#include <cstdint>

// The network's update tick: a tick happens each time the network time (microseconds) has passed the next
// boundary, which then moves on by one tick. When the network clock was set (the host's time reaches a
// joining client, or a clock protocol correction), the time can jump by hours either way: the boundary then
// snaps to the first one after the new time, so that one tick happens and the next comes a tick later,
// instead of a tick every frame to catch up or none for the hours the clock went back.
class CNetUpdateTick
{
public:
    static constexpr uint64_t kTickMicroseconds = 50000;

    // True when the time has reached the next boundary.
    bool Advance(uint64_t now);
    uint64_t GetNextBoundary() const { return m_Next; }

private:
    uint64_t m_Next = 0;
};
