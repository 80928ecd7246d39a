/*
 * Paints the icons and backdrops of the display from formulas over the unit square, with v growing
 * downwards. Fixed shapes are plain functions used directly as painters; the others take a colour,
 * side or mark and return a painter holding copies of them. HudTextures pairs these with file
 * names: first the single pictures, then the dock images in a plain and a selected round, then the
 * two tables of coloured icons. No painter runs here; the recipes only carry them.
 */
#include "HudImages.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace
{

constexpr uint32_t kClear = 0;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kSide = 32;

std::string MenuPath(const std::string& name)
{
    return "Menus/" + name + ".png";
}

// A corner backdrop: a translucent strip, darker toward the screen's centre, with a bright line along the
// window's edge. The strip lies at the left or right window edge.
Painter Backdrop(bool rightEdge)
{
    return [rightEdge](float u, float v)
    {
        // This is 1 at the window's edge and 0 at the inner side. The strip's alpha is about 0.67
        // beside the bright line and falls to 0.25 at the inner side.
        const float outward = rightEdge ? u : 1.0f - u;
        if (outward > 0.94f)
        {
            return Argb(0.9f, 0.8f, 0.9f, 1.0f);
        }
        return Argb(0.25f + 0.45f * outward, 0.15f, 0.2f, 0.3f + 0.1f * v);
    };
}

uint32_t Ring(float u, float v)
{
    const float distance = DistanceFromCentre(u, v);
    return distance > 0.72f && distance < 0.95f ? kWhite : kClear;
}

// An arrow pointing up.
uint32_t ArrowUp(float u, float v)
{
    // v grows downward: the point is at the top.
    const float reach = (v - 0.15f) / 0.4f;
    // Reach runs from 0 at the tip to 1 at the head's base: at v = 0.35 it is 0.5, and the head
    // extends 0.125 to either side.
    const bool head = v > 0.15f && v < 0.55f && std::abs(u - 0.5f) < 0.25f * reach;
    const bool shaft = v >= 0.55f && v < 0.8f && std::abs(u - 0.5f) < 0.07f;
    return head || shaft ? kWhite : kClear;
}

// The same arrow pointing down, in a colour.
Painter Arrow(const bool down, const uint32_t colour)
{
    // The up arrow serves only as a mask: its ink takes this colour, and 1 - v turns the picture
    // over.
    return [down, colour](float u, float v)
    { return ArrowUp(u, down ? 1.0f - v : v) != kClear ? colour : kClear; };
}

// A cell of the model list's neighbour grid: a rounded square, green for a neighbour the tile joins, white
// for the tile itself.
Painter AssociationCell(uint32_t colour)
{
    return [colour](float u, float v)
    { return std::max(std::abs(u - 0.5f), std::abs(v - 0.5f)) < 0.36f ? colour : kClear; };
}

uint32_t PowerupBox(float u, float v)
{
    const float edge = std::min({u, 1.0f - u, v, 1.0f - v});
    return edge < 0.1f ? kWhite : Argb(0.35f, 0.1f, 0.12f, 0.2f);
}

uint32_t Microphone(float u, float v)
{
    // The head is an ellipse reaching down to v = 0.63; the stem starts at 0.6, so the two join
    // without a gap.
    const bool head = std::hypot((u - 0.5f) / 0.18f, (v - 0.35f) / 0.28f) < 1.0f;
    const bool stem = std::abs(u - 0.5f) < 0.05f && v > 0.6f && v < 0.85f;
    const bool base = std::abs(u - 0.5f) < 0.22f && v >= 0.85f && v < 0.92f;
    return head || stem || base ? kWhite : kClear;
}

// A dock image: a ring with a mark of its action inside, white on clear so that the dock's tint shows.
enum class DockMark
{
    None,
    Bars,
    Rings,
    Star,
    Back,
    Clockwise,
    Anticlockwise,
};

// Works from the centre, with the distance doubled so that 1 is the middle of a side. The bar
// count must be at least 1 for DockMark::Bars, which divides by it; the other marks ignore it.
bool DockMarkAt(DockMark mark, int bars, float u, float v)
{
    const float x = u - 0.5f;
    const float y = v - 0.5f;
    const float distance = std::hypot(x, y) * 2.0f;
    const float angle = std::atan2(y, x);
    switch (mark)
    {
    case DockMark::None:
        return false;
    case DockMark::Bars:
    {
        // The middle half is split into equal columns, each inked for its first 60 percent: two
        // bars give columns 0.25 wide, with ink from 0.25 to 0.4 and from 0.5 to 0.65.
        const float width = 0.5f / static_cast<float>(bars);
        const float column = (u - 0.25f) / width;
        return u > 0.25f && u < 0.75f && std::fmod(column, 1.0f) < 0.6f && std::abs(y) < 0.2f;
    }
    case DockMark::Rings:
        return std::abs(distance - 0.3f) < 0.06f || std::abs(distance - 0.55f) < 0.06f;
    case DockMark::Star:
        // The absolute cosine repeats every 72 degrees, which gives five rays, each nearly 15
        // degrees to either side, with one pointing right.
        return distance < 0.6f && std::abs(std::cos(angle * 2.5f)) > 0.8f;
    case DockMark::Back:
        // A triangle pointing left, with its tip at x = -0.25 and its base at x = 0.25.
        return std::abs(y) < 0.25f * (x + 0.25f) / 0.5f && x > -0.25f && x < 0.25f;
    case DockMark::Clockwise:
    case DockMark::Anticlockwise:
    {
        const bool arc = std::abs(distance - 0.45f) < 0.08f;
        // Above the centre y is negative, so clockwise is the upper half of the ring and
        // anticlockwise the lower.
        const bool half = mark == DockMark::Clockwise ? y < 0.0f : y > 0.0f;
        return arc && half;
    }
    }
    return false;
}

// The selected form is opaque; the plain one shows dimmer on a dark disc, so that the ring behind it
// stays readable.
Painter DockImage(DockMark mark, bool selected, int bars = 0)
{
    const uint32_t ink = selected ? kWhite : Argb(0.8f, 0.8f, 0.8f, 0.8f);
    const uint32_t fill = selected ? kClear : Argb(0.5f, 0.05f, 0.05f, 0.1f);
    // The ring is tested first, then the mark, then the fill; outside the ring the picture stays
    // clear.
    return [mark, bars, ink, fill](float u, float v)
    {
        const float distance = DistanceFromCentre(u, v);
        if (distance > 0.8f && distance < 0.95f)
        {
            return ink;
        }
        if (DockMarkAt(mark, bars, u, v))
        {
            return ink;
        }
        return distance <= 0.8f ? fill : kClear;
    };
}

struct SDockImage
{
    const char* m_Name;
    DockMark m_Mark;
};

// The bar marks are not listed, because HudTextures numbers them in a loop of its own.
constexpr std::array<SDockImage, 6> kDockImages{{
    {"empty", DockMark::None},
    {"gravity", DockMark::Rings},
    {"ability", DockMark::Star},
    {"last", DockMark::Back},
    {"cw", DockMark::Clockwise},
    {"ccw", DockMark::Anticlockwise},
}};

// A round icon in the kind's colour with a lighter centre.
Painter Circle(float red, float green, float blue)
{
    return [red, green, blue](float u, float v)
    {
        const float distance = DistanceFromCentre(u, v);
        if (distance > 0.95f)
        {
            return kClear;
        }
        // The rim beyond 0.8 has the full colour; inside it the shade falls from 0.85 at the
        // centre to 0.61 beside the rim.
        const float light = distance > 0.8f ? 1.0f : 0.55f + 0.3f * (1.0f - distance);
        return Argb(0.9f, red * light, green * light, blue * light);
    };
}

// A powerup icon: a diamond in the power's colour.
Painter Diamond(float red, float green, float blue)
{
    return [red, green, blue](float u, float v)
    {
        // The sum of the two offsets makes the diamond, whose points stop 0.05 short of the sides.
        const float reach = std::abs(u - 0.5f) + std::abs(v - 0.5f);
        return reach > 0.45f ? kClear : Argb(1.0f, red, green, blue);
    };
}

struct SColouredIcon
{
    const char* m_Name;
    float m_Red;
    float m_Green;
    float m_Blue;
};

constexpr std::array<SColouredIcon, 7> kCircles{{
    {"hull", 0.7f, 0.7f, 0.7f},
    {"engine", 1.0f, 0.55f, 0.15f},
    {"shield", 0.2f, 0.85f, 0.3f},
    {"battery", 0.2f, 0.6f, 1.0f},
    {"turret", 0.95f, 0.25f, 0.25f},
    {"ability", 0.85f, 0.3f, 0.95f},
    {"artifact", 1.0f, 0.9f, 0.3f},
}};

// The first five share the colours of their circles, "aartifact" has that of "ability" and
// "partifact" that of "artifact", so a colour changed in one table has to be changed in both to
// keep them matching.
constexpr std::array<SColouredIcon, 10> kPowerIcons{{
    {"hull", 0.7f, 0.7f, 0.7f},
    {"engine", 1.0f, 0.55f, 0.15f},
    {"shield", 0.2f, 0.85f, 0.3f},
    {"battery", 0.2f, 0.6f, 1.0f},
    {"turret", 0.95f, 0.25f, 0.25f},
    {"aartifact", 0.85f, 0.3f, 0.95f},
    {"partifact", 1.0f, 0.9f, 0.3f},
    {"power", 1.0f, 1.0f, 1.0f},
    {"speed", 0.3f, 1.0f, 1.0f},
    {"rate", 1.0f, 0.4f, 0.7f},
}};

} // namespace

std::vector<TextureRecipe> HudTextures()
{
    std::vector<TextureRecipe> recipes = {
        {MenuPath("widescreen_backdrop_f"), 16, 64, Backdrop(false)},
        {MenuPath("widescreen_backdrop_f2"), 16, 64, Backdrop(true)},
        {MenuPath("widescreen_backdrop_f3"), 16, 64, Backdrop(false)},
        {MenuPath("widescreen_backdrop_f4"), 16, 64, Backdrop(true)},
        {MenuPath("ringmenu"), kSide, kSide, Ring},
        {MenuPath("arrow_up_focus"), kSide, kSide, ArrowUp},
        {MenuPath("arrow_up_normal"), kSide, kSide, Arrow(false, Argb(1.0f, 0.67f, 0.67f, 0.67f))},
        {MenuPath("arrow_down_focus"), kSide, kSide, Arrow(true, kWhite)},
        {MenuPath("arrow_down_normal"), kSide, kSide, Arrow(true, Argb(1.0f, 0.67f, 0.67f, 0.67f))},
        {MenuPath("PowerupBox"), kSide, kSide, PowerupBox},
        {MenuPath("push_to_talk"), kSide, kSide, Microphone},
        {MenuPath("association_valid"), kSide, kSide, AssociationCell(Argb(1.0f, 0.3f, 0.9f, 0.35f))},
        {MenuPath("association_current"), kSide, kSide, AssociationCell(kWhite)},
    };
    for (const bool selected : {false, true})
    {
        const std::string suffix = selected ? "_sel" : "";
        for (const SDockImage& image : kDockImages)
        {
            recipes.push_back({MenuPath(std::string("dock_") + image.m_Name + suffix), kSide, kSide,
                               DockImage(image.m_Mark, selected)});
        }
        // The set number is also the number of bars: dock_wg3 shows three.
        for (int set = 1; set <= 6; ++set)
        {
            recipes.push_back({MenuPath("dock_wg" + std::to_string(set) + suffix), kSide, kSide,
                               DockImage(DockMark::Bars, selected, set)});
        }
    }
    for (const SColouredIcon& circle : kCircles)
    {
        recipes.push_back({MenuPath(std::string("Icons/backdrop_circle_") + circle.m_Name), kSide, kSide,
                           Circle(circle.m_Red, circle.m_Green, circle.m_Blue)});
    }
    for (const SColouredIcon& icon : kPowerIcons)
    {
        recipes.push_back({MenuPath(std::string("list_") + icon.m_Name), kSide, kSide,
                           Diamond(icon.m_Red, icon.m_Green, icon.m_Blue)});
    }
    return recipes;
}
