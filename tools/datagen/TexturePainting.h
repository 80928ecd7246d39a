#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

// A texture painted by a function of the texture coordinate, saved as PNG.

// u and v run from 0 to 1 across the pixel centres' span; the result is 0xAARRGGBB.
using Painter = std::function<uint32_t(float u, float v)>;

struct TextureRecipe
{
    std::string m_Path;
    uint32_t m_Width;
    uint32_t m_Height;
    Painter m_Paint;
};

// A colour from channels of 0 to 1, each clamped.
uint32_t Argb(float alpha, float red, float green, float blue);

// The distance from the texture's centre, 1 at the middle of an edge.
float DistanceFromCentre(float u, float v);

// Writes every texture below the folder; false with the failing path in the error.
bool SaveTextures(std::span<const TextureRecipe> recipes, const std::filesystem::path& outputFolder,
                  std::string& error);
