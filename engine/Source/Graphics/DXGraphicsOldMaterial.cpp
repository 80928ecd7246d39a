/*
 * Applies a simple material to the device and draws renderables with it. Each step compares the
 * material with the record of the device's states, stores the new value and sends it only if it
 * changed or if sending is forced. A bundle of references carries the material, the record and the
 * device calls through the steps. Blending runs before the stages, because their alpha operation
 * depends on the blending flag it records. Global alpha is only stored when set and takes part the
 * next time a material is applied.
 */
#include "Graphics/DXGraphics.h"

#include "Graphics/OldMaterial.h"
#include "Graphics/OldRenderable.h"
#include "Graphics/Texture.h"

#include "DeviceStateCalls.h"
#include "RecordFilter.h"
#include "TextureArgumentConversion.h"

namespace Corvath
{

namespace
{
using platform::gpu::RenderState;
using platform::gpu::SamplerState;
using platform::gpu::TextureStageState;

// What every step of applying a simple material needs.
struct SMaterialApplication
{
    // References to the caller's objects: the bundle must not outlive the SetOldMaterial call that
    // makes it.
    const COldMaterial& material;
    // Also true when state filtering is off, not only when the caller forces.
    const bool force;
    const bool globalAlpha;
    const float globalAlphaValue;
    // Written by the steps as they go, so later steps see what earlier ones stored.
    CRenderState& record;
    CDeviceStateCalls& calls;
};

uint32_t BoolValue(const bool value)
{
    return value ? 1 : 0;
}

// These two operations need the bump matrix and luminance values that ApplyBumpMapping sends.
bool IsBumpMapping(const int32_t operation)
{
    return operation == platform::gpu::TextureOpBumpEnvMap ||
           operation == platform::gpu::TextureOpBumpEnvMapLuminance;
}

// Codes 2 and 3 pick the first and second vertex colour; any other code, 0 included, falls back to
// the material's own colour.
uint32_t DeviceMaterialSource(const int32_t source)
{
    switch (source)
    {
    case 2:
        return platform::gpu::MaterialSourceColor1;
    case 3:
        return platform::gpu::MaterialSourceColor2;
    default:
        return platform::gpu::MaterialSourceMaterial;
    }
}

// Code 1 draws points and 2 wireframe; any other code draws solid, so an unknown one still shows
// the surface.
uint32_t DeviceFillMode(const int32_t mode)
{
    switch (mode)
    {
    case 1:
        return platform::gpu::FillPoint;
    case 2:
        return platform::gpu::FillWireframe;
    default:
        return platform::gpu::FillSolid;
    }
}

uint32_t DeviceShadeMode(const int32_t mode)
{
    return mode == 1 ? platform::gpu::ShadeFlat : platform::gpu::ShadeGouraud;
}

// Code 2 mirrors, 3 clamps and 4 uses the border colour; any other code wraps.
uint32_t DeviceAddressMode(const int32_t mode)
{
    switch (mode)
    {
    case 2:
        return platform::gpu::AddressMirror;
    case 3:
        return platform::gpu::AddressClamp;
    case 4:
        return platform::gpu::AddressBorder;
    default:
        return platform::gpu::AddressWrap;
    }
}

// Stores the value and answers whether it has to be sent: it changed, or the application is forced.
template <typename Value>
bool StoreChange(const SMaterialApplication& application, Value& stored, const Value value)
{
    // Worked out before the store, which would make the two values equal. A forced call answers
    // true even for an equal value.
    const bool send = application.force || !IsRecorded(stored, value);
    stored = value;
    return send;
}

// Switches blending on when the material or global alpha asks for it. It must run before
// ApplyStageAlpha, which reads the recorded flag.
void ApplyBlending(const SMaterialApplication& application)
{
    const COldMaterial& material = application.material;
    CRenderState& record = application.record;
    const bool blendingDiffers = material.m_AlphaBlending != record.m_AlphaBlend;
    // Catches a material without blending while the record has blending off too: the two agree,
    // yet global alpha still needs it on.
    const bool globalAlphaNeedsBlending = application.globalAlpha && !record.m_AlphaBlend;
    if (!blendingDiffers && !globalAlphaNeedsBlending && !application.force)
    {
        return;
    }
    // The record takes the combined answer, not the material's own flag: a material without
    // blending under global alpha is recorded as blending. The next such material differs from the
    // record and goes through here again.
    record.m_AlphaBlend = material.m_AlphaBlending || application.globalAlpha;
    CDeviceStateCalls& calls = application.calls;
    calls.Render(RenderState::AlphaBlendEnable, BoolValue(record.m_AlphaBlend));
    calls.Render(RenderState::SrcBlend, platform::gpu::BlendSrcAlpha);
    calls.Render(RenderState::DestBlend, platform::gpu::BlendInvSrcAlpha);
    // The factors are recorded along with the flag, so the record matches the device even when
    // blending is being switched off.
    record.m_SrcBlend = platform::gpu::BlendSrcAlpha;
    record.m_DestBlend = platform::gpu::BlendInvSrcAlpha;
    for (int32_t stage = 0; stage < COldMaterial::kStageCount; ++stage)
    {
        CTextureStage& stored = record.m_Stages[static_cast<size_t>(stage)];
        if (material.m_Stages[static_cast<size_t>(stage)].m_Texture != nullptr)
        {
            calls.Stage(stage, TextureStageState::AlphaOp, platform::gpu::TextureOpModulate);
            calls.Stage(stage, TextureStageState::AlphaArg1, platform::gpu::TextureArgTexture);
            // Stages after the first also start from the diffuse alpha here; where blending stays
            // on without global alpha, ApplyStageAlpha then changes them to the previous stage's
            // result.
            calls.Stage(stage, TextureStageState::AlphaArg2, platform::gpu::TextureArgDiffuse);
            stored.m_AlphaOp = platform::gpu::TextureOpModulate;
            // The record holds the engine's argument codes, the device call above the device's
            // own, so the two are written separately.
            stored.m_AlphaArgs[0] = TextureArgument::kTexture | TextureArgument::kAlphaReplicate;
            stored.m_AlphaArgs[1] = TextureArgument::kDiffuse | TextureArgument::kAlphaReplicate;
        }
        else if (stored.m_Texture != nullptr)
        {
            // The recorded texture is still the one from before this material, since ApplyStage
            // replaces it later. A stage that had a texture and loses it has its alpha operation
            // switched off here.
            calls.Stage(stage, TextureStageState::AlphaOp, platform::gpu::TextureOpDisable);
            stored.m_AlphaOp = platform::gpu::TextureOpDisable;
        }
    }
}

// The record keeps the engine's code and the device gets the converted one. Codes 0 and 1 both
// convert to the material colour, yet a change between them still counts as a change.
void ApplySource(const SMaterialApplication& application, int32_t& stored, const int32_t source,
                 const RenderState state)
{
    if (StoreChange(application, stored, source))
    {
        application.calls.Render(state, DeviceMaterialSource(source));
    }
}

// The vertex-colour switch is left alone: a simple material only picks where each colour comes from.
void ApplySources(const SMaterialApplication& application)
{
    const COldMaterial& material = application.material;
    CRenderState& record = application.record;
    ApplySource(application, record.m_AmbientSource, material.m_AmbientSource,
                RenderState::AmbientMaterialSource);
    ApplySource(application, record.m_DiffuseSource, material.m_DiffuseSource,
                RenderState::DiffuseMaterialSource);
    ApplySource(application, record.m_EmissiveSource, material.m_EmissiveSource,
                RenderState::EmissiveMaterialSource);
    // Specular differs from the other sources: code 0 switches the highlight off altogether. Going
    // from 0 to 2 sends the enable with 1 and then the first vertex colour as source; going back
    // to 0 sends only the enable with 0.
    if (!StoreChange(application, record.m_SpecularSource, material.m_SpecularSource))
    {
        return;
    }
    const bool specular = material.m_SpecularSource != 0;
    application.calls.Render(RenderState::SpecularEnable, BoolValue(specular));
    // Recorded apart from the source, as the enable is a device state of its own.
    record.m_SpecularEnable = specular;
    if (specular)
    {
        application.calls.Render(RenderState::SpecularMaterialSource,
                                 DeviceMaterialSource(material.m_SpecularSource));
    }
}

// The record keeps what was sent, global alpha included, so that it describes the device.
void ApplyColors(const SMaterialApplication& application)
{
    const COldMaterial& material = application.material;
    const platform::gpu::Material colors{material.m_Diffuse, material.m_Ambient, material.m_Specular,
                                         material.m_Emissive, material.m_Power};
    platform::gpu::Material& stored = application.record.m_MaterialColor.m_Record;
    if (IsRecorded(stored, colors) && !application.force)
    {
        return;
    }
    stored = colors;
    if (application.globalAlpha)
    {
        // Only the diffuse alpha is replaced, and only in the record's copy; the material keeps
        // its own. Diffuse alpha 1 under global alpha 0.5 goes out as 0.5.
        stored.diffuse.a = application.globalAlphaValue;
    }
    application.calls.Material(stored);
}

void ApplyLighting(const SMaterialApplication& application)
{
    const COldMaterial& material = application.material;
    CRenderState& record = application.record;
    if (StoreChange(application, record.m_Lighting, material.m_Lighting))
    {
        application.calls.Render(RenderState::Lighting, BoolValue(material.m_Lighting));
    }
    // The flag is tested first, because StoreChange writes to the record. A material that does not
    // set the ambient light leaves both the record and the device with the earlier one.
    if (material.m_SetAmbientLight &&
        StoreChange(application, record.m_AmbientLight, material.m_AmbientLight))
    {
        application.calls.Render(RenderState::Ambient, material.m_AmbientLight);
    }
}

// Depth test and depth write are compared separately, so a material can change one without the
// other being sent again.
void ApplyDepth(const SMaterialApplication& application)
{
    const COldMaterial& material = application.material;
    CRenderState& record = application.record;
    if (StoreChange(application, record.m_DepthEnable, material.m_DepthTest))
    {
        application.calls.Render(RenderState::ZEnable, BoolValue(material.m_DepthTest));
    }
    if (StoreChange(application, record.m_DepthWrite, material.m_DepthWrite))
    {
        application.calls.Render(RenderState::ZWriteEnable, BoolValue(material.m_DepthWrite));
    }
}

void ApplyRasterModes(const SMaterialApplication& application)
{
    const COldMaterial& material = application.material;
    CRenderState& record = application.record;
    if (StoreChange(application, record.m_FillMode, material.m_FillMode))
    {
        application.calls.Render(RenderState::FillMode, DeviceFillMode(material.m_FillMode));
    }
    if (StoreChange(application, record.m_ShadeMode, material.m_ShadeMode))
    {
        application.calls.Render(RenderState::ShadeMode, DeviceShadeMode(material.m_ShadeMode));
    }
    if (StoreChange(application, record.m_CullMode, material.m_CullMode))
    {
        // Unlike the fill and shade modes, the cull mode is passed on without conversion, so the
        // material has to hold the device's own value.
        application.calls.Render(RenderState::CullMode, static_cast<uint32_t>(material.m_CullMode));
    }
}

void ApplyBumpMapping(const int32_t stage, CDeviceStateCalls& calls)
{
    // An identity matrix with scale 1 and offset 0 passes the bump offsets and the luminance
    // through unchanged.
    calls.StageFloat(stage, TextureStageState::BumpEnvMat00, 1.0f);
    calls.StageFloat(stage, TextureStageState::BumpEnvMat01, 0.0f);
    calls.StageFloat(stage, TextureStageState::BumpEnvMat10, 0.0f);
    calls.StageFloat(stage, TextureStageState::BumpEnvMat11, 1.0f);
    calls.StageFloat(stage, TextureStageState::BumpEnvLScale, 1.0f);
    calls.StageFloat(stage, TextureStageState::BumpEnvLOffset, 0.0f);
}

// Sends one stage state where the record holds another value, or always when forced; the record takes the
// engine's code, the device its own.
void ApplyStageState(const SMaterialApplication& application, const int32_t stage, int32_t& stored,
                     const int32_t value, const TextureStageState state, const uint32_t deviceValue)
{
    if (StoreChange(application, stored, value))
    {
        application.calls.Stage(stage, state, deviceValue);
    }
}

// The stage combines its texture with the diffuse colour on stage 0 and with the previous stage's result on
// the others; a dot product takes the texture factor instead.
void ApplyStageColor(const SMaterialApplication& application, const int32_t stage, CTextureStage& stored)
{
    const int32_t operation = application.material.m_Stages[static_cast<size_t>(stage)].m_ColorOperation;
    // Stage 0 has no earlier stage to build on, so it starts from the diffuse colour.
    const int32_t previous = stage == 0 ? TextureArgument::kDiffuse : TextureArgument::kCurrent;
    const int32_t second =
        operation == platform::gpu::TextureOpDotProduct3 ? TextureArgument::kTextureFactor : previous;
    // Has to be asked before ApplyStageState stores the new operation, after which the two would
    // always look equal.
    const bool opSent = application.force || !IsRecorded(stored.m_ColorOp, operation);
    ApplyStageState(application, stage, stored.m_ColorOp, operation, TextureStageState::ColorOp,
                    static_cast<uint32_t>(operation));
    ApplyStageState(application, stage, stored.m_ColorArgs[0], TextureArgument::kTexture,
                    TextureStageState::ColorArg1, DeviceColorArgument(TextureArgument::kTexture));
    ApplyStageState(application, stage, stored.m_ColorArgs[1], second, TextureStageState::ColorArg2,
                    DeviceColorArgument(second));
    // The bump values go out only together with a newly sent operation; they are not in the
    // record, so they cannot be compared on their own.
    if (opSent && IsBumpMapping(operation))
    {
        ApplyBumpMapping(stage, application.calls);
    }
}

// Under global alpha the diffuse alpha alone decides, so the texture's alpha is left out.
void ApplyStageAlpha(const SMaterialApplication& application, const int32_t stage, CTextureStage& stored)
{
    // Alpha is combined only when blending is on and global alpha is off. Blending on with global
    // alpha gives disable, and so does blending off.
    const int32_t operation = application.globalAlpha || !application.record.m_AlphaBlend
                                  ? platform::gpu::TextureOpDisable
                                  : platform::gpu::TextureOpModulate;
    ApplyStageState(application, stage, stored.m_AlphaOp, operation, TextureStageState::AlphaOp,
                    static_cast<uint32_t>(operation));
    // The arguments mean nothing to a disabled operation, so neither the device nor the record
    // gets new ones, and the next enabled operation compares with what was really sent.
    if (operation == platform::gpu::TextureOpDisable)
    {
        return;
    }
    const int32_t first = TextureArgument::kTexture | TextureArgument::kAlphaReplicate;
    // Each stage multiplies its texture's alpha into the running result: diffuse alpha 1 with
    // texture alphas 0.5 and 0.5 gives 0.5 after stage 0 and 0.25 after stage 1.
    const int32_t second = (stage == 0 ? TextureArgument::kDiffuse : TextureArgument::kCurrent) |
                           TextureArgument::kAlphaReplicate;
    ApplyStageState(application, stage, stored.m_AlphaArgs[0], first, TextureStageState::AlphaArg1,
                    DeviceAlphaArgument(first));
    ApplyStageState(application, stage, stored.m_AlphaArgs[1], second, TextureStageState::AlphaArg2,
                    DeviceAlphaArgument(second));
}

// Both filters are set to linear whatever the material holds; the record spares the call when the
// stage already has it.
void ApplyStageFilter(const SMaterialApplication& application, const int32_t stage, int32_t& stored,
                      const SamplerState state)
{
    if (StoreChange(application, stored, int32_t{platform::gpu::FilterLinear}))
    {
        application.calls.Sampler(stage, state, platform::gpu::FilterLinear);
    }
}

// Each state of the stage is compared with the record on its own, not through the texture alone: other
// drawing may have bound and unbound textures with setters of their own (the outline passes leave stage 0
// without a texture), so an equal texture says nothing about the stage's operations and arguments.
void ApplyStage(const SMaterialApplication& application, const int32_t stage)
{
    // May be null, and then the stage is unbound like any other change of texture.
    ITexture* const texture = application.material.m_Stages[static_cast<size_t>(stage)].m_Texture;
    CTextureStage& stored = application.record.m_Stages[static_cast<size_t>(stage)];
    ApplyStageFilter(application, stage, stored.m_MagFilter, SamplerState::MagFilter);
    ApplyStageFilter(application, stage, stored.m_MinFilter, SamplerState::MinFilter);
    // The coordinate index is not recorded: it goes with each new texture.
    if (StoreChange(application, stored.m_Texture, texture))
    {
        application.calls.Texture(stage, texture);
        application.calls.Stage(stage, TextureStageState::TexCoordIndex, 0);
    }
    // The alpha step follows ApplyBlending's own writes to the same record fields, so it sends
    // only where those differ from what this stage needs.
    ApplyStageColor(application, stage, stored);
    ApplyStageAlpha(application, stage, stored);
}

// Sent whenever the device holds other modes, which it may have been given since without the record knowing.
void ApplyAddressModes(const SMaterialApplication& application, const int32_t stage)
{
    const SOldMaterialStage& entry = application.material.m_Stages[static_cast<size_t>(stage)];
    // A stage without a texture samples nothing, so its modes and their record are left alone.
    if (entry.m_Texture == nullptr)
    {
        return;
    }
    const uint32_t mode = DeviceAddressMode(entry.m_AddressMode);
    // All three coordinates share the material's one mode, and the calls are made without asking
    // the record first.
    application.calls.Sampler(stage, SamplerState::AddressU, mode);
    application.calls.Sampler(stage, SamplerState::AddressV, mode);
    application.calls.Sampler(stage, SamplerState::AddressW, mode);
    CTextureStage& stored = application.record.m_Stages[static_cast<size_t>(stage)];
    // Here the record takes the device's value, not the engine's code as in the fill and shade
    // modes.
    stored.m_AddressU = stored.m_AddressV = stored.m_AddressW = static_cast<int32_t>(mode);
}
} // namespace

// Brings the device to the material's states. A null material changes nothing, even when forced.
void CDXGraphics::SetOldMaterial(const COldMaterial* const material, const bool force)
{
    if (material == nullptr)
    {
        return;
    }
    // The device may be null here; the steps still run and bring the record up to date.
    CDeviceStateCalls calls{m_Device.get(), m_LastResult};
    // Without state filtering every step sends, as when forced.
    const bool sendAll = force || !platform::gpu::IsStateFilteringOn();
    const SMaterialApplication application{*material,          sendAll,       m_GlobalAlpha,
                                           m_GlobalAlphaValue, m_RenderState, calls};
    // Blending goes first because it settles the recorded flag that the alpha step of each stage
    // reads.
    ApplyBlending(application);
    ApplySources(application);
    ApplyColors(application);
    ApplyLighting(application);
    ApplyDepth(application);
    ApplyRasterModes(application);
    for (int32_t stage = 0; stage < COldMaterial::kStageCount; ++stage)
    {
        ApplyStage(application, stage);
    }
    // A second pass, so the address modes go out after the textures of all the stages are bound.
    for (int32_t stage = 0; stage < COldMaterial::kStageCount; ++stage)
    {
        ApplyAddressModes(application, stage);
    }
}

// Sends nothing itself and does not limit the value to a range; both settings are read when the
// next material is applied.
void CDXGraphics::SetGlobalAlpha(const bool enabled, const float alpha)
{
    m_GlobalAlpha = enabled;
    m_GlobalAlphaValue = alpha;
}

// Draws the parts in order, each with its own material, vertex type and buffer. Materials are not
// forced, so neighbouring parts with equal states cost few device calls.
void CDXGraphics::DrawRenderable(const IOldRenderable& renderable)
{
    const int32_t partCount = renderable.GetPartCount();
    for (int32_t part = 0; part < partCount; ++part)
    {
        const int32_t primitiveCount = renderable.GetPartPrimitiveCount(part);
        // An empty part is skipped before its material is applied, so it leaves no trace in the
        // states.
        if (primitiveCount == 0)
        {
            continue;
        }
        // A part with a null material is drawn with the states the part before it left.
        SetOldMaterial(renderable.GetPartMaterial(part), false);
        IVertexBuffer* const buffer = renderable.GetPartVertexBuffer(part);
        if (buffer == nullptr)
        {
            // A missing buffer ends the whole drawing, not just this part; its material has been
            // applied by then.
            return;
        }
        // The vertex type and the stream have to be bound before the draw call, which reads its
        // vertices through them.
        SetVertexType(renderable.GetPartVertexType(part));
        SetStreamSource(0, buffer);
        DrawPrimitives(renderable.GetPartPrimitiveType(part), renderable.GetPartStartVertex(part),
                       primitiveCount);
    }
}

} // namespace Corvath
