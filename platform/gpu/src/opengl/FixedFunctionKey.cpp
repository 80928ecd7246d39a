#include "FixedFunctionKey.h"

namespace platform::gpu
{

namespace
{
StageTexture StageTextureOf(const BaseTexture* texture)
{
    if (texture == nullptr)
    {
        return StageTexture::None;
    }
    return texture->GetType() == TextureType::Volume ? StageTexture::Volume : StageTexture::Texture2D;
}

uint8_t Byte(uint32_t value)
{
    return static_cast<uint8_t>(value);
}
} // namespace

FixedVertexKey MakeFixedVertexKey(const DeviceState& state)
{
    FixedVertexKey key;
    for (const VertexElement& element : state.vertexDeclaration->GetElements())
    {
        switch (element.usage)
        {
        case VertexUsagePositionT:
            key.pretransformed = true;
            break;
        case VertexUsageColor:
            (element.usageIndex == 0 ? key.hasDiffuse : key.hasSpecular) = true;
            break;
        case VertexUsageTexCoord:
            key.texCoordMask = Byte(key.texCoordMask | (1u << element.usageIndex));
            break;
        default:
            break;
        }
    }
    const uint32_t planeBits = (1u << kMaxClipPlanes) - 1;
    key.clipPlaneMask = key.pretransformed ? 0 : Byte(state.Get(RenderState::ClipPlaneEnable) & planeBits);
    key.flatShading = state.Get(RenderState::ShadeMode) == ShadeFlat;
    return key;
}

FixedPixelKey MakeFixedPixelKey(const DeviceState& state)
{
    FixedPixelKey key;
    for (uint32_t stage = 0; stage < kMaxTextureStages; ++stage)
    {
        const uint32_t colorOp = state.Get(stage, TextureStageState::ColorOp);
        if (colorOp == TextureOpDisable)
        {
            break;
        }
        // The high bits of the coordinate index choose generated coordinates, not yet emulated.
        const uint32_t texCoordIndex = state.Get(stage, TextureStageState::TexCoordIndex) & 0xFFFF;
        key.stages[stage] = {Byte(colorOp),
                             Byte(state.Get(stage, TextureStageState::ColorArg1)),
                             Byte(state.Get(stage, TextureStageState::ColorArg2)),
                             Byte(state.Get(stage, TextureStageState::AlphaOp)),
                             Byte(state.Get(stage, TextureStageState::AlphaArg1)),
                             Byte(state.Get(stage, TextureStageState::AlphaArg2)),
                             Byte(texCoordIndex < kMaxTextureStages ? texCoordIndex : 0),
                             StageTextureOf(state.textures[stage].get())};
        key.stageCount = Byte(stage + 1);
    }
    key.flatShading = state.Get(RenderState::ShadeMode) == ShadeFlat;
    return key;
}

} // namespace platform::gpu
