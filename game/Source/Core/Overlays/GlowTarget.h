#pragma once

#include "platform/gpu/Matrix.h"
#include "platform/gpu/Rect.h"

#include <cstdint>

namespace Corvath
{
class IGraphics;
} // namespace Corvath

class CPostProcessing;

// While it lives, drawing goes into the core's first render target with the core's shared shader pair,
// "wvp" and the colour set; the back buffer, the frame's viewport and no shaders come back at its end.
class CGlowTarget
{
public:
    CGlowTarget(Corvath::IGraphics& graphics, const CPostProcessing& glow, const platform::gpu::Matrix& wvp,
                uint32_t colour);
    ~CGlowTarget();
    CGlowTarget(const CGlowTarget&) = delete;
    CGlowTarget& operator=(const CGlowTarget&) = delete;

    // The target and both shaders exist.
    static bool IsReady(const CPostProcessing* glow);
    // No texture, no depth test or writes, no lighting, no face culling.
    static void SetStates(Corvath::IGraphics& graphics);

private:
    Corvath::IGraphics& m_Graphics;
    const platform::gpu::Rect m_Viewport;
};
