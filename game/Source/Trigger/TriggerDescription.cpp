/*
 * Builds the coloured text that stands for a condition or effect. PlaceFormat turns a format
 * written with "{}" into one with marked "%s" places. DescribeTriggerPart renders the options in
 * order and hands them to FillFormat, which puts the first text in the first place, the second in
 * the second, and so on.
 */
#include "Trigger/TriggerDescription.h"

#include "Trigger/GameTriggerOptionNames.h"

namespace
{

constexpr char kSetColour[] = "<0xFF606060>";
constexpr char kUnsetColour[] = "<0xFFFFFFFF>";
constexpr char kPlaceEndColour[] = "<0xFFAAAAAA>";
constexpr char kNoFormat[] = "<0xFFFF0000>FORMAT NOT SET";
constexpr char kDescriptionStart = '\x8F';
constexpr char kPlace[] = "\x8B(%s)\x8F";

} // namespace

std::string FillFormat(const std::string& format, const std::array<std::string, kDescribedOptions>& parts)
{
    std::string filled;
    size_t nextPart = 0;
    for (size_t i = 0; i < format.size(); ++i)
    {
        // At the last character the terminator stands in for the next one, so a trailing "%"
        // matches neither pair and is copied as it is.
        const char next = i + 1 < format.size() ? format[i + 1] : '\0';
        if (format[i] == '%' && next == 's')
        {
            if (nextPart < parts.size())
            {
                // The inserted text is not scanned again, so a "%s" inside an option's own text
                // stays literal and takes no part.
                filled += parts[nextPart++];
            }
            ++i;
        }
        else if (format[i] == '%' && next == '%')
        {
            filled += '%';
            ++i;
        }
        else
        {
            filled += format[i];
        }
    }
    return filled;
}

std::string DescribeTriggerPart(const std::string& format, const std::vector<CTriggerOption>& options,
                                const CGame* game)
{
    if (format.empty())
    {
        return kNoFormat;
    }
    const CGameTriggerOptionNames names(game);
    std::array<std::string, kDescribedOptions> parts;
    // Options past the eighth get no text, and with fewer than eight the remaining parts stay
    // empty.
    for (size_t i = 0; i < parts.size() && i < options.size(); ++i)
    {
        parts[i] =
            (options[i].m_Set ? kSetColour : kUnsetColour) + options[i].GetText(names) + kPlaceEndColour;
    }
    std::string description = FillFormat(kDescriptionStart + format, parts);
    if (description.size() > kMaxDescriptionLength)
    {
        // The limit counts bytes, colour codes and marks included, so fewer than 510 characters
        // are visible.
        description.resize(kMaxDescriptionLength);
    }
    return description;
}

std::string PlaceFormat(const char* format)
{
    std::string placed;
    for (const char* at = format; *at != '\0'; ++at)
    {
        if (at[0] == '{' && at[1] == '}')
        {
            placed += kPlace;
            // Steps over the "}" as well; a "{" without a "}" directly after it is copied
            // unchanged.
            ++at;
        }
        else
        {
            placed += *at;
        }
    }
    return placed;
}
