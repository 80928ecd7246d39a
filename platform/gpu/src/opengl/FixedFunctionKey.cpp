/*
 * Condenses Direct3D device state into two small comparable keys, one for the generated vertex
 * shader and one for the pixel shader, and reports how recently the state behind each key changed.
 * The makers store a fixed default where a feature is off, so states that need the same shader
 * tend to compare equal. The vertex declaration is read first, because the clip planes, lighting
 * and material sources depend on what the vertices carry. The stamp functions must stay in step
 * with the makers: a state read by a maker but absent from its stamp would let a cached key go
 * stale.
 */
#include "FixedFunctionKey.h"

#include <algorithm>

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

void ReadVertexElements(const VertexDeclaration& declaration, FixedVertexKey& key)
{
    // Elements may come in any order, since each one only sets flags and never clears them.
    for (const VertexElement& element : declaration.GetElements())
    {
        switch (element.usage)
        {
        case VertexUsagePositionT:
            key.pretransformed = true;
            break;
        case VertexUsageNormal:
            // The OR keeps a normal found earlier when a later element has a non-zero index; only
            // index 0 counts.
            key.hasNormal = key.hasNormal || element.usageIndex == 0;
            break;
        case VertexUsageColor:
            (element.usageIndex == 0 ? key.hasDiffuse : key.hasSpecular) = true;
            break;
        case VertexUsageTexCoord:
            // Coordinates 0 and 2 give binary 101, so 5. The cast keeps the low eight bits, so
            // index 8 would leave no trace.
            key.texCoordMask = Byte(key.texCoordMask | (1u << element.usageIndex));
            break;
        default:
            break;
        }
    }
}

// A colour taken from the vertex needs the vertex to carry it; otherwise the material's serves.
uint8_t MaterialSourceOf(const DeviceState& state, RenderState sourceState, const FixedVertexKey& key)
{
    if (state.Get(RenderState::ColorVertex) == 0)
    {
        return MaterialSourceMaterial;
    }
    const uint32_t source = state.Get(sourceState);
    // The shader text names the vertex colour input directly, and that input is declared only when
    // the vertex has it. Choosing Color1 without a diffuse colour would therefore produce GLSL
    // that does not compile.
    if ((source == MaterialSourceColor1 && key.hasDiffuse) ||
        (source == MaterialSourceColor2 && key.hasSpecular))
    {
        return Byte(source);
    }
    return MaterialSourceMaterial;
}

// Needs the vertex element flags already filled in: pretransformed decides whether lighting runs,
// and the colour flags decide the material sources.
void ReadLighting(const DeviceState& state, FixedVertexKey& key)
{
    // Direct3D does not light vertices that are already on screen.
    key.lighting = !key.pretransformed && state.Get(RenderState::Lighting) != 0;
    // Leaving here keeps the remaining lighting fields at their defaults, so changing a light or a
    // material source while lighting is off does not call for another shader.
    if (!key.lighting)
    {
        return;
    }
    key.specular = state.Get(RenderState::SpecularEnable) != 0;
    key.normalizeNormals = state.Get(RenderState::NormalizeNormals) != 0;
    for (uint32_t light = 0; light < kMaxLights; ++light)
    {
        // The array position stays the light's slot number, because the shader uses it to index
        // the light uniforms. Disabled slots are not compacted away.
        key.lightTypes[light] = state.lightEnabled[light] ? Byte(state.lights[light].type) : 0;
    }
    key.diffuseSource = MaterialSourceOf(state, RenderState::DiffuseMaterialSource, key);
    key.ambientSource = MaterialSourceOf(state, RenderState::AmbientMaterialSource, key);
    key.specularSource = MaterialSourceOf(state, RenderState::SpecularMaterialSource, key);
    key.emissiveSource = MaterialSourceOf(state, RenderState::EmissiveMaterialSource, key);
}

FixedStageKey MakeStageKey(const DeviceState& state, uint32_t stage)
{
    // The high bits of the coordinate index choose generated coordinates, not emulated.
    const uint32_t texCoordIndex = state.Get(stage, TextureStageState::TexCoordIndex) & 0xFFFF;
    // The values fill FixedStageKey by position, so their order must match its fields. A
    // coordinate index of 0x20001 has been masked to 1 by now, and one beyond the last stage
    // becomes 0.
    return {Byte(state.Get(stage, TextureStageState::ColorOp)),
            Byte(state.Get(stage, TextureStageState::ColorArg0)),
            Byte(state.Get(stage, TextureStageState::ColorArg1)),
            Byte(state.Get(stage, TextureStageState::ColorArg2)),
            Byte(state.Get(stage, TextureStageState::AlphaOp)),
            Byte(state.Get(stage, TextureStageState::AlphaArg0)),
            Byte(state.Get(stage, TextureStageState::AlphaArg1)),
            Byte(state.Get(stage, TextureStageState::AlphaArg2)),
            Byte(texCoordIndex < kMaxTextureStages ? texCoordIndex : 0),
            StageTextureOf(state.textures[stage].get())};
}

// Direct3D takes the depth for fog from the depth buffer when the projection's last column is that of an
// affine transform, and the distance from the eye otherwise.
FogDepth FogDepthOf(const Matrix& projection)
{
    // With row vectors this column produces clip-space w. At (0, 0, 0, 1) w is 1 for any point and
    // tells nothing about distance; a column such as (0, 0, 1, 0) makes w the view-space z.
    const bool affine = projection.At(0, 3) == 0.0f && projection.At(1, 3) == 0.0f &&
                        projection.At(2, 3) == 0.0f && projection.At(3, 3) == 1.0f;
    return affine ? FogDepth::DeviceZ : FogDepth::EyeW;
}

void ReadFog(const DeviceState& state, FixedPixelKey& key)
{
    const uint32_t mode = state.Get(RenderState::FogTableMode);
    // The range test relies on FogExp and FogLinear being the lowest and highest table modes.
    // Returning early also leaves fogDepth at its default, so the projection does not split keys
    // while fog is off.
    if (state.Get(RenderState::FogEnable) == 0 || mode < FogExp || mode > FogLinear)
    {
        return;
    }
    key.fogMode = Byte(mode);
    key.fogDepth = FogDepthOf(state.projection);
}

uint8_t AlphaTestOf(const DeviceState& state)
{
    const uint32_t compare = state.Get(RenderState::AlphaFunc);
    // CompareAlways rejects nothing, so it shares the value 0 with a disabled test. CompareNever
    // stays in the key because it must discard pixels.
    const bool testing =
        state.Get(RenderState::AlphaTestEnable) != 0 && compare >= CompareNever && compare < CompareAlways;
    return testing ? Byte(compare) : 0;
}
} // namespace

FixedVertexKey MakeFixedVertexKey(const DeviceState& state)
{
    FixedVertexKey key;
    // The declaration is dereferenced without a test, so one must be set before a key is made.
    ReadVertexElements(*state.vertexDeclaration, key);
    const uint32_t planeBits = (1u << kMaxClipPlanes) - 1;
    // Pretransformed vertices have no world position to measure against a plane, so the mask is
    // dropped for them. With six planes, planeBits would be 0x3F.
    key.clipPlaneMask = key.pretransformed ? 0 : Byte(state.Get(RenderState::ClipPlaneEnable) & planeBits);
    key.flatShading = state.Get(RenderState::ShadeMode) == ShadeFlat;
    ReadLighting(state, key);
    return key;
}

FixedPixelKey MakeFixedPixelKey(const DeviceState& state)
{
    FixedPixelKey key;
    for (uint32_t stage = 0; stage < kMaxTextureStages; ++stage)
    {
        // The first disabled stage ends the chain even if later ones are enabled: with 0 and 1
        // active, 2 disabled and 3 active, stageCount is 2. The unused entries keep their defaults
        // and so do not affect comparison.
        if (state.Get(stage, TextureStageState::ColorOp) == TextureOpDisable)
        {
            break;
        }
        key.stages[stage] = MakeStageKey(state, stage);
        key.stageCount = Byte(stage + 1);
    }
    key.flatShading = state.Get(RenderState::ShadeMode) == ShadeFlat;
    key.addSpecular = state.Get(RenderState::SpecularEnable) != 0;
    ReadFog(state, key);
    key.alphaTest = AlphaTestOf(state);
    return key;
}

// These name every state the makers above read.
uint64_t FixedVertexKeyStamp(const StateStamps& stamps)
{
    const uint64_t renderStates =
        stamps.Latest({RenderState::ClipPlaneEnable, RenderState::ShadeMode, RenderState::Lighting,
                       RenderState::SpecularEnable, RenderState::NormalizeNormals, RenderState::ColorVertex,
                       RenderState::DiffuseMaterialSource, RenderState::AmbientMaterialSource,
                       RenderState::SpecularMaterialSource, RenderState::EmissiveMaterialSource});
    // The newest of the stamps decides, so a change to any one source is enough to move the
    // result.
    return std::max({renderStates, stamps.vertexDeclaration, stamps.lights});
}

uint64_t FixedPixelKeyStamp(const StateStamps& stamps)
{
    const uint64_t renderStates =
        stamps.Latest({RenderState::ShadeMode, RenderState::SpecularEnable, RenderState::FogTableMode,
                       RenderState::FogEnable, RenderState::AlphaFunc, RenderState::AlphaTestEnable});
    // The projection counts here only because the fog depth choice is derived from it.
    return std::max({renderStates, stamps.anyStageState, stamps.anyTexture, stamps.projection});
}

} // namespace platform::gpu
