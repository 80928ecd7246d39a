#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

// An image of 32-bit pixels 0xAARRGGBB, rows from the top.
struct RgbaImage
{
    uint32_t m_Width = 0;
    uint32_t m_Height = 0;
    std::vector<uint32_t> m_Pixels;

    RgbaImage(uint32_t width, uint32_t height)
        : m_Width(width), m_Height(height), m_Pixels(size_t{width} * height)
    {
    }
    uint32_t& At(uint32_t x, uint32_t y) { return m_Pixels[y * m_Width + x]; }
};

// Writes the image as a 32-bit PNG file; false when it cannot be written.
bool SavePng(const RgbaImage& image, const std::filesystem::path& path);
