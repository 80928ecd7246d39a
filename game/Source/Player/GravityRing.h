#pragma once

#include "Math/Vector3.h"

#include <array>
#include <cstdint>

// The ring shown around a ship while the gravity beam is its current action: 36 marks, one every 10
// degrees on the circle of the beam's length, in the player's colour at alpha 0x3F, turning a little
// every step.
class CGravityRing
{
public:
    static constexpr int32_t kMarks = 36;
    // Radians per step.
    static constexpr float kTurnPerStep = 0.005f;
    static constexpr uint32_t kAlpha = 0x3F;

    struct SMark
    {
        Corvath::Vector3 m_Position;
        // Where on the circle, radians.
        float m_Angle = 0.0f;
    };

    // One step's turn, kept within [0, 2 pi).
    void Turn();
    // The marks around the centre at the radius, in the colour's red, green and blue.
    void Build(const Corvath::Vector3& centre, float radius, uint32_t colour);

    float GetRotation() const { return m_Rotation; }
    uint32_t GetColour() const { return m_Colour; }
    const std::array<SMark, kMarks>& GetMarks() const { return m_Marks; }

private:
    float m_Rotation = 0.0f;
    uint32_t m_Colour = 0;
    std::array<SMark, kMarks> m_Marks{};
};
