#pragma once

#include "Gl.h"
#include "GlStateShadow.h"

#include "platform/gpu/DeviceState.h"

namespace platform::gpu
{

// The GL settings that stay the same for the device's life: clockwise front faces and flat shading from the
// first vertex. Direct3D's clip space (depth 0 to w, y up on screen) comes with the rasterizer state, as its
// origin depends on the framebuffer's order of rows.
void SetDirect3DConventions();

// How the bound framebuffer counts its rows: from the top, as Direct3D does (every framebuffer of the
// device's own), or from the bottom (the window's), then of this height.
struct RowOrder
{
    bool fromBottom = false;
    int32_t height = 0;

    // The GL row of the first of these rows, counted from the top.
    GLint FirstRow(int32_t top, int32_t rows) const { return fromBottom ? height - top - rows : top; }
    // Where clip space's y axis goes up, for glClipControl.
    GLenum ClipOrigin() const { return fromBottom ? GL_LOWER_LEFT : GL_UPPER_LEFT; }
};

// Viewport, culling, fill mode, scissor and clip planes.
void ApplyRasterizerState(const DeviceState& state, const RowOrder& rows, GlStateShadow& gl);
// Depth, stencil, blending, colour writes and dithering; the alpha test too under a caller's pixel shader
// (the generated pixel half tests alpha itself).
void ApplyOutputState(const DeviceState& state, bool callersPixelShader, GlStateShadow& gl);
void ApplySamplerState(GLuint sampler, const DeviceState& state, uint32_t stage, GlStateShadow& gl);

} // namespace platform::gpu
