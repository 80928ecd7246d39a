#pragma once

#include <cstdint>

namespace Corvath
{

// A four-character code: the first character in the most significant byte, so 'txti' reads as written.
constexpr uint32_t MakeFourCC(char first, char second, char third, char fourth)
{
    return (static_cast<uint32_t>(static_cast<unsigned char>(first)) << 24) |
           (static_cast<uint32_t>(static_cast<unsigned char>(second)) << 16) |
           (static_cast<uint32_t>(static_cast<unsigned char>(third)) << 8) |
           static_cast<uint32_t>(static_cast<unsigned char>(fourth));
}

} // namespace Corvath
