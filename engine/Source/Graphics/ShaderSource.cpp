/*
 * Loads shader text and adapts it to GLSL's fixed entry point. ReadShaderSource fetches the file,
 * and WithEntryFunction puts a #define into the text so that a differently named entry function
 * compiles as main. Both report failure as an empty optional. The helpers scan plain characters
 * and do not parse GLSL.
 */
#include "Graphics/ShaderSource.h"

#include "File/FsFile.h"
#include "File/FsMountTable.h"
#include "File/FsReadWhole.h"
#include "File/OpenFlags.h"

#include <algorithm>
#include <string_view>

namespace Corvath
{

namespace
{
constexpr const char* kGlslEntry = "main";
constexpr std::string_view kVersionDirective = "version";

bool IsIdentifierStart(const char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsIdentifierChar(const char c)
{
    return IsIdentifierStart(c) || (c >= '0' && c <= '9');
}

// The name is pasted into a #define line, so a blank, a newline or a leading digit in it would
// change what that line means.
bool IsPlainIdentifier(const std::string& name)
{
    return !name.empty() && IsIdentifierStart(name.front()) &&
           std::all_of(name.begin(), name.end(), IsIdentifierChar);
}

bool IsVersionLine(const std::string& source, const size_t lineStart)
{
    // Newlines are not skipped, so the search stops at the end of an empty line and does not find
    // a '#' on a later one.
    const size_t hash = source.find_first_not_of(" \t", lineStart);
    if (hash == std::string::npos || source[hash] != '#')
    {
        return false;
    }
    const size_t word = source.find_first_not_of(" \t", hash + 1);
    return word != std::string::npos &&
           source.compare(word, kVersionDirective.size(), kVersionDirective) == 0;
}

// Matches whole words only: "vsMain" is not found in "vsMain2" or "my_vsMain". The word must not
// be empty, which WithEntryFunction ensures by checking the identifier first.
bool NamesWord(const std::string& source, const std::string& word)
{
    for (size_t found = source.find(word); found != std::string::npos; found = source.find(word, found + 1))
    {
        const bool startsWord = found == 0 || !IsIdentifierChar(source[found - 1]);
        const size_t end = found + word.size();
        if (startsWord && (end == source.size() || !IsIdentifierChar(source[end])))
        {
            return true;
        }
    }
    return false;
}

// Just past the end of the #version line, or 0 when there is none: the definition must not come before it.
size_t AfterVersionLine(const std::string& source)
{
    for (size_t lineStart = 0; lineStart < source.size();)
    {
        const size_t lineEnd = source.find('\n', lineStart);
        if (IsVersionLine(source, lineStart))
        {
            // For "#version 330\n" the newline is at 12, so the result is 13, the start of the
            // next line.
            return lineEnd == std::string::npos ? source.size() : lineEnd + 1;
        }
        if (lineEnd == std::string::npos)
        {
            break;
        }
        lineStart = lineEnd + 1;
    }
    return 0;
}

std::optional<std::string> ReadWhole(FsFile& file)
{
    if (file.GetSize() == 0)
    {
        return std::nullopt;
    }
    return FsReadWhole<std::string>(file, kMaxShaderSourceSize);
}
} // namespace

std::optional<std::string> ReadShaderSource(const std::string& fileName)
{
    FsFile* const file = FsOpenFile(fileName.c_str(), FS_OPEN_READ_ONLY);
    if (file == nullptr)
    {
        return std::nullopt;
    }
    std::optional<std::string> source = ReadWhole(*file);
    // Reached whether or not the read succeeded, so the file is closed on both paths.
    file->Close();
    return source;
}

std::optional<std::string> WithEntryFunction(std::string source, const std::string& entry)
{
    if (entry == kGlslEntry)
    {
        return source;
    }
    if (!IsPlainIdentifier(entry) || !NamesWord(source, entry))
    {
        return std::nullopt;
    }
    const size_t insertAt = AfterVersionLine(source);
    std::string definition = std::string("#define ") + entry + " " + kGlslEntry + "\n";
    // Here the #version line ends the source without a newline; without the added one, the #define
    // would be joined to that line.
    if (insertAt == source.size() && !source.empty() && source.back() != '\n')
    {
        definition.insert(0, 1, '\n');
    }
    source.insert(insertAt, definition);
    return source;
}

} // namespace Corvath
