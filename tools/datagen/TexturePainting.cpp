/*
 * Turns painter functions into PNG files: SaveTextures calls each recipe's painter once per pixel,
 * row by row, and stops at the first image that cannot be saved.
 */
#include "TexturePainting.h"

#include "PngWriter.h"

#include <algorithm>
#include <cmath>

uint32_t Argb(float alpha, float red, float green, float blue)
{
    // Clamping comes before the shift, as a channel above 1 would spill into its neighbour's bits.
    // 0.5 gives 127.5, rounded to 128.
    const auto byte = [](float value)
    { return static_cast<uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); };
    return byte(alpha) << 24 | byte(red) << 16 | byte(green) << 8 | byte(blue);
}

float DistanceFromCentre(float u, float v)
{
    return std::hypot(u - 0.5f, v - 0.5f) * 2.0f;
}

bool SaveTextures(std::span<const TextureRecipe> recipes, const std::filesystem::path& outputFolder,
                  std::string& error)
{
    for (const TextureRecipe& recipe : recipes)
    {
        RgbaImage image(recipe.m_Width, recipe.m_Height);
        for (uint32_t y = 0; y < recipe.m_Height; ++y)
        {
            for (uint32_t x = 0; x < recipe.m_Width; ++x)
            {
                // Half a pixel is added to sample at pixel centres: a width of 32 gives u from
                // 0.015625 to 0.984375, never 0 or 1.
                image.At(x, y) =
                    recipe.m_Paint((static_cast<float>(x) + 0.5f) / static_cast<float>(recipe.m_Width),
                                   (static_cast<float>(y) + 0.5f) / static_cast<float>(recipe.m_Height));
            }
        }
        if (!SavePng(image, outputFolder / recipe.m_Path))
        {
            error = "cannot write the texture " + recipe.m_Path;
            return false;
        }
    }
    return true;
}
