/*
 * Checks fonts from the bytes of their file to the quads of laid-out text. The first tests write
 * or build font files, load them and compare the glyph table and the measures derived from it,
 * including files that are cut short or missing. The later ones lay out text with the fixture's
 * m_Text and read the quads back, to check colours chosen by palette bytes, backslash escapes,
 * wrapping and positions. The test glyphs make a letter one unit wide and high and a space half a
 * unit, and the expected positions follow from that.
 */
#include "TextFixture.h"
#include "TextureTestFiles.h"

#include "Graphics/TextEscapeLayout.h"

#include <ostream>
#include <string>
#include <vector>

namespace
{

using platform::gpu::Color;

struct SFontFileCase
{
    const char* name;
    std::string bytes;
    bool loads;
};

// Keeps the test output to the case's name; without it the whole file's bytes would be printed.
void PrintTo(const SFontFileCase& file, std::ostream* out)
{
    *out << file.name;
}

class FontFileLoad : public TextFixture, public testing::WithParamInterface<SFontFileCase>
{
protected:
    TextureTestFiles m_Files;
};

// The test glyphs with "A" twice as high, which makes the unit scale 5.
Corvath::GlyphTable TallCapitalGlyphs()
{
    Corvath::GlyphTable glyphs = TestGlyphs();
    // The rectangle is 0.45 - 0.25 = 0.2 of the page high. The capital's height is the unit, so
    // the scale is 1 / 0.2 = 5, where the plain test glyphs give 1 / 0.1 = 10.
    glyphs['A' - Corvath::kFirstGlyphCharacter] = {0.5f, 0.25f, 0.6f, 0.45f};
    return glyphs;
}

TEST_P(FontFileLoad, GivesTheGlyphsOrAFontWithAnEmptyTable)
{
    const SFontFileCase& file = GetParam();
    const std::string path = m_Files.Write("font.xfnt", file.bytes);
    Corvath::CXFNTFile fontFile;
    EXPECT_EQ(fontFile.Load(path), file.loads);

    // CreateFont gives a font even when the file does not load, so the failing cases can check its
    // fallback: an empty table has no capital height to divide by, and the unit scale is 1.
    const auto font = Held<Corvath::CFont>::Adopt(Factory().CreateFont(path));
    ASSERT_NE(font, nullptr);
    const Corvath::GlyphTable expected = file.loads ? TallCapitalGlyphs() : Corvath::GlyphTable{};
    EXPECT_EQ(font->GetGlyphs(), expected);
    EXPECT_FLOAT_EQ(font->GetUnitScale(), file.loads ? 5.0f : 1.0f);
    EXPECT_FLOAT_EQ(font->GetLineHeight(), 1.0f);
    EXPECT_FLOAT_EQ(font->GetSpaceWidth(), 0.5f);
}

const std::string kFontFile = FontFileBytes(TallCapitalGlyphs());

// The magic is accepted in both byte orders but not in lower case. A short file is refused as a
// whole: a thousand bytes hold the magic and 62 complete glyphs of 16 bytes, and still none of
// them reaches the font.
INSTANTIATE_TEST_SUITE_P(
    Files, FontFileLoad,
    testing::Values(SFontFileCase{"Magic", kFontFile, true},
                    SFontFileCase{"ReversedMagic", FontFileBytes(TallCapitalGlyphs(), "10FX"), true},
                    SFontFileCase{"BytesAfterTheGlyphsAreIgnored", kFontFile + "trailing", true},
                    SFontFileCase{"ThousandBytes", kFontFile.substr(0, 1000), false},
                    SFontFileCase{"OneByteShort", kFontFile.substr(0, kFontFile.size() - 1), false},
                    SFontFileCase{"OtherMagic", FontFileBytes(TallCapitalGlyphs(), "XF02"), false},
                    SFontFileCase{"LowerCaseMagic", FontFileBytes(TallCapitalGlyphs(), "xf01"), false},
                    SFontFileCase{"Empty", "", false}),
    [](const testing::TestParamInfo<SFontFileCase>& info) { return info.param.name; });

TEST_F(TextFixture, AFontHasTheMarkGlyphOnlyWhenItsFileHoldsAWholeRecordOfIt)
{
    Corvath::GlyphTable markOnly{};
    markOnly[0] = {0.7f, 0.5f, 0.75f, 0.6f};
    // The first record of a table that holds the mark in its first place, cut out so that the rows
    // can append it, or part of it, after the regular glyphs.
    const std::string record = FontFileBytes(markOnly, "").substr(0, Corvath::CXFNTFile::kGlyphRecordSize);
    struct SRow
    {
        const char* name;
        std::string after;
        bool hasMark;
    };
    const SRow rows[] = {
        {"a whole record", record, true},
        {"a record and more", record + "trailing", true},
        {"a byte short of a record", record.substr(0, record.size() - 1), false},
        {"nothing after the glyphs", "", false},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        const std::string bytes = FontFileBytes(TestGlyphs()) + row.after;
        Corvath::CXFNTFile file;
        ASSERT_TRUE(file.Read(std::as_bytes(std::span(bytes)), "mark.xfnt"));
        EXPECT_EQ(file.GetMarkGlyph().has_value(), row.hasMark);
        // The font starts with an empty table, so what FindGlyph returns below comes from
        // LoadGlyphs alone.
        const auto font = Held<Corvath::CFont>::Adopt(Factory().CreateFont("missing.xfnt"));
        ASSERT_NE(font, nullptr);
        font->LoadGlyphs(file);
        const Corvath::STextureRect* const mark = font->FindGlyph(Corvath::kMarkCharacter);
        ASSERT_EQ(mark != nullptr, row.hasMark);
        if (mark != nullptr)
        {
            EXPECT_EQ(*mark, markOnly[0]);
        }
        // The codes 0x8E and 0x90 have no glyph, whether or not the file holds the mark.
        EXPECT_EQ(font->FindGlyph(0x8E), nullptr);
        EXPECT_EQ(font->FindGlyph(0x90), nullptr);
    }
}

TEST_F(TextFixture, AMissingFontFileGivesAFontThatLaysOutNothingVisible)
{
    const auto font = Held<Corvath::CFont>::Adopt(Factory().CreateFont("no such font.xfnt"));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetGlyphs(), Corvath::GlyphTable{});
    m_Text->SetFont(font.Get());
    ASSERT_TRUE(LayOut("AB", 5.0f));
    // The number of quads is left open; those that exist must have no width.
    for (const SQuad& quad : QuadsOf(*m_Text))
    {
        EXPECT_FLOAT_EQ(quad.right - quad.left, 0.0f);
    }
}

TEST_F(TextFixture, TheFontsMaterialDrawsItsPageBlendedWithoutDepthOrCulling)
{
    const Held<Corvath::ITexture> page = MakeTexture();
    ASSERT_NE(page, nullptr);
    // The count is compared with this starting value, so the test does not depend on how many
    // references a new texture has.
    const uint32_t references = page->RefCount();
    m_Font->SetTexture(page.Get());
    EXPECT_EQ(page->RefCount(), references + 1);
    const Corvath::COldMaterial& material = m_Font->GetMaterial();
    EXPECT_EQ(material.m_Stages[0].m_Texture, page.Get());
    EXPECT_TRUE(material.m_AlphaBlending);
    EXPECT_FALSE(material.m_DepthTest);
    EXPECT_FALSE(material.m_DepthWrite);
    EXPECT_FALSE(material.m_Lighting);
    EXPECT_EQ(material.m_CullMode, 1);
    // The text hands out the font's own material, not a copy, so a later SetTexture on the font
    // reaches the text too.
    EXPECT_EQ(m_Text->GetPartMaterial(0), &m_Font->GetMaterial());
    m_Font->SetTexture(nullptr);
    EXPECT_EQ(page->RefCount(), references);
}

// The colours the bytes 0x80 to 0x8F select.
const Color kPalette[] = {0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080,
                          0xFF008080, 0xFFC0C0C0, 0xFF808080, 0xFFFF0000, 0xFF0FF000, 0xFFFFFF00,
                          0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF};

TEST_F(TextFixture, EachPaletteByteColoursTheFollowingGlyph)
{
    std::string text;
    // The counter is an int because 0x80 and above do not fit a signed char. Each code is followed
    // by an "A" and gives no quad itself, so sixteen pairs make sixteen quads and quad 0 belongs
    // to 0x80.
    for (int code = 0x80; code <= 0x8F; ++code)
    {
        text += static_cast<char>(code);
        text += 'A';
    }
    ASSERT_TRUE(m_Text->SetSimpleTextNoWrap(text));
    const std::vector<SQuad> quads = QuadsOf(*m_Text);
    ASSERT_EQ(quads.size(), std::size(kPalette));
    for (size_t index = 0; index < quads.size(); ++index)
    {
        EXPECT_EQ(quads[index].colour, kPalette[index]) << index;
    }
}

struct SEscapeCase
{
    const char* name;
    const char* text;
    size_t glyphs;
    // The colour of the last glyph, which shows whether an escape before it took effect.
    Color lastColour;
};

void PrintTo(const SEscapeCase& escape, std::ostream* out)
{
    *out << escape.name;
}

class TextEscapes : public TextFixture, public testing::WithParamInterface<SEscapeCase>
{
};

TEST_P(TextEscapes, DrawOrColourTheFollowingCharacters)
{
    const SEscapeCase& escape = GetParam();
    ASSERT_TRUE(m_Text->SetSimpleTextNoWrap(escape.text));
    const std::vector<SQuad> quads = QuadsOf(*m_Text);
    // Stops the test on a wrong count, so back() below is not called on an empty list.
    ASSERT_EQ(quads.size(), escape.glyphs);
    EXPECT_EQ(quads.back().colour, escape.lastColour);
}

// The doubled backslashes are C++ escapes for single ones in the text. A colour takes exactly six
// digits, so the "A" after FF8000 is drawn although it is a hex digit too. With the bad digit G
// nothing but the backslash goes, and the eight characters #FG8000A are drawn.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextEscapes,
    testing::Values(SEscapeCase{"TwoBackslashesAreOneGlyph", "\\\\A", 2, 0xFFFFFFFF},
                    SEscapeCase{"HashAndSixDigitsSetAnOpaqueColour", "\\#FF8000A", 1, 0xFFFF8000},
                    SEscapeCase{"ABadDigitDropsOnlyTheBackslash", "\\#FG8000A", 8, 0xFFFFFFFF},
                    SEscapeCase{"AnyOtherEscapeDropsTheBackslash", "\\qA", 2, 0xFFFFFFFF},
                    SEscapeCase{"AFinalBackslashIsDropped", "A\\", 1, 0xFFFFFFFF}),
    [](const testing::TestParamInfo<SEscapeCase>& info) { return info.param.name; });

TEST_F(TextFixture, EscapedTextRunsFromTheTopLeftDownwardsAndWrapsWords)
{
    // The first word and the space take 2.5 units and the second word 2 more; 4.5 is over the
    // limit of 3, so the second word moves to the next line.
    ASSERT_TRUE(m_Text->SetSimpleText("AA AA", 3.0f));
    const std::vector<SQuad> quads = QuadsOf(*m_Text);
    ASSERT_EQ(quads.size(), 4u);
    const float lefts[] = {0.0f, 1.0f, 0.0f, 1.0f};
    const float tops[] = {0.0f, 0.0f, 1.0f, 1.0f};
    for (size_t index = 0; index < quads.size(); ++index)
    {
        EXPECT_FLOAT_EQ(quads[index].left, lefts[index]) << index;
        EXPECT_FLOAT_EQ(quads[index].top, tops[index]) << index;
        EXPECT_FLOAT_EQ(quads[index].bottom, tops[index] + 1.0f) << index;
        EXPECT_EQ(quads[index].depth, 1.0f) << index;
    }
    // The space at which the line was broken still counts: two letters and half a unit.
    EXPECT_FLOAT_EQ(m_Text->GetWidestLine(), 2.5f);
    EXPECT_FLOAT_EQ(m_Text->GetTotalHeight(), 2.0f);

    ASSERT_TRUE(m_Text->SetSimpleTextNoWrap("AA AA"));
    ASSERT_EQ(QuadsOf(*m_Text).size(), 4u);
    // Without wrapping the last letter follows three letters and a space: 3 + 0.5.
    EXPECT_FLOAT_EQ(QuadsOf(*m_Text)[3].left, 3.5f);
    EXPECT_FLOAT_EQ(m_Text->GetTotalHeight(), 1.0f);
}

} // namespace
