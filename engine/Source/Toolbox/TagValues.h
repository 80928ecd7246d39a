#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Corvath
{

// How the lines "key = value" of a tag-structured text are found and read.

// The offset of the key in the text: where only blanks stand between it and the line end before it,
// and blanks, then '=', follow it.
std::optional<size_t> FindKeyLine(std::string_view text, std::string_view name);
// The value of the key line that starts at keyOffset: after the '=' and its blanks, to the end of the line.
std::string_view ValueOfKeyLine(std::string_view text, size_t keyOffset, size_t nameLength);

int32_t ReadTagInt(std::string_view value);
uint64_t ReadTagInt64(std::string_view value);
float ReadTagFloat(std::string_view value);
size_t ReadTagIntList(std::string_view value, std::span<int32_t> destination);
std::string ReadTagString(std::string_view value);

} // namespace Corvath
