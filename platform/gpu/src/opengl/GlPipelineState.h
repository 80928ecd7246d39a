#pragma once

#include "Gl.h"
#include "GlStateShadow.h"

#include "platform/gpu/DeviceState.h"

namespace platform::gpu
{

// The GL settings that stay the same for the device's life: Direct3D's clip space (depth 0 to w, the
// first row on top), clockwise front faces and flat shading from the first vertex.
void SetDirect3DConventions();

// Viewport, culling, fill mode, scissor and clip planes.
void ApplyRasterizerState(const DeviceState& state, GlStateShadow& gl);
// Depth, stencil, blending, colour writes and dithering; the alpha test too under a caller's pixel shader
// (the generated pixel half tests alpha itself).
void ApplyOutputState(const DeviceState& state, bool callersPixelShader, GlStateShadow& gl);
void ApplySamplerState(GLuint sampler, const DeviceState& state, uint32_t stage, GlStateShadow& gl);

} // namespace platform::gpu
