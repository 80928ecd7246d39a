/*
 * Copies an RgbaImage into a FreeImage bitmap, turning the row order over, and saves it as a PNG
 * file, making the folder first if needed.
 */
#include "PngWriter.h"

#include <FreeImage.h>

#include <memory>

namespace
{
// Lets the unique_ptr release the bitmap on every way out of SavePng.
struct UnloadBitmap
{
    void operator()(FIBITMAP* bitmap) const { FreeImage_Unload(bitmap); }
};
} // namespace

bool SavePng(const RgbaImage& image, const std::filesystem::path& path)
{
    const std::unique_ptr<FIBITMAP, UnloadBitmap> bitmap(
        FreeImage_Allocate(static_cast<int>(image.m_Width), static_cast<int>(image.m_Height), 32));
    if (!bitmap)
    {
        return false;
    }
    for (uint32_t y = 0; y < image.m_Height; ++y)
    {
        // FreeImage counts rows from the bottom and keeps each pixel as blue, green, red, alpha.
        BYTE* row = FreeImage_GetScanLine(bitmap.get(), static_cast<int>(image.m_Height - 1 - y));
        for (uint32_t x = 0; x < image.m_Width; ++x)
        {
            const uint32_t pixel = image.m_Pixels[y * image.m_Width + x];
            // Each cast keeps the low eight bits: 0x80FF4020 gives blue 0x20, green 0x40, red 0xFF
            // and alpha 0x80.
            row[FI_RGBA_BLUE] = static_cast<BYTE>(pixel);
            row[FI_RGBA_GREEN] = static_cast<BYTE>(pixel >> 8);
            row[FI_RGBA_RED] = static_cast<BYTE>(pixel >> 16);
            row[FI_RGBA_ALPHA] = static_cast<BYTE>(pixel >> 24);
            row += 4;
        }
    }
    std::error_code ignored;
    // The error is not looked at, because a missing folder makes the save below fail and return
    // false.
    std::filesystem::create_directories(path.parent_path(), ignored);
    return FreeImage_Save(FIF_PNG, bitmap.get(), path.c_str(), PNG_Z_BEST_COMPRESSION) != 0;
}
