#pragma once

#include <cstddef>
#include <string_view>

namespace Corvath
{

constexpr size_t kMaxLeafNameLength = 255;

// Whether a name from outside (a download, a host, a peer, a typed name) may be joined to a folder:
// one non-empty leaf of at most 255 bytes, without separators, "..", ':' or control characters.
bool IsSafeLeafName(std::string_view name);

} // namespace Corvath
