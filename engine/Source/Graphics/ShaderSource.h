#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Corvath
{

// Shader sources are small; anything larger is not a shader and is refused before it is read.
inline constexpr uint64_t kMaxShaderSourceSize = uint64_t{1024} * 1024;

// The whole file, read through the mount table; none when it cannot be opened, cannot be read whole, is
// empty or is larger than kMaxShaderSourceSize.
std::optional<std::string> ReadShaderSource(const std::string& fileName);

// GLSL always starts at main: another entry function is renamed to main by a definition right after the
// #version line. None when the entry is not a plain identifier or the source never names it.
std::optional<std::string> WithEntryFunction(std::string source, const std::string& entry);

} // namespace Corvath
