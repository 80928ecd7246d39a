/*
 * Checks Corvath::IsSafeLeafName against a table of names, each paired with the verdict expected
 * of it. Every NameCase becomes one test through the parameterised fixture, and PrintTo gives
 * gtest an escaped form of the name for its reports.
 */
#include "File/SafeName.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

namespace
{

struct NameCase
{
    std::string name;
    bool safe;
};

// Names may hold control characters; the listing shows them escaped.
void PrintTo(const NameCase& c, std::ostream* out)
{
    *out << testing::PrintToString(c.name) << (c.safe ? " is safe" : " is refused");
}

class SafeLeafName : public testing::TestWithParam<NameCase>
{
};

TEST_P(SafeLeafName, AcceptsOnlyOneHarmlessLeaf)
{
    EXPECT_EQ(Corvath::IsSafeLeafName(GetParam().name), GetParam().safe) << GetParam().name;
}

// The literal is split after \x9F because a hex escape takes in all hex digits that follow, and
// the e of the name is one. The name with a NUL gets an explicit length of 3, since a plain
// literal would end at x and test a harmless name. Lengths 255 and 256 lie on either side of the
// limit.
INSTANTIATE_TEST_SUITE_P(Names, SafeLeafName,
                         testing::Values(NameCase{"Campaign.game", true}, NameCase{"My Map (2).xmap", true},
                                         NameCase{"Gr\xC3\xBC\xC3\x9F"
                                                  "e.xprof",
                                                  true},
                                         NameCase{std::string(255, 'a'), true}, NameCase{".hidden", true},
                                         NameCase{"", false}, NameCase{".", false}, NameCase{"..", false},
                                         NameCase{"a..b", false}, NameCase{"../Save/x.save", false},
                                         NameCase{"a/b", false}, NameCase{"/etc", false},
                                         NameCase{"a\\b", false}, NameCase{"C:x", false},
                                         NameCase{"a\nb", false}, NameCase{"a\tb", false},
                                         NameCase{"a\x7F", false}, NameCase{std::string("x\0y", 3), false},
                                         NameCase{std::string(256, 'a'), false}));

} // namespace
