/*
 * Draws a hull's mesh into a control: it sets the transform and render state, optionally draws
 * part 0 plain, and leaves the tinted parts to DrawHullLayers.
 */
#include "Menu/CampaignMenu/HullDrawing.h"

#include "PlayerShip/HullLayers.h"

#include "Graphics/Graphics.h"
#include "Graphics/Model.h"
#include "Graphics/RenderState.h"
#include "platform/gpu/TextureStageState.h"

namespace
{
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr int32_t kCullNone = 1;
} // namespace

void DrawHull(Corvath::IGraphics& graphics, Corvath::CModel& model, const SHullDrawing& drawing)
{
    // Must be matched by the pop at the end. Only the world matrix is put back here; lighting and
    // cull mode are not restored by this function.
    graphics.PushWorldMatrix();
    graphics.TranslateWorldMatrix(drawing.m_OffsetX, drawing.m_OffsetY, 0.0f);
    platform::gpu::Matrix scaling = platform::gpu::Matrix::Identity();
    scaling.At(0, 0) = drawing.m_Scale;
    scaling.At(1, 1) = drawing.m_Scale;
    scaling.At(2, 2) = drawing.m_Scale;
    graphics.MultiplyWorldMatrix(scaling);
    graphics.SetLightingEnable(false);
    graphics.SetCullMode(kCullNone);
    if (drawing.m_UntintedBody)
    {
        // Texture times a white factor leaves the texture's own colours. This pass has to come
        // first so that the tinted layers are drawn over it.
        graphics.SetTextureColorOp(0, platform::gpu::TextureOpModulate);
        graphics.SetTextureColorArg0(0, Corvath::TextureArgument::kTexture);
        graphics.SetTextureColorArg1(0, Corvath::TextureArgument::kTextureFactor);
        graphics.SetTextureFactor(kWhite);
        model.DrawPass(graphics, 0);
    }
    DrawHullLayers(graphics, model, drawing.m_Primary, drawing.m_Secondary);
    graphics.PopWorldMatrix();
}
