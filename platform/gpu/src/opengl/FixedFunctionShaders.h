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
constexpr const char* kWorldViewProjection = "qt_WorldViewProjection"; // where nothing needs the world space
constexpr const char* kWorld = "qt_World";
constexpr const char* kView = "qt_View";
constexpr const char* kProjection = "qt_Projection";
constexpr const char* kClipPlanes = "qt_ClipPlanes";
constexpr const char* kViewport = "qt_Viewport";     // x, y, width, height in pixels
constexpr const char* kDepthRange = "qt_DepthRange"; // minZ, maxZ
constexpr const char* kPixelShift = "qt_PixelShift"; // see PixelShift
constexpr const char* kTextureFactor = "qt_TextureFactor";
constexpr const char* kStageConstants = "qt_StageConstants";
constexpr const char* kFogColor = "qt_FogColor";
constexpr const char* kFogParameters = "qt_FogParameters";   // end, 1 / (end - start), density
constexpr const char* kAlphaReference = "qt_AlphaReference"; // 0 to 255

// Lighting, in view space as Direct3D lights.
constexpr const char* kNormalMatrix = "qt_NormalMatrix"; // the inverse transpose of world × view
constexpr const char* kGlobalAmbient = "qt_GlobalAmbient";
constexpr const char* kMaterialDiffuse = "qt_MaterialDiffuse";
constexpr const char* kMaterialAmbient = "qt_MaterialAmbient";
constexpr const char* kMaterialSpecular = "qt_MaterialSpecular";
constexpr const char* kMaterialEmissive = "qt_MaterialEmissive";
constexpr const char* kMaterialPower = "qt_MaterialPower";
constexpr const char* kLightDiffuse = "qt_LightDiffuse";
constexpr const char* kLightSpecular = "qt_LightSpecular";
constexpr const char* kLightAmbient = "qt_LightAmbient";
constexpr const char* kLightPosition = "qt_LightPosition";
constexpr const char* kLightDirection = "qt_LightDirection";
constexpr const char* kLightAttenuation = "qt_LightAttenuation"; // attenuation 0, 1, 2, range
constexpr const char* kLightCone = "qt_LightCone";               // cos(theta / 2), cos(phi / 2), falloff
} // namespace fixed_uniform

} // namespace platform::gpu
