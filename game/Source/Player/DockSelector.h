#pragma once

#include <cstdint>

// The selector of the dock ring: a 2-D vector steered by the aim input and the slot it points at, 0 at
// the centre and 1 to 8 for the eighths of the circle (slot k around the angle (k - 1) x pi/4), with a
// highlight that eases toward the slot's direction.
class CDockSelector
{
public:
    static constexpr float kCentreRadius = 0.5f;
    // Per second, along the vector and against it.
    static constexpr float kGainAlong = 10.0f;
    static constexpr float kGainAgainst = 5.0f;
    static constexpr float kEaseRate = 10.0f;

    // The slot of a vector: 0 within kCentreRadius, else its eighth of the circle.
    static int32_t SlotOf(float x, float y);
    // The unit direction of slot 1 to 8; the centre for slot 0.
    static void SlotDirection(int32_t slot, float& x, float& y);

    // Opens at the slot: vector and highlight point at it.
    void Open(int32_t slot);
    // One step of input (x right, y up); true when the slot under the vector changed.
    bool Steer(float x, float y, float dt);

    int32_t GetSlot() const { return SlotOf(m_X, m_Y); }
    float GetX() const { return m_X; }
    float GetY() const { return m_Y; }
    float GetHighlightX() const { return m_HighlightX; }
    float GetHighlightY() const { return m_HighlightY; }

private:
    float m_X = 0.0f;
    float m_Y = 0.0f;
    float m_HighlightX = 0.0f;
    float m_HighlightY = 0.0f;
};
