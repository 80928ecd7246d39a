/*
 * Defines the members of TRenderOption, the shared body of the options that hold a plain value,
 * and instantiates it for each of them. The template handles copying, comparing and the lookup of
 * the device, while SOptionSetting supplies the default, the field to read and the setter to call.
 * Capture brings a value from the render state into m_Value and Apply sends it the other way.
 * Texture options have their own class and are not instantiated here.
 */
#include "Graphics/RenderOption.h"

#include "RenderOptionSettings.h"

#include <new>

namespace Corvath
{

namespace
{
template <typename Option> auto InitialValue()
{
    // Asks at compile time whether the setting declares Initial. Only CROLightingEnable does, so
    // it is created true and reset to false; the other options start at their default.
    if constexpr (requires { SOptionSetting<Option>::Initial(); })
    {
        return SOptionSetting<Option>::Initial();
    }
    else
    {
        return SOptionSetting<Option>::Default();
    }
}

// The general case, for types with an equality operator. Floats are compared exactly, without a
// tolerance. For lights and material colours the plain overloads below win, since a non-template
// is preferred over an equally good template.
template <typename Value> bool SameValue(const Value& a, const Value& b)
{
    return a == b;
}

// Lights and material colours never compare equal.
bool SameValue(const CLight&, const CLight&)
{
    return false;
}

bool SameValue(const CMaterialColor&, const CMaterialColor&)
{
    return false;
}
} // namespace

template <typename Option, int32_t Id, typename Value>
TRenderOption<Option, Id, Value>::TRenderOption() : IRenderOption(Id), m_Value(InitialValue<Option>())
{
}

template <typename Option, int32_t Id, typename Value>
IRenderOption* TRenderOption<Option, Id, Value>::Clone() const
{
    // Creates the concrete class and not TRenderOption, so the clone has the right type for its
    // id. It does not come from the pool, and the caller owns it.
    auto* const clone = new (std::nothrow) Option;
    if (clone == nullptr)
    {
        return nullptr;
    }
    clone->SetValue(m_Value);
    // Without this a clone of a stage 2 option would target stage 0.
    CopyIndexTo(*clone);
    return clone;
}

template <typename Option, int32_t Id, typename Value>
void TRenderOption<Option, Id, Value>::CopyFrom(const IRenderOption& other)
{
    // An option of another id is ignored and this one stays unchanged. The test also makes the
    // cast below valid, because one id belongs to one class.
    if (other.GetId() == Id)
    {
        m_Value = static_cast<const TRenderOption&>(other).m_Value;
        // The word travels with the value. The index is not assigned here; CopyIndexTo serves
        // Clone alone.
        CopyWordFrom(other);
    }
}

// Resets the value only. The index survives, and the pool relies on it to tell which options to
// delete.
template <typename Option, int32_t Id, typename Value> void TRenderOption<Option, Id, Value>::SetDefault()
{
    m_Value = SOptionSetting<Option>::Default();
}

template <typename Option, int32_t Id, typename Value> void TRenderOption<Option, Id, Value>::Capture()
{
    const IGraphics* const graphics = IGraphics::Instance();
    // With no graphics device the option keeps the value it had.
    if (graphics != nullptr)
    {
        // Reads the record of the device state, at the index SetIndex has already limited. For
        // CROTextureMinFilter at index 2 that is m_Stages[2].m_MinFilter.
        m_Value = SOptionSetting<Option>::Read(graphics->GetRenderState(), GetIndex());
    }
}

template <typename Option, int32_t Id, typename Value> void TRenderOption<Option, Id, Value>::Apply() const
{
    IGraphics* const graphics = IGraphics::Instance();
    if (graphics != nullptr)
    {
        // The counterpart of Capture: the same option at index 2 calls SetTextureMinFilter(2,
        // m_Value). Settings held once ignore the index.
        SOptionSetting<Option>::Write(*graphics, GetIndex(), m_Value);
    }
}

template <typename Option, int32_t Id, typename Value>
bool TRenderOption<Option, Id, Value>::Equals(const IRenderOption& other) const
{
    // The id decides the class, so the cast holds once the targets match.
    return SameTarget(other) && SameValue(m_Value, static_cast<const TRenderOption&>(other).m_Value);
}

// The member definitions are visible only in this source file, so each class must be instantiated
// here or its users fail to link. The three arguments have to repeat those of the base class each
// option derives from.
template class TRenderOption<CROFillMode, RenderOptionId::kFillMode, int32_t>;
template class TRenderOption<CROShadeMode, RenderOptionId::kShadeMode, int32_t>;
template class TRenderOption<CROCullMode, RenderOptionId::kCullMode, int32_t>;
template class TRenderOption<CROClippingEnable, RenderOptionId::kClippingEnable, bool>;
template class TRenderOption<CROClipPlaneEnable, RenderOptionId::kClipPlaneEnable, bool>;
// Planes and rectangles go through the general SameValue, so their types need an equality
// operator.
template class TRenderOption<CROClipPlane, RenderOptionId::kClipPlane, platform::gpu::Plane>;
template class TRenderOption<CROScissorTestEnable, RenderOptionId::kScissorTestEnable, bool>;
template class TRenderOption<CROScissorRect, RenderOptionId::kScissorRect, platform::gpu::Rect>;
// The one option whose first value and reset value differ.
template class TRenderOption<CROLightingEnable, RenderOptionId::kLightingEnable, bool>;
template class TRenderOption<CROAmbientLight, RenderOptionId::kAmbientLight, platform::gpu::Color>;
template class TRenderOption<CROLightEnable, RenderOptionId::kLightEnable, bool>;
// Equals is false for a light even against itself, so a caller comparing options treats it as
// changed each time.
template class TRenderOption<CROLight, RenderOptionId::kLight, CLight>;
template class TRenderOption<CROMaterialColor, RenderOptionId::kMaterialColor, CMaterialColor>;
template class TRenderOption<CROVertexColorEnable, RenderOptionId::kVertexColorEnable, bool>;
template class TRenderOption<CRODiffuseMaterialSource, RenderOptionId::kDiffuseMaterialSource, int32_t>;
template class TRenderOption<CROSpecularMaterialSource, RenderOptionId::kSpecularMaterialSource, int32_t>;
template class TRenderOption<CROAmbientMaterialSource, RenderOptionId::kAmbientMaterialSource, int32_t>;
template class TRenderOption<CROEmissiveMaterialSource, RenderOptionId::kEmissiveMaterialSource, int32_t>;
template class TRenderOption<CROSpecularEnable, RenderOptionId::kSpecularEnable, bool>;
// From here the options are per stage, and two of them are equal only if both the stage and the
// value match.
template class TRenderOption<CROTextureColorOp, RenderOptionId::kTextureColorOp, int32_t>;
template class TRenderOption<CROTextureColorArg0, RenderOptionId::kTextureColorArg0, int32_t>;
template class TRenderOption<CROTextureColorArg1, RenderOptionId::kTextureColorArg1, int32_t>;
template class TRenderOption<CROTextureColorArg2, RenderOptionId::kTextureColorArg2, int32_t>;
// The setting behind this one is the m_AlphaOp field of the stage.
template class TRenderOption<CROTextureAlphaMode, RenderOptionId::kTextureAlphaMode, int32_t>;
template class TRenderOption<CROTextureAlphaArg0, RenderOptionId::kTextureAlphaArg0, int32_t>;
template class TRenderOption<CROTextureAlphaArg1, RenderOptionId::kTextureAlphaArg1, int32_t>;
template class TRenderOption<CROTextureAlphaArg2, RenderOptionId::kTextureAlphaArg2, int32_t>;
template class TRenderOption<CROTextureConstant, RenderOptionId::kTextureConstant, platform::gpu::Color>;
template class TRenderOption<CROTextureAddressU, RenderOptionId::kTextureAddressU, int32_t>;
template class TRenderOption<CROTextureAddressV, RenderOptionId::kTextureAddressV, int32_t>;
template class TRenderOption<CROTextureAddressW, RenderOptionId::kTextureAddressW, int32_t>;
template class TRenderOption<CROTextureBorderColor, RenderOptionId::kTextureBorderColor,
                             platform::gpu::Color>;
template class TRenderOption<CROTextureMinFilter, RenderOptionId::kTextureMinFilter, int32_t>;
template class TRenderOption<CROTextureMagFilter, RenderOptionId::kTextureMagFilter, int32_t>;
template class TRenderOption<CROTextureMipFilter, RenderOptionId::kTextureMipFilter, int32_t>;
// Shaders are held as bare pointers: copying and resetting here count no references, unlike
// CROTexture, and Equals compares addresses.
template class TRenderOption<CROVertexShader, RenderOptionId::kVertexShader, IVertexShader*>;
template class TRenderOption<CROPixelShader, RenderOptionId::kPixelShader, IPixelShader*>;
template class TRenderOption<CRODepthEnable, RenderOptionId::kDepthEnable, bool>;
template class TRenderOption<CRODepthWriteEnable, RenderOptionId::kDepthWriteEnable, bool>;
template class TRenderOption<CRODepthFunction, RenderOptionId::kDepthFunction, int32_t>;
template class TRenderOption<CROStencilEnable, RenderOptionId::kStencilEnable, bool>;
template class TRenderOption<CROStencilFail, RenderOptionId::kStencilFail, int32_t>;
template class TRenderOption<CROStencilZFail, RenderOptionId::kStencilZFail, int32_t>;
template class TRenderOption<CROStencilPass, RenderOptionId::kStencilPass, int32_t>;
template class TRenderOption<CROStencilReference, RenderOptionId::kStencilReference, int32_t>;
template class TRenderOption<CROStencilFunction, RenderOptionId::kStencilFunction, int32_t>;
// The value type must stay unsigned to match the 0xFFFFFFFF default of both masks.
template class TRenderOption<CROStencilMask, RenderOptionId::kStencilMask, uint32_t>;
template class TRenderOption<CROStencilWriteMask, RenderOptionId::kStencilWriteMask, uint32_t>;
template class TRenderOption<CROAlphaBlendEnable, RenderOptionId::kAlphaBlendEnable, bool>;
template class TRenderOption<CROAlphaTestEnable, RenderOptionId::kAlphaTestEnable, bool>;
// The only 8-bit value; a wider type here would no longer match the base class of the option.
template class TRenderOption<CROAlphaReference, RenderOptionId::kAlphaReference, uint8_t>;
template class TRenderOption<CROAlphaFunction, RenderOptionId::kAlphaFunction, int32_t>;
template class TRenderOption<CROBlendOperation, RenderOptionId::kBlendOperation, int32_t>;
template class TRenderOption<CROSrcBlend, RenderOptionId::kSrcBlend, int32_t>;
template class TRenderOption<CRODestBlend, RenderOptionId::kDestBlend, int32_t>;
// Colours use the platform's colour type, and equality means the same colour value exactly.
template class TRenderOption<CROTextureFactor, RenderOptionId::kTextureFactor, platform::gpu::Color>;
template class TRenderOption<CROBlendConstant, RenderOptionId::kBlendConstant, platform::gpu::Color>;
template class TRenderOption<CROColorWriteEnable, RenderOptionId::kColorWriteEnable, bool>;
template class TRenderOption<CRODitherEnable, RenderOptionId::kDitherEnable, bool>;
template class TRenderOption<CROFogEnable, RenderOptionId::kFogEnable, bool>;
template class TRenderOption<CROFogColor, RenderOptionId::kFogColor, platform::gpu::Color>;
template class TRenderOption<CROFogMode, RenderOptionId::kFogMode, int32_t>;
// Exact float comparison applies from here to the point sizes: 1.0f and the next float above it
// count as different.
template class TRenderOption<CROFogStart, RenderOptionId::kFogStart, float>;
template class TRenderOption<CROFogEnd, RenderOptionId::kFogEnd, float>;
template class TRenderOption<CROFogDensity, RenderOptionId::kFogDensity, float>;
template class TRenderOption<CROPointSize, RenderOptionId::kPointSize, float>;
template class TRenderOption<CROPointSizeMin, RenderOptionId::kPointSizeMin, float>;
template class TRenderOption<CROPointSizeMax, RenderOptionId::kPointSizeMax, float>;
template class TRenderOption<CROAntiAliasLineEnable, RenderOptionId::kAntiAliasLineEnable, bool>;

} // namespace Corvath
