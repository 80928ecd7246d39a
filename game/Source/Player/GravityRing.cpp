/*
 * Keeps a growing rotation and lays the marks out on a circle from it; Turn alone moves no mark,
 * the next Build does.
 */
#include "Player/GravityRing.h"

#include <cmath>
#include <numbers>

void CGravityRing::Turn()
{
    constexpr float kFullTurn = 2.0f * std::numbers::pi_v<float>;
    m_Rotation += kTurnPerStep;
    if (m_Rotation >= kFullTurn)
    {
        m_Rotation -= kFullTurn;
    }
}

void CGravityRing::Build(const Corvath::Vector3& centre, const float radius, const uint32_t colour)
{
    constexpr float kStep = 2.0f * std::numbers::pi_v<float> / static_cast<float>(kMarks);
    // The colour's own alpha is dropped: 0xFF102030 becomes 0x3F102030.
    m_Colour = (colour & 0x00FFFFFFu) | (kAlpha << 24);
    for (int32_t k = 0; k < kMarks; ++k)
    {
        SMark& mark = m_Marks[static_cast<size_t>(k)];
        mark.m_Angle = m_Rotation + static_cast<float>(k) * kStep;
        mark.m_Position = {centre.x + radius * std::cos(mark.m_Angle),
                           centre.y + radius * std::sin(mark.m_Angle), centre.z};
    }
}
