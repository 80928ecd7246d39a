#pragma once

#include <string>
#include <string_view>

namespace platform
{

// Malformed UTF-8 becomes U+FFFD, one for each maximal ill-formed part.
std::u16string Utf16FromUtf8(std::string_view utf8);
// An unpaired surrogate becomes U+FFFD.
std::string Utf8FromUtf16(std::u16string_view utf16);

} // namespace platform
