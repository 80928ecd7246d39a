#include "ConsoleAndGlowTextures.h"

#include "TexturePainting.h"

#include <algorithm>
#include <cmath>

namespace
{

// A dark, half-clear panel with a bright rule along its top, so the lines stand out from the world and
// the tray's growing edge shows.
uint32_t Tray(float, float v)
{
    const float rule = std::max(0.0f, 1.0f - v * 16.0f);
    const float shade = 0.08f + 0.5f * rule;
    return Argb(0.55f + 0.4f * rule, shade, shade * 1.2f, shade * 1.6f + 0.1f);
}

// A soft halo.
uint32_t Halo(float u, float v)
{
    const float fall = std::max(0.0f, 1.0f - DistanceFromCentre(u, v));
    return Argb(fall * fall * fall, 1.0f, 1.0f, 1.0f);
}

// A ring around the ship.
uint32_t Ring(float u, float v)
{
    const float ring = std::max(0.0f, 1.0f - std::abs(DistanceFromCentre(u, v) - 0.65f) * 5.0f);
    return Argb(ring, 1.0f, 1.0f, 1.0f);
}

// Four rays from the centre.
uint32_t Star(float u, float v)
{
    const float du = std::abs(u - 0.5f) * 2.0f;
    const float dv = std::abs(v - 0.5f) * 2.0f;
    const float ray =
        std::max(0.0f, 1.0f - std::min(du, dv) * 8.0f) * std::max(0.0f, 1.0f - std::max(du, dv));
    const float core = std::max(0.0f, 1.0f - DistanceFromCentre(u, v) * 3.0f);
    return Argb(std::min(1.0f, ray + core), 1.0f, 1.0f, 1.0f);
}

// Six petals.
uint32_t Petals(float u, float v)
{
    const float angle = std::atan2(v - 0.5f, u - 0.5f);
    const float distance = DistanceFromCentre(u, v);
    const float petal = 0.35f + 0.45f * std::abs(std::cos(angle * 3.0f));
    const float alpha = std::max(0.0f, 1.0f - distance / petal);
    return Argb(alpha * alpha, 1.0f, 1.0f, 1.0f);
}

} // namespace

bool MakeConsoleTray(const std::filesystem::path& outputFolder, std::string& error)
{
    const TextureRecipe tray[] = {{"Menus/tray_normal.png", 64, 64, Tray}};
    return SaveTextures(tray, outputFolder, error);
}

bool MakeGlowTextures(const std::filesystem::path& outputFolder, std::string& error)
{
    const TextureRecipe glows[] = {
        {"Glow/glow1.png", 64, 64, Halo},
        {"Glow/glow2.png", 64, 64, Ring},
        {"Glow/glow3.png", 64, 64, Star},
        {"Glow/glow4.png", 64, 64, Petals},
    };
    return SaveTextures(glows, outputFolder, error);
}
