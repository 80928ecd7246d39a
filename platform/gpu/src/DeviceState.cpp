/*
 * Finds a transform's place in the state and builds the state a device starts from. Both
 * GetTransform overloads share one template, so reads and writes reach the same slot. Defaults
 * takes its values from the state tables and fits the viewport and scissor rectangle to the back
 * buffer.
 */
#include "platform/gpu/DeviceState.h"

#include "StateTables.h"

namespace platform::gpu
{

namespace
{
// State is deduced as const or not, so one switch serves both overloads.
template <typename State> auto& TransformSlot(State& state, TransformState transform)
{
    switch (transform)
    {
    case TransformState::World:
        return state.world;
    case TransformState::View:
        return state.view;
    case TransformState::Projection:
        return state.projection;
    default:
        // Texture0 + 2 gives entry 2; the value must lie within the texture transforms.
        return state.textureTransforms[static_cast<uint32_t>(transform) -
                                       static_cast<uint32_t>(TransformState::Texture0)];
    }
}
} // namespace

const Matrix& DeviceState::GetTransform(TransformState state) const
{
    return TransformSlot(*this, state);
}

Matrix& DeviceState::GetTransform(TransformState state)
{
    return TransformSlot(*this, state);
}

DeviceState DeviceState::Defaults(uint32_t backBufferWidth, uint32_t backBufferHeight)
{
    DeviceState state;
    for (const StateInfo& info : RenderStateTable())
    {
        state.renderStates[info.number] = info.defaultValue;
    }
    for (uint32_t stage = 0; stage < kMaxTextureStages; ++stage)
    {
        for (const StateInfo& info : SamplerStateTable())
        {
            state.samplerStates[stage][info.number] = info.defaultValue;
        }
        for (const StateInfo& info : TextureStageStateTable())
        {
            // These defaults differ by stage, so the table supplies just the state's number.
            state.stageStates[stage][info.number] =
                DefaultTextureStageState(stage, static_cast<TextureStageState>(info.number));
        }
    }
    state.textureTransforms.fill(Matrix::Identity());
    state.viewport = {0, 0, backBufferWidth, backBufferHeight, 0.0f, 1.0f};
    state.scissorRect = {0, 0, static_cast<int32_t>(backBufferWidth), static_cast<int32_t>(backBufferHeight)};
    return state;
}

} // namespace platform::gpu
