#pragma once

#include "platform/kernel/Time.h"

#include <cstdint>

// A time source that stands still: a benchmark steps its game's clock itself.
class StillTimeSource final : public platform::TimeSource
{
public:
    int64_t Counter() const override { return 0; }
    int64_t CounterFrequency() const override { return 1'000'000; }
    uint32_t Ticks() const override { return 0; }
};
