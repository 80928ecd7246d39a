#pragma once

#include "platform/window/Message.h"

#include <cstdint>
#include <vector>

namespace platform
{

// An icon's pixels, row by row from the top, each 0xAARRGGBB.
struct IconImage
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// The executable's icon resources by id. False when the pixel count does not match the size.
bool RegisterIcon(int id, IconImage image);
// Gives the window the icon with this id; false (and nothing changes) when there is no such icon.
bool SetWindowIcon(WindowHandle window, int id);

} // namespace platform
