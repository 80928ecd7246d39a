/*
 * Turns a listing pattern into a regular expression, compiles it with TRE and matches names
 * against it. Compile is the way to get an object, which then owns the compiled expression until
 * its destructor frees it.
 */
#include "FsPackV2Pattern.h"

namespace Corvath
{

namespace
{

bool IsExpression(std::string_view pattern)
{
    return pattern.find_first_of("^$()[]{}|+\\") != std::string_view::npos;
}

} // namespace

std::string FsPackV2Pattern::ToExpression(std::string_view pattern)
{
    if (IsExpression(pattern))
    {
        return std::string(pattern);
    }
    // "x.*" also matches a name without a dot, so that "*.*" lists everything.
    const bool anyExtension = pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*";
    // "map?.*" becomes "^map.(\..*)?$", which matches "map1" and "map1.pak" but not "map12".
    const std::string_view body = anyExtension ? pattern.substr(0, pattern.size() - 2) : pattern;
    std::string expression = "^";
    for (const char c : body)
    {
        if (c == '*')
        {
            expression += ".*";
        }
        else if (c == '?')
        {
            expression += '.';
        }
        else
        {
            // Only the dot needs escaping: other special characters have already sent the pattern
            // down the expression path.
            if (c == '.')
            {
                expression += '\\';
            }
            expression += c;
        }
    }
    if (anyExtension)
    {
        expression += "(\\..*)?";
    }
    expression += '$';
    return expression;
}

std::unique_ptr<FsPackV2Pattern> FsPackV2Pattern::Compile(std::string_view pattern)
{
    const std::string expression = ToExpression(pattern);
    regex_t compiled{};
    if (tre_regncomp(&compiled, expression.data(), expression.size(), REG_EXTENDED | REG_ICASE | REG_NOSUB) !=
        REG_OK)
    {
        return nullptr;
    }
    // The compiled expression is handed over by plain copy, so the local one must not be freed as
    // well.
    return std::unique_ptr<FsPackV2Pattern>(new FsPackV2Pattern(compiled));
}

FsPackV2Pattern::~FsPackV2Pattern()
{
    tre_regfree(&m_Expression);
}

bool FsPackV2Pattern::Matches(std::string_view name) const
{
    // The length is passed along, so the name needs no terminating zero.
    return tre_regnexec(&m_Expression, name.data(), name.size(), 0, nullptr, 0) == REG_OK;
}

} // namespace Corvath
