#pragma once

#include <cstdint>

// A rectangle of the window in pixels.
struct SMenuViewport
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    bool operator==(const SMenuViewport&) const = default;
};

// The largest rectangle of aspect 4:3 centred in a window of that size, so that the pages keep their layout
// whatever the window's shape.
SMenuViewport MenuViewport(int32_t width, int32_t height);
