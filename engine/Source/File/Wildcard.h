#pragma once

#include <string_view>

namespace Corvath
{

// Windows wildcard matching without regard to case: '*' takes any run of characters, '?' one character,
// and a trailing ".*" also takes a name without a dot, so "*.*" matches every name.
bool MatchesWildcard(std::string_view pattern, std::string_view name);

} // namespace Corvath
