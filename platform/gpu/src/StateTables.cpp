/*
 * Holds the numbers, names and starting values of device states in constant tables and finds a row
 * by binary search on its number. Small builder functions turn typed enum values into the number
 * column, and a compile-time check keeps the tables in the ascending order that the search needs.
 * The exported functions return spans over these tables, so callers share static data. Texture
 * stage defaults also depend on the stage, so DefaultTextureStageState settles three states itself
 * and takes the others from the table.
 */
#include "StateTables.h"

#include <algorithm>
#include <array>

namespace platform::gpu
{

namespace
{
// Switch states are stored in the same 32-bit column as enum values, colours and float bits, so on
// and off are written as plain numbers.
constexpr uint32_t kTrue = 1;
constexpr uint32_t kFalse = 0;

// The typed parameter makes the compiler reject a row built from another table's enum, which a
// bare number would let through.
constexpr StateInfo Render(RenderState state, std::string_view name, uint32_t defaultValue)
{
    return {static_cast<uint32_t>(state), name, defaultValue};
}

// The values of a device that was just created with an automatic depth buffer.
constexpr auto kRenderStates = std::to_array<StateInfo>({
    Render(RenderState::ZEnable, "ZEnable", ZBufferOn),
    Render(RenderState::FillMode, "FillMode", FillSolid),
    Render(RenderState::ShadeMode, "ShadeMode", ShadeGouraud),
    Render(RenderState::ZWriteEnable, "ZWriteEnable", kTrue),
    Render(RenderState::AlphaTestEnable, "AlphaTestEnable", kFalse),
    Render(RenderState::SrcBlend, "SrcBlend", BlendOne),
    Render(RenderState::DestBlend, "DestBlend", BlendZero),
    Render(RenderState::CullMode, "CullMode", CullCounterClockwise),
    Render(RenderState::ZFunc, "ZFunc", CompareLessEqual),
    Render(RenderState::AlphaRef, "AlphaRef", 0),
    Render(RenderState::AlphaFunc, "AlphaFunc", CompareAlways),
    Render(RenderState::DitherEnable, "DitherEnable", kFalse),
    Render(RenderState::AlphaBlendEnable, "AlphaBlendEnable", kFalse),
    Render(RenderState::FogEnable, "FogEnable", kFalse),
    Render(RenderState::SpecularEnable, "SpecularEnable", kFalse),
    Render(RenderState::FogColor, "FogColor", 0),
    Render(RenderState::FogTableMode, "FogTableMode", FogNone),
    Render(RenderState::FogStart, "FogStart", FloatBits(0.0f)),
    Render(RenderState::FogEnd, "FogEnd", FloatBits(1.0f)),
    Render(RenderState::FogDensity, "FogDensity", FloatBits(1.0f)),
    Render(RenderState::StencilEnable, "StencilEnable", kFalse),
    Render(RenderState::StencilFail, "StencilFail", StencilOpKeep),
    Render(RenderState::StencilZFail, "StencilZFail", StencilOpKeep),
    Render(RenderState::StencilPass, "StencilPass", StencilOpKeep),
    Render(RenderState::StencilFunc, "StencilFunc", CompareAlways),
    Render(RenderState::StencilRef, "StencilRef", 0),
    Render(RenderState::StencilMask, "StencilMask", 0xFFFFFFFF),
    Render(RenderState::StencilWriteMask, "StencilWriteMask", 0xFFFFFFFF),
    Render(RenderState::TextureFactor, "TextureFactor", 0xFFFFFFFF),
    Render(RenderState::Clipping, "Clipping", kTrue),
    Render(RenderState::Lighting, "Lighting", kTrue),
    Render(RenderState::Ambient, "Ambient", 0),
    Render(RenderState::ColorVertex, "ColorVertex", kTrue),
    Render(RenderState::NormalizeNormals, "NormalizeNormals", kFalse),
    Render(RenderState::DiffuseMaterialSource, "DiffuseMaterialSource", MaterialSourceColor1),
    Render(RenderState::SpecularMaterialSource, "SpecularMaterialSource", MaterialSourceColor2),
    Render(RenderState::AmbientMaterialSource, "AmbientMaterialSource", MaterialSourceMaterial),
    Render(RenderState::EmissiveMaterialSource, "EmissiveMaterialSource", MaterialSourceMaterial),
    Render(RenderState::ClipPlaneEnable, "ClipPlaneEnable", 0),
    Render(RenderState::PointSize, "PointSize", FloatBits(1.0f)),
    Render(RenderState::PointSizeMin, "PointSizeMin", FloatBits(1.0f)),
    Render(RenderState::PointSizeMax, "PointSizeMax", FloatBits(64.0f)),
    Render(RenderState::ColorWriteEnable, "ColorWriteEnable", ColorWriteAll),
    Render(RenderState::BlendOp, "BlendOp", BlendOpAdd),
    Render(RenderState::ScissorTestEnable, "ScissorTestEnable", kFalse),
    Render(RenderState::AntialiasedLineEnable, "AntialiasedLineEnable", kFalse),
    Render(RenderState::BlendFactor, "BlendFactor", 0xFFFFFFFF),
});

// Same shape as Render, but tied to SamplerState, so a render state cannot slip into the sampler
// table.
constexpr StateInfo Sampler(SamplerState state, std::string_view name, uint32_t defaultValue)
{
    return {static_cast<uint32_t>(state), name, defaultValue};
}

// A row carries no sampler index, so these defaults are the same whichever sampler they are read
// for.
constexpr auto kSamplerStates = std::to_array<StateInfo>({
    Sampler(SamplerState::AddressU, "AddressU", AddressWrap),
    Sampler(SamplerState::AddressV, "AddressV", AddressWrap),
    Sampler(SamplerState::AddressW, "AddressW", AddressWrap),
    Sampler(SamplerState::BorderColor, "BorderColor", 0),
    Sampler(SamplerState::MagFilter, "MagFilter", FilterPoint),
    Sampler(SamplerState::MinFilter, "MinFilter", FilterPoint),
    Sampler(SamplerState::MipFilter, "MipFilter", FilterNone),
});

// The default given here is independent of the stage; states that differ by stage are handled in
// DefaultTextureStageState.
constexpr StateInfo Stage(TextureStageState state, std::string_view name, uint32_t defaultValue)
{
    return {static_cast<uint32_t>(state), name, defaultValue};
}

// The defaults of ColorOp, AlphaOp and TexCoordIndex in this table are not what
// DefaultTextureStageState returns from: it answers those three itself, so a change to one of
// these rows must be matched there.
constexpr auto kTextureStageStates = std::to_array<StateInfo>({
    Stage(TextureStageState::ColorOp, "ColorOp", TextureOpDisable),
    Stage(TextureStageState::ColorArg1, "ColorArg1", TextureArgTexture),
    Stage(TextureStageState::ColorArg2, "ColorArg2", TextureArgCurrent),
    Stage(TextureStageState::AlphaOp, "AlphaOp", TextureOpDisable),
    Stage(TextureStageState::AlphaArg1, "AlphaArg1", TextureArgTexture),
    Stage(TextureStageState::AlphaArg2, "AlphaArg2", TextureArgCurrent),
    Stage(TextureStageState::BumpEnvMat00, "BumpEnvMat00", FloatBits(0.0f)),
    Stage(TextureStageState::BumpEnvMat01, "BumpEnvMat01", FloatBits(0.0f)),
    Stage(TextureStageState::BumpEnvMat10, "BumpEnvMat10", FloatBits(0.0f)),
    Stage(TextureStageState::BumpEnvMat11, "BumpEnvMat11", FloatBits(0.0f)),
    Stage(TextureStageState::TexCoordIndex, "TexCoordIndex", 0),
    Stage(TextureStageState::BumpEnvLScale, "BumpEnvLScale", FloatBits(0.0f)),
    Stage(TextureStageState::BumpEnvLOffset, "BumpEnvLOffset", FloatBits(0.0f)),
    Stage(TextureStageState::TextureTransformFlags, "TextureTransformFlags", 0),
    Stage(TextureStageState::ColorArg0, "ColorArg0", TextureArgCurrent),
    Stage(TextureStageState::AlphaArg0, "AlphaArg0", TextureArgCurrent),
    Stage(TextureStageState::Constant, "Constant", 0),
});

// A transform's value is a matrix, which does not fit the 32-bit default column, so the zero is
// filler and says nothing about the starting matrix.
constexpr StateInfo Transform(TransformState state, std::string_view name)
{
    return {static_cast<uint32_t>(state), name, 0};
}

// Rows follow the enum's numbers and not the order of use, which is why World stands last.
constexpr auto kTransformStates = std::to_array<StateInfo>({
    Transform(TransformState::View, "View"),
    Transform(TransformState::Projection, "Projection"),
    Transform(TransformState::Texture0, "Texture0"),
    Transform(TransformState::Texture1, "Texture1"),
    Transform(TransformState::Texture2, "Texture2"),
    Transform(TransformState::Texture3, "Texture3"),
    Transform(TransformState::Texture4, "Texture4"),
    Transform(TransformState::Texture5, "Texture5"),
    Transform(TransformState::Texture6, "Texture6"),
    Transform(TransformState::Texture7, "Texture7"),
    Transform(TransformState::World, "World"),
});

// A primitive type is an argument of a draw and not a stored state, so its default is an unused
// zero.
constexpr StateInfo Primitive(PrimitiveType type, std::string_view name)
{
    return {static_cast<uint32_t>(type), name, 0};
}

// The table lets FindState tell a known primitive type from an unknown number, and supplies its
// name.
constexpr auto kPrimitiveTypes = std::to_array<StateInfo>({
    Primitive(PrimitiveType::PointList, "PointList"),
    Primitive(PrimitiveType::LineList, "LineList"),
    Primitive(PrimitiveType::LineStrip, "LineStrip"),
    Primitive(PrimitiveType::TriangleList, "TriangleList"),
    Primitive(PrimitiveType::TriangleStrip, "TriangleStrip"),
    Primitive(PrimitiveType::TriangleFan, "TriangleFan"),
});

// FindState searches by halves.
constexpr bool IsSortedByNumber(std::span<const StateInfo> table)
{
    // Compares the number column alone. Equal neighbours would pass, and FindState would then
    // return the first of them.
    return std::ranges::is_sorted(table, std::ranges::less{}, &StateInfo::number);
}
// A row put in the wrong place stops the build here; without this check the binary search could
// miss states that are in the table. A further table meant for FindState belongs in this condition
// too.
static_assert(IsSortedByNumber(kRenderStates) && IsSortedByNumber(kSamplerStates) &&
              IsSortedByNumber(kTextureStageStates) && IsSortedByNumber(kTransformStates) &&
              IsSortedByNumber(kPrimitiveTypes));
} // namespace

// The span takes its length from the array, so a new row needs no count updated, and it stays
// valid for the whole run.
std::span<const StateInfo> RenderStateTable()
{
    return kRenderStates;
}

std::span<const StateInfo> SamplerStateTable()
{
    return kSamplerStates;
}

std::span<const StateInfo> TextureStageStateTable()
{
    return kTextureStageStates;
}

std::span<const StateInfo> TransformStateTable()
{
    return kTransformStates;
}

std::span<const StateInfo> PrimitiveTypeTable()
{
    return kPrimitiveTypes;
}

// The returned pointer refers to the row inside the caller's table and lives as long as that table
// does. With rows numbered 1, 3 and 7, a search for 3 returns the second row, while 5 and 9 both
// return null.
const StateInfo* FindState(std::span<const StateInfo> table, uint32_t number)
{
    // Finds the first row whose number is not below the one sought, which may be a larger number
    // or the end of the table.
    const auto found = std::ranges::lower_bound(table, number, std::ranges::less{}, &StateInfo::number);
    // The end test has to come first, because the end iterator must not be dereferenced.
    return found == table.end() || found->number != number ? nullptr : &*found;
}

// Gives the starting value for one particular stage. The stage is not checked against a limit; a
// number beyond the device's stages gets the answers of the later stages.
uint32_t DefaultTextureStageState(uint32_t stage, TextureStageState state)
{
    switch (state)
    {
    // Stage 0 starts out modulating and the later stages start disabled, so a new device combines
    // a single texture.
    case TextureStageState::ColorOp:
        return stage == 0 ? TextureOpModulate : TextureOpDisable;
    case TextureStageState::AlphaOp:
        return stage == 0 ? TextureOpSelectArg1 : TextureOpDisable;
    // Each stage starts with the texture coordinate set of its own number: stage 3 gives 3, where
    // the table row holds 0.
    case TextureStageState::TexCoordIndex:
        return stage;
    default:
        const StateInfo* const info = FindState(kTextureStageStates, static_cast<uint32_t>(state));
        // A state number missing from the table yields 0, the same as a state whose default really
        // is 0, so this result cannot be used to test whether a state exists.
        return info == nullptr ? 0 : info->defaultValue;
    }
}

} // namespace platform::gpu
