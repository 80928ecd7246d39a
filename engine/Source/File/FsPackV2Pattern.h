#pragma once

#include <tre/tre.h>

#include <memory>
#include <string>
#include <string_view>

namespace Corvath
{

// The pattern of a pack listing, compiled as an extended regular expression that ignores case.
// Callers pass shell wildcards ("*.pak", "*.*"); such a pattern is turned into an expression that matches
// whole names as the Windows listing did. A pattern with any character that only an expression uses
// (^ $ ( ) [ ] { } | + \) is taken as an expression, which may match anywhere in a name.
class FsPackV2Pattern
{
public:
    // Null when the pattern does not compile.
    static std::unique_ptr<FsPackV2Pattern> Compile(std::string_view pattern);
    ~FsPackV2Pattern();
    FsPackV2Pattern(const FsPackV2Pattern&) = delete;
    FsPackV2Pattern& operator=(const FsPackV2Pattern&) = delete;

    bool Matches(std::string_view name) const;

    // The expression a shell wildcard stands for; any other pattern as it is.
    static std::string ToExpression(std::string_view pattern);

private:
    explicit FsPackV2Pattern(const regex_t& compiled) : m_Expression(compiled) {}

    regex_t m_Expression;
};

} // namespace Corvath
