#pragma once

#include <array>
#include <cstdint>

// A rectangle of the window in pixels.
struct SHubRect
{
    int32_t m_X = 0;
    int32_t m_Y = 0;
    int32_t m_Width = 0;
    int32_t m_Height = 0;

    bool operator==(const SHubRect&) const = default;
};

// Where the hub's five interfaces lie in the viewport: each player menu a 4:3 rectangle with one corner at
// the viewport's centre (slots 0 and 1 above, 0 and 2 on the left), the hub's own the largest centred 4:3
// rectangle.
struct SHubLayout
{
    std::array<SHubRect, 4> m_Menus{};
    SHubRect m_Hub;
};

// y grows downward from the viewport's top.
SHubLayout HubLayout(int32_t x, int32_t y, int32_t width, int32_t height);
