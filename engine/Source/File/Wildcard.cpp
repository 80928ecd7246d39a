/*
 * Matches a name against a Windows pattern in one pass that remembers the latest star, with a
 * second try for patterns ending in ".*".
 */
#include "File/Wildcard.h"

#include "File/IgnoreCase.h"

namespace Corvath
{

namespace
{

// Greedy matching that backtracks only to the last '*': linear in practice, never exponential.
bool MatchesStarsAndMarks(std::string_view pattern, std::string_view name)
{
    size_t p = 0;
    size_t n = 0;
    size_t lastStar = std::string_view::npos;
    size_t nameAtStar = 0;
    while (n < name.size())
    {
        if (p < pattern.size() && (pattern[p] == '?' || FoldCase(pattern[p]) == FoldCase(name[n])))
        {
            ++p;
            ++n;
        }
        else if (p < pattern.size() && pattern[p] == '*')
        {
            lastStar = p++;
            nameAtStar = n;
        }
        else if (lastStar != std::string_view::npos)
        {
            // The last star takes one more character and matching resumes behind it. For "*ab" and
            // "aab", 'b' meets the second 'a', so the star takes the first 'a' and "ab" then fits.
            p = lastStar + 1;
            n = ++nameAtStar;
        }
        else
        {
            return false;
        }
    }
    // The name is used up, and stars left over match nothing.
    while (p < pattern.size() && pattern[p] == '*')
    {
        ++p;
    }
    return p == pattern.size();
}

} // namespace

bool MatchesWildcard(std::string_view pattern, std::string_view name)
{
    if (MatchesStarsAndMarks(pattern, name))
    {
        return true;
    }
    const bool anyExtension = pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*";
    // "read*.*" fails on "readme" for want of a dot, so "read*" is tried instead.
    return anyExtension && name.find('.') == std::string_view::npos &&
           MatchesStarsAndMarks(pattern.substr(0, pattern.size() - 2), name);
}

} // namespace Corvath
