/*
 * Computes a checked 32-bit product from two signed factors.
 */
#include "Graphics/BufferLength.h"

#include <limits>

namespace Corvath
{

std::optional<uint32_t> BufferLength(const int32_t count, const int32_t size)
{
    if (count < 0 || size < 0)
    {
        return std::nullopt;
    }
    // Two non-negative 32-bit factors give less than 2^62, so this product cannot wrap.
    const uint64_t length = static_cast<uint64_t>(count) * static_cast<uint64_t>(size);
    if (length > std::numeric_limits<uint32_t>::max())
    {
        return std::nullopt;
    }
    return static_cast<uint32_t>(length);
}

} // namespace Corvath
