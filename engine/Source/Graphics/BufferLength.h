#pragma once

#include <cstdint>
#include <optional>

namespace Corvath
{

// The byte length of count elements of size bytes; none when either is negative or the product does not
// fit in 32 bits, so that a bad size can never wrap round to a small buffer.
std::optional<uint32_t> BufferLength(int32_t count, int32_t size);

} // namespace Corvath
