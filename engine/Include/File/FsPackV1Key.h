#pragma once

#include "File/FsPackV1Format.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Corvath
{

// A version-1 pack finds a file by a 16-byte key made from its full path; keys order as unsigned bytes.
using FsPackV1Key = std::array<uint8_t, kPackV1KeySize>;

// The key of a path, or none for a path of no known form:
// - "/path" or "\path": the MD5 of the path with '\' as '/', letters upper-cased, a last separator left out;
// - ':' and 32 characters: each pair of characters gives a byte, ((first - '0') << 4 | (second - '0'));
// - "::" and 16 bytes: those bytes.
std::optional<FsPackV1Key> FsPackV1KeyOfPath(std::string_view path);

// The key of the listfile, the text file that names every path created in the pack.
FsPackV1Key FsPackV1ListFileKey();

// The line a created path gets in the listfile, without its "\n": the path, or for a raw key ':' and its
// 32 lower-case hexadecimal digits.
std::string FsPackV1ListedName(std::string_view path);

// The directory part of a path that begins with a separator, with '/' for '\'; empty for a top-level name.
std::string FsPackV1ParentPath(std::string_view path);
// The name after the last separator of a path.
std::string_view FsPackV1LeafName(std::string_view path);

} // namespace Corvath
