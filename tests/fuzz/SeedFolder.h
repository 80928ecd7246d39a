#pragma once

// What every seed-corpus writer shares: its one argument names the folder, and each seed is written whole.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

// The folder named by the only argument, made when it is missing; empty, with a message, on any other call.
inline std::optional<std::filesystem::path> SeedFolderFromArguments(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <folder>\n", argc > 0 ? argv[0] : "corpus_writer");
        return std::nullopt;
    }
    std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
    {
        std::fprintf(stderr, "cannot make %s: %s\n", argv[1], error.message().c_str());
        return std::nullopt;
    }
    return folder;
}

// Any contiguous run of bytes (a string, a vector of bytes); false, with a message, when the file cannot be
// written whole.
template <typename Bytes> bool WriteSeedFile(const std::filesystem::path& file, const Bytes& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size() * sizeof(*bytes.data())));
    if (!out)
    {
        std::fprintf(stderr, "cannot write %s\n", file.string().c_str());
        return false;
    }
    return true;
}
