/*
 * Turns numbers, times and bit masks into short display strings. Number and time formatters go
 * through Printed, which owns the buffer and the length limit; the two mask formatters supply
 * labels to MaskText instead. Times are first cut to whole seconds by WholeSeconds.
 */
#include "Core/Services/ValueText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace
{
template <typename... Arguments> std::string Printed(const char* format, Arguments... arguments)
{
    std::array<char, 64> buffer{};
    const int length = std::snprintf(buffer.data(), buffer.size(), format, arguments...);
    // snprintf returns a negative value on error and the untruncated length on overflow; the clamp
    // turns these into an empty text and the 63 characters that fit.
    return std::string(buffer.data(), static_cast<size_t>(std::clamp(length, 0, 63)));
}

std::string MaskText(uint32_t mask, const std::string_view* labels, int count)
{
    std::string text;
    for (int bit = 0; bit < count; ++bit)
    {
        // Bit 0 belongs to the first label: mask 5 over three labels lights the first and third
        // and dims the second. The count must not exceed the labels supplied or the 32 bits of the
        // mask.
        text += (mask >> bit) & 1u ? kLitColourTag : kDimmedColourTag;
        text += labels[bit];
    }
    return text;
}

int64_t WholeSeconds(float seconds)
{
    return static_cast<int64_t>(seconds);
}
} // namespace

std::string FormatInt(int32_t value)
{
    return Printed("%d", value);
}

std::string FormatUnsigned(uint32_t value)
{
    return Printed("%d", static_cast<int32_t>(value));
}

std::string FormatFloatTrimmed(float value)
{
    std::string text = Printed("%.5f", static_cast<double>(value));
    const size_t point = text.find('.');
    if (point == std::string::npos)
    {
        return text;
    }
    // Looks for the first non-zero digit after the point: 0.00123 prints as "0.00123" and is cut
    // to "0.0012", 1.05 becomes "1.05", and 3 becomes "3".
    const size_t significant = text.find_first_not_of('0', point + 1);
    if (significant == std::string::npos)
    {
        text.erase(point);
        return text;
    }
    const size_t next = significant + 1;
    const bool keepNext = next < text.size() && text[next] != '0';
    text.erase(keepNext ? next + 1 : next);
    return text;
}

void AppendFloatText(std::u16string& text, float value)
{
    const int decimals = value == std::floor(value) ? 0 : 2;
    for (const char c : Printed("%.*f", decimals, static_cast<double>(value)))
    {
        text += static_cast<char16_t>(c);
    }
}

std::string FormatHex32(uint32_t value)
{
    return Printed("0x%08X", value);
}

std::string FormatDuration(float seconds)
{
    const int64_t whole = WholeSeconds(seconds);
    const int hours = static_cast<int>(whole / 3600);
    const int minutes = static_cast<int>(whole / 60 % 60);
    const int rest = static_cast<int>(whole % 60);
    if (hours > 0)
    {
        return Printed("%d:%02d:%02d", hours, minutes, rest);
    }
    if (minutes > 0)
    {
        return Printed("%02d:%02d", minutes, rest);
    }
    return Printed("0:%02d", rest);
}

std::string FormatTimeWithMillis(float seconds)
{
    const int64_t whole = WholeSeconds(seconds);
    // Truncating rather than rounding keeps this at 999 or below for positive times, so it cannot
    // spill into a fourth digit.
    const int millis = static_cast<int>((seconds - static_cast<float>(whole)) * 1000.0f);
    return Printed("%d:%02d:%02d.%03d", static_cast<int>(whole / 3600), static_cast<int>(whole / 60 % 60),
                   static_cast<int>(whole % 60), millis);
}

std::string FormatTurns(float degrees)
{
    // The factor is 1/360, and the cast drops the partial turn: 810 degrees give 2 turns and 90
    // left over.
    const int turns = static_cast<int>(degrees * 0.0027777778f);
    const float rest = degrees - static_cast<float>(turns) * 360.0f;
    return Printed("%d r %.6g d", turns, static_cast<double>(rest));
}

std::string FormatBlocksPerSecond(float speed)
{
    return Printed("%.6g Blocks/s", static_cast<double>(speed));
}

std::string FormatComponentKindMask(uint32_t mask)
{
    static constexpr std::array<std::string_view, 7> kLabels = {"H", "E", "S", "B", "T", "Ab", "Ar"};
    return MaskText(mask, kLabels.data(), static_cast<int>(kLabels.size()));
}

std::string FormatIndexMask(uint32_t mask, int count)
{
    static constexpr std::array<std::string_view, 12> kLabels = {"1", "2", "3", "4", "5", "6",
                                                                 "7", "8", "P", "B", "I", "T"};
    // The clamp keeps MaskText inside the twelve labels, and a negative count gives an empty text.
    return MaskText(mask, kLabels.data(), std::clamp(count, 0, static_cast<int>(kLabels.size())));
}
