/*
 * Converts wide file names to UTF-8 and compares the bytes, from one-byte to four-byte characters.
 * Values that are not valid characters must become U+FFFD, the bytes EF BF BD.
 */
#include "Graphics/WideFileName.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

struct WideCase
{
    const char* name;
    std::wstring wide;
    std::string utf8;
};

class WideFileNameTest : public ::testing::TestWithParam<WideCase>
{
};

TEST_P(WideFileNameTest, BecomesUtf8)
{
    EXPECT_EQ(Corvath::Utf8FromWideFileName(GetParam().wide), GetParam().utf8);
}

// The cases beyond 16 bits rely on a 32-bit wchar_t. The trailing x shows that conversion goes on
// after a replaced value.
INSTANTIATE_TEST_SUITE_P(
    Names, WideFileNameTest,
    ::testing::Values(
        WideCase{"Ascii", L"Shots/shot01.bmp", "Shots/shot01.bmp"},
        WideCase{"TwoBytes", L"caf\u00e9", "caf\xC3\xA9"}, WideCase{"ThreeBytes", L"\u20AC", "\xE2\x82\xAC"},
        WideCase{"FourBytes", L"\U0001F600", "\xF0\x9F\x98\x80"},
        WideCase{"Surrogate", std::wstring(1, static_cast<wchar_t>(0xD800)), "\xEF\xBF\xBD"},
        WideCase{"BeyondUnicode", std::wstring(1, static_cast<wchar_t>(0x110000)), "\xEF\xBF\xBD"},
        WideCase{"Negative", std::wstring(1, static_cast<wchar_t>(-1)) + L"x", "\xEF\xBF\xBDx"}),
    [](const ::testing::TestParamInfo<WideCase>& info) { return info.param.name; });

} // namespace
