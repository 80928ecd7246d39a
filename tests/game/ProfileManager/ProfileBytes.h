#pragma once

#include "ProfileManager/PlayerProfile.h"

#include "File/FsFile.h"

#include "MemoryIoFile.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ProfileTesting
{

// Bytes from a text of hexadecimal pairs; blanks and line ends between pairs are ignored.
inline std::string FromHex(const std::string& hex)
{
    std::string bytes;
    std::string pair;
    for (const char c : hex)
    {
        if (c == ' ' || c == '\n')
        {
            continue;
        }
        pair += c;
        if (pair.size() == 2)
        {
            bytes += static_cast<char>(std::stoi(pair, nullptr, 16));
            pair.clear();
        }
    }
    return bytes;
}

inline std::string Written(const SPlayerProfile& profile)
{
    auto bytes = std::make_shared<std::string>();
    auto* const file = new Corvath::FsFile(MemoryIoFile::Create(bytes));
    const bool written = profile.Write(*file);
    const bool closed = file->Close();
    return written && closed ? *bytes : std::string();
}

// Loads the bytes over the profile as the manager does, with its file name set.
inline bool LoadFrom(const std::string& bytes, SPlayerProfile& profile)
{
    auto* const file = new Corvath::FsFile(MemoryIoFile::Create(std::make_shared<std::string>(bytes)));
    const bool loaded = profile.Load(*file);
    file->Close();
    return loaded;
}

inline void Put32(std::string& bytes, const size_t at, const uint32_t value)
{
    for (size_t i = 0; i < 4; ++i)
    {
        bytes[at + i] = static_cast<char>(value >> (8 * i));
    }
}

} // namespace ProfileTesting
