#include "Textures.h"

#include "BuilderIcons.h"
#include "FramePieces.h"
#include "HubIcons.h"
#include "HudImages.h"
#include "MenuSkin.h"
#include "Noise.h"
#include "TexturePainting.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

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

// A flame rising from the bottom edge: a white-hot core going yellow, then orange and red towards its
// ragged rim, clear outside it.
uint32_t Flame(float u, float v)
{
    const float flicker = 0.08f * std::sin(v * 19.0f + u * 7.0f);
    const float halfWidth = 0.45f * (1.0f - v) + flicker * v;
    const float across = halfWidth > 0.0f ? std::abs(u - 0.5f) / halfWidth : 1.0f;
    const float heat = std::clamp(1.0f - across, 0.0f, 1.0f) * (1.0f - 0.6f * v);
    return Argb(std::min(1.0f, heat * 1.6f), 1.0f, std::min(1.0f, 0.25f + heat * 1.1f), heat * heat);
}

// The particle atlas: a soft spot in every 0.125-unit cell, rounder or more streaked by row, so that each
// shape the particles take shows a light of its own.
uint32_t ParticleCell(float u, float v)
{
    const float cellU = u * 8.0f - std::floor(u * 8.0f);
    const float cellV = v * 8.0f - std::floor(v * 8.0f);
    const float row = std::floor(v * 8.0f);
    const float stretch = 1.0f + 0.5f * std::fmod(row, 3.0f);
    const float du = (cellU - 0.5f) * 2.0f;
    const float dv = (cellV - 0.5f) * 2.0f * stretch;
    const float fall = std::max(0.0f, 1.0f - std::sqrt(du * du + dv * dv));
    return Argb(fall * fall, 1.0f, 0.9f + 0.1f * fall, 0.8f + 0.2f * fall);
}

// The hull's second colour, over its plating: the rear of the wings and a stripe down the spine. The hull
// mesh maps the plane to u = x / 2 + 0.5, v = 0.5 - y / 2; elsewhere the layer is clear.
uint32_t HullTrim(float u, float v)
{
    const float x = 2.0f * u - 1.0f;
    const float y = 1.0f - 2.0f * v;
    const bool wingTip = x < -0.3f && std::abs(y) > 0.28f;
    const bool spine = std::abs(y) < 0.06f && x > -0.25f && x < 0.7f;
    return wingTip || spine ? Argb(1.0f, 1.0f, 1.0f, 1.0f) : Argb(0.0f, 1.0f, 1.0f, 1.0f);
}

// The hull's untinted details: the canopy over the nose, dark glass with a lighter rim.
uint32_t HullCanopy(float u, float v)
{
    const float x = 2.0f * u - 1.0f;
    const float y = 1.0f - 2.0f * v;
    const float dx = (x - 0.42f) / 0.2f;
    const float dy = y / 0.08f;
    const float reach = dx * dx + dy * dy;
    if (reach >= 1.0f)
    {
        return Argb(0.0f, 1.0f, 1.0f, 1.0f);
    }
    return reach > 0.7f ? Argb(1.0f, 0.75f, 0.8f, 0.85f) : Argb(1.0f, 0.12f, 0.2f, 0.35f);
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

// Rock of a map tile: brown with a coarse grain and a darker rim, so that neighbouring tiles stay apart.
uint32_t Rock(float u, float v)
{
    const float grain =
        static_cast<float>(HashNoise(static_cast<uint32_t>(u * 16), static_cast<uint32_t>(v * 16)) & 0xFF) /
        1275.0f;
    const bool rim = u < 0.04f || u > 0.96f || v < 0.04f || v > 0.96f;
    const float shade = (rim ? 0.55f : 0.8f) + grain;
    return Argb(1.0f, 0.55f * shade, 0.42f * shade, 0.3f * shade);
}

// The night sky backdrop: a deep blue field scattered with single bright stars.
uint32_t Stars(float u, float v)
{
    const uint32_t hash = HashNoise(static_cast<uint32_t>(u * 256), static_cast<uint32_t>(v * 128), 0, 7);
    const bool star = (hash & 0x3F) == 0;
    const float light = star ? 0.6f + static_cast<float>((hash >> 8) & 0x3F) / 157.0f : 0.0f;
    return Argb(1.0f, 0.02f + light, 0.03f + light, 0.1f + light);
}

// The evening backdrop: from a warm glow at the bottom to dark violet at the top.
uint32_t Dusk(float, float v)
{
    return Argb(1.0f, 0.1f + 0.7f * v, 0.05f + 0.3f * v, 0.25f - 0.1f * v);
}

// A gold coin face: bright in the middle, darker towards the rim.
uint32_t Gold(float u, float v)
{
    const float shine = 1.0f - 0.5f * DistanceFromCentre(u, v);
    return Argb(1.0f, shine, shine * 0.8f, shine * 0.2f);
}

// The null item: a magenta and black checker, so that a missing object is plain to see.
uint32_t MissingChecker(float u, float v)
{
    const bool odd = (static_cast<int>(u * 4.0f) + static_cast<int>(v * 4.0f)) % 2 != 0;
    return odd ? Argb(1.0f, 1.0f, 0.0f, 1.0f) : Argb(1.0f, 0.0f, 0.0f, 0.0f);
}

// A raised shield: pale blue, faint at the middle and strongest towards the rim.
uint32_t ShieldBubble(float u, float v)
{
    const float rim = std::min(1.0f, DistanceFromCentre(u, v));
    return Argb(0.2f + 0.5f * rim * rim, 0.5f, 0.8f, 1.0f);
}

// A coin's face in its metal's colour, brighter at the centre with a darker rim.
Painter CoinFace(float red, float green, float blue)
{
    return [red, green, blue](float u, float v)
    {
        const float distance = DistanceFromCentre(u, v);
        const float shine = distance > 0.85f ? 0.55f : 1.0f - 0.4f * distance;
        return Argb(1.0f, red * shine, green * shine, blue * shine);
    };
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

// The loading screens' backdrop: a dark field with a faint grid and a glow towards the middle.
uint32_t LoadingBackdrop(float u, float v)
{
    const bool grid = std::fmod(u * 16.0f, 1.0f) < 0.06f || std::fmod(v * 16.0f, 1.0f) < 0.06f;
    const float glow = std::max(0.0f, 1.0f - DistanceFromCentre(u, v)) * 0.25f;
    const float light = glow + (grid ? 0.08f : 0.0f);
    return Argb(1.0f, light * 0.5f, light * 0.8f, 0.06f + light);
}

// The game's name plate: a row of upright bars, bright at their middle, on a clear ground.
uint32_t NamePlate(float u, float v)
{
    const float column = std::fmod(u * 8.0f, 1.0f);
    const bool bar = u > 0.05f && u < 0.95f && column > 0.2f && column < 0.8f && std::abs(v - 0.5f) < 0.3f;
    const float light = 1.0f - std::abs(v - 0.5f);
    return bar ? Argb(1.0f, 0.3f * light, 0.7f * light, light) : Argb(0.0f, 0.0f, 0.0f, 0.0f);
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

// The images of the progress bar: its background in four states (the normal one under two names, for the
// mission's bars and the HUD's), the frame, and the fill.
std::vector<TextureRecipe> ProgressBarTextures()
{
    std::vector<TextureRecipe> recipes = {
        {"Menus/progressbar_rotate_normal.png", 16, 16, BarNormal},
        {"Menus/progressbar_normal.png", 16, 16, BarNormal},
        {"Menus/progressbar_focus.png", 16, 16, BarFocus},
        {"Menus/progressbar_pressed.png", 16, 16, BarPressed},
        {"Menus/progressbar_disabled.png", 16, 16, BarDisabled},
    };
    for (const FramePiece piece : kFramePieces)
    {
        recipes.push_back({"Menus/progressbar_" + FramePieceName(piece) + ".png", 16, 16,
                           FramePiecePainter(piece, Argb(1.0f, 0.6f, 0.8f, 1.0f))});
    }
    recipes.push_back({"Menus/progressbar_fill.png", 16, 16, BarFill});
    return recipes;
}

} // namespace

bool MakeTextures(const std::filesystem::path& outputFolder, std::string& error)
{
    const TextureRecipe pictures[] = {
        {"dot.png", 32, 32, Dot},
        {"Particle.png", 32, 32, Dot},
        {"laser.png", 8, 32, Beam},
        {"flame.png", 32, 64, Flame},
        {"gravity.png", 8, 32, Beam},
        {"Tolvane.png", 256, 256, Splash},
        {"Brenvik.png", 256, 256, Logo},
        {"brenviksmall.png", 128, 64, Logo},
        {"quarn.png", 256, 128, NamePlate},
        {"Loading.png", 256, 256, LoadingBackdrop},
        {"Models/hull.png", 128, 128, Plating},
        {"Models/hull_trim.png", 128, 128, HullTrim},
        {"Models/hull_canopy.png", 128, 128, HullCanopy},
        {"LevelNode.png", 64, 64, Plating},
        {"Models/money.png", 32, 32, Gold},
        {"null.png", 32, 32, MissingChecker},
        {"Models/shield.png", 32, 32, ShieldBubble},
        {"Models/Items/material001.png", 32, 32, CoinFace(0.85f, 0.5f, 0.3f)},
        {"Models/Items/material002.png", 32, 32, CoinFace(0.8f, 0.82f, 0.85f)},
        {"Models/Items/material011.png", 32, 32, CoinFace(1.0f, 0.8f, 0.2f)},
        {"Models/Items/material012.png", 32, 32, CoinFace(0.6f, 0.9f, 1.0f)},
        {"Sprites/quarters.png", 16, 16, Quarters},
        {"Tilesets/rock.png", 64, 64, Rock},
        {"Backdrops/stars.png", 256, 128, Stars},
        {"Backdrops/dusk.png", 16, 64, Dusk},
        {"particles.png", 256, 256, ParticleCell},
    };
    return SaveTextures(pictures, outputFolder, error) &&
           SaveTextures(ProgressBarTextures(), outputFolder, error) &&
           SaveTextures(MenuSkinTextures(), outputFolder, error) &&
           SaveTextures(HudTextures(), outputFolder, error) &&
           SaveTextures(BuilderTextures(), outputFolder, error) &&
           SaveTextures(HubTextures(), outputFolder, error);
}

bool MakeObjectSetTextures(const std::filesystem::path& outputFolder, std::string& error)
{
    const TextureRecipe pictures[] = {
        {"drone.png", 128, 128, Plating},
        {"shieldcell.png", 32, 32, CoinFace(0.3f, 0.6f, 1.0f)},
        {"batterycell.png", 32, 32, CoinFace(0.3f, 1.0f, 0.4f)},
        {"aegis.png", 32, 32, CoinFace(1.0f, 1.0f, 1.0f)},
    };
    return SaveTextures(pictures, outputFolder, error);
}
