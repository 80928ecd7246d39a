#pragma once

#include <string>

namespace Corvath
{

// A wide file name as the UTF-8 path that the file layer opens. A value that is no Unicode code point (a
// surrogate, or beyond U+10FFFF) becomes U+FFFD.
std::string Utf8FromWideFileName(const std::wstring& fileName);

} // namespace Corvath
