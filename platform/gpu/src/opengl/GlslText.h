#pragma once

#include <string>

namespace platform::gpu
{

// "layout(location = n) "
inline std::string LayoutLocation(int location)
{
    std::string text = "layout(location = ";
    text += std::to_string(location);
    text += ") ";
    return text;
}

} // namespace platform::gpu
