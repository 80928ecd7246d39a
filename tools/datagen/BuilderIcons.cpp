/*
 * Describes the menu icons as recipes, each with a path, a size and a painter that computes the
 * colour at one point. Painters take u and v as fractions of the image, with u growing to the
 * right and v downwards, and test shapes from the outside in or by priority, returning at the
 * first match. The factory functions return lambdas that capture their settings by value, so a
 * painter stays valid after the factory returns. BuilderTextures collects the recipes; no pixels
 * are painted here.
 */
#include "BuilderIcons.h"

#include <algorithm>
#include <array>
#include <cmath>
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

// Channels run from 0 to 1. There is no alpha, as each painter picks its own opacity.
struct SColour
{
    float m_Red;
    float m_Green;
    float m_Blue;
};

struct SNamedColour
{
    const char* m_Name;
    SColour m_Colour;
};

// The kinds in the colours of the HUD's icons.
constexpr std::array<SNamedColour, 7> kKinds{{
    {"hull", {0.7f, 0.7f, 0.7f}},
    {"engine", {1.0f, 0.55f, 0.15f}},
    {"shield", {0.2f, 0.85f, 0.3f}},
    {"battery", {0.2f, 0.6f, 1.0f}},
    {"turret", {0.95f, 0.25f, 0.25f}},
    {"aartifact", {0.85f, 0.3f, 0.95f}},
    {"partifact", {1.0f, 0.9f, 0.3f}},
}};

// The backdrops are named after the kinds' roles.
constexpr std::array<const char*, 7> kBackdropNames{"hull",   "engine",  "shield",  "battery",
                                                    "turret", "ability", "artifact"};

enum class IconForm
{
    Plain,
    Highlighted, // brighter, with a white rim
    Greyed,      // the kind a socket does not take
};

// A kind icon: a diamond in the kind's colour.
Painter KindIcon(const SColour colour, const IconForm form)
{
    return [colour, form](float u, float v)
    {
        // Adding the two axis distances instead of taking a true radius makes the outline a
        // diamond. With the limit of 0.45 its tips lie at 0.05 and 0.95.
        const float reach = std::abs(u - 0.5f) + std::abs(v - 0.5f);
        if (reach > 0.45f)
        {
            return kClear;
        }
        if (form == IconForm::Highlighted && reach > 0.38f)
        {
            return kWhite;
        }
        // Shades from 1.0 at the centre down to 0.6 at the outline.
        const float light = 0.6f + 0.4f * (1.0f - reach / 0.45f);
        if (form == IconForm::Greyed)
        {
            // Averages the channels so the kind's hue is lost, then dims the result. The added 0.1
            // keeps it from going black: hull, at 0.7 in each channel, gives 0.3 * 0.7 + 0.1 =
            // 0.31 at the centre.
            const float grey = 0.3f * light * (colour.m_Red + colour.m_Green + colour.m_Blue) / 3.0f + 0.1f;
            return Argb(0.8f, grey, grey, grey);
        }
        const float boost = form == IconForm::Highlighted ? 1.25f : 1.0f;
        // The boost can push a channel past 1, as with engine red at 1.0 * 1.25, so each one is
        // capped.
        return Argb(1.0f, std::min(1.0f, colour.m_Red * light * boost),
                    std::min(1.0f, colour.m_Green * light * boost),
                    std::min(1.0f, colour.m_Blue * light * boost));
    };
}

// An empty socket: a square frame.
Painter Socket(const bool selected)
{
    return [selected](float u, float v)
    {
        // Distance to the nearest side, 0 at the border and 0.5 in the middle. Comparing it with
        // rising limits gives a clear margin, then the frame, then the dark inside.
        const float edge = std::min({u, 1.0f - u, v, 1.0f - v});
        if (edge < 0.04f)
        {
            return kClear;
        }
        if (edge < 0.14f)
        {
            return selected ? kWhite : Argb(0.9f, 0.6f, 0.65f, 0.7f);
        }
        return Argb(0.45f, 0.05f, 0.07f, 0.1f);
    };
}

// A size badge: one, two or three pips in the upper right corner, the rest clear.
Painter SizeBadge(const int pips, const bool selected)
{
    return [pips, selected](float u, float v)
    {
        for (int pip = 0; pip < pips; ++pip)
        {
            // Pips are added leftwards from the corner, at 0.88, 0.74 and 0.60. The step of 0.14
            // exceeds the pip's width of 0.11, so they stay apart.
            const float centreU = 0.88f - 0.14f * static_cast<float>(pip);
            if (std::hypot(u - centreU, v - 0.12f) < 0.055f)
            {
                return selected ? Argb(1.0f, 1.0f, 0.9f, 0.3f) : kWhite;
            }
        }
        return kClear;
    };
}

enum class StatMark
{
    Ring,
    Bars,
    Cross,
    Triangle,
    Chevrons,
    Dot,
    Square,
};

// Tells whether a point belongs to the mark, leaving colour and background to StatIcon. A new mark
// needs a case here, or it falls through to false and shows only the disc.
bool StatMarkAt(const StatMark mark, const float u, const float v)
{
    const float x = u - 0.5f;
    const float y = v - 0.5f;
    // Doubled so that 1 is reached at the middle of each side; x and y stay undoubled, up to 0.5.
    const float distance = std::hypot(x, y) * 2.0f;
    switch (mark)
    {
    case StatMark::Ring:
        return std::abs(distance - 0.6f) < 0.12f;
    case StatMark::Bars:
        // The fraction of u * 5 is below one half for the first half of each fifth, so the limits
        // on u leave three bars, starting at 0.2, 0.4 and 0.6.
        return std::abs(y) < 0.3f && std::fmod(u * 5.0f, 1.0f) < 0.5f && u > 0.2f && u < 0.8f;
    case StatMark::Cross:
        return (std::abs(x) < 0.09f || std::abs(y) < 0.09f) && distance < 0.8f;
    case StatMark::Triangle:
        // The point is at the top, v = 0.2, and the half width grows evenly to 0.35 at v = 0.8.
        // Halfway down, at v = 0.5, it is 0.175.
        return v > 0.2f && v < 0.8f && std::abs(x) < 0.35f * (v - 0.2f) / 0.6f;
    case StatMark::Chevrons:
        // Points with equal u + |y| form a bend whose tip lies furthest right, so the chevrons
        // point right. The remainder repeats them every 0.35, and the added 1.0 only shifts where
        // they fall: on the middle row they start at about 0.16, 0.51 and 0.86.
        return std::abs(std::fmod(u + std::abs(y) + 1.0f, 0.35f) - 0.17f) < 0.06f && std::abs(y) < 0.3f;
    case StatMark::Dot:
        return distance < 0.5f;
    case StatMark::Square:
        // Inside the outer square but outside the inner one, which leaves an outline 0.1 thick.
        return std::abs(x) < 0.28f && std::abs(y) < 0.28f && (std::abs(x) > 0.18f || std::abs(y) > 0.18f);
    }
    return false;
}

// A stat icon: its mark in its colour on a dark disc.
Painter StatIcon(const SColour colour, const StatMark mark)
{
    return [colour, mark](float u, float v)
    {
        // The disc is tested before the mark, so a mark that reaches beyond the disc is cut off at
        // its edge.
        const float distance = DistanceFromCentre(u, v);
        if (distance > 0.95f)
        {
            return kClear;
        }
        if (StatMarkAt(mark, u, v))
        {
            return Argb(1.0f, colour.m_Red, colour.m_Green, colour.m_Blue);
        }
        return Argb(0.6f, 0.05f, 0.06f, 0.1f);
    };
}

struct SStatIcon
{
    const char* m_Name;
    SColour m_Colour;
    StatMark m_Mark;
};

// Colour and mark together identify an icon: the two regen icons share a mark and differ in
// colour, while CPS and COPS share a colour and differ in mark. Keep each pair unique when adding
// a row.
constexpr std::array<SStatIcon, 10> kStatIcons{{
    {"battery_regen", {0.2f, 0.6f, 1.0f}, StatMark::Ring},
    {"shield_regen", {0.2f, 0.85f, 0.3f}, StatMark::Ring},
    {"DPS", {0.95f, 0.25f, 0.25f}, StatMark::Cross},
    {"HPS", {0.3f, 1.0f, 0.5f}, StatMark::Cross},
    {"CPS", {0.4f, 0.7f, 1.0f}, StatMark::Dot},
    {"COPS", {0.4f, 0.7f, 1.0f}, StatMark::Bars},
    {"weight", {0.75f, 0.75f, 0.75f}, StatMark::Square},
    {"gravity_power", {0.7f, 0.5f, 1.0f}, StatMark::Triangle},
    {"gravity_length", {0.7f, 0.5f, 1.0f}, StatMark::Bars},
    {"control", {1.0f, 0.85f, 0.3f}, StatMark::Chevrons},
}};

// The filter's weapon types, one mark each in the colour of the turret's kind.
constexpr std::array<SStatIcon, 7> kWeaponIcons{{
    {"bullet", {0.95f, 0.25f, 0.25f}, StatMark::Dot},
    {"missile", {0.95f, 0.25f, 0.25f}, StatMark::Triangle},
    {"fireball", {1.0f, 0.55f, 0.15f}, StatMark::Ring},
    {"laser", {0.3f, 1.0f, 1.0f}, StatMark::Bars},
    {"shock", {0.4f, 0.7f, 1.0f}, StatMark::Chevrons},
    {"wave", {0.85f, 0.3f, 0.95f}, StatMark::Square},
    {"nano", {0.3f, 1.0f, 0.5f}, StatMark::Cross},
}};

// A weapon type's icon as its stat icon; selected, it gains a white rim.
Painter WeaponIcon(const SColour colour, const StatMark mark, const bool selected)
{
    // The stat painter is copied into the lambda, so it lives as long as the returned painter.
    const Painter plain = StatIcon(colour, mark);
    return [plain, selected](float u, float v)
    {
        const float distance = DistanceFromCentre(u, v);
        // The rim stops at 0.95, the disc's own limit in StatIcon, so points beyond it still come
        // out clear. Change both limits together.
        if (selected && distance > 0.82f && distance <= 0.95f)
        {
            return kWhite;
        }
        return plain(u, v);
    };
}

// The square behind an installed component or a list row's icon: dark, with a rim in the kind's colour.
Painter SquareBackdrop(const SColour colour)
{
    return [colour](float u, float v)
    {
        const float edge = std::min({u, 1.0f - u, v, 1.0f - v});
        if (edge < 0.06f)
        {
            return Argb(1.0f, colour.m_Red, colour.m_Green, colour.m_Blue);
        }
        // The extra blue keeps the fill from being a mere darker copy of the rim: hull gives 0.084
        // for red and green but 0.134 for blue.
        return Argb(0.75f, 0.12f * colour.m_Red, 0.12f * colour.m_Green, 0.12f * colour.m_Blue + 0.05f);
    };
}

// The equipped overlay: a tick in the lower left corner.
Painter EquippedOverlay(const bool hover)
{
    return [hover](float u, float v)
    {
        // The short stroke falls from (0.08, 0.72) at 45 degrees, and the long one rises from
        // (0.2, 0.86) to about (0.45, 0.56). They overlap between u = 0.2 and 0.22, so the tick
        // has no gap at its corner.
        const bool down = u > 0.08f && u < 0.22f && std::abs((v - 0.72f) - (u - 0.08f)) < 0.05f;
        const bool up = u >= 0.2f && u < 0.45f && std::abs((v - 0.86f) + (u - 0.2f) * 1.2f) < 0.05f;
        return down || up ? (hover ? kWhite : Argb(1.0f, 0.3f, 0.9f, 0.3f)) : kClear;
    };
}

// The new overlay: a star-like dot in the upper left corner.
Painter NewOverlay(const bool hover)
{
    return [hover](float u, float v)
    {
        const float x = u - 0.25f;
        const float y = v - 0.25f;
        const float distance = std::hypot(x, y);
        // The outline radius swings between 0.06 and 0.18 five times around the circle, which
        // gives five points.
        const float spikes = 0.12f + 0.06f * std::cos(std::atan2(y, x) * 5.0f);
        return distance < spikes ? (hover ? kWhite : Argb(1.0f, 1.0f, 0.85f, 0.2f)) : kClear;
    };
}

// The trade overlay: two small arrows in the upper right corner.
Painter TradeOverlay(const bool hover)
{
    return [hover](float u, float v)
    {
        const bool upper = std::abs(v - 0.14f) < 0.035f && u > 0.62f && u < 0.9f;
        const bool lower = std::abs(v - 0.3f) < 0.035f && u > 0.62f && u < 0.9f;
        // Each head narrows to a tip: the upper one is 0.12 high to either side at u = 0.8 and
        // ends at 0.92, pointing right, while the lower mirrors it and ends at 0.6, pointing left.
        const bool upperHead = u > 0.8f && u < 0.92f && std::abs(v - 0.14f) < 0.92f - u;
        const bool lowerHead = u > 0.6f && u < 0.72f && std::abs(v - 0.3f) < u - 0.6f;
        return upper || lower || upperHead || lowerHead ? (hover ? kWhite : Argb(1.0f, 0.5f, 0.95f, 0.5f))
                                                        : kClear;
    };
}

// The back button: a left-pointing arrow.
uint32_t CancelButton(float u, float v)
{
    // Runs from 0 at the arrow's tip to 1 at the back of its head, so the head widens from nothing
    // to 0.25 on either side of the middle line.
    const float reach = (u - 0.2f) / 0.3f;
    const bool head = u > 0.2f && u < 0.5f && std::abs(v - 0.5f) < 0.25f * reach;
    const bool shaft = u >= 0.5f && u < 0.8f && std::abs(v - 0.5f) < 0.08f;
    const float edge = std::min({u, 1.0f - u, v, 1.0f - v});
    if (head || shaft)
    {
        return kWhite;
    }
    return edge < 0.06f ? Argb(0.9f, 0.6f, 0.65f, 0.7f) : Argb(0.5f, 0.08f, 0.1f, 0.15f);
}

// The clear button: a struck-through circle.
uint32_t ClearButton(float u, float v)
{
    const float distance = DistanceFromCentre(u, v);
    const bool ring = std::abs(distance - 0.55f) < 0.1f;
    // The sum is zero along the diagonal from lower left to upper right. The stroke ends at 0.6,
    // inside the ring's band of 0.45 to 0.65, so it meets the ring without sticking out.
    const bool stroke = std::abs((u - 0.5f) + (v - 0.5f)) < 0.07f && distance < 0.6f;
    const float edge = std::min({u, 1.0f - u, v, 1.0f - v});
    if (ring || stroke)
    {
        return Argb(1.0f, 1.0f, 0.35f, 0.3f);
    }
    return edge < 0.06f ? Argb(0.9f, 0.6f, 0.65f, 0.7f) : Argb(0.5f, 0.08f, 0.1f, 0.15f);
}

void AddKindImages(std::vector<TextureRecipe>& recipes)
{
    // One index reads both kKinds and kBackdropNames, so the two must keep the same length and
    // order. They differ in wording at the end: aartifact goes with ability, and partifact with
    // artifact.
    for (size_t kind = 0; kind < kKinds.size(); ++kind)
    {
        const SNamedColour& entry = kKinds[kind];
        const std::string name = std::string("list_") + entry.m_Name;
        recipes.push_back(
            {MenuPath(name + "_sel"), kSide, kSide, KindIcon(entry.m_Colour, IconForm::Highlighted)});
        // The greyed name takes a bare g, so hull gives list_hull_sel but list_hullg.
        recipes.push_back({MenuPath(name + "g"), kSide, kSide, KindIcon(entry.m_Colour, IconForm::Greyed)});
        recipes.push_back({MenuPath(std::string("Icons/backdrop_square_") + kBackdropNames[kind]), kSide,
                           kSide, SquareBackdrop(entry.m_Colour)});
    }
}
} // namespace

// Returns 61 recipes: 21 for the kinds, 14 for sockets and overlays, 10 for stats, 14 for weapons
// and 2 buttons.
std::vector<TextureRecipe> BuilderTextures()
{
    std::vector<TextureRecipe> recipes;
    AddKindImages(recipes);
    const std::array<const char*, 3> sizes{"small", "medium", "large"};
    // The same flag names two states: sockets and badges take _sel, while the overlays take
    // _hover.
    for (const bool selected : {false, true})
    {
        const std::string suffix = selected ? "_sel" : "";
        recipes.push_back({MenuPath("list_socket" + suffix), kSide, kSide, Socket(selected)});
        for (size_t size = 0; size < sizes.size(); ++size)
        {
            // The position in sizes sets the number of pips, so small gets one and large three;
            // reordering the names would change the badges.
            recipes.push_back({MenuPath(std::string("list_socket_") + sizes[size] + suffix), kSide, kSide,
                               SizeBadge(static_cast<int>(size) + 1, selected)});
        }
        recipes.push_back({MenuPath(std::string("Icons/overlay_equip") + (selected ? "_hover" : "")), kSide,
                           kSide, EquippedOverlay(selected)});
        recipes.push_back({MenuPath(std::string("Icons/overlay_new") + (selected ? "_hover" : "")), kSide,
                           kSide, NewOverlay(selected)});
        recipes.push_back({MenuPath(std::string("Icons/overlay_trade") + (selected ? "_hover" : "")), kSide,
                           kSide, TradeOverlay(selected)});
    }
    for (const SStatIcon& icon : kStatIcons)
    {
        recipes.push_back({MenuPath(std::string("list_") + icon.m_Name), kSide, kSide,
                           StatIcon(icon.m_Colour, icon.m_Mark)});
    }
    for (const SStatIcon& icon : kWeaponIcons)
    {
        for (const bool selected : {false, true})
        {
            recipes.push_back({MenuPath(std::string("list_weapon_") + icon.m_Name + (selected ? "_sel" : "")),
                               kSide, kSide, WeaponIcon(icon.m_Colour, icon.m_Mark, selected)});
        }
    }
    // The buttons have no settings to capture, so the plain functions serve as painters
    // themselves.
    recipes.push_back({MenuPath("button_cancel"), kSide, kSide, CancelButton});
    recipes.push_back({MenuPath("button_clear_single"), kSide, kSide, ClearButton});
    return recipes;
}
