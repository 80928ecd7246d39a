/*
 * Checks Corvath::MatchesWildcard with a table of patterns and names, one test for each
 * WildcardCase.
 */
#include "File/Wildcard.h"

#include <gtest/gtest.h>

#include <ostream>

namespace
{

struct WildcardCase
{
    const char* pattern;
    const char* name;
    bool matches;
};

void PrintTo(const WildcardCase& c, std::ostream* out)
{
    *out << '"' << c.pattern << "\" on \"" << c.name << '"';
}

class Wildcard : public testing::TestWithParam<WildcardCase>
{
};

TEST_P(Wildcard, MatchesAsWindowsDid)
{
    const WildcardCase& c = GetParam();
    EXPECT_EQ(Corvath::MatchesWildcard(c.pattern, c.name), c.matches) << c.pattern << " on " << c.name;
}

// The cases fix the less obvious rules: case is ignored, "*.*" also matches a name without a dot,
// "save.*" matches plain "Save", and ? needs exactly one character, so "a?c" refuses "ac". The
// last pattern cannot match because the name has no b; a matcher that tries every split between
// its stars would take extremely long to find that out.
INSTANTIATE_TEST_SUITE_P(
    Patterns, Wildcard,
    testing::Values(WildcardCase{"*.*", "a.txt", true}, WildcardCase{"*.*", "README", true},
                    WildcardCase{"*.*", "a.b.c", true}, WildcardCase{"*.pak", "Data.PAK", true},
                    WildcardCase{"*.pak", "data.pakx", false}, WildcardCase{"*.pak", "pak", false},
                    WildcardCase{"*.xprof", "Player One.xprof", true}, WildcardCase{"a?c", "ABC", true},
                    WildcardCase{"a?c", "ac", false}, WildcardCase{"x*y*z", "x1y2y3z", true},
                    WildcardCase{"x*y*z", "x1y2y3", false}, WildcardCase{"save.*", "Save", true},
                    WildcardCase{"*", "", true}, WildcardCase{"", "a", false},
                    WildcardCase{"*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false}));

} // namespace
