#pragma once

#include "StateStamps.h"

#include "platform/gpu/DeviceState.h"

#include <array>
#include <compare>
#include <cstdint>

namespace platform::gpu
{

// What decides the shaders that stand in for Direct3D's fixed-function pipeline. Each program is
// generated once per distinct key; values that a key does not hold arrive as uniforms.

struct FixedVertexKey
{
    bool pretransformed = false; // positions already on screen (VertexUsagePositionT)
    bool hasNormal = false;
    bool hasDiffuse = false;
    bool hasSpecular = false;
    uint8_t texCoordMask = 0;  // bit n: the vertices carry texture coordinate n
    uint8_t clipPlaneMask = 0; // bit n: clip plane n is on
    bool flatShading = false;

    // Lighting; all of it stays at its zero value while lighting is off.
    bool lighting = false;
    bool specular = false;
    bool normalizeNormals = false;
    std::array<uint8_t, kMaxLights> lightTypes{}; // LightType of each enabled light, 0 for a disabled one
    // MaterialSource of each colour, already MaterialSourceMaterial where the vertex lacks the colour.
    uint8_t diffuseSource = MaterialSourceMaterial;
    uint8_t ambientSource = MaterialSourceMaterial;
    uint8_t specularSource = MaterialSourceMaterial;
    uint8_t emissiveSource = MaterialSourceMaterial;

    auto operator<=>(const FixedVertexKey&) const =
        default; // NOLINT(modernize-use-nullptr): tidy misreads the 0 <=> result
};

enum class StageTexture : uint8_t
{
    None,
    Texture2D,
    Volume,
};

struct FixedStageKey
{
    uint8_t colorOp = 0;
    uint8_t colorArg0 = 0;
    uint8_t colorArg1 = 0;
    uint8_t colorArg2 = 0;
    uint8_t alphaOp = 0;
    uint8_t alphaArg0 = 0;
    uint8_t alphaArg1 = 0;
    uint8_t alphaArg2 = 0;
    uint8_t texCoordIndex = 0;
    StageTexture texture = StageTexture::None;

    auto operator<=>(const FixedStageKey&) const =
        default; // NOLINT(modernize-use-nullptr): tidy misreads the 0 <=> result
};

// Where pixel fog reads its distance: the depth buffer's value under an affine projection, the distance
// from the eye (clip-space w) under a perspective one.
enum class FogDepth : uint8_t
{
    DeviceZ,
    EyeW,
};

struct FixedPixelKey
{
    // The stages before the first whose colour operation is TextureOpDisable.
    uint8_t stageCount = 0;
    std::array<FixedStageKey, kMaxTextureStages> stages{};
    bool flatShading = false;
    bool addSpecular = false;
    uint8_t fogMode = FogNone;
    FogDepth fogDepth = FogDepth::DeviceZ;
    // The Compare that lets a pixel pass; 0 while every pixel passes.
    uint8_t alphaTest = 0;

    auto operator<=>(const FixedPixelKey&) const =
        default; // NOLINT(modernize-use-nullptr): tidy misreads the 0 <=> result
};

FixedVertexKey MakeFixedVertexKey(const DeviceState& state);
FixedPixelKey MakeFixedPixelKey(const DeviceState& state);

// When the state a key is made from last changed: the key stays the same while this does.
uint64_t FixedVertexKeyStamp(const StateStamps& stamps);
uint64_t FixedPixelKeyStamp(const StateStamps& stamps);

} // namespace platform::gpu
