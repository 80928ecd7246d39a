#pragma once

#include "platform/gpu/Colors.h"
#include "platform/gpu/Image.h"

#include <FreeImage.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

// Pictures compared with golden images kept beside the tests. Drivers differ a little in how they
// rasterise and filter, so a picture matches when few pixels differ by more than a small step.
// Run with QT_WRITE_GOLDEN_IMAGES=1 to write the pictures drawn as the new golden images.
namespace GoldenImage
{

constexpr int kChannelTolerance = 24;
constexpr double kDifferingShare = 0.01;

inline std::filesystem::path PathOf(const std::string& name)
{
    return std::filesystem::path(QT_GOLDEN_FOLDER) / (name + ".png");
}

inline bool Save(const platform::gpu::Image& image, const std::filesystem::path& path)
{
    FIBITMAP* const bitmap =
        FreeImage_Allocate(static_cast<int>(image.width), static_cast<int>(image.height), 24);
    for (uint32_t y = 0; y < image.height; ++y)
    {
        for (uint32_t x = 0; x < image.width; ++x)
        {
            const platform::gpu::Color pixel = image.At(x, y);
            RGBQUAD quad{platform::gpu::BlueOf(pixel), platform::gpu::GreenOf(pixel),
                         platform::gpu::RedOf(pixel), 255};
            FreeImage_SetPixelColor(bitmap, x, image.height - 1 - y, &quad);
        }
    }
    const bool saved = FreeImage_Save(FIF_PNG, bitmap, path.c_str(), 0) != 0;
    FreeImage_Unload(bitmap);
    return saved;
}

inline std::optional<platform::gpu::Image> Load(const std::filesystem::path& path)
{
    FIBITMAP* const bitmap = FreeImage_Load(FIF_PNG, path.c_str(), 0);
    if (bitmap == nullptr)
    {
        return std::nullopt;
    }
    platform::gpu::Image image;
    image.width = FreeImage_GetWidth(bitmap);
    image.height = FreeImage_GetHeight(bitmap);
    for (uint32_t y = 0; y < image.height; ++y)
    {
        for (uint32_t x = 0; x < image.width; ++x)
        {
            RGBQUAD quad{};
            FreeImage_GetPixelColor(bitmap, x, image.height - 1 - y, &quad);
            image.pixels.push_back(0xFF000000u | uint32_t{quad.rgbRed} << 16 | uint32_t{quad.rgbGreen} << 8 |
                                   quad.rgbBlue);
        }
    }
    FreeImage_Unload(bitmap);
    return image;
}

inline bool Near(platform::gpu::Color a, platform::gpu::Color b)
{
    for (int shift = 0; shift < 24; shift += 8)
    {
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) >
            kChannelTolerance)
        {
            return false;
        }
    }
    return true;
}

// Empty when the picture matches its golden image; otherwise what differs. A picture that does not
// match is written beside the test as <name>.drawn.png.
inline std::string Compare(const std::string& name, const platform::gpu::Image& drawn)
{
    if (std::getenv("QT_WRITE_GOLDEN_IMAGES") != nullptr)
    {
        return Save(drawn, PathOf(name)) ? "" : "cannot write " + PathOf(name).string();
    }
    const std::optional<platform::gpu::Image> golden = Load(PathOf(name));
    std::string difference;
    if (!golden)
    {
        difference = "no golden image " + PathOf(name).string();
    }
    else if (golden->width != drawn.width || golden->height != drawn.height)
    {
        difference = "the golden image has another size";
    }
    else
    {
        size_t differing = 0;
        for (size_t index = 0; index < drawn.pixels.size(); ++index)
        {
            differing += Near(0xFF000000u | drawn.pixels[index], golden->pixels[index]) ? 0 : 1;
        }
        if (static_cast<double>(differing) > kDifferingShare * static_cast<double>(drawn.pixels.size()))
        {
            difference = std::to_string(differing) + " pixels differ from " + PathOf(name).string();
        }
    }
    if (!difference.empty())
    {
        Save(drawn, name + ".drawn.png");
    }
    return difference;
}

} // namespace GoldenImage
