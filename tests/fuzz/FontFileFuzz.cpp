// Any bytes as a font file, and the bytes after its glyphs as a text laid out with the font in every way a
// text object lays text out. Every layout must end, cover the text with lines in order and place no more
// glyphs than the text has characters.

#include "FuzzMemoryBound.h"
#include "Graphics/Font.h"
#include "Graphics/TextEscapeLayout.h"
#include "Graphics/TextLayout.h"
#include "Graphics/TextPositions.h"
#include "Graphics/XFNTFile.h"
#include "Toolbox/CountedPtr.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string_view>

namespace
{

void Fail(const char* what)
{
    std::fprintf(stderr, "font_file_fuzz: %s\n", what);
    std::abort();
}

void CheckLines(const std::string_view text, const Corvath::STextLines& lines)
{
    // The emptiness test must come first, because front() on an empty vector is undefined. It also
    // lets LayOut call back() after this check.
    if (lines.m_Lines.empty() || lines.m_Lines.front().m_Start != 0)
    {
        Fail("the lines do not start at the text's start");
    }
    for (size_t index = 1; index < lines.m_Lines.size(); ++index)
    {
        // Exactly one character position lies between two lines: a line that ends at 2 is followed
        // by one that starts at 3.
        if (lines.m_Lines[index].m_Start != lines.m_Lines[index - 1].m_End + 1)
        {
            Fail("a line does not start after the one before");
        }
    }
    // An end equal to the text's size is allowed. A text of n characters gives at most n + 1
    // lines, so an empty text still has its one line.
    if (lines.m_Lines.back().m_End > text.size() || lines.m_Lines.size() > text.size() + 1)
    {
        Fail("the lines run beyond the text");
    }
}

void LayOut(const std::string_view text, const Corvath::CFont& font)
{
    // Counted in tag mode 0; the loop below counts again for each mode it lays out.
    const uint32_t glyphs = Corvath::CountTextGlyphs(text, 0, font);
    if (glyphs > text.size())
    {
        Fail("more glyphs than characters");
    }
    for (const int32_t alignment : {Corvath::kAlignLeft, Corvath::kAlignJustified})
    {
        // Each alignment runs with each tag mode, which makes eight layouts for every input.
        for (const int32_t tagMode : {0, 1, 2, 3})
        {
            const Corvath::STextBox box{10.0f, 0.0f, 1.0f, alignment, 0, tagMode};
            const Corvath::STextLines lines = Corvath::BreakTextLines(text, box, font);
            CheckLines(text, lines);
            // Placing and counting are separate calls that must agree for the same tag mode, so a
            // change to how one treats tags has to be made in the other as well.
            if (Corvath::PlaceLineGlyphs(text, lines, box, font).size() !=
                Corvath::CountTextGlyphs(text, tagMode, font))
            {
                Fail("the quads differ from the glyph count");
            }
            const Corvath::STextLine& last = lines.m_Lines.back();
            // The results of this call and the next two are dropped. They run so that a hang, a
            // crash or a sanitizer report on odd text comes to light.
            Corvath::EllipsisCut(text, last, box, font, 1.0f);
            Corvath::PositionAtX(text, lines.m_Lines, box, font,
                                 static_cast<int32_t>(lines.m_Lines.size() - 1), 5.0f);
            Corvath::XOfPosition(text, lines.m_Lines, box, font, static_cast<int32_t>(last.m_End));
        }
    }
    // Run once with a width and once without one; the glyph limit is the same for both.
    if (Corvath::LayOutEscapedText(text, font, 10.0f).m_Glyphs.size() > text.size() ||
        Corvath::LayOutEscapedText(text, font, std::nullopt).m_Glyphs.size() > text.size())
    {
        Fail("an escaped text has more glyphs than characters");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzMemoryBound memory(size);
    const auto bytes = std::as_bytes(std::span(data, size));
    Corvath::CXFNTFile file;
    if (!file.Read(bytes, "fuzz.xfnt"))
    {
        return 0;
    }
    // Fonts are resources, released rather than deleted.
    const auto font = Corvath::CountedPtr<Corvath::CFont>::Adopt(new Corvath::CFont);
    font->LoadGlyphs(file);
    // The text starts right after the magic and the glyph block. This relies on Read refusing
    // input shorter than that, since size - head would otherwise wrap to a huge length.
    const size_t head = Corvath::CXFNTFile::kMagicSize + Corvath::CXFNTFile::kGlyphBlockSize;
    LayOut(std::string_view(reinterpret_cast<const char*>(data) + head, size - head), *font);
    return 0;
}
