#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace Corvath
{

// A colour that texts may name in their colour tags, as 32-bit ARGB.
struct SNamedColour
{
    std::string_view name;
    uint32_t colour;
};

// The thirteen named colours, from white to black.
std::span<const SNamedColour> NamedColours();

// The colour of that name, letters compared without case; nothing for another name.
std::optional<uint32_t> NamedColour(std::string_view name);
std::optional<uint32_t> NamedColour(std::u16string_view name);

} // namespace Corvath
