#pragma once

#include "platform/gpu/DeviceState.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>

namespace platform::gpu
{

// When each part of a device's state last changed, so that a device can leave what it set on the
// graphics card alone while its sources stay the same. Every stamp is drawn from one rising counter: a
// stamp is never repeated, and the largest stamp of a group changes whenever any member of it does.
struct StateStamps
{
    std::array<uint64_t, std::tuple_size_v<decltype(DeviceState::renderStates)>> renderStates{};
    uint64_t anyRenderState = 0;
    std::array<uint64_t, kMaxTextureStages> samplers{};    // any sampler state of the sampler
    std::array<uint64_t, kMaxTextureStages> stageStates{}; // any texture stage state of the stage
    uint64_t anyStageState = 0;
    uint64_t stageConstants = 0; // the constant of any stage
    uint64_t world = 0;
    uint64_t view = 0;
    uint64_t projection = 0;
    uint64_t textureTransforms = 0;
    uint64_t lights = 0; // the lights and which of them are enabled
    uint64_t material = 0;
    uint64_t clipPlanes = 0;
    uint64_t viewport = 0;
    uint64_t scissorRect = 0;
    uint64_t anyTexture = 0;
    uint64_t vertexDeclaration = 0;
    uint64_t renderTargets = 0; // any of the four
    uint64_t streams = 0;       // any stream source
    uint64_t indices = 0;
    uint64_t shaders = 0; // the vertex or the pixel shader

    uint64_t Of(RenderState state) const { return renderStates[static_cast<uint32_t>(state)]; }
    uint64_t Latest(std::initializer_list<RenderState> states) const
    {
        uint64_t latest = 0;
        for (const RenderState state : states)
        {
            latest = std::max(latest, Of(state));
        }
        return latest;
    }
};

} // namespace platform::gpu
