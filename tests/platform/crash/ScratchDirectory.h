#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

// A fresh directory that is the current directory while the object lives, so that crash files land
// where the test reads them; removed with its contents afterwards.
class ScratchDirectory
{
public:
    ScratchDirectory() : m_Previous(std::filesystem::current_path())
    {
        char pattern[] = "/tmp/qt-crash-XXXXXX";
        if (mkdtemp(pattern) == nullptr)
        {
            throw std::runtime_error("cannot make a scratch directory");
        }
        m_Path = pattern;
        std::filesystem::current_path(m_Path);
    }
    ~ScratchDirectory()
    {
        std::filesystem::current_path(m_Previous);
        std::filesystem::remove_all(m_Path);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Previous;
    std::filesystem::path m_Path;
};

// The whole file; empty when it does not exist.
inline std::string ReadFileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}
