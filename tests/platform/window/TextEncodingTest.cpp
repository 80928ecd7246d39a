/*
 * Checks the conversions between UTF-8 and UTF-16 in both directions. Malformed input must not
 * fail the conversion: it turns into U+FFFD, and the text around it survives.
 */
#include "TextEncoding.h"

#include <gtest/gtest.h>

namespace
{

struct Utf8Case
{
    const char* name;
    std::string_view utf8;
    std::u16string_view utf16;
};

class Utf16FromUtf8Test : public ::testing::TestWithParam<Utf8Case>
{
};

TEST_P(Utf16FromUtf8Test, Converts)
{
    EXPECT_EQ(platform::Utf16FromUtf8(GetParam().utf8), GetParam().utf16);
}

// The number of replacements matters. A sequence that is valid as far as it goes but cut short
// gives one, so E2 82 before 'z' becomes a single U+FFFD. Bytes that cannot form a sequence give
// one each: 80 is not allowed after E0, so E0 80 AF becomes three.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf16FromUtf8Test,
    ::testing::Values(Utf8Case{"Ascii", "Hi!", u"Hi!"}, Utf8Case{"TwoByte", "\xC3\xA9", u"\u00E9"},
                      Utf8Case{"ThreeByte", "\xE2\x82\xAC", u"\u20AC"},
                      Utf8Case{"BeyondSixteenBitsIsASurrogatePair", "\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
                      Utf8Case{"HighestCodePoint", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
                      Utf8Case{"StrayContinuationByte", "a\x80z", u"a\uFFFDz"},
                      Utf8Case{"ByteThatNeverStartsASequence", "\xFF", u"\uFFFD"},
                      Utf8Case{"TruncatedAtTheEnd", "a\xE2\x82", u"a\uFFFD"},
                      Utf8Case{"TruncatedBeforeAnotherCharacter", "\xE2\x82z", u"\uFFFDz"},
                      Utf8Case{"OverlongTwoByte", "\xC0\xAF", u"\uFFFD\uFFFD"},
                      Utf8Case{"OverlongThreeByte", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
                      Utf8Case{"EncodedSurrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
                      Utf8Case{"AboveTheLastCodePoint", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"}),
    [](const ::testing::TestParamInfo<Utf8Case>& info) { return std::string(info.param.name); });

TEST(Utf8FromUtf16Test, EncodesEveryLength)
{
    // The four characters take one, two, three and four bytes, the last from a surrogate pair.
    EXPECT_EQ(platform::Utf8FromUtf16(u"a\u00E9\u20AC\xD83D\xDE00"), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
}

TEST(Utf8FromUtf16Test, UnpairedSurrogatesBecomeReplacementCharacters)
{
    EXPECT_EQ(platform::Utf8FromUtf16(u"\xD83Dx\xDE00"), "\xEF\xBF\xBDx\xEF\xBF\xBD");
}

} // namespace
