#pragma once

#include "X11Display.h"

// A part of the screen in menu units: the menus and the hub are 24 units high in the largest centred 4:3
// rectangle of the window, the origin in its middle and y up.
struct SMenuArea
{
    float left;
    float top;
    float right;
    float bottom;
};

struct SWindowPixel
{
    int x;
    int y;
};

// Where a point in menu units lies in a window of this size.
SWindowPixel MenuPointInWindow(int width, int height, float x, float y);

// The mean of red + green + blue over the area.
double MenuAreaBrightness(const WindowPicture& capture, const SMenuArea& area);

struct SMeanColour
{
    double red;
    double green;
    double blue;
};

// The mean red, green and blue over the area, each 0-255.
SMeanColour MenuAreaColour(const WindowPicture& capture, const SMenuArea& area);
