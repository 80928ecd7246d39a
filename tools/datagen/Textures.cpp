#include "Textures.h"

#include "Noise.h"
#include "PngWriter.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace
{

using Painter = std::function<uint32_t(float u, float v)>;

struct TextureRecipe
{
    const char* m_Path;
    uint32_t m_Width;
    uint32_t m_Height;
    Painter m_Paint; // u and v run from 0 to 1 across the pixel centres' span
};

uint32_t Argb(float alpha, float red, float green, float blue)
{
    const auto byte = [](float value)
    { return static_cast<uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); };
    return byte(alpha) << 24 | byte(red) << 16 | byte(green) << 8 | byte(blue);
}

float DistanceFromCentre(float u, float v)
{
    return std::hypot(u - 0.5f, v - 0.5f) * 2.0f;
}

// A soft round spot, white, fading out towards the rim.
uint32_t Dot(float u, float v)
{
    const float fall = std::max(0.0f, 1.0f - DistanceFromCentre(u, v));
    return Argb(fall * fall, 1.0f, 1.0f, 1.0f);
}

// A beam across the texture: bright in the middle row, fading to both edges.
uint32_t Beam(float, float v)
{
    const float across = 1.0f - std::abs(v - 0.5f) * 2.0f;
    return Argb(across, across, across, 1.0f);
}

// Hull plating: grey panels with darker seams and a little grain.
uint32_t Plating(float u, float v)
{
    const float seamU = std::abs(std::fmod(u * 4.0f, 1.0f) - 0.5f);
    const float seamV = std::abs(std::fmod(v * 4.0f, 1.0f) - 0.5f);
    const bool seam = seamU > 0.46f || seamV > 0.46f;
    const float grain =
        static_cast<float>(HashNoise(static_cast<uint32_t>(u * 64), static_cast<uint32_t>(v * 64)) & 0xFF) /
        2550.0f;
    const float grey = (seam ? 0.3f : 0.6f) + grain;
    return Argb(1.0f, grey, grey, grey * 1.05f);
}

// A gold coin face: bright in the middle, darker towards the rim.
uint32_t Gold(float u, float v)
{
    const float shine = 1.0f - 0.5f * DistanceFromCentre(u, v);
    return Argb(1.0f, shine, shine * 0.8f, shine * 0.2f);
}

// The start-up splash: a dark blue field with a ring of light.
uint32_t Splash(float u, float v)
{
    const float ring = std::max(0.0f, 1.0f - std::abs(DistanceFromCentre(u, v) - 0.6f) * 8.0f);
    return Argb(1.0f, 0.05f + ring * 0.8f, 0.08f + ring * 0.9f, 0.2f + ring);
}

// The start-up logo: a bright diamond with a bar through it on black.
uint32_t Logo(float u, float v)
{
    const float diamond = std::abs(u - 0.5f) + std::abs(v - 0.5f);
    const bool edge = diamond > 0.3f && diamond < 0.38f;
    const bool bar = std::abs(v - 0.5f) < 0.03f && std::abs(u - 0.5f) < 0.42f;
    return edge || bar ? Argb(1.0f, 0.9f, 0.7f, 0.2f) : Argb(1.0f, 0.0f, 0.0f, 0.0f);
}

// The pieces of the progress bar's frame: a light line through the middle of each edge piece, and through
// each corner piece from its centre towards the two sides that continue the frame.
constexpr float kFrameLine = 0.12f;

bool OnHorizontalLine(float v)
{
    return std::abs(v - 0.5f) < kFrameLine;
}

bool OnVerticalLine(float u)
{
    return std::abs(u - 0.5f) < kFrameLine;
}

uint32_t FrameLine(bool on)
{
    return on ? Argb(1.0f, 0.6f, 0.8f, 1.0f) : Argb(0.0f, 0.0f, 0.0f, 0.0f);
}

uint32_t FrameTopLeft(float u, float v)
{
    return FrameLine((OnHorizontalLine(v) && u > 0.5f - kFrameLine) ||
                     (OnVerticalLine(u) && v > 0.5f - kFrameLine));
}

uint32_t FrameTopRight(float u, float v)
{
    return FrameLine((OnHorizontalLine(v) && u < 0.5f + kFrameLine) ||
                     (OnVerticalLine(u) && v > 0.5f - kFrameLine));
}

uint32_t FrameBottomLeft(float u, float v)
{
    return FrameLine((OnHorizontalLine(v) && u > 0.5f - kFrameLine) ||
                     (OnVerticalLine(u) && v < 0.5f + kFrameLine));
}

uint32_t FrameBottomRight(float u, float v)
{
    return FrameLine((OnHorizontalLine(v) && u < 0.5f + kFrameLine) ||
                     (OnVerticalLine(u) && v < 0.5f + kFrameLine));
}

uint32_t FrameAcross(float, float v)
{
    return FrameLine(OnHorizontalLine(v));
}

uint32_t FrameDown(float u, float)
{
    return FrameLine(OnVerticalLine(u));
}

// The bar's background in its four states, and the part that fills as the value grows.
uint32_t BarNormal(float, float)
{
    return Argb(0.6f, 0.05f, 0.1f, 0.25f);
}

uint32_t BarFocus(float, float)
{
    return Argb(0.7f, 0.1f, 0.2f, 0.4f);
}

uint32_t BarPressed(float, float)
{
    return Argb(0.8f, 0.15f, 0.3f, 0.55f);
}

uint32_t BarDisabled(float, float)
{
    return Argb(0.5f, 0.2f, 0.2f, 0.2f);
}

uint32_t BarFill(float, float v)
{
    const float light = 1.0f - 0.5f * std::abs(v - 0.5f);
    return Argb(1.0f, 0.2f * light, 0.7f * light, light);
}

// Four coloured quarters: a sprite whose orientation shows in a picture.
uint32_t Quarters(float u, float v)
{
    if (v < 0.5f)
    {
        return u < 0.5f ? 0xFFE03020u : 0xFF20C040u;
    }
    return u < 0.5f ? 0xFF2050E0u : 0xFFF0E060u;
}

// clang-format off
const TextureRecipe kTextures[] = {
    {"dot.png", 32, 32, Dot},
    {"laser.png", 8, 32, Beam},
    {"gravity.png", 8, 32, Beam},
    {"Tolvane.png", 256, 256, Splash},
    {"Brenvik.png", 256, 256, Logo},
    {"Models/hull.png", 128, 128, Plating},
    {"Models/money.png", 32, 32, Gold},
    {"Sprites/quarters.png", 16, 16, Quarters},
    {"Menus/progressbar_rotate_normal.png", 16, 16, BarNormal},
    {"Menus/progressbar_focus.png", 16, 16, BarFocus},
    {"Menus/progressbar_pressed.png", 16, 16, BarPressed},
    {"Menus/progressbar_disabled.png", 16, 16, BarDisabled},
    {"Menus/progressbar_topleft.png", 16, 16, FrameTopLeft},
    {"Menus/progressbar_topright.png", 16, 16, FrameTopRight},
    {"Menus/progressbar_bottomleft.png", 16, 16, FrameBottomLeft},
    {"Menus/progressbar_bottomright.png", 16, 16, FrameBottomRight},
    {"Menus/progressbar_top.png", 16, 16, FrameAcross},
    {"Menus/progressbar_bottom.png", 16, 16, FrameAcross},
    {"Menus/progressbar_left.png", 16, 16, FrameDown},
    {"Menus/progressbar_right.png", 16, 16, FrameDown},
    {"Menus/progressbar_fill.png", 16, 16, BarFill},
};
// clang-format on

} // namespace

bool MakeTextures(const std::filesystem::path& outputFolder, std::string& error)
{
    for (const TextureRecipe& recipe : kTextures)
    {
        RgbaImage image(recipe.m_Width, recipe.m_Height);
        for (uint32_t y = 0; y < recipe.m_Height; ++y)
        {
            for (uint32_t x = 0; x < recipe.m_Width; ++x)
            {
                image.At(x, y) =
                    recipe.m_Paint((static_cast<float>(x) + 0.5f) / static_cast<float>(recipe.m_Width),
                                   (static_cast<float>(y) + 0.5f) / static_cast<float>(recipe.m_Height));
            }
        }
        if (!SavePng(image, outputFolder / recipe.m_Path))
        {
            error = std::string("cannot write the texture ") + recipe.m_Path;
            return false;
        }
    }
    return true;
}
