/*
 * Draws a model pass either as it is or, below full opacity, with blending and a texture factor
 * set up around the draw.
 */
#include "Map/FadedModel.h"

#include "Graphics/Graphics.h"
#include "Graphics/Model.h"
#include "Graphics/RenderState.h"

#include "platform/gpu/TextureStageState.h"

void DrawPassWithOpacity(Corvath::IGraphics& graphics, Corvath::CModel& model, const int32_t pass,
                         const float opacity)
{
    const bool fading = opacity < 1.0f;
    if (fading)
    {
        // An opacity of 0.5 gives 127 and the factor 0x7FFFFFFF: alpha in the top byte, the colour
        // bytes left white.
        const auto alpha = static_cast<uint32_t>(opacity * 255.0f);
        graphics.SetTextureFactor(alpha << 24 | 0x00FFFFFFu);
        graphics.SetTextureAlphaMode(0, platform::gpu::TextureOpModulate);
        graphics.SetTextureAlphaArg0(0, Corvath::TextureArgument::kTexture);
        graphics.SetTextureAlphaArg1(0, Corvath::TextureArgument::kTextureFactor);
        graphics.SetAlphaBlendEnable(true);
    }
    model.DrawPass(graphics, pass);
    if (fading)
    {
        graphics.SetTextureAlphaArg1(0, Corvath::TextureArgument::kCurrent);
    }
}
