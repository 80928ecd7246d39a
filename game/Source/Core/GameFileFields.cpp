/*
 * Writes and reads strings and flags as paired fields; a failed read returns false and leaves the
 * caller's value untouched.
 */
#include "Core/GameFileFields.h"

#include "File/FsFile.h"

#include <array>

void WriteGameString(Corvath::FsFile& file, const std::string& text)
{
    // Keeps one character below the limit, so the terminating null still fits ReadGameString's
    // buffer.
    const std::string kept = text.substr(0, kGameStringLimit - 1);
    file.WriteString(kept.c_str());
}

bool ReadGameString(Corvath::FsFile& file, std::string& text)
{
    std::array<char, kGameStringLimit> buffer{};
    if (!file.ReadString(buffer.data(), kGameStringLimit))
    {
        return false;
    }
    text = buffer.data();
    return true;
}

void WriteGameFlag(Corvath::FsFile& file, const bool flag)
{
    file.WriteUInt(flag ? 1u : 0u);
}

bool ReadGameFlag(Corvath::FsFile& file, bool& flag)
{
    uint32_t value = 0;
    if (!file.ReadUInt(value))
    {
        return false;
    }
    // Any nonzero number counts as true, not just the written 1.
    flag = value != 0;
    return true;
}
