#pragma once

#include "File/FsFile.h"
#include "MemoryIoFile.h"

#include <memory>
#include <string>

// Records written to and read from bytes in memory through the engine's buffered file.

template <typename Writer> std::string WriteRecord(const Writer& write)
{
    auto bytes = std::make_shared<std::string>();
    auto* const file = new Corvath::FsFile(MemoryIoFile::Create(bytes));
    write(*file);
    file->Close();
    return *bytes;
}

// What the reader answers; the file is closed after it.
template <typename Reader> bool ReadRecord(const std::string& bytes, const Reader& read)
{
    auto* const file = new Corvath::FsFile(MemoryIoFile::Create(std::make_shared<std::string>(bytes)));
    const bool result = read(*file);
    file->Close();
    return result;
}

inline std::string Hex(const std::string& bytes)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (const char c : bytes)
    {
        const auto byte = static_cast<unsigned char>(c);
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}
