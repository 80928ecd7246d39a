/*
 * Builds a list of texture recipes, each a path, a size and a function that gives the colour at a
 * point (u, v), and hands the whole list to SaveTextures in one call. Header titles are the only
 * part that needs FreeType: each is rasterised once into a coverage buffer, which its painter then
 * samples. Icons and category panels are pure geometry, tested point by point with u to the right
 * and v downwards. A title that fails to draw ends the run before SaveTextures is reached.
 */
#include "MenuPageImages.h"

#include "TexturePainting.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

// A header is 16 by 2.4 menu units.
constexpr uint32_t kHeaderWidth = 320;
// Both sides use 20 texels per menu unit: 16 * 20 = 320 and 2.4 * 20 = 48. Change them together,
// or the letters are stretched on the page.
constexpr uint32_t kHeaderHeight = 48;
// This is the font's nominal size in pixels, not the height of a capital; it leaves 18 of the 48
// rows as slack for the rule and margins.
constexpr unsigned kLetterHeight = 30;
constexpr uint32_t kIconSide = 32;

// The file stem and the written title are separate because titles may hold spaces, as in
// "TopScores" and "Top Scores".
struct SHeader
{
    const char* m_File;
    const char* m_Title;
};

constexpr SHeader kHeaders[] = {
    {"Host", "Host"},
    {"Join", "Join"},
    {"Profiles", "Profiles"},
    {"Customize", "Customize"},
    {"Awards", "Awards"},
    {"View", "View"},
    {"TopScores", "Top Scores"},
    {"Download", "Download"},
    {"Editor", "Editor"},
    {"Options", "Options"},
    {"Graphics", "Graphics"},
    {"Sound", "Sound"},
    {"Network", "Network"},
    {"Controls", "Controls"},
    {"Controller1", "Controller 1"},
    {"Controller2", "Controller 2"},
    {"Controller3", "Controller 3"},
    {"Controller4", "Controller 4"},
    // The pause menu's pages and its leave confirmations.
    {"Mission", "Mission"},
    {"Profile", "Profile"},
    {"Restart", "Restart"},
    {"Quit", "Quit"},
    {"Campaign", "Campaign"},
    {"Game", "Game"},
    // The host page's saved-game headers.
    {"NewGame", "New Game"},
    {"SavedGame", "Saved Game"},
    // The campaign hub's players and settings screens.
    {"Players", "Players"},
    {"Settings", "Settings"},
    // The campaign hub's dock screen.
    {"Actions", "Actions"},
    // The hub's item screens: the inventory, the shop and its lists, the property screen's modes, the build
    // screen.
    {"Inventory", "Inventory"},
    {"Shop", "Shop"},
    {"Buy", "Buy"},
    {"Sell", "Sell"},
    {"Item", "Item"},
    {"Trade", "Trade"},
    {"Equip", "Equip"},
    // The trade screens: the money editor and the four slots' choice.
    {"Scraps", "Scraps"},
    {"Item1", "Item 1"},
    {"Item2", "Item 2"},
    {"Item3", "Item 3"},
    {"Item4", "Item 4"},
};

// One deleter type serves both handles; overload resolution picks the matching release call from
// the pointer's type.
struct FreeTypeDeleter
{
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using Library = std::unique_ptr<std::remove_pointer_t<FT_Library>, FreeTypeDeleter>;
using Face = std::unique_ptr<std::remove_pointer_t<FT_Face>, FreeTypeDeleter>;

// The coverage of a line of text, 0 to 1 per texel, centred in a picture of the header's size.
using Coverage = std::vector<float>;

// Works in two passes, since centring needs the full width before the first glyph is placed: the
// first adds up the advances, the second renders and copies. The coverage must already hold
// kHeaderWidth * kHeaderHeight values. Each char is passed as one character code, so titles must
// stay plain ASCII. On false the buffer may hold part of the title.
bool WriteTitle(FT_Face face, const char* title, Coverage& coverage)
{
    int width = 0;
    for (const char* c = title; *c != '\0'; ++c)
    {
        if (FT_Load_Char(face, static_cast<FT_ULong>(*c), FT_LOAD_DEFAULT) != 0)
        {
            return false;
        }
        // Advances are in 64ths of a pixel, so the shift gives whole pixels: 1216 becomes 19. The
        // second pass must round the same way, or the title drifts off centre.
        width += static_cast<int>(face->glyph->advance.x >> 6);
    }
    const int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
    const int descender = static_cast<int>(face->size->metrics.descender >> 6);
    // The descender is negative, so adding it centres the whole line and not just the part above
    // the baseline. With an ascender of 28 and a descender of -8, the baseline is (48 + 28 - 8) /
    // 2 = 34, which leaves 6 rows free above and below.
    const int baseline = (static_cast<int>(kHeaderHeight) + ascender + descender) / 2;
    // A title wider than the picture gives a negative start, and the bounds check below then cuts
    // it at both ends.
    int pen = (static_cast<int>(kHeaderWidth) - width) / 2;
    for (const char* c = title; *c != '\0'; ++c)
    {
        if (FT_Load_Char(face, static_cast<FT_ULong>(*c), FT_LOAD_RENDER) != 0)
        {
            return false;
        }
        // The face has a single glyph slot that the next load overwrites, so the bitmap has to be
        // copied out within this pass of the loop.
        const FT_GlyphSlot glyph = face->glyph;
        for (unsigned row = 0; row < glyph->bitmap.rows; ++row)
        {
            for (unsigned column = 0; column < glyph->bitmap.width; ++column)
            {
                const int x = pen + glyph->bitmap_left + static_cast<int>(column);
                // FreeType counts bitmap_top upwards from the baseline while picture rows count
                // downwards, hence the subtraction.
                const int y = baseline - glyph->bitmap_top + static_cast<int>(row);
                if (x >= 0 && y >= 0 && x < static_cast<int>(kHeaderWidth) &&
                    y < static_cast<int>(kHeaderHeight))
                {
                    // Rows in the bitmap may be padded, so the step between them is the pitch, not
                    // the width.
                    const uint8_t value =
                        glyph->bitmap.buffer[row * static_cast<unsigned>(glyph->bitmap.pitch) + column];
                    coverage[static_cast<size_t>(y) * kHeaderWidth + static_cast<size_t>(x)] = value / 255.0f;
                }
            }
        }
        pen += static_cast<int>(glyph->advance.x >> 6);
    }
    return true;
}

// A dark blue banner, fading out towards its ends, with a light rule under the title and the title in
// white over it.
Painter HeaderPainter(const std::shared_ptr<const Coverage>& coverage)
{
    // The lambda shares ownership of the buffer, because it is called long after the loop that
    // made the buffer has moved on.
    return [coverage](float u, float v)
    {
        // Scaling by the size minus one keeps the index in range for u and v from 0 to 1: u = 1
        // gives column 319, the last one.
        const auto x = static_cast<size_t>(std::lround(u * (kHeaderWidth - 1)));
        const auto y = static_cast<size_t>(std::lround(v * (kHeaderHeight - 1)));
        const float letter = (*coverage)[y * kHeaderWidth + x];
        // Full strength in the middle and nothing at either end; u = 0.25 gives 0.5.
        const float fade = std::clamp(1.0f - std::abs(u - 0.5f) * 2.0f, 0.0f, 1.0f);
        const bool rule = v > 0.9f && v < 0.95f;
        // The square root holds the banner up longer than a straight fade: at u = 0.25 it is 0.55
        // * 0.71 = 0.39 rather than 0.28.
        const float back = rule ? 0.9f * fade : 0.55f * std::sqrt(fade);
        // Taking the larger value keeps letters opaque where the banner behind them has faded.
        const float alpha = std::max(letter, back);
        const float light = rule ? 0.7f : 0.0f;
        return Argb(alpha, std::max(letter, 0.08f + light), std::max(letter, 0.16f + light),
                    std::max(letter, 0.32f + light));
    };
}

bool IsIn(float value, float low, float high)
{
    return value >= low && value <= high;
}

constexpr uint32_t kIconColour = 0xFFD8E4F0;
constexpr uint32_t kClear = 0;

// A mouse: a rounded body with a line between its buttons.
uint32_t MouseIcon(float u, float v)
{
    // Scales the offset by the half axes, so the body is simply the unit circle in dx and dy; it
    // spans v from 0.13 to 0.97.
    const float dx = (u - 0.5f) / 0.3f;
    const float dy = (v - 0.55f) / 0.42f;
    const bool body = dx * dx + dy * dy <= 1.0f;
    const bool seam = std::abs(u - 0.5f) < 0.03f && v < 0.45f;
    const bool split = std::abs(v - 0.45f) < 0.03f;
    return body && !seam && !split ? kIconColour : kClear;
}

// A keyboard: a wide plate with three rows of keys.
uint32_t KeyboardIcon(float u, float v)
{
    if (!IsIn(u, 0.05f, 0.95f) || !IsIn(v, 0.25f, 0.75f))
    {
        return kClear;
    }
    // The fraction is the position within one key's cell: 0.9 / 0.1 makes nine columns and 0.5 /
    // 0.1667 three rows. At u = 0.2 it is 0.5, on a key; at u = 0.06 it is 0.1, in the gap.
    const float keyU = std::fmod((u - 0.05f) / 0.1f, 1.0f);
    const float keyV = std::fmod((v - 0.25f) / 0.1667f, 1.0f);
    const bool gap = keyU < 0.2f || keyV < 0.25f;
    return gap ? 0xFF506070 : kIconColour;
}

// A pad: a wide body with two grips, a cross on the left and two buttons on the right.
uint32_t ControllerIcon(float u, float v)
{
    const bool body = IsIn(v, 0.3f, 0.65f) && IsIn(u, 0.1f, 0.9f);
    // Distances are in units of the grip's half axes, so 1 is its outline; the other grip mirrors
    // it about u = 0.5.
    const float gripLeft = std::hypot((u - 0.2f) / 0.13f, (v - 0.65f) / 0.2f);
    const float gripRight = std::hypot((u - 0.8f) / 0.13f, (v - 0.65f) / 0.2f);
    if (!body && gripLeft > 1.0f && gripRight > 1.0f)
    {
        return kClear;
    }
    const bool cross = (std::abs(u - 0.25f) < 0.03f && std::abs(v - 0.47f) < 0.1f) ||
                       (std::abs(v - 0.47f) < 0.03f && std::abs(u - 0.25f) < 0.1f);
    const bool buttons = std::hypot(u - 0.7f, v - 0.5f) < 0.04f || std::hypot(u - 0.8f, v - 0.43f) < 0.04f;
    return cross || buttons ? 0xFF304050 : kIconColour;
}

// A local network: three screens joined by a line.
uint32_t LanIcon(float u, float v)
{
    const bool line = std::abs(v - 0.8f) < 0.03f && IsIn(u, 0.15f, 0.85f);
    for (const float centre : {0.2f, 0.5f, 0.8f})
    {
        const bool screen = std::abs(u - centre) < 0.12f && IsIn(v, 0.3f, 0.55f);
        // Stems run down to v = 0.8, the middle of the joining line, so no gap shows between them.
        const bool stem = std::abs(u - centre) < 0.02f && IsIn(v, 0.55f, 0.8f);
        if (screen || stem)
        {
            return kIconColour;
        }
    }
    return line ? kIconColour : kClear;
}

// The Host page's campaign categories: a framed panel with the category's emblem, lit when hovered and
// grey when the category cannot be chosen.
constexpr uint32_t kCategorySide = 128;

// Hover differs from Normal only in brightness, while Disabled swaps the colours for greys.
enum class ECategoryLook
{
    Normal,
    Hover,
    Disabled,
};

// A planet with a ring, for the built-in campaigns.
bool PlanetEmblem(float x, float y)
{
    const bool planet = std::hypot(x, y) < 0.32f;
    const float ringX = x / 0.62f;
    // Adding a quarter of x shears the ellipse, so the ring rises to the right: at x = 0.4 its
    // middle lies at y = -0.1.
    const float ringY = (y + 0.25f * x) / 0.16f;
    const float ring = ringX * ringX + ringY * ringY;
    const bool behind = planet && y + 0.25f * x < 0.0f;
    return planet || (ring > 0.7f && ring < 1.0f && !behind);
}

// A grid of tiles with one raised, for the player's own campaigns.
bool TilesEmblem(float x, float y)
{
    if (std::abs(x) > 0.5f || std::abs(y) > 0.5f)
    {
        return false;
    }
    // The shift by 0.5 keeps the argument from going negative, since fmod keeps the sign; the
    // result runs from 0 to 1 across each third.
    const float cellX = std::fmod(x + 0.5f, 1.0f / 3.0f) * 3.0f;
    const float cellY = std::fmod(y + 0.5f, 1.0f / 3.0f) * 3.0f;
    const bool gap = cellX < 0.12f || cellY < 0.12f;
    // The top right tile also fills its own gap strips, which makes it look larger than its
    // neighbours.
    const bool raised = x > 0.17f && y < -0.17f;
    return !gap || raised;
}

// A diamond with a spark, for the arcade campaigns.
bool DiamondEmblem(float x, float y)
{
    // Points with equal |x| + |y| form a diamond, so a range of sums draws a hollow one.
    const bool diamond = std::abs(x) + std::abs(y) < 0.5f && std::abs(x) + std::abs(y) > 0.3f;
    const bool spark = std::abs(x) + std::abs(y) < 0.15f;
    return diamond || spark;
}

// The emblem fills the upper half; the caption that the button writes across its middle sits on a dark
// band.
Painter CategoryPainter(bool (*emblem)(float, float), ECategoryLook look)
{
    return [emblem, look](float u, float v)
    {
        const float x = u * 2.0f - 1.0f;
        const float y = v * 2.0f - 1.0f;
        // The larger of the two offsets is constant along a square, 0 in the centre and 1 at the
        // border. Beyond 0.97 lies a clear margin of about two texels, with the frame just inside
        // it.
        const float edge = std::max(std::abs(x), std::abs(y));
        const bool frame = edge > 0.9f && edge <= 0.97f;
        if (edge > 0.97f)
        {
            return kClear;
        }
        constexpr float kEmblemScale = 0.42f;
        constexpr float kEmblemY = -0.45f;
        // Dividing by 0.42 * 1.3 = 0.546 means an emblem reaching 0.5 covers 0.273 here. Around y
        // = -0.45 it ends at -0.177, above the band that starts at 0.05 - 0.16 = -0.11.
        const bool mark = emblem(x / kEmblemScale / 1.3f, (y - kEmblemY) / kEmblemScale / 1.3f);
        const bool band = std::abs(y - 0.05f) < 0.16f;
        const bool lit = look == ECategoryLook::Hover;
        if (look == ECategoryLook::Disabled)
        {
            const float grey = frame || mark ? 0.45f : (band ? 0.08f : 0.18f);
            return Argb(0.85f, grey, grey, grey);
        }
        const float glow = lit ? 1.0f : 0.7f;
        if (frame)
        {
            return Argb(1.0f, 0.55f * glow, 0.75f * glow, 1.0f * glow);
        }
        if (mark)
        {
            return Argb(1.0f, 0.85f * glow, 0.92f * glow, 1.0f * glow);
        }
        if (band)
        {
            return Argb(0.9f, 0.02f, 0.04f, 0.1f);
        }
        // The ground darkens downwards, from 0.25 at the top to 0.15 at the bottom. Hovered, the
        // top's blue is 0.2 + 0.25 = 0.45, otherwise 0.375.
        const float shade = 0.25f - 0.1f * v;
        return Argb(0.85f, 0.05f, 0.1f + shade * 0.4f * glow, 0.2f + shade * glow);
    };
}

void AddCategoryImages(std::vector<TextureRecipe>& recipes)
{
    struct SCategory
    {
        const char* m_Name;
        bool (*m_Emblem)(float, float);
        // Without this flag no "_disabled" picture is listed for the category, so the table yields
        // 2 + 3 + 3 = 8 recipes.
        bool m_HasDisabled;
    };
    constexpr SCategory kCategories[] = {
        {"official", PlanetEmblem, false},
        {"custom", TilesEmblem, true},
        {"arcade", DiamondEmblem, true},
    };
    for (const SCategory& category : kCategories)
    {
        const std::string stem = std::string("Menus/") + category.m_Name;
        recipes.push_back({stem + "_normal.png", kCategorySide, kCategorySide,
                           CategoryPainter(category.m_Emblem, ECategoryLook::Normal)});
        recipes.push_back({stem + "_hover.png", kCategorySide, kCategorySide,
                           CategoryPainter(category.m_Emblem, ECategoryLook::Hover)});
        if (category.m_HasDisabled)
        {
            recipes.push_back({stem + "_disabled.png", kCategorySide, kCategorySide,
                               CategoryPainter(category.m_Emblem, ECategoryLook::Disabled)});
        }
    }
}

} // namespace

bool MakeMenuPageImages(const std::filesystem::path& boldOutline, const std::filesystem::path& outputFolder,
                        std::string& error)
{
    FT_Library rawLibrary = nullptr;
    if (FT_Init_FreeType(&rawLibrary) != 0)
    {
        error = "FreeType cannot start";
        return false;
    }
    // Declared before the face so that it is destroyed after it on each return. FT_Done_FreeType
    // also frees the library's faces, so the opposite order would release the face twice.
    const Library library(rawLibrary);
    FT_Face rawFace = nullptr;
    if (FT_New_Face(library.get(), boldOutline.c_str(), 0, &rawFace) != 0)
    {
        error = boldOutline.string() + ": not a font FreeType reads";
        return false;
    }
    const Face face(rawFace);
    // A width of 0 means the same as the height. The size must be set before WriteTitle, which
    // loads glyphs and reads the line metrics at this size.
    FT_Set_Pixel_Sizes(face.get(), 0, kLetterHeight);

    std::vector<TextureRecipe> recipes;
    for (const SHeader& header : kHeaders)
    {
        // Each header needs its own zeroed buffer: WriteTitle touches only the texels under its
        // glyphs, and the painter keeps the buffer.
        auto coverage = std::make_shared<Coverage>(static_cast<size_t>(kHeaderWidth) * kHeaderHeight, 0.0f);
        if (!WriteTitle(face.get(), header.m_Title, *coverage))
        {
            error = std::string("the header ") + header.m_Title + " cannot be written";
            return false;
        }
        recipes.push_back({std::string("Menus/") + header.m_File + ".png", kHeaderWidth, kHeaderHeight,
                           HeaderPainter(coverage)});
    }
    recipes.push_back({"Menus/icon_mouse.png", kIconSide, kIconSide, MouseIcon});
    recipes.push_back({"Menus/icon_keyboard.png", kIconSide, kIconSide, KeyboardIcon});
    recipes.push_back({"Menus/icon_controller.png", kIconSide, kIconSide, ControllerIcon});
    recipes.push_back({"Menus/icon_lan.png", kIconSide, kIconSide, LanIcon});
    AddCategoryImages(recipes);
    return SaveTextures(recipes, outputFolder, error);
}
