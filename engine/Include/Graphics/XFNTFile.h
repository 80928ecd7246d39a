#pragma once

#include "Graphics/TextureRect.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace Corvath
{

// Fonts have glyphs for the characters "!" (33) to "~" (126), in that order.
inline constexpr uint32_t kFirstGlyphCharacter = 33;
inline constexpr uint32_t kLastGlyphCharacter = 126;
inline constexpr size_t kGlyphCount = kLastGlyphCharacter - kFirstGlyphCharacter + 1;
// Each glyph is a rectangle on the font page.
using GlyphTable = std::array<STextureRect, kGlyphCount>;
// A font may have one glyph more: the mark of this character, which the menus put before award counts.
inline constexpr uint32_t kMarkCharacter = 0x8F;

// The glyph table of a bitmap font file: the magic "XF01" (or its reverse, "10FX"), then the glyph records
// as little-endian floats, and optionally the record of the mark character after them. Font files come
// from outside: anything else is refused with a logged error.
class CXFNTFile
{
public:
    static constexpr size_t kMagicSize = 4;
    static constexpr size_t kGlyphRecordSize = 16;
    static constexpr size_t kGlyphBlockSize = kGlyphCount * kGlyphRecordSize;

    CXFNTFile() = default;
    CXFNTFile(const CXFNTFile&) = default;
    CXFNTFile& operator=(const CXFNTFile&) = default;
    virtual ~CXFNTFile() = default;

    // Reads the file through the mount table. False leaves the table as it was.
    bool Load(const std::string& fileName);
    // The same for a file already in memory; the name is only for the log. Bytes after the glyphs and the
    // mark's record are ignored; a file too short for the mark's record has no mark.
    bool Read(std::span<const std::byte> bytes, const std::string& fileName);

    const GlyphTable& GetGlyphs() const { return m_Glyphs; }
    const std::optional<STextureRect>& GetMarkGlyph() const { return m_Mark; }

private:
    GlyphTable m_Glyphs{};
    std::optional<STextureRect> m_Mark;
};

} // namespace Corvath
