#pragma once

#include "Graphics/TextLayout.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Corvath
{

class CFont;

// Position queries on a laid-out text, for carets and pointer hits. Positions count the text's characters,
// tags included.

// The first line whose first and last character enclose the position, else the last line; -1 without lines.
int32_t LineOfPosition(const std::vector<STextLine>& lines, int32_t position);

// The distance from the left edge of the position's line to the character at the position.
template <typename Char>
float XOfPosition(std::basic_string_view<Char> text, const std::vector<STextLine>& lines, const STextBox& box,
                  const CFont& font, int32_t position);

// The position nearest to x on a line: before a character when x lies in its left half, after it when in
// its right half; the line's start or end beyond its edges; the last line's end for a line beyond the last.
template <typename Char>
int32_t PositionAtX(std::basic_string_view<Char> text, const std::vector<STextLine>& lines,
                    const STextBox& box, const CFont& font, int32_t line, float x);

extern template float XOfPosition(std::string_view, const std::vector<STextLine>&, const STextBox&,
                                  const CFont&, int32_t);
extern template float XOfPosition(std::u16string_view, const std::vector<STextLine>&, const STextBox&,
                                  const CFont&, int32_t);
extern template int32_t PositionAtX(std::string_view, const std::vector<STextLine>&, const STextBox&,
                                    const CFont&, int32_t, float);
extern template int32_t PositionAtX(std::u16string_view, const std::vector<STextLine>&, const STextBox&,
                                    const CFont&, int32_t, float);

} // namespace Corvath
