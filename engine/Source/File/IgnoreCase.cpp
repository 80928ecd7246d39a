/*
 * Compares text byte by byte with just A to Z folded, so the result depends on no locale and other
 * letters must match exactly.
 */
#include "File/IgnoreCase.h"

#include <algorithm>

namespace Corvath
{

char FoldCase(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && StartsWithIgnoringCase(a, b);
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, char b) { return FoldCase(a) == FoldCase(b); });
}

bool LessIgnoringCase::operator()(std::string_view a, std::string_view b) const
{
    // Compared as unsigned so that bytes from 0x80 up sort after ASCII even where char is signed:
    // 0xC3 comes after 'z'.
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [](char x, char y)
        { return static_cast<unsigned char>(FoldCase(x)) < static_cast<unsigned char>(FoldCase(y)); });
}

} // namespace Corvath
