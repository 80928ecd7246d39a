/*
 * Gives file tests a private place on disk and a way to run inside it. Both classes work by scope:
 * the constructor creates the folder or changes the directory, and the destructor undoes it. A
 * ScopedWorkingDirectory that enters a TempFolder should be declared after it, so that the old
 * directory is restored before the folder goes.
 */
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder
{
public:
    TempFolder()
    {
        // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, and
        // pattern holds the real folder name afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "corvath-file-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
        {
            throw std::runtime_error("cannot create a temporary folder");
        }
        m_Path = pattern;
    }
    ~TempFolder() { std::filesystem::remove_all(m_Path); }
    // A copy would remove the same folder a second time, while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Root() const { return m_Path; }
    std::string Path(std::string_view relative) const { return m_Path + "/" + std::string(relative); }

    void MakeFolder(std::string_view relative) const { std::filesystem::create_directories(Path(relative)); }

    void WriteFile(std::string_view relative, std::string_view content) const
    {
        const std::filesystem::path path = Path(relative);
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary, closed at the end of this statement, so the content can be
        // read back as soon as the method returns.
        std::ofstream(path, std::ios::binary)
            .write(content.data(), static_cast<std::streamsize>(content.size()));
    }

    std::optional<std::string> ReadFile(std::string_view relative) const
    {
        std::ifstream in(Path(relative), std::ios::binary);
        if (!in)
        {
            // A file that cannot be opened gives nullopt, which keeps it apart from an empty file,
            // whose result is an empty string.
            return std::nullopt;
        }
        std::ostringstream content;
        content << in.rdbuf();
        return content.str();
    }

private:
    std::string m_Path;
};

// Runs the scope in another working directory, for behaviour relative to the current directory.
class ScopedWorkingDirectory
{
public:
    // m_Previous is taken in the initialiser list, before the body changes the directory.
    explicit ScopedWorkingDirectory(const std::string& path) : m_Previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(path);
    }
    ~ScopedWorkingDirectory() { std::filesystem::current_path(m_Previous); }
    ScopedWorkingDirectory(const ScopedWorkingDirectory&) = delete;
    ScopedWorkingDirectory& operator=(const ScopedWorkingDirectory&) = delete;

private:
    std::filesystem::path m_Previous;
};
