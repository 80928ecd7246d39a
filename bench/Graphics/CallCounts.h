/*
 * Tallies a device's recorded calls by function name and prints them on one line, in name order
 * because the map is sorted, with the refused calls found by a separate pass over the same
 * records.
 */
#pragma once

#include "platform/gpu/RecordingDevice.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

// How many times each device function was called.
inline std::map<std::string, size_t> CountCallsByFunction(const std::vector<platform::gpu::CallRecord>& calls)
{
    std::map<std::string, size_t> counts;
    for (const platform::gpu::CallRecord& call : calls)
    {
        // A name not seen before starts at zero here, so its first call leaves 1.
        ++counts[call.function];
    }
    return counts;
}

// "label: 30002 device calls per frame, 0 refused (DrawPrimitive 10000, SetSamplerState 20000, ...)".
inline void PrintCallCounts(const char* label, const std::vector<platform::gpu::CallRecord>& calls)
{
    // A refused call still counts in the total and under its own name.
    const auto refused = std::count_if(calls.begin(), calls.end(),
                                       [](const platform::gpu::CallRecord& call)
                                       { return !platform::gpu::Succeeded(call.result); });
    std::printf("%s: %zu device calls per frame, %td refused (", label, calls.size(), refused);
    const char* separator = "";
    for (const auto& [function, count] : CountCallsByFunction(calls))
    {
        std::printf("%s%s %zu", separator, function.c_str(), count);
        separator = ", ";
    }
    std::printf(")\n");
}
