/*
 * Keeps the engine's record of the graphics state, m_RenderState, and the device in step, one
 * setting per setter. A typical setter offers the new value to StoreChange, which writes it into
 * the record when it differs, and then passes it on through SendRenderState,
 * SendTextureStageState, SendSamplerState or a direct device call. The record is written before
 * the send, so it also takes values while there is no device. Clip plane equations, lights, the
 * material colour and the texture address modes skip that comparison and are stored on each valid
 * call. The four material sources share one helper, because they also move the common
 * vertex-colour switch.
 */
#include "Graphics/DXGraphics.h"

#include "Graphics/Shader.h"
#include "Graphics/Texture.h"

#include "DeviceStateCalls.h"
#include "RecordFilter.h"
#include "TextureArgumentConversion.h"

#include <algorithm>

namespace Corvath
{

namespace
{
using platform::gpu::RenderState;
using platform::gpu::SamplerState;
using platform::gpu::TextureStageState;

// Engine material sources: 0 none, 1 material, 2 vertex colour 1, 3 vertex colour 2.
constexpr int32_t kNoSource = 0;
// Exclusive upper bound for IsInRange, so sources 0 to 3 pass and 4 or -1 is turned away.
constexpr int32_t kSourceCount = 4;

// Stores the value and answers whether it has to be sent.
template <typename Value> bool StoreChange(Value& stored, const Value value)
{
    // IsRecorded decides what counts as unchanged. Both arguments must have exactly the same type,
    // because Value is deduced from each of them.
    if (IsRecorded(stored, value))
    {
        return false;
    }
    // Written before the caller sends anything, so a true answer obliges the caller to send: a
    // second call with the same value would no longer see a difference.
    stored = value;
    return true;
}

// Half-open range: with a count of 8, index 7 passes while 8 and -1 fail. The setters call it
// before Slot, and && keeps the array access from being evaluated for a bad index.
bool IsInRange(const int32_t index, const int32_t count)
{
    return index >= 0 && index < count;
}

// Needs an index that IsInRange has accepted, since a negative one would turn into a huge array
// position.
size_t Slot(const int32_t index)
{
    return static_cast<size_t>(index);
}

uint32_t BoolValue(const bool value)
{
    return value ? 1 : 0;
}

// Keeps the bit pattern of a negative number, so -1 becomes 0xFFFFFFFF. No range check or
// translation takes place here.
uint32_t Value(const int32_t value)
{
    return static_cast<uint32_t>(value);
}

// Engine sources 1, 2, 3 are the device's material, colour 1 and colour 2.
uint32_t DeviceMaterialSource(const int32_t source)
{
    // Source 1 becomes 0 and source 3 becomes 2. Source 0 would wrap round to 0xFFFFFFFF, which is
    // why ChangeMaterialSource returns before this for kNoSource.
    return static_cast<uint32_t>(source - 1);
}

// Packs the switches into one word with bit n standing for plane n: planes 0 and 2 enabled give 1
// | 4 = 5, and no plane enabled gives 0.
uint32_t ClipPlaneMask(const std::array<bool, kClipPlaneCount>& enables)
{
    uint32_t mask = 0;
    for (size_t plane = 0; plane < enables.size(); ++plane)
    {
        mask |= enables[plane] ? 1u << plane : 0u;
    }
    return mask;
}

// Raises left and top to at least 0 and lowers right and bottom to at most the given size. For 800
// by 600, {-10, 20, 900, 500} becomes {0, 20, 800, 500}.
platform::gpu::Rect ClampToBackBuffer(const platform::gpu::Rect& rect, const int32_t width,
                                      const int32_t height)
{
    return platform::gpu::Rect{std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, width),
                               std::min(rect.bottom, height)};
}

// Source 0 means none: vertex colours go off and the device keeps its source. The vertex-colour switch is
// recorded as well, so that SetVertexColorEnable afterwards compares with what the device holds.
void ChangeMaterialSource(CRenderState& record, int32_t& stored, const int32_t source,
                          const RenderState state, CDeviceStateCalls& calls)
{
    // Leaves before anything is touched, so setting a source that is already recorded does not
    // switch vertex colours back on after SetVertexColorEnable(false).
    if (!IsInRange(source, kSourceCount) || IsRecorded(stored, source))
    {
        return;
    }
    // Has to be read before stored is overwritten on the next line, otherwise the step away from
    // source 0 could not be recognised.
    const bool hadNoSource = stored == kNoSource;
    stored = source;
    if (source == kNoSource)
    {
        // There is one switch for all four material sources, so taking any of them to 0 turns
        // vertex colours off for the others too.
        record.m_VertexColor = false;
        calls.Render(RenderState::ColorVertex, BoolValue(false));
        return;
    }
    // The switch goes on only when this source leaves 0. A change from 2 to 3 leaves it as it is
    // and sends just the new source.
    if (hadNoSource)
    {
        record.m_VertexColor = true;
        calls.Render(RenderState::ColorVertex, BoolValue(true));
    }
    // For a change from 0 to 2 the device gets ColorVertex 1 first and then this state with the
    // value 1.
    calls.Render(state, DeviceMaterialSource(source));
}

// A null shader gives an empty pointer, which the shader setters hand to the device like any other
// handle.
std::shared_ptr<platform::gpu::Shader> HandleOf(const IShader* const shader)
{
    return shader != nullptr ? shader->GetHandle() : nullptr;
}
} // namespace

// The mode goes to the device number for number, without validation or translation. The same holds
// for the other setters that send Value(...) of a mode, operation, comparison or factor.
void CDXGraphics::SetFillMode(const int32_t mode)
{
    if (StoreChange(m_RenderState.m_FillMode, mode))
    {
        SendRenderState(RenderState::FillMode, Value(mode));
    }
}

void CDXGraphics::SetShadeMode(const int32_t mode)
{
    if (StoreChange(m_RenderState.m_ShadeMode, mode))
    {
        SendRenderState(RenderState::ShadeMode, Value(mode));
    }
}

void CDXGraphics::SetCullMode(const int32_t mode)
{
    if (StoreChange(m_RenderState.m_CullMode, mode))
    {
        SendRenderState(RenderState::CullMode, Value(mode));
    }
}

void CDXGraphics::SetClippingEnable(const bool enable)
{
    if (StoreChange(m_RenderState.m_Clipping, enable))
    {
        SendRenderState(RenderState::Clipping, BoolValue(enable));
    }
}

void CDXGraphics::SetClipPlaneEnable(const int32_t plane, const bool enable)
{
    if (IsInRange(plane, kClipPlaneCount) &&
        StoreChange(m_RenderState.m_ClipPlaneEnables[Slot(plane)], enable))
    {
        // The device keeps all plane switches in a single state, so the whole mask is rebuilt.
        // This has to follow StoreChange, because the mask is read from the record just updated.
        SendRenderState(RenderState::ClipPlaneEnable, ClipPlaneMask(m_RenderState.m_ClipPlaneEnables));
    }
}

// Not compared with the record: each call with a valid plane stores the equation and, if there is
// a device, sends it. Enabling the plane is a separate step through SetClipPlaneEnable.
void CDXGraphics::SetClipPlane(const int32_t plane, const platform::gpu::Plane& equation)
{
    if (!IsInRange(plane, kClipPlaneCount))
    {
        return;
    }
    m_RenderState.m_ClipPlanes[Slot(plane)] = equation;
    if (m_Device != nullptr)
    {
        Check(m_Device->SetClipPlane(Value(plane), equation));
    }
}

void CDXGraphics::SetScissorTestEnable(const bool enable)
{
    if (StoreChange(m_RenderState.m_ScissorTest, enable))
    {
        SendRenderState(RenderState::ScissorTestEnable, BoolValue(enable));
    }
}

// The caller's rectangle is compared with the stored, clamped one, so a rectangle reaching past the back
// buffer is sent again each time.
void CDXGraphics::SetScissorRect(const platform::gpu::Rect& rect)
{
    if (IsRecorded(m_RenderState.m_ScissorRect, rect))
    {
        return;
    }
    // Uses the back buffer size at the moment of the call. With a width of 800, a right edge of
    // 900 is stored as 800, so the next call with 900 compares 900 with 800 and is sent again.
    m_RenderState.m_ScissorRect = ClampToBackBuffer(rect, GetWidth(), GetHeight());
    if (m_Device != nullptr)
    {
        Check(m_Device->SetScissorRect(m_RenderState.m_ScissorRect));
    }
}

void CDXGraphics::SetLightingEnable(const bool enable)
{
    if (StoreChange(m_RenderState.m_Lighting, enable))
    {
        SendRenderState(RenderState::Lighting, BoolValue(enable));
    }
}

void CDXGraphics::SetAmbientLight(const platform::gpu::Color color)
{
    if (StoreChange(m_RenderState.m_AmbientLight, color))
    {
        SendRenderState(RenderState::Ambient, color);
    }
}

void CDXGraphics::SetLightEnable(const int32_t light, const bool enable)
{
    // The device test comes last so that the switch is recorded even without a device. Putting it
    // before StoreChange would lose the setting in that case.
    if (IsInRange(light, kLightCount) && StoreChange(m_RenderState.m_LightEnables[Slot(light)], enable) &&
        m_Device != nullptr)
    {
        Check(m_Device->LightEnable(Value(light), enable));
    }
}

// Returns a reference to the stored light, not a copy, so a later SetLight for the same index
// changes what the caller sees through it.
const CLight& CDXGraphics::SetLight(const int32_t light, const CLight& value)
{
    // What a caller with a bad index gets back: nothing was stored for it.
    static const CLight kUnstored;
    if (!IsInRange(light, kLightCount))
    {
        return kUnstored;
    }
    CLight& stored = m_RenderState.m_Lights[Slot(light)];
    // Stored without a comparison, so setting an equal light again still reaches the device. Only
    // the m_Record part of it is sent.
    stored = value;
    if (m_Device != nullptr)
    {
        Check(m_Device->SetLight(Value(light), stored.m_Record));
    }
    return stored;
}

// Stores and sends on each call without comparing. The returned reference points into the render
// state record and therefore follows later calls.
const CMaterialColor& CDXGraphics::SetMaterialColor(const CMaterialColor& value)
{
    m_RenderState.m_MaterialColor = value;
    if (m_Device != nullptr)
    {
        Check(m_Device->SetMaterial(m_RenderState.m_MaterialColor.m_Record));
    }
    return m_RenderState.m_MaterialColor;
}

// Shares m_VertexColor with the material source setters, so whichever of them ran last decides the
// switch.
void CDXGraphics::SetVertexColorEnable(const bool enable)
{
    if (StoreChange(m_RenderState.m_VertexColor, enable))
    {
        SendRenderState(RenderState::ColorVertex, BoolValue(enable));
    }
}

void CDXGraphics::SetAmbientMaterialSource(const int32_t source)
{
    CDeviceStateCalls calls{m_Device.get(), m_LastResult};
    // The source field goes in by reference so that the helper can update it. The whole record
    // goes along because the helper may also have to change m_VertexColor.
    ChangeMaterialSource(m_RenderState, m_RenderState.m_AmbientSource, source,
                         RenderState::AmbientMaterialSource, calls);
}

void CDXGraphics::SetDiffuseMaterialSource(const int32_t source)
{
    CDeviceStateCalls calls{m_Device.get(), m_LastResult};
    ChangeMaterialSource(m_RenderState, m_RenderState.m_DiffuseSource, source,
                         RenderState::DiffuseMaterialSource, calls);
}

void CDXGraphics::SetEmissiveMaterialSource(const int32_t source)
{
    CDeviceStateCalls calls{m_Device.get(), m_LastResult};
    ChangeMaterialSource(m_RenderState, m_RenderState.m_EmissiveSource, source,
                         RenderState::EmissiveMaterialSource, calls);
}

void CDXGraphics::SetSpecularMaterialSource(const int32_t source)
{
    CDeviceStateCalls calls{m_Device.get(), m_LastResult};
    ChangeMaterialSource(m_RenderState, m_RenderState.m_SpecularSource, source,
                         RenderState::SpecularMaterialSource, calls);
}

void CDXGraphics::SetSpecularEnable(const bool enable)
{
    if (StoreChange(m_RenderState.m_SpecularEnable, enable))
    {
        SendRenderState(RenderState::SpecularEnable, BoolValue(enable));
    }
}

// The record holds the plain texture pointer and does not own the texture. A null texture is
// passed on like any other value.
void CDXGraphics::SetTexture(const int32_t stage, ITexture* const texture)
{
    if (IsInRange(stage, kTextureStageCount) &&
        StoreChange(m_RenderState.m_Stages[Slot(stage)].m_Texture, texture))
    {
        CDeviceStateCalls{m_Device.get(), m_LastResult}.Texture(stage, texture);
    }
}

void CDXGraphics::SetTextureColorOp(const int32_t stage, const int32_t operation)
{
    if (IsInRange(stage, kTextureStageCount) &&
        StoreChange(m_RenderState.m_Stages[Slot(stage)].m_ColorOp, operation))
    {
        SendTextureStageState(stage, TextureStageState::ColorOp, Value(operation));
    }
}

// Engine arguments count from 0 while the device's first operand is ColorArg1, so the numbering
// shifts: engine 0, 1 and 2 go to device arguments 1, 2 and 0.
void CDXGraphics::SetTextureColorArg0(const int32_t stage, const int32_t argument)
{
    if (IsInRange(stage, kTextureStageCount) &&
        StoreChange(m_RenderState.m_Stages[Slot(stage)].m_ColorArgs[0], argument))
    {
        // Conversion happens only on the way out. The record keeps the engine's argument number,
        // so comparisons must be made with engine values as well.
        SendTextureStageState(stage, TextureStageState::ColorArg1, DeviceColorArgument(argument));
    }
}

void CDXGraphics::SetTextureColorArg1(const int32_t stage, const int32_t argument)
{
    if (IsInRange(stage, kTextureStageCount) &&
        StoreChange(m_RenderState.m_Stages[Slot(stage)].m_ColorArgs[1], argument))
    {
        SendTextureStageState(stage, TextureStageState::ColorArg2, DeviceColorArgument(argument));
    }
}

void CDXGraphics::SetTextureColorArg2(const int32_t stage, const int32_t argument)
{
    if (IsInRange(stage, kTextureStageCount) &&
        StoreChange(m_RenderState.m_Stages[Slot(stage)].m_ColorArgs[2], argument))
    {
        // The third engine argument goes to ColorArg0, which in Direct3D 9 is the extra operand of
        // three-operand operations and not the first one.
        SendTextureStageState(stage, TextureStageState::ColorArg0, DeviceColorArgument(argument));
    }
}

void CDXGraphics::SetTextureAlphaMode(const int32_t stage, const int32_t operation)
{
    if (IsInRange(stage, kTextureStageCount) &&
        StoreChange(m_RenderState.m_Stages[Slot(stage)].m_AlphaOp, operation))
    {
        SendTextureStageState(stage, TextureStageState::AlphaOp, Value(operation));
    }
}

// The alpha arguments follow the same 0, 1, 2 to 1, 2, 0 order as the colour ones, but have their
// own conversion, so a change to one converter does not reach the other.
void CDXGraphics::SetTextureAlphaArg0(const int32_t stage, const int32_t argument)
{
    if (IsInRange(stage, kTextureStageCount) &&
        StoreChange(m_RenderState.m_Stages[Slot(stage)].m_AlphaArgs[0], argument))
    {
        SendTextureStageState(stage, TextureStageState::AlphaArg1, DeviceAlphaArgument(argument));
    }
}

void CDXGraphics::SetTextureAlphaArg1(const int32_t stage, const int32_t argument)
{
    if (IsInRange(stage, kTextureStageCount) &&
        StoreChange(m_RenderState.m_Stages[Slot(stage)].m_AlphaArgs[1], argument))
    {
        SendTextureStageState(stage, TextureStageState::AlphaArg2, DeviceAlphaArgument(argument));
    }
}

void CDXGraphics::SetTextureAlphaArg2(const int32_t stage, const int32_t argument)
{
    if (IsInRange(stage, kTextureStageCount) &&
        StoreChange(m_RenderState.m_Stages[Slot(stage)].m_AlphaArgs[2], argument))
    {
        // As with colour, the engine's last argument lands in the device's argument 0.
        SendTextureStageState(stage, TextureStageState::AlphaArg0, DeviceAlphaArgument(argument));
    }
}

void CDXGraphics::SetTextureConstant(const int32_t stage, const platform::gpu::Color color)
{
    if (IsInRange(stage, kTextureStageCount) &&
        StoreChange(m_RenderState.m_Stages[Slot(stage)].m_Constant, color))
    {
        SendTextureStageState(stage, TextureStageState::Constant, color);
    }
}

// The address modes are compared with what the device holds, not with the record: simple materials set them
// without recording them.
void CDXGraphics::SetTextureAddressU(const int32_t stage, const int32_t mode)
{
    if (IsInRange(stage, kTextureStageCount))
    {
        // Overwritten without asking StoreChange, because a match with the record proves nothing
        // here: if the record says 1 and a simple material has put the device at 3, a call with 1
        // must still get through to SendSamplerState.
        m_RenderState.m_Stages[Slot(stage)].m_AddressU = mode;
        SendSamplerState(stage, SamplerState::AddressU, Value(mode));
    }
}

void CDXGraphics::SetTextureAddressV(const int32_t stage, const int32_t mode)
{
    if (IsInRange(stage, kTextureStageCount))
    {
        m_RenderState.m_Stages[Slot(stage)].m_AddressV = mode;
        SendSamplerState(stage, SamplerState::AddressV, Value(mode));
    }
}

void CDXGraphics::SetTextureAddressW(const int32_t stage, const int32_t mode)
{
    // Here the range check alone decides whether to go on, as for U and V. An index outside the
    // stages changes neither the record nor the device.
    if (IsInRange(stage, kTextureStageCount))
    {
        m_RenderState.m_Stages[Slot(stage)].m_AddressW = mode;
        SendSamplerState(stage, SamplerState::AddressW, Value(mode));
    }
}

// Back to comparing with the record, unlike the address modes. Code that sets the border colour or
// a filter on the device directly must therefore update the record too, or a later call here may
// be dropped as unchanged.
void CDXGraphics::SetTextureBorderColor(const int32_t stage, const platform::gpu::Color color)
{
    if (IsInRange(stage, kTextureStageCount) &&
        StoreChange(m_RenderState.m_Stages[Slot(stage)].m_BorderColor, color))
    {
        SendSamplerState(stage, SamplerState::BorderColor, color);
    }
}

// The three filters are separate fields and separate sampler states, so setting one leaves the
// other two alone.
void CDXGraphics::SetTextureMinFilter(const int32_t stage, const int32_t filter)
{
    if (IsInRange(stage, kTextureStageCount) &&
        StoreChange(m_RenderState.m_Stages[Slot(stage)].m_MinFilter, filter))
    {
        SendSamplerState(stage, SamplerState::MinFilter, Value(filter));
    }
}

void CDXGraphics::SetTextureMagFilter(const int32_t stage, const int32_t filter)
{
    if (IsInRange(stage, kTextureStageCount) &&
        StoreChange(m_RenderState.m_Stages[Slot(stage)].m_MagFilter, filter))
    {
        SendSamplerState(stage, SamplerState::MagFilter, Value(filter));
    }
}

void CDXGraphics::SetTextureMipFilter(const int32_t stage, const int32_t filter)
{
    if (IsInRange(stage, kTextureStageCount) &&
        StoreChange(m_RenderState.m_Stages[Slot(stage)].m_MipFilter, filter))
    {
        SendSamplerState(stage, SamplerState::MipFilter, Value(filter));
    }
}

void CDXGraphics::SetVertexShader(IVertexShader* const shader)
{
    // StoreChange stands before the device test so that the choice is recorded without a device.
    // What is compared is the shader object's pointer, not its handle.
    if (StoreChange(m_RenderState.m_VertexShader, shader) && m_Device != nullptr)
    {
        Check(m_Device->SetVertexShader(HandleOf(shader)));
    }
}

// The record keeps a plain pointer, as for the vertex shader, and so does not keep the shader
// alive.
void CDXGraphics::SetPixelShader(IPixelShader* const shader)
{
    if (StoreChange(m_RenderState.m_PixelShader, shader) && m_Device != nullptr)
    {
        Check(m_Device->SetPixelShader(HandleOf(shader)));
    }
}

void CDXGraphics::SetDepthEnable(const bool enable)
{
    if (StoreChange(m_RenderState.m_DepthEnable, enable))
    {
        SendRenderState(RenderState::ZEnable, BoolValue(enable));
    }
}

// Independent of SetDepthEnable: both switches are recorded and sent on their own, and neither
// setter looks at the other's value.
void CDXGraphics::SetDepthWriteEnable(const bool enable)
{
    if (StoreChange(m_RenderState.m_DepthWrite, enable))
    {
        SendRenderState(RenderState::ZWriteEnable, BoolValue(enable));
    }
}

void CDXGraphics::SetDepthFunction(const int32_t comparison)
{
    if (StoreChange(m_RenderState.m_DepthFunction, comparison))
    {
        SendRenderState(RenderState::ZFunc, Value(comparison));
    }
}

// Flips the switch alone. The other stencil setters record and send their values whether or not
// the test is on, so they may be called before or after this one.
void CDXGraphics::SetStencilEnable(const bool enable)
{
    if (StoreChange(m_RenderState.m_StencilEnable, enable))
    {
        SendRenderState(RenderState::StencilEnable, BoolValue(enable));
    }
}

// The operation for pixels that fail the stencil test itself. SetStencilZFail covers those that
// pass it but fail the depth test, and SetStencilPass those that pass both.
void CDXGraphics::SetStencilFail(const int32_t operation)
{
    if (StoreChange(m_RenderState.m_StencilFail, operation))
    {
        SendRenderState(RenderState::StencilFail, Value(operation));
    }
}

void CDXGraphics::SetStencilZFail(const int32_t operation)
{
    if (StoreChange(m_RenderState.m_StencilZFail, operation))
    {
        SendRenderState(RenderState::StencilZFail, Value(operation));
    }
}

void CDXGraphics::SetStencilPass(const int32_t operation)
{
    if (StoreChange(m_RenderState.m_StencilPass, operation))
    {
        SendRenderState(RenderState::StencilPass, Value(operation));
    }
}

void CDXGraphics::SetStencilReference(const int32_t value)
{
    if (StoreChange(m_RenderState.m_StencilReference, value))
    {
        SendRenderState(RenderState::StencilRef, Value(value));
    }
}

// This mask applies to the comparison: the device ANDs it with both the reference and the stored
// value. With 0x0F, a reference of 0x13 and a stored 0x23 both count as 3 and are equal.
void CDXGraphics::SetStencilMask(const uint32_t mask)
{
    if (StoreChange(m_RenderState.m_StencilMask, mask))
    {
        SendRenderState(RenderState::StencilMask, mask);
    }
}

// Limits which stencil bits can be changed by writes and has no part in the comparison, so the two
// masks are kept separately.
void CDXGraphics::SetStencilWriteMask(const uint32_t mask)
{
    if (StoreChange(m_RenderState.m_StencilWriteMask, mask))
    {
        SendRenderState(RenderState::StencilWriteMask, mask);
    }
}

void CDXGraphics::SetStencilFunction(const int32_t comparison)
{
    if (StoreChange(m_RenderState.m_StencilFunction, comparison))
    {
        SendRenderState(RenderState::StencilFunc, Value(comparison));
    }
}

void CDXGraphics::SetAlphaBlendEnable(const bool enable)
{
    if (StoreChange(m_RenderState.m_AlphaBlend, enable))
    {
        SendRenderState(RenderState::AlphaBlendEnable, BoolValue(enable));
    }
}

void CDXGraphics::SetAlphaTestEnable(const bool enable)
{
    if (StoreChange(m_RenderState.m_AlphaTest, enable))
    {
        SendRenderState(RenderState::AlphaTestEnable, BoolValue(enable));
    }
}

void CDXGraphics::SetAlphaReference(const uint8_t value)
{
    // The parameter type already limits the reference to 0 to 255, so no range check is needed and
    // the value widens to the device's word by itself.
    if (StoreChange(m_RenderState.m_AlphaReference, value))
    {
        SendRenderState(RenderState::AlphaRef, value);
    }
}

void CDXGraphics::SetAlphaFunction(const int32_t comparison)
{
    if (StoreChange(m_RenderState.m_AlphaFunction, comparison))
    {
        SendRenderState(RenderState::AlphaFunc, Value(comparison));
    }
}

void CDXGraphics::SetBlendOperation(const int32_t operation)
{
    if (StoreChange(m_RenderState.m_BlendOperation, operation))
    {
        SendRenderState(RenderState::BlendOp, Value(operation));
    }
}

// Source and destination factors are separate states. Changing a blend pair takes two calls, and a
// draw between them would use one old and one new factor.
void CDXGraphics::SetSrcBlend(const int32_t factor)
{
    if (StoreChange(m_RenderState.m_SrcBlend, factor))
    {
        SendRenderState(RenderState::SrcBlend, Value(factor));
    }
}

void CDXGraphics::SetDestBlend(const int32_t factor)
{
    if (StoreChange(m_RenderState.m_DestBlend, factor))
    {
        SendRenderState(RenderState::DestBlend, Value(factor));
    }
}

void CDXGraphics::SetTextureFactor(const platform::gpu::Color color)
{
    if (StoreChange(m_RenderState.m_TextureFactor, color))
    {
        SendRenderState(RenderState::TextureFactor, color);
    }
}

// A different state from the texture factor above: this colour is used by constant blend factors
// in the back buffer blend, the other by texture stages.
void CDXGraphics::SetBlendConstant(const platform::gpu::Color color)
{
    if (StoreChange(m_RenderState.m_BlendConstant, color))
    {
        SendRenderState(RenderState::BlendFactor, color);
    }
}

void CDXGraphics::SetColorWriteEnable(const bool enable)
{
    if (StoreChange(m_RenderState.m_ColorWrite, enable))
    {
        // One switch covers all colour channels: the device gets either the full channel mask or
        // 0. Depth and stencil writes have their own states and are not affected.
        SendRenderState(RenderState::ColorWriteEnable, enable ? uint32_t{platform::gpu::ColorWriteAll} : 0);
    }
}

void CDXGraphics::SetDitherEnable(const bool enable)
{
    if (StoreChange(m_RenderState.m_Dither, enable))
    {
        SendRenderState(RenderState::DitherEnable, BoolValue(enable));
    }
}

void CDXGraphics::SetFogEnable(const bool enable)
{
    if (StoreChange(m_RenderState.m_Fog, enable))
    {
        SendRenderState(RenderState::FogEnable, BoolValue(enable));
    }
}

void CDXGraphics::SetFogColor(const platform::gpu::Color color)
{
    if (StoreChange(m_RenderState.m_FogColor, color))
    {
        SendRenderState(RenderState::FogColor, color);
    }
}

// Sets the table fog mode, which Direct3D evaluates per pixel. The separate vertex fog mode is not
// touched here.
void CDXGraphics::SetFogMode(const int32_t mode)
{
    if (StoreChange(m_RenderState.m_FogMode, mode))
    {
        SendRenderState(RenderState::FogTableMode, Value(mode));
    }
}

void CDXGraphics::SetFogStart(const float value)
{
    if (StoreChange(m_RenderState.m_FogStart, value))
    {
        // Render states take 32-bit words, so the float travels as its bit pattern: 1.0f goes out
        // as 0x3F800000. A plain conversion to an integer would send 1 and lose any fraction.
        SendRenderState(RenderState::FogStart, platform::gpu::FloatBits(value));
    }
}

// Start and end are not checked against each other. Moving both takes two calls, with the device
// holding one old and one new value in between.
void CDXGraphics::SetFogEnd(const float value)
{
    if (StoreChange(m_RenderState.m_FogEnd, value))
    {
        SendRenderState(RenderState::FogEnd, platform::gpu::FloatBits(value));
    }
}

void CDXGraphics::SetFogDensity(const float value)
{
    if (StoreChange(m_RenderState.m_FogDensity, value))
    {
        SendRenderState(RenderState::FogDensity, platform::gpu::FloatBits(value));
    }
}

// The size is recorded as given. It is not clamped here against the minimum and maximum, which are
// device states of their own set by the next two methods.
void CDXGraphics::SetPointSize(const float value)
{
    if (StoreChange(m_RenderState.m_PointSize, value))
    {
        SendRenderState(RenderState::PointSize, platform::gpu::FloatBits(value));
    }
}

void CDXGraphics::SetPointSizeMin(const float value)
{
    if (StoreChange(m_RenderState.m_PointSizeMin, value))
    {
        SendRenderState(RenderState::PointSizeMin, platform::gpu::FloatBits(value));
    }
}

void CDXGraphics::SetPointSizeMax(const float value)
{
    if (StoreChange(m_RenderState.m_PointSizeMax, value))
    {
        SendRenderState(RenderState::PointSizeMax, platform::gpu::FloatBits(value));
    }
}

void CDXGraphics::SetAntiAliasLineEnable(const bool enable)
{
    if (StoreChange(m_RenderState.m_AntiAliasLine, enable))
    {
        SendRenderState(RenderState::AntialiasedLineEnable, BoolValue(enable));
    }
}

} // namespace Corvath
