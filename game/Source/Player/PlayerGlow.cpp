/*
 * Stores the glow's two textures and advances their angles in opposite directions.
 */
#include "Player/PlayerGlow.h"

#include <cmath>
#include <numbers>
#include <utility>

void CPlayerGlow::SetTextures(Corvath::CountedPtr<Corvath::ITexture> texture1,
                              Corvath::CountedPtr<Corvath::ITexture> texture2)
{
    m_Texture1 = std::move(texture1);
    m_Texture2 = std::move(texture2);
}

void CPlayerGlow::Spin(const float dt)
{
    constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
    const float step = dt * std::numbers::pi_v<float> / 4.0f;
    // Wrapping by whole turns leaves the picture unchanged and stops the angles from growing until
    // float steps get coarse.
    m_Angle1 = std::fmod(m_Angle1 + step, kTurn);
    m_Angle2 = std::fmod(m_Angle2 - step, kTurn);
}
