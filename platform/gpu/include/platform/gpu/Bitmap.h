#pragma once

#include "platform/gpu/Image.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace platform::gpu
{

// A Windows bitmap file ("BM") of 32 bits per pixel holding the image.
std::vector<uint8_t> EncodeBitmap(const Image& image);
// Writes EncodeBitmap to the file; false when the file cannot be written completely.
bool SaveBitmap(const Image& image, const std::filesystem::path& path);

} // namespace platform::gpu
