/*
 * Sets a game's ambient and directional light from three numeric options. Both effects pass each
 * option through LightComponent, then give the game the colour with full alpha, so the rules for
 * scale and range live in that one function. Without a game they do nothing.
 */
#include "Trigger/LightEffects.h"

#include "Core/Game.h"

#include "Interface/GuiMath.h"

#include <algorithm>
#include <cmath>

namespace
{

// 1/255 as the 32-bit float 0x3B808081.
constexpr float kByteScale = 1.0f / 255.0f;

} // namespace

float LightComponent(const float value)
{
    // This test comes first because not a number compares false with everything and would pass
    // through the clamp unchanged.
    if (std::isnan(value))
    {
        return 0.0f;
    }
    // The scale is chosen per component: 255 becomes 1 and 51 becomes 0.2, but 1 itself stays full
    // brightness. 300 scales to about 1.18 and is then cut to 1; -5 becomes 0.
    const float scaled = value > 1.0f ? value * kByteScale : value;
    return std::clamp(scaled, 0.0f, 1.0f);
}

CEffectAmbientLightColor::CEffectAmbientLightColor()
    : TResolvingEffect({kOptionConstantOrVariable, kOptionConstantOrVariable, kOptionConstantOrVariable},
                       "Set Ambient Light to {}[RED], {}[GREEN], {}[BLUE]")
{
}

void CEffectAmbientLightColor::Execute(IGameObject* /*target*/)
{
    if (m_Game == nullptr)
    {
        return;
    }
    const float r = LightComponent(ValueOfOption(0));
    const float g = LightComponent(ValueOfOption(1));
    const float b = LightComponent(ValueOfOption(2));
    m_Game->SetAmbientColour(Corvath::ColorToARGB(r, g, b, 1.0f));
}

CEffectDirectionalLightColor::CEffectDirectionalLightColor()
    : TResolvingEffect({kOptionConstantOrVariable, kOptionConstantOrVariable, kOptionConstantOrVariable},
                       "Set Directional Light to {}[RED], {}[GREEN], {}[BLUE]")
{
}

void CEffectDirectionalLightColor::Execute(IGameObject* /*target*/)
{
    if (m_Game == nullptr)
    {
        return;
    }
    const float r = LightComponent(ValueOfOption(0));
    const float g = LightComponent(ValueOfOption(1));
    const float b = LightComponent(ValueOfOption(2));
    m_Game->SetDirectionalLightColor(r, g, b, 1.0f);
}
