#pragma once

#include "Gl.h"
#include "GlContext.h"

#include "DeviceCore.h"

#include <memory>

namespace platform::gpu
{

// Points the vertex array at the streams of the draw in the layout of the bound declaration: each
// element at the attribute location ShaderInterface.h gives it. DrawPrimitiveUP's vertices go through
// userVertices as stream 0.
void BindVertexInput(GLuint vertexArray, const DeviceState& state, const DrawRequest& request,
                     GLuint userVertices, const std::shared_ptr<GlContext>& context);

} // namespace platform::gpu
