#pragma once

#include <cstdint>
#include <string>

namespace Corvath
{
class FsFile;
}

// The string and flag fields of the game's binary files. A string is its bytes and one NUL: a writer keeps
// at most the first 255 bytes, a reader takes at most 256 bytes with the NUL. A flag is a u32, 0 or 1; any
// non-zero value reads as true.
inline constexpr uint32_t kGameStringLimit = 256;

void WriteGameString(Corvath::FsFile& file, const std::string& text);
// False when no NUL comes within the limit or the file ends first.
bool ReadGameString(Corvath::FsFile& file, std::string& text);
void WriteGameFlag(Corvath::FsFile& file, bool flag);
bool ReadGameFlag(Corvath::FsFile& file, bool& flag);
