/*
 * Converts between character positions and horizontal distances on text already split into lines.
 * XOfPosition asks LineOfPosition for the line and adds up advances from its start, while
 * PositionAtX walks the same advances until they reach x. Both read through ReadTextCharacter with
 * the box's tag mode and measure with AdvanceOnLine at the box's scale, so the two directions use
 * the same widths.
 */
#include "Graphics/TextPositions.h"

#include "Graphics/Font.h"
#include "Graphics/TextColourTags.h"

#include "TextCharacters.h"

#include <algorithm>

namespace Corvath
{

int32_t LineOfPosition(const std::vector<STextLine>& lines, const int32_t position)
{
    const auto enclosing = std::find_if(lines.begin(), lines.end(),
                                        [position](const STextLine& line) {
                                            // Both ends are inclusive. Widening to int64_t keeps a
                                            // negative position negative, so it matches no line
                                            // and falls to the last one.
                                            return position >= static_cast<int64_t>(line.m_Start) &&
                                                   position <= static_cast<int64_t>(line.m_End);
                                        });
    if (enclosing != lines.end())
    {
        return static_cast<int32_t>(enclosing - lines.begin());
    }
    return static_cast<int32_t>(lines.size()) - 1;
}

template <typename Char>
float XOfPosition(const std::basic_string_view<Char> text, const std::vector<STextLine>& lines,
                  const STextBox& box, const CFont& font, const int32_t position)
{
    const int32_t lineIndex = LineOfPosition(lines, position);
    if (lineIndex < 0)
    {
        return 0.0f;
    }
    const STextLine& line = lines[static_cast<size_t>(lineIndex)];
    platform::gpu::Color colour = kWhite;
    float x = 0.0f;
    size_t reading = line.m_Start;
    // ReadTextCharacter moves reading forward. A negative position ends the loop at once with 0,
    // and one past the text stops at the zero character with the width summed so far.
    while (static_cast<int64_t>(reading) < position)
    {
        const Char character = ReadTextCharacter(text, reading, box.m_TagMode, colour);
        if (character == Char{0})
        {
            break;
        }
        x += AdvanceOnLine(character, line, font, box.m_Scale);
    }
    return x;
}

template <typename Char>
int32_t PositionAtX(const std::basic_string_view<Char> text, const std::vector<STextLine>& lines,
                    const STextBox& box, const CFont& font, const int32_t lineIndex, const float x)
{
    if (lines.empty())
    {
        return 0;
    }
    if (lineIndex >= static_cast<int32_t>(lines.size()))
    {
        return static_cast<int32_t>(lines.back().m_End);
    }
    // A negative line index is taken as the first line.
    const STextLine& line = lines[static_cast<size_t>(std::max(lineIndex, 0))];
    if (x <= 0.0f)
    {
        return static_cast<int32_t>(line.m_Start);
    }
    if (x >= line.m_Width)
    {
        return static_cast<int32_t>(line.m_End);
    }
    platform::gpu::Color colour = kWhite;
    float left = 0.0f;
    size_t reading = line.m_Start;
    while (reading <= line.m_End)
    {
        const Char character = ReadTextCharacter(text, reading, box.m_TagMode, colour);
        if (character == Char{0})
        {
            break;
        }
        const float advance = AdvanceOnLine(character, line, font, box.m_Scale);
        // With advances of 10 and x = 14, the second character spans 10 to 20 with its middle at
        // 15, so the result is the position before it; x = 15 gives the one after.
        if (left + advance >= x)
        {
            const bool rightHalf = x >= left + advance / 2.0f;
            // reading has already moved past the character, so one less is the character itself.
            return static_cast<int32_t>(rightHalf ? reading : reading - 1);
        }
        left += advance;
    }
    return static_cast<int32_t>(line.m_End);
}

// The template bodies exist only here, so other files can link just these char and char16_t
// versions.
template float XOfPosition(std::string_view, const std::vector<STextLine>&, const STextBox&, const CFont&,
                           int32_t);
template float XOfPosition(std::u16string_view, const std::vector<STextLine>&, const STextBox&, const CFont&,
                           int32_t);
template int32_t PositionAtX(std::string_view, const std::vector<STextLine>&, const STextBox&, const CFont&,
                             int32_t, float);
template int32_t PositionAtX(std::u16string_view, const std::vector<STextLine>&, const STextBox&,
                             const CFont&, int32_t, float);

} // namespace Corvath
