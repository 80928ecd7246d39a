#pragma once

#include "Menu/MainMenu/MenuViewport.h"

#include <cstdint>

struct SGameElement;

// Where an element's display sits in the overlay and how its text is aligned there.
struct SElementPlacement
{
    float m_X = 0.0f;
    float m_Y = 0.0f;
    float m_Width = 0.0f;
    float m_Height = 0.0f;
    // The display's own anchor: the element's anchor, numbered as the GUI numbers them.
    uint32_t m_Anchor = 0;
    int32_t m_AlignX = 0;
    int32_t m_AlignY = 0;
    float m_TextScale = 1.0f;
};

// The column (-1 left, 0 centre, +1 right) and row (-1 bottom, +1 top) an anchor names; (0, 0) for a number
// past the nine anchors.
struct SAnchorSigns
{
    int32_t m_X = 0;
    int32_t m_Y = 0;
};
SAnchorSigns AnchorSigns(uint32_t anchor);

// Elements are authored on a 4:3 screen 48 x 36 units; the overlay's 4:3 area is 32 x 24 units of its
// scale 12, centred on its origin. An anchor past the nine is taken as the centre.
SElementPlacement PlaceElement(const SGameElement& element);

// The overlay's part of a window: all of it, or the centred 4:3 band of a window taller than 4:3.
SMenuViewport OverlayViewport(int32_t width, int32_t height);

// A health bar's colour for its fill (clamped to 0..1): red through olive to green along a logistic step
// centred at half fill.
uint32_t HealthBarColour(float fill);
