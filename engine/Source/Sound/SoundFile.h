#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace Corvath
{

// Largest sound file read into memory.
inline constexpr uint64_t kMaxSoundFileSize = uint64_t{64} * 1024 * 1024;

// A whole file read through the mount table; empty when it cannot be opened, is larger than
// kMaxSoundFileSize or cannot be read completely.
std::optional<std::vector<uint8_t>> ReadSoundFile(const char* fileName);

} // namespace Corvath
