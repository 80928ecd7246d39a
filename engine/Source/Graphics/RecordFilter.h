#pragma once

#include "platform/gpu/StateFiltering.h"

namespace Corvath
{

// Whether a setter can leave the device alone: state filtering is on and the record already holds the value,
// by the device's rule of sameness.
template <typename Value> bool IsRecorded(const Value& recorded, const Value& value)
{
    return platform::gpu::IsStateFilteringOn() && platform::gpu::SameStateValue(recorded, value);
}

} // namespace Corvath
