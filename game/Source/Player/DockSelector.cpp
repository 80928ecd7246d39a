/*
 * Turns aim input into a ring slot. Steer moves a vector held within the unit circle, SlotOf maps
 * it to a slot, and the highlight follows that slot's direction. Open sets vector and highlight
 * together, so steering starts from the chosen slot without a jump.
 */
#include "Player/DockSelector.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr float kEighth = std::numbers::pi_v<float> / 4.0f;
} // namespace

int32_t CDockSelector::SlotOf(const float x, const float y)
{
    if (std::sqrt(x * x + y * y) < kCentreRadius)
    {
        return 0;
    }
    // Slot 1 is centred on angle 0; the eighth [-pi/8, pi/8) is slot 1, then counter-clockwise. The
    // eighth around pi holds both pi and -pi.
    const float angle = std::atan2(y, x);
    const int32_t eighth = static_cast<int32_t>(std::floor((angle + kEighth / 2.0f) / kEighth));
    // The remainder of a negative number is negative in C++, hence the added 8: for angle -pi/2
    // the floor gives -2, which becomes 6 and so slot 7.
    return (eighth % 8 + 8) % 8 + 1;
}

void CDockSelector::SlotDirection(const int32_t slot, float& x, float& y)
{
    if (slot < 1 || slot > 8)
    {
        x = 0.0f;
        y = 0.0f;
        return;
    }
    const float angle = static_cast<float>(slot - 1) * kEighth;
    x = std::cos(angle);
    y = std::sin(angle);
}

void CDockSelector::Open(const int32_t slot)
{
    SlotDirection(slot, m_X, m_Y);
    m_HighlightX = m_X;
    m_HighlightY = m_Y;
}

bool CDockSelector::Steer(const float x, const float y, const float dt)
{
    const int32_t before = GetSlot();
    const float gain = x * m_X + y * m_Y >= 0.0f ? kGainAlong : kGainAgainst;
    m_X += x * gain * dt;
    m_Y += y * gain * dt;
    const float length = std::sqrt(m_X * m_X + m_Y * m_Y);
    // Without this limit a long push would build up length that has to be undone before the slot
    // could change.
    if (length > 1.0f)
    {
        m_X /= length;
        m_Y /= length;
    }
    float targetX = 0.0f;
    float targetY = 0.0f;
    SlotDirection(GetSlot(), targetX, targetY);
    // Capped at 1 so that a step of 0.1 seconds or more lands on the target instead of passing it.
    const float ease = std::min(1.0f, kEaseRate * dt);
    m_HighlightX += (targetX - m_HighlightX) * ease;
    m_HighlightY += (targetY - m_HighlightY) * ease;
    return GetSlot() != before;
}
