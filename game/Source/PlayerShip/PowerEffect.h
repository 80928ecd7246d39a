#pragma once

#include <cstdint>

// A timed change of one bonus total that an item gives a player ship. The ship keeps its own copy; a
// duration of 0 or less lasts until the effect is removed.
class CPowerEffect
{
public:
    CPowerEffect() = default;
    CPowerEffect(int32_t bonusId, float value, float duration)
        : m_BonusId(bonusId), m_Value(value), m_Duration(duration)
    {
    }

    bool SameAs(const CPowerEffect& other) const
    {
        return m_BonusId == other.m_BonusId && m_Value == other.m_Value && m_Duration == other.m_Duration;
    }

    int32_t m_BonusId = 0;
    float m_Value = 0.0f;
    // Seconds.
    float m_Duration = 0.0f;
    // Game time at which the ship removes it; negative while it has no end.
    double m_ExpiresAt = -1.0;
};
