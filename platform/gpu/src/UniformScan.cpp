/*
 * Finds shader constants by scanning GLSL text instead of compiling it. Tokenise cuts the source
 * into views, ScanUniforms looks for the word uniform outside braces, and ReadDeclaration reads
 * the type and names that follow. The tokens point into the source, which must outlive them, while
 * the constants handed back own copies of their names. Text the scan does not understand is passed
 * over without an error.
 */
#include "UniformScan.h"

#include <cctype>
#include <charconv>
#include <optional>
#include <string>

namespace platform::gpu
{

namespace
{
bool IsIdentifierCharacter(char character)
{
    // The cast is needed because isalnum is undefined for negative char values, which bytes
    // outside ASCII can be.
    return std::isalnum(static_cast<unsigned char>(character)) != 0 || character == '_';
}

// The source as identifiers, numbers and single punctuation characters, without comments or
// preprocessor lines.
std::vector<std::string_view> Tokenise(std::string_view source)
{
    std::vector<std::string_view> tokens;
    size_t position = 0;
    while (position < source.size())
    {
        const char character = source[position];
        if (std::isspace(static_cast<unsigned char>(character)) != 0)
        {
            ++position;
        }
        else if (source.substr(position, 2) == "//" || character == '#')
        {
            // Without a further line break find gives npos, which ends the loop; an unclosed block
            // comment ends it the same way.
            position = source.find('\n', position);
        }
        else if (source.substr(position, 2) == "/*")
        {
            const size_t end = source.find("*/", position + 2);
            position = end == std::string_view::npos ? end : end + 2;
        }
        else if (IsIdentifierCharacter(character))
        {
            const size_t start = position;
            while (position < source.size() && IsIdentifierCharacter(source[position]))
            {
                ++position;
            }
            tokens.push_back(source.substr(start, position - start));
        }
        else
        {
            tokens.push_back(source.substr(position++, 1));
        }
    }
    return tokens;
}

std::optional<ConstantType> ConstantTypeNamed(std::string_view name)
{
    if (name == "float")
    {
        return ConstantType::Float;
    }
    if (name == "vec2")
    {
        return ConstantType::Vector2;
    }
    if (name == "vec3")
    {
        return ConstantType::Vector3;
    }
    if (name == "vec4")
    {
        return ConstantType::Vector4;
    }
    if (name == "mat4")
    {
        return ConstantType::Matrix4;
    }
    return std::nullopt;
}

bool IsPrecision(std::string_view token)
{
    return token == "highp" || token == "mediump" || token == "lowp";
}

uint32_t ParseCount(std::string_view token)
{
    uint32_t count = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), count);
    // The whole token must be a decimal number that fits. A name such as COUNT, a suffixed 4u or
    // an overflowing number gives 0, and the caller then leaves that array out.
    return error == std::errc{} && end == token.data() + token.size() ? count : 0;
}

// Reads "type name[, name[N]]... ;" from position, adding the declared constants.
void ReadDeclaration(const std::vector<std::string_view>& tokens, size_t position,
                     std::vector<ShaderConstant>& constants)
{
    while (position < tokens.size() && IsPrecision(tokens[position]))
    {
        ++position;
    }
    if (position >= tokens.size())
    {
        return;
    }
    // An unlisted type, such as a sampler or the name of a uniform block, gives no value, so the
    // loop below is not entered.
    const std::optional<ConstantType> type = ConstantTypeNamed(tokens[position++]);
    while (type && position < tokens.size())
    {
        const std::string_view name = tokens[position++];
        uint32_t arraySize = 1;
        // Both brackets are checked before the size is read. For "vec4 a, b[3];" this adds a with
        // size 1 and b with size 3.
        if (position + 2 < tokens.size() && tokens[position] == "[" && tokens[position + 2] == "]")
        {
            arraySize = ParseCount(tokens[position + 1]);
            position += 3;
        }
        if (!name.starts_with("qt_") && arraySize > 0)
        {
            constants.push_back({std::string(name), *type, arraySize});
        }
        if (position >= tokens.size() || tokens[position] != ",")
        {
            return;
        }
        ++position;
    }
}
} // namespace

std::vector<ShaderConstant> ScanUniforms(std::string_view source)
{
    const std::vector<std::string_view> tokens = Tokenise(source);
    std::vector<ShaderConstant> constants;
    int depth = 0;
    for (size_t position = 0; position < tokens.size(); ++position)
    {
        const std::string_view token = tokens[position];
        // Braces are counted so that the word uniform is heeded at depth 0 alone.
        depth += token == "{" ? 1 : token == "}" ? -1 : 0;
        if (depth == 0 && token == "uniform")
        {
            // ReadDeclaration moves its own copy of the position, so this loop walks over the
            // declaration again and still sees its braces.
            ReadDeclaration(tokens, position + 1, constants);
        }
    }
    return constants;
}

} // namespace platform::gpu
