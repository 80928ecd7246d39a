/*
 * Draws a hull model pass by pass, multiplying its texture by a texture factor that changes with
 * each layer. The blend factors lay every pass over the earlier ones, so the order of the colours
 * is the order of the layers.
 */
#include "PlayerShip/HullLayers.h"

#include "Graphics/Graphics.h"
#include "Graphics/Model.h"
#include "Graphics/RenderState.h"

#include "platform/gpu/RenderState.h"
#include "platform/gpu/TextureStageState.h"

namespace
{
constexpr uint32_t kOpaque = 0xFF000000u;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;
} // namespace

void DrawHullLayers(Corvath::IGraphics& graphics, Corvath::CModel& model, const uint32_t firstColour,
                    const uint32_t secondColour)
{
    graphics.SetTextureColorOp(0, platform::gpu::TextureOpModulate);
    graphics.SetTextureColorArg0(0, Corvath::TextureArgument::kTexture);
    graphics.SetTextureColorArg1(0, Corvath::TextureArgument::kTextureFactor);
    graphics.SetTextureAlphaMode(0, platform::gpu::TextureOpSelectArg1);
    graphics.SetTextureAlphaArg0(0, Corvath::TextureArgument::kTexture);
    graphics.SetSrcBlend(platform::gpu::BlendSrcAlpha);
    graphics.SetDestBlend(platform::gpu::BlendInvSrcAlpha);
    // Indexed by pass. The OR forces full alpha and keeps the tint: 0x00336699 becomes 0xFF336699.
    const uint32_t colours[kHullLayers] = {firstColour | kOpaque, secondColour | kOpaque, kOpaqueWhite};
    for (int32_t layer = 0; layer < kHullLayers; ++layer)
    {
        graphics.SetTextureFactor(colours[layer]);
        model.DrawPass(graphics, layer);
    }
    // Only the colour argument and the factor are put back; the blend factors and alpha mode stay
    // as set above.
    graphics.SetTextureColorArg1(0, Corvath::TextureArgument::kDiffuse);
    graphics.SetTextureFactor(kOpaqueWhite);
}
