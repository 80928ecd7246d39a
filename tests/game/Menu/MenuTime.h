#pragma once

#include "platform/kernel/Time.h"

#include <cstdint>

// A counter that the test moves by hand, in microseconds; it starts at one second.
class MenuTime final : public platform::TimeSource
{
public:
    int64_t Counter() const override { return m_Counter; }
    int64_t CounterFrequency() const override { return 1'000'000; }
    uint32_t Ticks() const override { return static_cast<uint32_t>(m_Counter / 1000); }
    void Advance(double seconds) { m_Counter += static_cast<int64_t>(seconds * 1'000'000.0); }

private:
    int64_t m_Counter = 1'000'000;
};
