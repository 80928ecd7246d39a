#pragma once

#include "platform/gpu/DeviceState.h"

#include <array>
#include <compare>
#include <cstdint>

namespace platform::gpu
{

// What decides the shaders that stand in for Direct3D's fixed-function pipeline. Each program is
// generated once per distinct key. Lighting, fog, texture transforms and alpha test will add fields.

struct FixedVertexKey
{
    bool pretransformed = false; // positions already on screen (VertexUsagePositionT)
    bool hasDiffuse = false;
    bool hasSpecular = false;
    uint8_t texCoordMask = 0;  // bit n: the vertices carry texture coordinate n
    uint8_t clipPlaneMask = 0; // bit n: clip plane n is on
    bool flatShading = false;

    auto operator<=>(const FixedVertexKey&) const = default;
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
    uint8_t colorArg1 = 0;
    uint8_t colorArg2 = 0;
    uint8_t alphaOp = 0;
    uint8_t alphaArg1 = 0;
    uint8_t alphaArg2 = 0;
    uint8_t texCoordIndex = 0;
    StageTexture texture = StageTexture::None;

    auto operator<=>(const FixedStageKey&) const = default;
};

struct FixedPixelKey
{
    // The stages before the first whose colour operation is TextureOpDisable.
    uint8_t stageCount = 0;
    std::array<FixedStageKey, kMaxTextureStages> stages{};
    bool flatShading = false;

    auto operator<=>(const FixedPixelKey&) const = default;
};

FixedVertexKey MakeFixedVertexKey(const DeviceState& state);
FixedPixelKey MakeFixedPixelKey(const DeviceState& state);

} // namespace platform::gpu
