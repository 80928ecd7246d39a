#pragma once

#include <cstdint>
#include <string>

namespace Corvath
{
class FsFile;
}

// The NUL-terminated names of the map section: at most 255 bytes are written, and a reader takes a
// name of up to 255 bytes and its NUL (256 in all).
inline constexpr uint32_t kMapTextLimit = 256;

// Writes the first 255 bytes of the text and a NUL.
void WriteMapText(Corvath::FsFile& file, const std::string& text);
// False when no NUL comes within 256 bytes or the data ends; the text is then left alone.
bool ReadMapText(Corvath::FsFile& file, std::string& text);
