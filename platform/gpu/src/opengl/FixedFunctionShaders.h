#pragma once

#include "FixedFunctionKey.h"

#include <string>

namespace platform::gpu
{

// GLSL that does what Direct3D's fixed-function pipeline does for the states of a key. The vertex half
// hands on what ShaderInterface.h describes, so either half works with a shader of the caller's.
std::string FixedVertexShaderSource(const FixedVertexKey& key);
std::string FixedPixelShaderSource(const FixedPixelKey& key);

// The uniforms the generated shaders read.
namespace fixed_uniform
{
constexpr const char* kWorld = "qt_World";
constexpr const char* kView = "qt_View";
constexpr const char* kProjection = "qt_Projection";
constexpr const char* kClipPlanes = "qt_ClipPlanes";
constexpr const char* kViewport = "qt_Viewport";     // x, y, width, height in pixels
constexpr const char* kDepthRange = "qt_DepthRange"; // minZ, maxZ
constexpr const char* kPixelShift = "qt_PixelShift"; // see PixelShift
constexpr const char* kTextureFactor = "qt_TextureFactor";
constexpr const char* kStageConstants = "qt_StageConstants";
} // namespace fixed_uniform

} // namespace platform::gpu
