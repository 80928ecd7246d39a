#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// One chunk of "Crash.info".
struct CrashInfoChunk
{
    std::string tag; // the four characters, first one first
    std::string bytes;
};

inline uint32_t LittleEndian32(const std::string& bytes, size_t at)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
    {
        value = value << 8 | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
    }
    return value;
}

inline uint64_t LittleEndian64(const std::string& bytes, size_t at)
{
    return LittleEndian32(bytes, at) | static_cast<uint64_t>(LittleEndian32(bytes, at + 4)) << 32;
}

// The chunks in file order; a chunk that runs past the end stops the reading and is left out.
inline std::vector<CrashInfoChunk> ReadCrashInfoChunks(const std::string& file)
{
    std::vector<CrashInfoChunk> chunks;
    size_t at = 0;
    while (file.size() - at >= 8)
    {
        const uint32_t tag = LittleEndian32(file, at);
        const uint32_t length = LittleEndian32(file, at + 4);
        if (file.size() - at - 8 < length)
        {
            break;
        }
        const char code[4] = {static_cast<char>(tag >> 24), static_cast<char>(tag >> 16),
                              static_cast<char>(tag >> 8), static_cast<char>(tag)};
        chunks.push_back({std::string(code, 4), file.substr(at + 8, length)});
        at += 8 + length;
    }
    return chunks;
}

inline std::vector<std::string> TagsOf(const std::vector<CrashInfoChunk>& chunks)
{
    std::vector<std::string> tags;
    for (const CrashInfoChunk& chunk : chunks)
    {
        tags.push_back(chunk.tag);
    }
    return tags;
}

// The tags in the order the crash handler writes them.
inline const std::vector<std::string> kCrashInfoTagOrder{"syst", "hver", "sysi", "sysv", "name", "memi",
                                                         "perf", "time", "exec", "stat", "cpun"};
