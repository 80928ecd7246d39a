#pragma once

#include "platform/gpu/PrimitiveType.h"
#include "platform/gpu/RenderState.h"
#include "platform/gpu/SamplerState.h"
#include "platform/gpu/TextureStageState.h"
#include "platform/gpu/TransformState.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace platform::gpu
{

// A state a device knows: its number, the name logs give it and the value a new device holds.
struct StateInfo
{
    uint32_t number;
    std::string_view name;
    uint32_t defaultValue;
};

std::span<const StateInfo> RenderStateTable();
std::span<const StateInfo> SamplerStateTable();
// The defaults are those of stages 1 and later; DefaultTextureStageState knows stage 0's.
std::span<const StateInfo> TextureStageStateTable();
std::span<const StateInfo> TransformStateTable();
std::span<const StateInfo> PrimitiveTypeTable();

// Null for a number that names no state of the table; the tables above are sorted by number.
const StateInfo* FindState(std::span<const StateInfo> table, uint32_t number);

uint32_t DefaultTextureStageState(uint32_t stage, TextureStageState state);

} // namespace platform::gpu
