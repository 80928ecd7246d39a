#pragma once

#include "Graphics/Texture.h"
#include "Toolbox/CountedPtr.h"

#include <cstdint>

// The glow under a player's ship and at its aim point: two textures in the profile's two colours, each
// turning its own way at a quarter turn per second.
class CPlayerGlow
{
public:
    void SetColours(uint32_t colour1, uint32_t colour2)
    {
        m_Colour1 = colour1;
        m_Colour2 = colour2;
    }
    void SetTextures(Corvath::CountedPtr<Corvath::ITexture> texture1,
                     Corvath::CountedPtr<Corvath::ITexture> texture2);
    // Angle 1 turns up, angle 2 down, each kept within +-2 pi.
    void Spin(float dt);

    uint32_t GetColour1() const { return m_Colour1; }
    uint32_t GetColour2() const { return m_Colour2; }
    Corvath::ITexture* GetTexture1() const { return m_Texture1.Get(); }
    Corvath::ITexture* GetTexture2() const { return m_Texture2.Get(); }
    float GetAngle1() const { return m_Angle1; }
    float GetAngle2() const { return m_Angle2; }

private:
    uint32_t m_Colour1 = 0;
    uint32_t m_Colour2 = 0;
    Corvath::CountedPtr<Corvath::ITexture> m_Texture1;
    Corvath::CountedPtr<Corvath::ITexture> m_Texture2;
    float m_Angle1 = 0.0f;
    float m_Angle2 = 0.0f;
};
