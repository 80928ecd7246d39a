#pragma once

#include <string>
#include <string_view>

namespace Corvath
{

// The disk path of a game path: '\' becomes '/', and a component that does not exist with its exact case
// is replaced by the entry of its folder that matches without regard to case. Components that match
// nothing keep the case given, so new files are created as named.
std::string ResolvePlainPath(std::string_view gamePath);

} // namespace Corvath
