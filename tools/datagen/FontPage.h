#pragma once

#include <filesystem>
#include <string>

// One bitmap font of the data set: an outline font rasterised at a pixel height onto a page.
struct FontRecipe
{
    std::string m_Name;              // the files are Fonts/<name>.xfnt and Fonts/<name>.png
    std::filesystem::path m_Outline; // a TrueType file
    unsigned m_PixelHeight = 32;
};

// Rasterises the characters "!" to "~" and the award mark (a star) in white with their coverage as alpha,
// one cell per character, each cell as wide as the character's advance and as high as the font's line,
// and writes the font file (the "XF01" tag, then left, top, right and bottom of each cell in page
// coordinates, the mark's last) and the page.
// Reports what went wrong in error.
bool MakeFont(const FontRecipe& recipe, const std::filesystem::path& outputFolder, std::string& error);
