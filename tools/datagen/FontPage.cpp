/*
 * Turns an outline font into a page of white glyphs and a table of where each one lies. MakeFont
 * goes through the characters twice: the first pass measures them and fixes the cells, which gives
 * the page its size, and the second draws each glyph and records its cell as fractions of that
 * size. CharacterOfCell chooses the character in both passes, so the glyph drawn is the one
 * measured.
 */
#include "FontPage.h"

#include "BinaryWriter.h"
#include "PngWriter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <memory>

namespace
{

constexpr unsigned kFirstCharacter = 33;
constexpr unsigned kLastCharacter = 126;
// After them, the cell of the award mark: a star, or "*" in a font that has none.
constexpr unsigned kCellCount = kLastCharacter - kFirstCharacter + 2;
constexpr FT_ULong kStar = 0x2605;
constexpr unsigned kColumns = 16;
// Empty texels around each cell, so that filtering never reaches a neighbour.
constexpr unsigned kGap = 2;

struct CloseLibrary
{
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct CloseFace
{
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};

struct Cell
{
    unsigned x = 0;
    unsigned y = 0;
    unsigned width = 0;
};

unsigned NextPowerOfTwo(unsigned value)
{
    unsigned power = 1;
    while (power < value)
    {
        power *= 2;
    }
    return power;
}

// Copies the rendered glyph into its cell, dropping what lies outside the cell.
void DrawGlyph(const FT_GlyphSlot glyph, const Cell& cell, int ascender, unsigned lineHeight, RgbaImage& page)
{
    const FT_Bitmap& bitmap = glyph->bitmap;
    for (unsigned row = 0; row < bitmap.rows; ++row)
    {
        const int y = ascender - glyph->bitmap_top + static_cast<int>(row);
        if (y < 0 || y >= static_cast<int>(lineHeight))
        {
            continue;
        }
        for (unsigned column = 0; column < bitmap.width; ++column)
        {
            const int x = glyph->bitmap_left + static_cast<int>(column);
            if (x < 0 || x >= static_cast<int>(cell.width))
            {
                continue;
            }
            // Rows may be padded, so the pitch and not the width steps from one to the next.
            const uint8_t coverage = bitmap.buffer[row * static_cast<unsigned>(bitmap.pitch) + column];
            page.At(cell.x + static_cast<unsigned>(x), cell.y + static_cast<unsigned>(y)) =
                (uint32_t{coverage} << 24) | 0x00FFFFFFu;
        }
    }
}

// The character whose outline fills a cell.
FT_ULong CharacterOfCell(const FT_Face face, const unsigned index)
{
    // Indices 0 to 93 are the characters 33 to 126; index 94, the last, falls through to the mark.
    if (index + kFirstCharacter <= kLastCharacter)
    {
        return kFirstCharacter + index;
    }
    return FT_Get_Char_Index(face, kStar) != 0 ? kStar : FT_ULong{'*'};
}

} // namespace

bool MakeFont(const FontRecipe& recipe, const std::filesystem::path& outputFolder, std::string& error)
{
    FT_Library rawLibrary = nullptr;
    if (FT_Init_FreeType(&rawLibrary) != 0)
    {
        error = "FreeType cannot start";
        return false;
    }
    const std::unique_ptr<FT_LibraryRec_, CloseLibrary> library(rawLibrary);
    FT_Face rawFace = nullptr;
    // If only the size is refused, no smart pointer owns the face yet, and it goes when the
    // library is released.
    if (FT_New_Face(library.get(), recipe.m_Outline.c_str(), 0, &rawFace) != 0 ||
        FT_Set_Pixel_Sizes(rawFace, 0, recipe.m_PixelHeight) != 0)
    {
        error = recipe.m_Outline.string() + ": not a font FreeType can read";
        return false;
    }
    // Declared after the library so that it is destroyed first: a face must not be released once
    // its library is gone.
    const std::unique_ptr<FT_FaceRec_, CloseFace> face(rawFace);
    // FreeType gives these metrics in 64ths of a pixel. The descender is normally negative, so
    // subtracting it adds the depth below the baseline.
    const int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
    const auto lineHeight =
        static_cast<unsigned>((face->size->metrics.ascender - face->size->metrics.descender) >> 6);

    // Lay the cells out in rows of kColumns, each as wide as its character's advance.
    std::array<Cell, kCellCount> cells{};
    unsigned widestRow = 0;
    for (unsigned index = 0; index < cells.size(); ++index)
    {
        if (FT_Load_Char(face.get(), CharacterOfCell(face.get(), index), FT_LOAD_DEFAULT) != 0)
        {
            error = recipe.m_Outline.string() + ": a character cannot be loaded";
            return false;
        }
        const unsigned row = index / kColumns;
        // Each cell has its own gap on both sides, so neighbours lie 4 texels apart: a first cell
        // 10 wide starts at 2 and the next at 16.
        const unsigned x =
            index % kColumns == 0 ? kGap : cells[index - 1].x + cells[index - 1].width + 2 * kGap;
        // Adding 32 rounds the advance to the nearest pixel: 620 64ths become 10. The minimum of 1
        // keeps a cell from having no width.
        cells[index] = {x, kGap + row * (lineHeight + 2 * kGap),
                        static_cast<unsigned>(std::max<FT_Pos>(1, (face->glyph->advance.x + 32) >> 6))};
        widestRow = std::max(widestRow, x + cells[index].width + kGap);
    }
    const unsigned rows = (static_cast<unsigned>(cells.size()) + kColumns - 1) / kColumns;
    RgbaImage page(NextPowerOfTwo(widestRow), NextPowerOfTwo(rows * (lineHeight + 2 * kGap)));
    // Clear white and not clear black, so that filtering at a glyph's edge does not mix in dark
    // colour.
    for (uint32_t& pixel : page.m_Pixels)
    {
        pixel = 0x00FFFFFFu;
    }

    BinaryWriter fontFile;
    fontFile.Text("XF01");
    const auto width = static_cast<float>(page.m_Width);
    const auto height = static_cast<float>(page.m_Height);
    for (unsigned index = 0; index < cells.size(); ++index)
    {
        // Each load replaces the glyph in the face's slot, so the character is loaded again here,
        // this time rendered.
        if (FT_Load_Char(face.get(), CharacterOfCell(face.get(), index), FT_LOAD_RENDER) != 0)
        {
            error = recipe.m_Outline.string() + ": a character cannot be rendered";
            return false;
        }
        const Cell& cell = cells[index];
        DrawGlyph(face->glyph, cell, ascender, lineHeight, page);
        fontFile.F32(static_cast<float>(cell.x) / width);
        fontFile.F32(static_cast<float>(cell.y) / height);
        fontFile.F32(static_cast<float>(cell.x + cell.width) / width);
        fontFile.F32(static_cast<float>(cell.y + lineHeight) / height);
    }

    const std::filesystem::path fonts = outputFolder / "Fonts";
    if (!fontFile.Save(fonts / (recipe.m_Name + ".xfnt")) || !SavePng(page, fonts / (recipe.m_Name + ".png")))
    {
        error = "cannot write the font " + recipe.m_Name;
        return false;
    }
    return true;
}
