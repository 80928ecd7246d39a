/*
 * Gives the shared cursor colour in two forms and moves it by one small random step per call of
 * Step. Both forms are computed from the same three channels, so the outline always contrasts with
 * the current body colour in the opposite direction.
 */
#include "CursorColour.h"

namespace Corvath
{

namespace
{
constexpr uint8_t kBodyAlpha = 0x7F;
constexpr uint8_t kOutlineAlpha = 0xFF;
constexpr uint32_t kMaxWalk = 255;

uint8_t Inverse(const uint8_t channel)
{
    return static_cast<uint8_t>(255 - channel);
}
} // namespace

platform::gpu::Color CCursorColour::BodyColour() const
{
    return platform::gpu::MakeColor(kBodyAlpha, m_Channels[0], m_Channels[1], m_Channels[2]);
}

platform::gpu::Color CCursorColour::OutlineColour() const
{
    return platform::gpu::MakeColor(kOutlineAlpha, Inverse(m_Channels[0]), Inverse(m_Channels[1]),
                                    Inverse(m_Channels[2]));
}

void CCursorColour::Step()
{
    if (m_StepsLeft == 0)
    {
        m_Channel = m_Random.Next() % 3;
        m_Up = (m_Random.Next() & 1) != 0;
        // The length is 0 to 254. A zero makes this call change nothing, and the next call draws
        // again.
        m_StepsLeft = m_Random.Next() % kMaxWalk;
    }
    if (m_StepsLeft == 0)
    {
        return;
    }
    uint8_t& channel = m_Channels[m_Channel];
    // Ending the walk here keeps the byte from wrapping, for example from 255 to 0.
    if ((m_Up && channel == 255) || (!m_Up && channel == 0))
    {
        m_StepsLeft = 0;
        return;
    }
    channel = static_cast<uint8_t>(m_Up ? channel + 1 : channel - 1);
    --m_StepsLeft;
}

} // namespace Corvath
