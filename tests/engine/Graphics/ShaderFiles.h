/*
 * Creates a directory for each instance, named from the process id and a counter, and deletes the
 * whole tree in the destructor, so returned paths are useful only while the object lives.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

// Shader source files in a directory of the test's own, removed with it.
class ShaderFiles
{
public:
    ShaderFiles()
        : m_Directory(std::filesystem::temp_directory_path() /
                      ("shader-files-" + std::to_string(::getpid()) + "-" + std::to_string(++s_Instances)))
    {
        std::filesystem::create_directories(m_Directory);
    }
    ShaderFiles(const ShaderFiles&) = delete;
    ShaderFiles& operator=(const ShaderFiles&) = delete;
    ~ShaderFiles()
    {
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor, which would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(m_Directory, ignored);
    }

    // The path to hand to CreateVertexShader or CreatePixelShader.
    std::string Write(const std::string& name, const std::string& source) const
    {
        const std::filesystem::path path = m_Directory / name;
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the path is returned. Binary mode keeps line endings unchanged.
        std::ofstream(path, std::ios::binary) << source;
        return path.string();
    }

    std::string PathOf(const std::string& name) const { return (m_Directory / name).string(); }

private:
    static inline int s_Instances = 0;
    const std::filesystem::path m_Directory;
};
