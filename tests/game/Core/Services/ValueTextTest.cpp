/*
 * Compares the text helpers' output with exact strings: trimmed floats, durations, turns, plain
 * numbers and the coloured label lists made from bit masks.
 */
#include "Core/Services/ValueText.h"

#include <gtest/gtest.h>

namespace
{

TEST(ValueTextTest, FloatsAreTrimmedAfterTheirFirstSignificantDigits)
{
    // 1.23456 keeps two decimals, while 0.00123 keeps four so that its first two non-zero digits
    // survive. Trailing zeros go, and so does the point when nothing follows it.
    const std::pair<float, const char*> cases[] = {
        {2.0f, "2"},     {1.5f, "1.5"},   {1.23456f, "1.23"}, {0.00123f, "0.0012"}, {0.001f, "0.001"},
        {1.05f, "1.05"}, {1.25f, "1.25"}, {-3.0f, "-3"},      {-0.5f, "-0.5"},      {100.0f, "100"},
    };
    for (const auto& [value, text] : cases)
    {
        EXPECT_EQ(FormatFloatTrimmed(value), text) << value;
    }
}

TEST(ValueTextTest, TimesAnglesAndNumbers)
{
    // Parts of a unit are cut off, not rounded: 59.9 s is 0:59. 3725 s is 3600 + 120 + 5, hence
    // 1:02:05. Turns cut toward zero, so -400 degrees is -1 turn and -40 degrees.
    const std::pair<std::string, const char*> cases[] = {
        {FormatDuration(59.9f), "0:59"},
        {FormatDuration(61.0f), "01:01"},
        {FormatDuration(3725.0f), "1:02:05"},
        {FormatTimeWithMillis(3725.25f), "1:02:05.250"},
        {FormatTurns(725.0f), "2 r 5 d"},
        {FormatTurns(-30.0f), "0 r -30 d"},
        {FormatTurns(-400.0f), "-1 r -40 d"},
        {FormatBlocksPerSecond(2.5f), "2.5 Blocks/s"},
        {FormatHex32(255), "0x000000FF"},
        {FormatInt(-7), "-7"},
        {FormatUnsigned(0x80000000u), "-2147483648"},
    };
    for (const auto& [text, expected] : cases)
    {
        EXPECT_EQ(text, expected);
    }
    std::u16string appended = u"x";
    AppendFloatText(appended, 3.0f);
    AppendFloatText(appended, 3.25f);
    // The existing x stays, then 3 and 3.25 follow with no separator.
    EXPECT_EQ(appended, u"x33.25");
}

TEST(ValueTextTest, MasksLightTheirSetBits)
{
    // 5 has bits 0 and 2 set, which lights H and S. Below, 0x901 has bits 0, 8 and 11 set, which
    // lights 1, P and T.
    EXPECT_EQ(FormatComponentKindMask(5), "<0xFFFFFFFF>H<0xFF606060>E<0xFFFFFFFF>S<0xFF606060>B"
                                          "<0xFF606060>T<0xFF606060>Ab<0xFF606060>Ar");
    EXPECT_EQ(FormatIndexMask(0x901, 12), "<0xFFFFFFFF>1<0xFF606060>2<0xFF606060>3<0xFF606060>4"
                                          "<0xFF606060>5<0xFF606060>6<0xFF606060>7<0xFF606060>8"
                                          "<0xFFFFFFFF>P<0xFF606060>B<0xFF606060>I<0xFFFFFFFF>T");
    EXPECT_EQ(FormatIndexMask(3, 2), "<0xFFFFFFFF>1<0xFFFFFFFF>2");
    EXPECT_EQ(FormatIndexMask(3, 40).size(), FormatIndexMask(3, 12).size()) << "no label past the twelfth";
}

} // namespace
