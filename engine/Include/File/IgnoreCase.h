#pragma once

#include <string_view>

namespace Corvath
{

// Game names compare without regard to ASCII case, as the Windows file system compared them.
char FoldCase(char c);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);

struct LessIgnoringCase
{
    bool operator()(std::string_view a, std::string_view b) const;
};

} // namespace Corvath
