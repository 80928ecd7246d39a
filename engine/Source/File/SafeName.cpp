/*
 * Accepts a name only as one plain path component; ".." is refused anywhere in it, so "a..b" fails
 * too.
 */
#include "File/SafeName.h"

#include <algorithm>

namespace Corvath
{

namespace
{

bool IsForbiddenCharacter(char c)
{
    // Unsigned, so bytes from 0x80 up do not pass for control characters.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F || c == '/' || c == '\\' || c == ':';
}

} // namespace

bool IsSafeLeafName(std::string_view name)
{
    return !name.empty() && name.size() <= kMaxLeafNameLength && name != "." &&
           name.find("..") == std::string_view::npos &&
           std::none_of(name.begin(), name.end(), IsForbiddenCharacter);
}

} // namespace Corvath
