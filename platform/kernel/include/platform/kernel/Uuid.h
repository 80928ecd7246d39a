#pragma once

#include <array>
#include <cstdint>

namespace platform
{

// A new random identifier (libuuid), in the memory layout of a Windows GUID: a 32-bit, two 16-bit fields
// little-endian, then eight bytes.
std::array<uint8_t, 16> NewGuid();

} // namespace platform
