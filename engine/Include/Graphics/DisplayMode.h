#pragma once

#include <cstdint>

namespace Corvath
{

// The format kind is 0 to 5 (R5G6B5, X1R5G5B5, A1R5G5B5, X8R8G8B8, A8R8G8B8, A2R10G10B10); any other kind
// stands for X8R8G8B8.
struct DisplayMode
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t refreshRate = 0;
    int32_t formatKind = 0;

    bool operator==(const DisplayMode&) const = default;
};

} // namespace Corvath
