/*
 * Stores short strings in a file as bytes ended by a NUL, with one limit shared by writer and
 * reader so that what is written always fits the read buffer.
 */
#include "Map/MapText.h"

#include "File/FsFile.h"

#include <algorithm>
#include <array>

void WriteMapText(Corvath::FsFile& file, const std::string& text)
{
    // One byte of the limit is kept for the NUL: a text of 300 bytes is cut to 255.
    const auto length = static_cast<uint32_t>(std::min<size_t>(text.size(), kMapTextLimit - 1));
    file.Write(text.data(), length);
    file.WriteChar(0);
}

bool ReadMapText(Corvath::FsFile& file, std::string& text)
{
    std::array<char, kMapTextLimit> buffer{};
    if (!file.ReadString(buffer.data(), kMapTextLimit))
    {
        return false;
    }
    text = buffer.data();
    return true;
}
