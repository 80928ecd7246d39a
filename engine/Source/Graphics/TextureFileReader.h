#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Corvath
{

// Largest texture file read into memory.
inline constexpr uint64_t kMaxTextureFileSize = uint64_t{64} * 1024 * 1024;

// The whole file, read through the mount table; empty when it cannot be opened, is larger than
// kMaxTextureFileSize or cannot be read completely.
std::optional<std::vector<std::byte>> ReadTextureFile(const std::string& fileName);

} // namespace Corvath
