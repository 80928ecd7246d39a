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

// "uniform type name;" on a line of its own.
inline void DeclareUniform(const char* type, const char* name, std::string& source)
{
    source += "uniform ";
    source += type;
    source += " ";
    source += name;
    source += ";\n";
}

} // namespace platform::gpu
