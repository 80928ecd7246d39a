/*
 * Checks how colour tags in a text reach the glyph quads and how the tag parser reads them. The
 * parameterised cases lay out one narrow text in a given tag mode and compare the colours that
 * QuadsOf reads back from the vertex buffer. The TextColourTags tests call TagColour and
 * ReadTextCharacter directly and need no fixture. The last two tests lay out the wide text, where
 * a hex tag stays plain text.
 */
#include "TextFixture.h"

#include "Graphics/TextColourTags.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using Corvath::TagColour;
using platform::gpu::Color;

constexpr Color kWhite = 0xFFFFFFFF;
constexpr Color kRed = 0xFFFF0000;
constexpr Color kGreen = 0xFF00FF00;

struct STagCase
{
    const char* name;
    const char* text;
    // 0 hides a tag, 1 swaps it for a placeholder that writes no quad, 3 leaves it as plain white
    // text; 2, and the 7 tried here, draw it in its own colour.
    int32_t tagMode;
    // Expected colours in the order the quads are written. A space writes none, so "AA <red>BB"
    // expects four entries.
    std::vector<Color> quadColours;
};

void PrintTo(const STagCase& tagCase, std::ostream* out)
{
    *out << tagCase.name;
}

class TextColourTagModes : public TextFixture, public testing::WithParamInterface<STagCase>
{
};

TEST_P(TextColourTagModes, WriteOneQuadPerVisibleCharacterInTheTagsColour)
{
    const STagCase& tagCase = GetParam();
    ASSERT_TRUE(m_Text->SetText(tagCase.text, 100.0f, 0.0f, 1.0f, 0, 0, tagCase.tagMode, 0, false));
    std::vector<Color> colours;
    for (const SQuad& quad : QuadsOf(*m_Text))
    {
        colours.push_back(quad.colour);
    }
    EXPECT_EQ(colours, tagCase.quadColours);
}

// "<red>A" is five tag characters and one letter, hence six quads when the tag is shown.
const std::vector<Color> kSixRed(6, kRed);
const std::vector<Color> kSixWhite(6, kWhite);

// The hex cases pin the length limit: "0xFF00FF00abcde" has 15 characters and is a tag, one more
// makes all 19 characters of the text visible. "<red A" has six characters but five quads, since
// one is a space.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextColourTagModes,
    testing::Values(STagCase{"HiddenTagColoursTheLetter", "<red>A", 0, {kRed}},
                    STagCase{"PlaceholderHasNoGlyph", "<red>A", 1, {kRed}},
                    STagCase{"ShownTagIsDrawnInItsColour", "<red>A", 2, kSixRed},
                    STagCase{"ModesAboveThreeShowTheTag", "<red>A", 7, kSixRed},
                    STagCase{"IgnoredTagIsWhiteText", "<red>A", 3, kSixWhite},
                    STagCase{"SecondWordTakesTheColour", "AA <red>BB", 0, {kWhite, kWhite, kRed, kRed}},
                    STagCase{"HexTagGivesGreen", "<0xFF00FF00>A", 0, {kGreen}},
                    STagCase{"FifteenCharactersAreATag", "<0xFF00FF00abcde>A", 0, {kGreen}},
                    STagCase{"SixteenCharactersAreText", "<0xFF00FF00abcdef>A", 0,
                             std::vector<Color>(19, kWhite)},
                    STagCase{"UnclosedTagIsText", "<red A", 0, std::vector<Color>(5, kWhite)},
                    STagCase{"UnknownNameIsText", "<pink>", 0, std::vector<Color>(6, kWhite)}),
    [](const testing::TestParamInfo<STagCase>& info) { return info.param.name; });

TEST(TextColourTags, APlaceholderTagReadsAsOneCharacterBeforeTheText)
{
    const std::string_view text = "<red>A";
    Color colour = kWhite;
    size_t position = 0;
    // Position and colour are both updated by the call: it consumes the whole five-character tag
    // and sets the colour for what follows. At the end of the text it returns NUL and position
    // stays at 6.
    EXPECT_EQ(Corvath::ReadTextCharacter(text, position, Corvath::kTagsAsPlaceholder, colour), '\x1B');
    EXPECT_EQ(position, 5u);
    EXPECT_EQ(colour, kRed);
    EXPECT_EQ(Corvath::ReadTextCharacter(text, position, Corvath::kTagsAsPlaceholder, colour), 'A');
    EXPECT_EQ(Corvath::ReadTextCharacter(text, position, Corvath::kTagsAsPlaceholder, colour), '\0');
    EXPECT_EQ(position, text.size());
}

TEST(TextColourTags, NarrowTagsAreNamesOrEightLowerCaseXDigits)
{
    // The first ten characters decide a hex tag, so a tail such as "zz" is ignored. The x must be
    // lower case, but the digits and the colour names match in either case.
    const struct
    {
        const char* tag;
        std::optional<Color> colour;
    } cases[] = {
        {"0xFF00FF00", kGreen},
        {"0x80ff00ff", 0x80FF00FF},
        {"0xFF00FF00zz", kGreen},
        {"0XFF00FF00", std::nullopt},
        {"0xFF00FF0", std::nullopt},
        {"0xFF00FG00", std::nullopt},
        {"ReD", kRed},
        {"darkgreen", 0xFF008000},
        {"ORANGE", 0xFFFF8000},
        {"grey", 0xFF808080},
        {"gray", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& tagCase : cases)
    {
        EXPECT_EQ(TagColour(std::string_view(tagCase.tag)), tagCase.colour) << tagCase.tag;
    }
}

TEST(TextColourTags, WideTagsAreNamesOnly)
{
    EXPECT_EQ(TagColour(std::u16string_view(u"rEd")), kRed);
    EXPECT_EQ(TagColour(std::u16string_view(u"0xFF00FF00")), std::nullopt);
    // A letter's high byte counts: U+0172 is no "r".
    EXPECT_EQ(TagColour(std::u16string_view(u"\u0172ed")), std::nullopt);
}

TEST_F(TextFixture, AWideTextShowsAHexTagAsTextAndSwitchesOnANamedOne)
{
    ASSERT_TRUE(m_WideText->SetText(u"<0xFF00FF00>A", 100.0f, 0.0f, 1.0f, 0, 0, 0, 0, false));
    // Twelve tag characters and the letter make 13 quads.
    EXPECT_EQ(QuadsOf(*m_WideText).size(), 13u);
    ASSERT_TRUE(m_WideText->SetText(u"<RED>A", 100.0f, 0.0f, 1.0f, 0, 0, 0, 0, false));
    const std::vector<SQuad> quads = QuadsOf(*m_WideText);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].colour, kRed);
}

TEST_F(TextFixture, AWideCharacterIsDrawnWithTheGlyphOfItsLowByteButIsNoSpace)
{
    // U+0141 has the low byte of "A"; U+0120 that of a space.
    ASSERT_TRUE(m_WideText->SetText(u"A\u0141\u0120A", 100.0f, 0.0f, 1.0f, 0, 0, 0, 0, false));
    const std::vector<SQuad> quads = QuadsOf(*m_WideText);
    ASSERT_EQ(quads.size(), 3u);
    // U+0120 writes no quad and takes no width, so the last "A" touches the glyph before it; a
    // real space would leave a gap of 0.5.
    EXPECT_FLOAT_EQ(quads[2].left - quads[1].right, 0.0f);
}

} // namespace
