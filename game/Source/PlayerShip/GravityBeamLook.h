#pragma once

#include "Graphics/OldMaterial.h"
#include "Math/Vector3.h"

#include <cstdint>

namespace Corvath
{
class CSpline;
class IGraphics;
class IPixelShader;
class ITexture;
class IVertexShader;
} // namespace Corvath

// What a player ship's gravity beam is drawn with: a ribbon through three points, the noise volume and
// "Data/gravity.png" as its material, the shared vertex shader and "Data/border.psh". Made on the graphics
// object that first draws it; a file that does not load leaves the beam undrawn.
class CGravityBeamLook
{
public:
    // The ribbon's half width.
    static constexpr float kHalfWidth = 0.5f;

    explicit CGravityBeamLook(Corvath::IGraphics& graphics);
    ~CGravityBeamLook();
    CGravityBeamLook(const CGravityBeamLook&) = delete;
    CGravityBeamLook& operator=(const CGravityBeamLook&) = delete;

    bool IsComplete() const;
    // From the ship through the point 3 ahead of it to the held end, in the colour, burning at the time in
    // seconds.
    void Draw(Corvath::IGraphics& graphics, const Corvath::Vector3& ship, float angle,
              const Corvath::Vector3& heldEnd, uint32_t colour, float time);

private:
    void SetShaders(Corvath::IGraphics& graphics, float time);

    Corvath::ITexture* m_NoiseVolume = nullptr;
    Corvath::ITexture* m_BeamTexture = nullptr;
    Corvath::IVertexShader* m_VertexShader = nullptr;
    Corvath::IPixelShader* m_PixelShader = nullptr;
    Corvath::CSpline* m_Spline = nullptr;
};
