/*
 * Lays out short texts in a font of known glyph sizes and checks the lines, quads, position
 * queries and draw call that result. The tests call LayOut or SetText and then read GetLines,
 * QuadsOf or the query methods, which describe the latest layout, so the order of these calls
 * matters. Line and quad positions have their origin in the centre of the box with y upwards: a
 * box 5 wide runs from -2.5 to 2.5. The parameterised suites cover line breaks and the cutting of
 * texts that need too many lines.
 */
#include "TextFixture.h"

#include <ostream>
#include <string>
#include <vector>

namespace
{

using Corvath::STextLine;

// In the test font a glyph is 1 unit wide and a space 0.5, so "AA AA AA" is three words of width 2.
const std::string kThreeWords = "AA AA AA";

TEST_F(TextFixture, TheThirdWordStartsTheSecondLineOfABoxFiveWide)
{
    // "AA AA" takes 2 + 0.5 + 2 = 4.5 units. Another space and word would make 7, more than 5, so
    // the line breaks at the second space.
    ASSERT_TRUE(LayOut(kThreeWords, 5.0f));
    const std::vector<STextLine>& lines = m_Text->GetLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].m_Start, 0u);
    // The space at index 5, where the line broke, belongs to neither line: the first ends at 5,
    // the second starts at 6, and neither width counts it.
    EXPECT_EQ(lines[0].m_End, 5u);
    EXPECT_FLOAT_EQ(lines[0].m_Width, 4.5f);
    EXPECT_EQ(lines[1].m_Start, 6u);
    EXPECT_EQ(lines[1].m_End, 8u);
    EXPECT_FLOAT_EQ(lines[1].m_Width, 2.0f);

    const std::vector<SQuad> quads = QuadsOf(*m_Text);
    // Eight characters give six quads, because the two spaces write none.
    ASSERT_EQ(quads.size(), 6u);
    // The box is centred on the origin, y upwards; the text's two lines are centred on it too.
    const float lefts[] = {-2.5f, -1.5f, 0.0f, 1.0f, -2.5f, -1.5f};
    // Two lines of height 1 centred on the origin have their tops at 1 and 0. In the first line
    // the second word starts at -2.5 + 2 + 0.5 = 0.
    const float tops[] = {1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f};
    for (size_t index = 0; index < quads.size(); ++index)
    {
        EXPECT_FLOAT_EQ(quads[index].left, lefts[index]) << index;
        EXPECT_FLOAT_EQ(quads[index].right, lefts[index] + 1.0f) << index;
        EXPECT_FLOAT_EQ(quads[index].top, tops[index]) << index;
        EXPECT_FLOAT_EQ(quads[index].bottom, tops[index] - 1.0f) << index;
        EXPECT_EQ(quads[index].depth, 0.0f) << index;
    }
}

TEST_F(TextFixture, AJustifiedWrappedLineFillsTheBoxAndTheLastLineDoesNot)
{
    ASSERT_TRUE(LayOut(kThreeWords, 5.0f, Corvath::kAlignJustified));
    ASSERT_EQ(m_Text->GetLines().size(), 2u);
    const std::vector<SQuad> quads = QuadsOf(*m_Text);
    ASSERT_EQ(quads.size(), 6u);
    EXPECT_FLOAT_EQ(quads[0].left, -2.5f);
    EXPECT_FLOAT_EQ(quads[3].right, 2.5f);
    // The wrapped line is 4.5 wide by itself, so the missing 0.5 is spread over it as letter
    // spacing. The last line keeps its natural width of 2.
    EXPECT_GT(m_Text->GetLines()[0].m_LetterSpacing, 0.0f);
    EXPECT_FLOAT_EQ(quads[5].right - quads[4].left, 2.0f);
}

TEST_F(TextFixture, AGlyphWiderThanTheBoxStaysAloneOnItsLine)
{
    ASSERT_TRUE(LayOut("AA W AA", 5.0f));
    const std::vector<STextLine>& lines = m_Text->GetLines();
    ASSERT_EQ(lines.size(), 3u);
    // The W at index 3 is 6 wide and fits no line of 5, yet it is placed and not dropped. Its line
    // reports the same start and end index, while the width still counts the glyph.
    EXPECT_EQ(lines[1].m_Start, 3u);
    EXPECT_EQ(lines[1].m_End, 3u);
    EXPECT_FLOAT_EQ(lines[1].m_Width, 6.0f);
}

struct SLineBreakCase
{
    const char* name;
    const char* text;
    size_t lines;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in place
// of its raw bytes.
void PrintTo(const SLineBreakCase& lineBreak, std::ostream* out)
{
    *out << lineBreak.name;
}

class TextLineBreaks : public TextFixture, public testing::WithParamInterface<SLineBreakCase>
{
};

TEST_P(TextLineBreaks, EndLines)
{
    // A width of 100 rules out wrapping, so the break characters alone decide the number of lines.
    ASSERT_TRUE(LayOut(GetParam().text, 100.0f));
    EXPECT_EQ(m_Text->GetLines().size(), GetParam().lines);
}

// A carriage return and a line feed next to each other count as one break in either order, while
// two equal characters count as two. "A\r\n\r\nB" is therefore two breaks and three lines, the
// middle one empty. A break at the very end opens no further line.
INSTANTIATE_TEST_SUITE_P(Texts, TextLineBreaks,
                         testing::Values(SLineBreakCase{"CarriageReturnAndLineFeedAreOneBreak", "A\r\nB", 2},
                                         SLineBreakCase{"LineFeedAndCarriageReturnAreOneBreak", "A\n\rB", 2},
                                         SLineBreakCase{"ACarriageReturnAloneBreaks", "A\rB", 2},
                                         SLineBreakCase{"AFinalLineFeedAddsNoLine", "A\n", 1},
                                         SLineBreakCase{"TwoLineFeedsLeaveAnEmptyLine", "A\n\nB", 3},
                                         SLineBreakCase{"TwoPairsLeaveAnEmptyLine", "A\r\n\r\nB", 3},
                                         SLineBreakCase{"NoBreak", "AB", 1}),
                         [](const testing::TestParamInfo<SLineBreakCase>& info) { return info.param.name; });

TEST_F(TextFixture, AnEmptyTextHasOneEmptyLineAndNoQuad)
{
    // The first layout leaves two glyphs behind, so the checks after the second one also show that
    // an empty text clears them.
    ASSERT_TRUE(LayOut("AA", 5.0f));
    ASSERT_TRUE(LayOut("", 5.0f));
    ASSERT_EQ(m_Text->GetLines().size(), 1u);
    EXPECT_FLOAT_EQ(m_Text->GetLines()[0].m_Width, 0.0f);
    EXPECT_EQ(m_Text->GetGlyphCount(), 0);
    EXPECT_EQ(m_Text->GetPartPrimitiveCount(0), 0);
}

TEST_F(TextFixture, LinesAlignInTheBoxAndTheBlockFromTheTopOrOnItsCentre)
{
    // "AA" is 2 wide and 1 high in a box of 5 by 4. Right-aligned it starts at 2.5 - 2 = 0.5;
    // centred as a block its top is at 0.5; at the bottom its top is at -2 + 1 = -1.
    const struct
    {
        int32_t lineAlignment;
        int32_t blockAlignment;
        float x;
        float y;
    } cases[] = {{Corvath::kAlignLeft, 0, -2.5f, 2.0f},
                 {Corvath::kAlignCentre, 0, -1.0f, 2.0f},
                 {Corvath::kAlignRight, 0, 0.5f, 2.0f},
                 {Corvath::kAlignLeft, Corvath::kBlockCentred, -2.5f, 0.5f},
                 {Corvath::kAlignRight, Corvath::kBlockBottom, 0.5f, -1.0f}};
    for (const auto& alignment : cases)
    {
        ASSERT_TRUE(m_Text->SetText("AA", 5.0f, 4.0f, 1.0f, alignment.lineAlignment, alignment.blockAlignment,
                                    0, 0, false));
        EXPECT_FLOAT_EQ(m_Text->GetLines()[0].m_X, alignment.x) << alignment.lineAlignment;
        EXPECT_FLOAT_EQ(m_Text->GetLines()[0].m_Y, alignment.y) << alignment.blockAlignment;
    }
}

// Bottom-aligned lines end at the bottom of the box (y runs upward from the box's centre); without a box
// height there is no bottom, and the lines are centred on themselves.
TEST_F(TextFixture, BottomAlignedLinesEndAtTheBottomOfTheBox)
{
    // Two lines are 2 high together. In the box 4 high the bottom is at -2, so the first line's
    // top is at -2 + 2 = 0; in the box 2 high it is at -1 + 2 = 1.
    const struct
    {
        const char* name;
        float boxHeight;
        float firstY;
    } cases[] = {{"box 4 high", 4.0f, 0.0f}, {"box 2 high", 2.0f, 1.0f}, {"no box height", 0.0f, 1.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(m_Text->SetText("A\nA", 5.0f, c.boxHeight, 1.0f, Corvath::kAlignLeft,
                                    Corvath::kBlockBottom, 0, 0, false));
        ASSERT_EQ(m_Text->GetLines().size(), 2u);
        EXPECT_FLOAT_EQ(m_Text->GetLines()[0].m_Y, c.firstY);
        EXPECT_FLOAT_EQ(m_Text->GetLines()[1].m_Y, c.firstY - 1.0f);
    }
}

TEST_F(TextFixture, ATextScaleScalesGlyphsSpacesAndLines)
{
    ASSERT_TRUE(m_Text->SetText("A A", 100.0f, 0.0f, 2.0f, Corvath::kAlignLeft, 0, 0, 0, false));
    const std::vector<SQuad> quads = QuadsOf(*m_Text);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_FLOAT_EQ(quads[0].right - quads[0].left, 2.0f);
    // The scale applies to the space as well: 0.5 * 2 = 1.
    EXPECT_FLOAT_EQ(quads[1].left - quads[0].right, 1.0f);
    EXPECT_FLOAT_EQ(quads[0].top - quads[0].bottom, 2.0f);
    EXPECT_FLOAT_EQ(m_Text->GetTotalHeight(), 2.0f);
}

struct SEllipsisCase
{
    const char* name;
    const char* text;
    float boxHeight;
    // Compared with GetText, because the cut changes the stored text and not just the quads.
    const char* shown;
    size_t lines;
};

void PrintTo(const SEllipsisCase& ellipsis, std::ostream* out)
{
    *out << ellipsis.name;
}

class TextEllipsis : public TextFixture, public testing::WithParamInterface<SEllipsisCase>
{
};

TEST_P(TextEllipsis, CutsATextThatNeedsMoreLinesThanTheBoxHolds)
{
    const SEllipsisCase& ellipsis = GetParam();
    ASSERT_TRUE(m_Text->SetText(ellipsis.text, 5.0f, ellipsis.boxHeight, 1.0f, 0, 0, 0, 0, true));
    EXPECT_EQ(m_Text->GetText(), ellipsis.shown);
    EXPECT_EQ(m_Text->GetLines().size(), ellipsis.lines);
}

// A line is 1 high, so a box height of 2 holds two lines and the periods go on the second. In the
// wrapped case characters are given up until the periods fit. A box too low for a single line
// turns the cut off, and all three lines stay.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextEllipsis,
    testing::Values(SEllipsisCase{"SecondOfThreeLinesEndsInPeriods", "A\nB\nC", 2.0f, "A\nB...", 2},
                    SEllipsisCase{"AWrappedLineLeavesRoomForThePeriods", "AA AA AA", 1.0f, "A...", 1},
                    SEllipsisCase{"ABoxBelowOneLineIsNotCut", "A\nB\nC", 0.5f, "A\nB\nC", 3},
                    SEllipsisCase{"ATextThatFitsIsNotCut", "A\nB", 2.0f, "A\nB", 2}),
    [](const testing::TestParamInfo<SEllipsisCase>& info) { return info.param.name; });

TEST_F(TextFixture, PositionQueriesFindLinesAndCharacters)
{
    ASSERT_TRUE(LayOut(kThreeWords, 5.0f));
    // The x is measured from the left end of the line, not from the box's centre: index 3 lies
    // behind "AA" and a space, at 2.5. An index past the end, such as 100, gives the end of the
    // last line.
    const struct
    {
        int32_t index;
        int32_t line;
        float x;
    } characters[] = {{0, 0, 0.0f}, {3, 0, 2.5f}, {5, 0, 4.5f}, {6, 1, 0.0f}, {7, 1, 1.0f}, {100, 1, 2.0f}};
    for (const auto& character : characters)
    {
        EXPECT_EQ(m_Text->GetLineOfIndex(character.index), character.line) << character.index;
        EXPECT_FLOAT_EQ(m_Text->GetCharacterX(character.index), character.x) << character.index;
    }
    // The nearer edge of a character wins: 0.4 gives index 0 and 0.6 gives index 1. Between the
    // edges at 2 and 2.5, 2.3 is nearer to index 3. An x outside the line gives its nearest end,
    // and a line that does not exist gives the end of the text, 8.
    const struct
    {
        int32_t line;
        float x;
        int32_t index;
    } hits[] = {{0, 0.4f, 0},  {0, 0.6f, 1}, {0, 2.3f, 3}, {0, -1.0f, 0},
                {0, 10.0f, 5}, {1, 1.2f, 7}, {5, 1.0f, 8}};
    for (const auto& hit : hits)
    {
        EXPECT_EQ(m_Text->GetIndexAtX(hit.line, hit.x), hit.index) << hit.line << " " << hit.x;
    }
}

TEST_F(TextFixture, LayingOutNeedsAFontAndGrowsTheBufferToTheGlyphs)
{
    auto bare = Held<Corvath::CText<char>>::Adopt(Factory().CreateText(2));
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->GetCapacity(), 2);
    // Without a font SetText fails, even though both letters would fit the capacity of 2.
    EXPECT_FALSE(bare->SetText("AB", 5.0f, 0.0f, 1.0f, 0, 0, 0, 0, false));
    bare->SetFont(m_Font.Get());
    ASSERT_TRUE(bare->SetText("ABCD", 5.0f, 0.0f, 1.0f, 0, 0, 0, 0, false));
    EXPECT_EQ(bare->GetCapacity(), 4);
    EXPECT_EQ(bare->GetGlyphCount(), 4);
    // More room keeps the font.
    ASSERT_TRUE(bare->Reserve(10));
    EXPECT_EQ(bare->GetFont(), m_Font.Get());
    // Reserve drops the glyphs already laid out, so a caller has to set the text again before
    // drawing.
    EXPECT_EQ(bare->GetGlyphCount(), 0);
}

TEST_F(TextFixture, TheDeviceDrawsTheTextAsATriangleListWithTheFontsMaterial)
{
    ASSERT_TRUE(LayOut("AB C", 100.0f));
    ASSERT_TRUE(Graphics().BeginScene());
    // Clearing the record after BeginScene leaves only what drawing the text causes, and the last
    // call must be the draw itself.
    Device().ClearCalls();
    Graphics().DrawRenderable(*m_Text);
    ASSERT_FALSE(Calls().empty());
    const platform::gpu::CallRecord& draw = Calls().back();
    EXPECT_EQ(draw.function, "DrawPrimitive");
    EXPECT_EQ(DeviceState().Get(platform::gpu::RenderState::AlphaBlendEnable), 1u);
    EXPECT_EQ(DeviceState().Get(platform::gpu::RenderState::ZEnable), 0u);
    // The space in "AB C" has no quad, so three glyphs of two triangles each are drawn.
    EXPECT_EQ(m_Text->GetPartPrimitiveCount(0), 6);
    EXPECT_EQ(m_Text->GetPartPrimitiveType(0), 4);
}

} // namespace
