/*
 * Redirects drawing into the first glow target for as long as a CGlowTarget lives. IsReady has to
 * hold beforehand, because the constructor uses the target and both shaders unchecked. SetStates
 * is a separate step for the caller, and the destructor does not undo it.
 */
#include "Core/Overlays/GlowTarget.h"

#include "Core/Overlays/PostProcessing.h"

#include "Graphics/Camera.h"
#include "Graphics/Graphics.h"
#include "Graphics/Shader.h"

namespace
{
constexpr int32_t kCullNone = 1;

// Reorders ARGB into red, green, blue, alpha from 0 to 1: 0x80FF0000 becomes {1, 0, 0, 0.502}.
platform::gpu::Vector4 ColourVector(const uint32_t argb)
{
    const auto channel = [argb](const int shift)
    { return static_cast<float>((argb >> shift) & 0xFFu) / 255.0f; };
    return {channel(16), channel(8), channel(0), channel(24)};
}
} // namespace

CGlowTarget::CGlowTarget(Corvath::IGraphics& graphics, const CPostProcessing& glow,
                         const platform::gpu::Matrix& wvp, const uint32_t colour)
    : m_Graphics(graphics), m_Viewport(graphics.GetCamera().Viewport())
{
    // The viewport was read in the initialiser list, before the target changes, and is set again
    // afterwards so that drawing keeps the frame's area.
    graphics.SetRenderTarget(0, glow.GetTarget(0));
    graphics.SetViewport(m_Viewport);
    glow.GetFullScreenShader()->SetMatrixConstantByName("wvp", wvp);
    glow.GetGlowShader()->SetVectorConstantByName("$color", ColourVector(colour));
    graphics.SetVertexShader(glow.GetFullScreenShader());
    graphics.SetPixelShader(glow.GetGlowShader());
}

CGlowTarget::~CGlowTarget()
{
    m_Graphics.SetRenderTarget(0, nullptr);
    m_Graphics.SetViewport(m_Viewport);
    m_Graphics.SetVertexShader(nullptr);
    m_Graphics.SetPixelShader(nullptr);
}

bool CGlowTarget::IsReady(const CPostProcessing* const glow)
{
    return glow != nullptr && glow->GetTarget(0) != nullptr && glow->GetFullScreenShader() != nullptr &&
           glow->GetGlowShader() != nullptr;
}

void CGlowTarget::SetStates(Corvath::IGraphics& graphics)
{
    graphics.SetTexture(0, nullptr);
    graphics.SetDepthEnable(false);
    graphics.SetDepthWriteEnable(false);
    graphics.SetLightingEnable(false);
    graphics.SetCullMode(kCullNone);
}
