/*
 * Covers the getters of CTagFile: how a key line is recognised and how its value becomes an
 * integer, a float, a string or a list. The getters work on the section whose callback is running,
 * so ReadSection wraps the given lines in a section, runs the read inside the callback and hands
 * the result out. Tables of cases feed most of the tests. The last two check a text without a
 * terminator and calls made outside a callback.
 */
#include "Toolbox/TagFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace
{

using Corvath::CTagFile;

// What the read gives while the callback of the section <a> with the given lines runs;
// none when the callback never ran.
template <class Result>
std::optional<Result> ReadSection(std::string_view lines, std::function<Result(const CTagFile&)> read)
{
    // The callback gets its state through the user pointer, so the read and the place for its
    // result travel in one local object, which outlives the parse.
    struct Reading
    {
        std::function<Result(const CTagFile&)> m_Read;
        std::optional<Result> m_Result;
    } reading{std::move(read), std::nullopt};

    CTagFile reader;
    reader.AddTag(
        0, "a",
        [](std::string_view, CTagFile& r, void* user) -> int32_t
        {
            auto& state = *static_cast<Reading*>(user);
            // The assignment fills the optional even when the read gives 0 or false, which keeps a
            // poor result apart from a callback that never ran.
            state.m_Result = state.m_Read(r);
            return Corvath::TAG_CONTINUE;
        },
        &reading);
    // The added line feeds put the first given line at the start of a line and end the last one,
    // so a case needs neither.
    std::string text = "<a>\n";
    text += lines;
    text += "\n</a>\n";
    reader.ParseText(text);
    return reading.m_Result;
}

// There are two levels here: the outer optional says whether the callback ran, the inner one
// whether the key was found. A callback that did not run gives a telling text, so it cannot pass
// for a missing key.
std::optional<std::string> ValueOfX(std::string_view lines)
{
    const auto value = ReadSection<std::optional<std::string>>(
        lines,
        [](const CTagFile& r)
        {
            const std::optional<std::string_view> found = r.FindValue("x");
            // Copied into a string because the parsed text is local to ReadSection and gone once
            // it returns.
            return found ? std::optional<std::string>(*found) : std::nullopt;
        });
    return value.value_or("callback did not run");
}

// A case without a value expects the key not to be found, while an empty string expects a key with
// nothing after the equals sign.
struct KeyCase
{
    const char* m_Title;
    const char* m_Lines;
    std::optional<std::string> m_Value;
};

void PrintTo(const KeyCase& example, std::ostream* out)
{
    *out << example.m_Title;
}

class KeyLine : public testing::TestWithParam<KeyCase>
{
};

TEST_P(KeyLine, IsFoundOnlyWhereItBeginsALineAndHasAnEqualsSign)
{
    EXPECT_EQ(ValueOfX(GetParam().m_Lines), GetParam().m_Value);
}

// For "ax = 5" followed by "x = 7" the answer is 7, since the x in the first line does not begin
// the key. FindValue skips the blanks before a value but keeps those after it, hence "5" with its
// tab; GetString cuts them off.
const KeyCase kKeyLines[] = {
    {"LongerNameIsAnotherKey", "xy = 5", std::nullopt},
    {"LeadingBlanksAndNoSpaceBeforeEquals", "  x= 5", "5"},
    {"TabsAroundTheEqualsSign", "\tx\t=\t5\t", "5\t"},
    {"LineWithoutEqualsIsPassedOver", "x 5\nx = 6", "6"},
    {"NameInsideAWordIsPassedOver", "ax = 5\nx = 7", "7"},
    {"NameInsideAValueIsPassedOver", "y = x = 3\nx = 4", "4"},
    {"CarriageReturnBeforeLineFeedIsNotPartOfTheValue", "x = 5\r\ny = 6", "5"},
    {"EmptyValue", "x =", ""},
    {"FirstOfTwoWins", "x = 1\nx = 2", "1"},
};

INSTANTIATE_TEST_SUITE_P(TagFile, KeyLine, testing::ValuesIn(kKeyLines),
                         [](const testing::TestParamInfo<KeyCase>& info) { return info.param.m_Title; });

// Each text is read by both getters, which differ in sign and range, so a case carries two
// expected numbers.
struct IntegerCase
{
    const char* m_Title;
    const char* m_Lines;
    int32_t m_Int;
    uint64_t m_Int64;
};

void PrintTo(const IntegerCase& example, std::ostream* out)
{
    *out << example.m_Title;
}

class IntegerValue : public testing::TestWithParam<IntegerCase>
{
};

TEST_P(IntegerValue, ReadsAsBothIntegerGettersDefine)
{
    const IntegerCase& example = GetParam();
    EXPECT_EQ(ReadSection<int32_t>(example.m_Lines, [](const CTagFile& r) { return r.GetInt("x"); }),
              example.m_Int);
    EXPECT_EQ(ReadSection<uint64_t>(example.m_Lines, [](const CTagFile& r) { return r.GetInt64("x"); }),
              example.m_Int64);
}

// Values out of range stick to the nearest limit. 3000000000 is above 2147483647, so GetInt gives
// INT32_MAX while GetInt64 gives it in full. Hexadecimal is limited as an unsigned number:
// 0x1FFFFFFFF becomes 0xFFFFFFFF, which is -1 as an int32_t. GetInt64 gives 0 for a negative
// number. With 0X1F, reading stops at the capital X, which leaves the leading 0.
const IntegerCase kIntegers[] = {
    {"Hexadecimal", "x = 0x1F", 31, 31},
    {"StopsAtTheFirstNonDigit", "x = 12abc", 12, 12},
    {"NegativeDecimal", "x = -7", -7, 0},
    {"PlusSign", "x = +7", 7, 0},
    {"HexadecimalIsUnsigned", "x = 0xFFFFFFFF", -1, 0xFFFFFFFFu},
    {"HexadecimalBeyond32BitsSaturates", "x = 0x1FFFFFFFF", -1, 0x1FFFFFFFFu},
    {"DecimalBeyond32BitsSaturates", "x = 3000000000", INT32_MAX, 3000000000u},
    {"NegativeBeyond32BitsSaturates", "x = -3000000000", INT32_MIN, 0},
    {"DecimalBeyond64BitsSaturates", "x = 99999999999999999999", INT32_MAX, UINT64_MAX},
    {"PrefixIsLowerCaseOnly", "x = 0X1F", 0, 0},
    {"NotANumber", "x = abc", 0, 0},
    {"MissingKey", "y = 5", 0, 0},
};

INSTANTIATE_TEST_SUITE_P(TagFile, IntegerValue, testing::ValuesIn(kIntegers),
                         [](const testing::TestParamInfo<IntegerCase>& info) { return info.param.m_Title; });

// Reading stops at the first character that does not fit, so "37%" gives 37. A word and a missing
// key both give 0. The expected values have exact float forms, which allows comparing with
// EXPECT_EQ.
TEST(TagFileFloat, ReadsTheLeadingNumber)
{
    const auto floatOf = [](const char* lines)
    { return ReadSection<float>(lines, [](const CTagFile& r) { return r.GetFloat("x"); }); };
    EXPECT_EQ(floatOf("x = 1.5"), 1.5f);
    EXPECT_EQ(floatOf("x = 37%"), 37.0f);
    EXPECT_EQ(floatOf("x = -2.5e1"), -25.0f);
    EXPECT_EQ(floatOf("x = .5"), 0.5f);
    EXPECT_EQ(floatOf("x = fast"), 0.0f);
    EXPECT_EQ(floatOf("y = 2"), 0.0f);
}

// A case without a value expects GetString to return false and to leave the caller's string alone.
struct StringCase
{
    const char* m_Title;
    const char* m_Lines;
    std::optional<std::string> m_Value;
};

void PrintTo(const StringCase& example, std::ostream* out)
{
    *out << example.m_Title;
}

class StringValue : public testing::TestWithParam<StringCase>
{
};

TEST_P(StringValue, ReadsQuotedOrToTheEndOfTheLine)
{
    const auto value = ReadSection<std::pair<bool, std::string>>(GetParam().m_Lines,
                                                                 [](const CTagFile& r)
                                                                 {
                                                                     // The starting text shows whether GetString wrote to
                                                                     // the string: a missing key must leave it, while an
                                                                     // empty value must replace it with "".
                                                                     std::string text = "unchanged";
                                                                     const bool read = r.GetString("x", text);
                                                                     return std::pair(read, text);
                                                                 });
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->first, GetParam().m_Value.has_value());
    EXPECT_EQ(value->second, GetParam().m_Value.value_or("unchanged"));
}

// Inside quotes only \" is turned into a plain quote; the backslash in "a\b" stays. The closing
// quote ends the value, so " and more" is dropped. An unclosed quote runs to the line end and
// keeps its two trailing blanks, which an unquoted value would lose.
const StringCase kStrings[] = {
    {"EscapedQuotes", R"(x = "say \"hi\" now" and more)", R"(say "hi" now)"},
    {"TrailingBlanksAreCut", "x = Pilot  \t", "Pilot"},
    {"QuotesKeepBlanks", R"(x = "  padded  "  )", "  padded  "},
    {"UnclosedQuoteRunsToTheEndOfTheLine", "x = \"unclosed  \ny = 1", "unclosed  "},
    {"UnquotedValueIsTakenAsItIs", R"(x = Data\Glow\"a".png)", R"(Data\Glow\"a".png)"},
    {"BackslashInQuotesStays", R"(x = "a\b")", R"(a\b)"},
    {"CarriageReturnLineEnd", "x = Pilot\r\ny = 1", "Pilot"},
    {"EmptyValue", "x =", ""},
    {"MissingKeyLeavesTheValue", "y = Pilot", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(TagFile, StringValue, testing::ValuesIn(kStrings),
                         [](const testing::TestParamInfo<StringCase>& info) { return info.param.m_Title; });

// "Pilot" needs six characters with its NUL. A capacity of five is refused and the buffer keeps
// its # signs; with eight, the two after the NUL are untouched.
TEST(TagFileString, BufferMustHoldTheValueAndItsTerminator)
{
    const auto readInto = [](size_t capacity)
    {
        return ReadSection<std::string>("x = Pilot",
                                        [capacity](const CTagFile& r)
                                        {
                                            std::vector<char> buffer(capacity, '#');
                                            const bool read = r.GetString("x", buffer);
                                            std::string outcome = read ? "read " : "refused ";
                                            outcome.append(buffer.begin(), buffer.end());
                                            return outcome;
                                        });
    };
    EXPECT_EQ(readInto(5), "refused #####");
    // The length is given because a string built from the literal alone would stop at the NUL:
    // five characters of "read " and six of buffer make 11.
    EXPECT_EQ(readInto(6), std::string("read Pilot\0", 11));
    EXPECT_EQ(readInto(8), std::string("read Pilot\0##", 13));
}

struct ListCase
{
    const char* m_Title;
    std::string m_Lines;
    std::vector<int32_t> m_Destination; // before the read
    size_t m_Count;
    std::vector<int32_t> m_Expected; // after it
};

void PrintTo(const ListCase& example, std::ostream* out)
{
    *out << example.m_Title;
}

class IntegerList : public testing::TestWithParam<ListCase>
{
};

TEST_P(IntegerList, FillsTheDestinationFromTheStart)
{
    const ListCase& example = GetParam();
    // The case is constant, so the getter works on a copy. The size of the copy is also the most
    // it may fill.
    std::vector<int32_t> destination = example.m_Destination;
    const auto count = ReadSection<size_t>(example.m_Lines, [&destination](const CTagFile& r)
                                           { return r.GetIntList("x", destination); });
    EXPECT_EQ(count, example.m_Count);
    EXPECT_EQ(destination, example.m_Expected);
}

// CountingList(3) gives "x = 1,2,3".
std::string CountingList(int count)
{
    std::string list = "x = 1";
    for (int value = 2; value <= count; ++value)
    {
        list += ",";
        list += std::to_string(value);
    }
    return list;
}

// CountingValues(2, 4) gives 1, 2, -9, -9. The size must be at least the count, as the index is
// not checked.
std::vector<int32_t> CountingValues(int count, size_t size)
{
    std::vector<int32_t> values(size, -9);
    for (int value = 1; value <= count; ++value)
    {
        values[value - 1] = value;
    }
    return values;
}

// The -9 marks places the getter must not touch. In "1.5,2" the digits after the point are passed
// over, which gives 1 and 2. In "12abc,5" the letter ends the list, so the 5 is never read. Of
// 2,500 values 2,000 are taken, and the last 500 places keep their -9.
const ListCase kLists[] = {
    {"BlanksAroundCommas", "x = 1, 2,3", std::vector<int32_t>(4, -9), 3, {1, 2, 3, -9}},
    {"NegativeValues", "x = -4, -5", std::vector<int32_t>(2, -9), 2, {-4, -5}},
    {"DecimalPointsArePassedOver", "x = 1.5,2", std::vector<int32_t>(2, -9), 2, {1, 2}},
    {"OtherCharacterEndsTheList", "x = 12abc,5", std::vector<int32_t>(2, -9), 1, {12, -9}},
    {"TrailingCommaReadsAZero", "x = 7,", std::vector<int32_t>(3, -9), 2, {7, 0, -9}},
    {"AtMost2000Values", CountingList(2500), std::vector<int32_t>(2500, -9), 2000,
     CountingValues(2000, 2500)},
    {"NeverMoreThanTheDestinationHolds", CountingList(2000), std::vector<int32_t>(400, -9), 400,
     CountingValues(400, 400)},
    {"MissingKey", "y = 1,2", std::vector<int32_t>(2, -9), 0, {-9, -9}},
};

INSTANTIATE_TEST_SUITE_P(TagFile, IntegerList, testing::ValuesIn(kLists),
                         [](const testing::TestParamInfo<ListCase>& info) { return info.param.m_Title; });

// A text from memory need not end in a NUL: nothing is read past its end.
TEST(TagFileText, ValueAtTheVeryEndOfAnUnterminatedText)
{
    const std::string_view source = "<a>\nx = 12";
    // A string literal has a NUL behind it that could hide a read past the end. This copy holds
    // just the ten characters, and the number ends at the last of them.
    const std::vector<char> bytes(source.begin(), source.end());
    struct Seen
    {
        int32_t m_Int = 0;
        float m_Float = 0.0f;
        std::string m_String;
    } seen;

    CTagFile reader;
    reader.AddTag(
        0, "a",
        [](std::string_view, CTagFile& r, void* user) -> int32_t
        {
            auto& out = *static_cast<Seen*>(user);
            out.m_Int = r.GetInt("x");
            out.m_Float = r.GetFloat("x");
            r.GetString("x", out.m_String);
            return Corvath::TAG_CONTINUE;
        },
        &seen);
    ASSERT_TRUE(reader.ParseText(std::string_view(bytes.data(), bytes.size())));
    EXPECT_EQ(seen.m_Int, 12);
    EXPECT_EQ(seen.m_Float, 12.0f);
    EXPECT_EQ(seen.m_String, "12");
}

// Once the parse is over there is no current section, so x is not found although the text holds x
// = 5.
TEST(TagFileText, GettersOutsideACallbackGiveTheirDefaults)
{
    CTagFile reader;
    reader.AddTag(
        0, "a", [](std::string_view, CTagFile&, void*) -> int32_t { return Corvath::TAG_CONTINUE; }, nullptr);
    ASSERT_TRUE(reader.ParseText("<a>\nx = 5\n</a>\n"));
    EXPECT_EQ(reader.FindKey("x"), nullptr);
    EXPECT_EQ(reader.GetInt("x"), 0);
}

} // namespace
