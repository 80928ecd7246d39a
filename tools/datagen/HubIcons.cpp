/*
 * Paints the button pictures from shapes given as formulas. Each glyph function answers whether a
 * point of the unit square, with v growing downwards, is inked; Button turns such a test into a
 * painter that adds rim and face, and HubTextures makes recipes from the action table. Some glyphs
 * reuse others by changing the coordinates before the call: adding to u moves the picture left,
 * and multiplying shrinks it.
 */
#include "HubIcons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace
{
constexpr uint32_t kSide = 64;
constexpr uint32_t kSmallSide = 32;

struct SColour
{
    float m_Red;
    float m_Green;
    float m_Blue;
};

// What a button shows inside its rim: true where the glyph's ink lies.
using Glyph = bool (*)(float u, float v);

bool Box(const float u, const float v, const float left, const float top, const float right,
         const float bottom)
{
    return u >= left && u <= right && v >= top && v <= bottom;
}

bool Crate(float u, float v)
{
    // A box minus a smaller one leaves a frame 0.06 thick.
    const bool frame = Box(u, v, 0.25f, 0.3f, 0.75f, 0.75f) && !Box(u, v, 0.31f, 0.36f, 0.69f, 0.69f);
    return frame || std::abs(u - v) < 0.04f;
}

bool Coin(float u, float v)
{
    const float distance = std::hypot(u - 0.5f, v - 0.5f);
    return std::abs(distance - 0.24f) < 0.05f || (std::abs(u - 0.5f) < 0.04f && std::abs(v - 0.5f) < 0.14f);
}

bool Spanner(float u, float v)
{
    const bool shaft = std::abs((u - 0.5f) - (v - 0.5f)) < 0.06f && Box(u, v, 0.3f, 0.3f, 0.72f, 0.72f);
    const float head = std::hypot(u - 0.3f, v - 0.3f);
    return shaft || (head < 0.14f && head > 0.06f);
}

bool Arrows(float u, float v)
{
    const bool upper = std::abs(v - 0.38f) < 0.04f && Box(u, v, 0.25f, 0.0f, 0.75f, 1.0f);
    const bool lower = std::abs(v - 0.62f) < 0.04f && Box(u, v, 0.25f, 0.0f, 0.75f, 1.0f);
    // The half height shrinks to nothing at the tip: 0.15 at u = 0.6, 0.05 at 0.7, 0 at 0.75. The
    // lower head mirrors this and points left.
    const bool upperHead = u > 0.6f && u < 0.75f && std::abs(v - 0.38f) < 0.75f - u;
    const bool lowerHead = u < 0.4f && u > 0.25f && std::abs(v - 0.62f) < u - 0.25f;
    return upper || lower || upperHead || lowerHead;
}

bool Person(float u, float v)
{
    // A round head over shoulders that widen downwards, from a half width of 0.145 at v = 0.5 to
    // 0.22 at 0.75.
    return std::hypot(u - 0.5f, v - 0.35f) < 0.11f ||
           (v > 0.5f && v < 0.75f && std::abs(u - 0.5f) < 0.22f - (0.75f - v) * 0.3f);
}

bool People(float u, float v)
{
    // The two figures are centred on u = 0.37 and 0.63.
    return Person(u + 0.13f, v) || Person(u - 0.13f, v);
}

bool Tick(float u, float v)
{
    // The legs share the strip from u = 0.43 to 0.45, so the tick has no gap at its lowest point,
    // near v = 0.7.
    const bool shortLeg = u > 0.25f && u < 0.45f && std::abs(v - (0.5f + (u - 0.25f))) < 0.05f;
    const bool longLeg = u >= 0.43f && u < 0.77f && std::abs(v - (0.7f - (u - 0.43f) * 1.2f)) < 0.05f;
    return shortLeg || longLeg;
}

bool Door(float u, float v)
{
    // The inner box reaches as low as the outer one, which leaves the frame open at the bottom.
    const bool frame = Box(u, v, 0.3f, 0.25f, 0.62f, 0.78f) && !Box(u, v, 0.36f, 0.31f, 0.56f, 0.78f);
    const bool arrow = std::abs(v - 0.52f) < 0.04f && Box(u, v, 0.5f, 0.0f, 0.8f, 1.0f);
    return frame || arrow;
}

bool Gear(float u, float v)
{
    const float distance = std::hypot(u - 0.5f, v - 0.5f);
    const float angle = std::atan2(v - 0.5f, u - 0.5f);
    // The cosine peaks eight times round the circle, so the radius steps between 0.26 and 0.32 for
    // eight teeth.
    const float teeth = 0.26f + (std::cos(angle * 8.0f) > 0.3f ? 0.06f : 0.0f);
    return distance < teeth && distance > 0.1f;
}

bool Waves(float u, float v)
{
    const float distance = std::hypot(u - 0.5f, v - 0.75f);
    // Keeps a quarter circle opening upwards from (0.5, 0.75), 45 degrees to either side, so the
    // rings show as arcs.
    const bool upward = v < 0.75f && std::abs(u - 0.5f) < 0.75f - v;
    const bool ring =
        std::abs(distance - 0.2f) < 0.04f || std::abs(distance - 0.36f) < 0.04f || distance < 0.07f;
    return upward && ring;
}

bool Struck(float u, float v)
{
    return Waves(u, v) || std::abs((u - 0.5f) + (v - 0.5f)) < 0.05f;
}

bool Plus(float u, float v)
{
    return (std::abs(u - 0.5f) < 0.06f && Box(u, v, 0.0f, 0.25f, 1.0f, 0.75f)) ||
           (std::abs(v - 0.5f) < 0.06f && Box(u, v, 0.25f, 0.0f, 0.75f, 1.0f));
}

bool CoinIn(float u, float v)
{
    // The coin shrinks to 1/1.4 of its size around (0.44, 0.59), and the plus to half its size
    // around (0.75, 0.25), the upper right.
    return Coin(u * 1.4f - 0.12f, v * 1.4f - 0.32f) || Plus(u * 2.0f - 1.0f, v * 2.0f);
}

bool CoinOut(float u, float v)
{
    // The horizontal bar of CoinIn's plus, at the same place: u from 0.625 to 0.875, v near 0.25.
    const bool minus = std::abs(v * 2.0f - 0.5f) < 0.06f && Box(u * 2.0f - 1.0f, v, 0.25f, 0.0f, 0.75f, 1.0f);
    return Coin(u * 1.4f - 0.12f, v * 1.4f - 0.32f) || minus;
}

// A triangle pointing left (-1) or right (+1).
bool Pointer(float u, float v, const float side)
{
    // Reach is the distance from the tip, at u = 0.72 or 0.28; at the base, 0.44 away, the half
    // height is 0.26.
    const float reach = side > 0.0f ? 0.72f - u : u - 0.28f;
    return reach > 0.0f && reach < 0.44f && std::abs(v - 0.5f) < reach * 0.6f;
}

bool Previous(float u, float v)
{
    return Pointer(u, v, -1.0f);
}

bool Next(float u, float v)
{
    return Pointer(u, v, 1.0f);
}

bool Sparks(float u, float v)
{
    return Spanner(u, v) || std::hypot(u - 0.72f, v - 0.28f) < 0.08f;
}

bool Sweep(float u, float v)
{
    const float distance = std::hypot(u - 0.5f, v - 0.5f);
    return std::abs(distance - 0.26f) < 0.05f ||
           (std::abs((u - 0.5f) + (v - 0.5f)) < 0.05f && distance < 0.3f);
}

// A funnel: a wide mouth narrowing to a spout.
bool Funnel(float u, float v)
{
    // The half width falls from 0.3 to 0.12 at v = 0.55, where the narrower spout takes over.
    const bool mouth = v > 0.25f && v < 0.55f && std::abs(u - 0.5f) < 0.3f - 0.6f * (v - 0.25f);
    const bool spout = v >= 0.55f && v < 0.78f && std::abs(u - 0.5f) < 0.06f;
    return mouth || spout;
}

// A round-cornered button face: the glyph in the colour, greyed for a disabled action.
Painter Button(const Glyph glyph, const SColour colour, const bool greyed)
{
    return [glyph, colour, greyed](float u, float v)
    {
        const float edge = std::min({u, 1.0f - u, v, 1.0f - v});
        // The glyph is tested before the rim, so its ink wins where they overlap.
        if (glyph(u, v))
        {
            return greyed ? Argb(1.0f, 0.38f, 0.38f, 0.38f)
                          : Argb(1.0f, colour.m_Red, colour.m_Green, colour.m_Blue);
        }
        if (edge < 0.05f)
        {
            return greyed ? Argb(0.8f, 0.3f, 0.3f, 0.3f) : Argb(0.9f, 0.6f, 0.65f, 0.7f);
        }
        return Argb(0.55f, 0.08f, 0.1f, 0.15f);
    };
}

struct SAction
{
    const char* m_Name;
    Glyph m_Glyph;
    SColour m_Colour;
    bool m_Allowable; // has a "_disable" picture
};

constexpr std::array<SAction, 18> kActions{{
    {"inventory", Crate, {0.85f, 0.7f, 0.4f}, true},
    {"shop", Coin, {1.0f, 0.85f, 0.25f}, true},
    {"equip", Spanner, {0.6f, 0.8f, 1.0f}, true},
    {"trade", Arrows, {0.5f, 0.95f, 0.5f}, true},
    {"profile", Person, {0.9f, 0.6f, 0.95f}, false},
    {"players", People, {0.5f, 0.85f, 0.95f}, false},
    {"ready", Tick, {0.3f, 1.0f, 0.4f}, false},
    {"quit", Door, {1.0f, 0.4f, 0.35f}, false},
    {"settings", Gear, {0.8f, 0.8f, 0.85f}, false},
    {"wireless", Waves, {0.4f, 0.9f, 1.0f}, false},
    // The item screens: buy and sell, stepping through a list, confirming, and the build screen's two.
    {"buy", CoinIn, {1.0f, 0.85f, 0.25f}, false},
    {"sell", CoinOut, {1.0f, 0.85f, 0.25f}, false},
    {"previous", Previous, {0.8f, 0.85f, 0.9f}, false},
    {"next", Next, {0.8f, 0.85f, 0.9f}, false},
    {"ok", Tick, {0.3f, 1.0f, 0.4f}, false},
    {"autoequip", Sparks, {0.6f, 0.8f, 1.0f}, false},
    {"clear", Sweep, {1.0f, 0.4f, 0.35f}, false},
    // The item lists' filter.
    {"filter", Funnel, {0.8f, 0.85f, 0.9f}, false},
}};
} // namespace

std::vector<TextureRecipe> HubTextures()
{
    std::vector<TextureRecipe> recipes;
    for (const SAction& action : kActions)
    {
        const std::string stem = std::string("Menus/button_") + action.m_Name;
        // Wrapped in a string so that the characters are compared and not the pointers.
        const uint32_t side = std::string(action.m_Name) == "wireless" ? kSmallSide : kSide;
        recipes.push_back({stem + ".png", side, side, Button(action.m_Glyph, action.m_Colour, false)});
        if (action.m_Allowable)
        {
            recipes.push_back(
                {stem + "_disable.png", side, side, Button(action.m_Glyph, action.m_Colour, true)});
        }
    }
    // Not a greyed copy like the "_disable" pictures: it has a struck glyph of its own, in full
    // red.
    recipes.push_back({"Menus/button_wirelessdisabled.png", kSmallSide, kSmallSide,
                       Button(Struck, {1.0f, 0.4f, 0.35f}, false)});
    return recipes;
}
