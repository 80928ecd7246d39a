/*
 * Small helpers for interface code: a float comparison whose tolerance grows with its operands,
 * packing of colour channels into one word, and creation of zeroed matrices with a size cap.
 */
#include "Interface/GuiMath.h"

#include <algorithm>
#include <cmath>

namespace Corvath
{

namespace
{
constexpr int kNearlyEqualBits = 18;
constexpr double kChannelLimit = 2147483648.0;
constexpr uint64_t kMatrixValueLimit = uint64_t{1} << 30;

uint32_t ChannelByte(const float channel)
{
    // Truncates, so 0.5 gives 127; the later mask wraps, so 2.0 gives 510 and then 254.
    const double scaled = std::trunc(static_cast<double>(channel) * 255.0);
    // Written negated so that NaN also ends up as zero.
    if (!(std::fabs(scaled) < kChannelLimit))
    {
        return 0;
    }
    return static_cast<uint32_t>(static_cast<int32_t>(scaled)) & 0xFFu;
}
} // namespace

bool NearlyEqual(const float a, const float b)
{
    const float larger = std::max(std::fabs(a), std::fabs(b));
    int exponent = 0;
    const float mantissa = std::frexp(larger, &exponent);
    // The bound is larger times 2^-18; two zeros give 0 and still compare equal.
    const float bound = std::ldexp(mantissa, exponent - kNearlyEqualBits);
    return std::fabs(a - b) <= bound;
}

uint32_t ColorToARGB(const float red, const float green, const float blue, const float alpha)
{
    return ChannelByte(alpha) << 24 | ChannelByte(red) << 16 | ChannelByte(green) << 8 | ChannelByte(blue);
}

std::optional<SFloatMatrix> MakeFloatMatrix(const uint32_t rows, const uint32_t columns)
{
    // Widened first, so the product cannot wrap before the limit check.
    const uint64_t count = uint64_t{rows} * columns;
    if (count > kMatrixValueLimit)
    {
        return std::nullopt;
    }
    return SFloatMatrix{std::vector<float>(count, 0.0f), rows, columns};
}

} // namespace Corvath
