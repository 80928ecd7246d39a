#pragma once

#include "Graphics/Light.h"
#include "Graphics/MaterialColor.h"

#include "platform/gpu/Colors.h"
#include "platform/gpu/Rect.h"
#include "platform/gpu/Vectors.h"

#include <cstdint>
#include <string>

namespace Corvath
{

class ITexture;
class IVertexShader;
class IPixelShader;

// The ids of the render options; each names one device setter of the graphics interface.
namespace RenderOptionId
{
inline constexpr int32_t kFillMode = 0;
inline constexpr int32_t kShadeMode = 1;
inline constexpr int32_t kCullMode = 2;
inline constexpr int32_t kClippingEnable = 3;
inline constexpr int32_t kClipPlaneEnable = 4;
inline constexpr int32_t kClipPlane = 5;
inline constexpr int32_t kScissorTestEnable = 6;
inline constexpr int32_t kScissorRect = 7;
inline constexpr int32_t kLightingEnable = 8;
inline constexpr int32_t kAmbientLight = 9;
inline constexpr int32_t kLightEnable = 10;
inline constexpr int32_t kLight = 11;
inline constexpr int32_t kMaterialColor = 12;
inline constexpr int32_t kVertexColorEnable = 13;
inline constexpr int32_t kDiffuseMaterialSource = 14;
inline constexpr int32_t kSpecularMaterialSource = 15;
inline constexpr int32_t kAmbientMaterialSource = 16;
inline constexpr int32_t kEmissiveMaterialSource = 17;
inline constexpr int32_t kSpecularEnable = 18;
inline constexpr int32_t kTexture = 19;
inline constexpr int32_t kTextureColorOp = 20;
inline constexpr int32_t kTextureColorArg0 = 21;
inline constexpr int32_t kTextureColorArg1 = 22;
inline constexpr int32_t kTextureColorArg2 = 23;
inline constexpr int32_t kTextureAlphaMode = 24;
inline constexpr int32_t kTextureAlphaArg0 = 25;
inline constexpr int32_t kTextureAlphaArg1 = 26;
inline constexpr int32_t kTextureAlphaArg2 = 27;
inline constexpr int32_t kTextureConstant = 28;
inline constexpr int32_t kTextureAddressU = 29;
inline constexpr int32_t kTextureAddressV = 30;
inline constexpr int32_t kTextureAddressW = 31;
inline constexpr int32_t kTextureBorderColor = 32;
inline constexpr int32_t kTextureMinFilter = 33;
inline constexpr int32_t kTextureMagFilter = 34;
inline constexpr int32_t kTextureMipFilter = 35;
inline constexpr int32_t kVertexShader = 36;
inline constexpr int32_t kPixelShader = 37;
inline constexpr int32_t kDepthEnable = 38;
inline constexpr int32_t kDepthWriteEnable = 39;
inline constexpr int32_t kDepthFunction = 40;
inline constexpr int32_t kStencilEnable = 41;
inline constexpr int32_t kStencilFail = 42;
inline constexpr int32_t kStencilZFail = 43;
inline constexpr int32_t kStencilPass = 44;
inline constexpr int32_t kStencilReference = 45;
inline constexpr int32_t kStencilFunction = 46;
inline constexpr int32_t kStencilMask = 47;
inline constexpr int32_t kStencilWriteMask = 48;
inline constexpr int32_t kAlphaBlendEnable = 49;
inline constexpr int32_t kAlphaTestEnable = 50;
inline constexpr int32_t kAlphaReference = 51;
inline constexpr int32_t kAlphaFunction = 52;
inline constexpr int32_t kBlendOperation = 53;
inline constexpr int32_t kSrcBlend = 54;
inline constexpr int32_t kDestBlend = 55;
inline constexpr int32_t kTextureFactor = 56;
inline constexpr int32_t kBlendConstant = 57;
inline constexpr int32_t kColorWriteEnable = 58;
inline constexpr int32_t kDitherEnable = 59;
inline constexpr int32_t kFogEnable = 60;
inline constexpr int32_t kFogColor = 61;
inline constexpr int32_t kFogMode = 62;
inline constexpr int32_t kFogStart = 63;
inline constexpr int32_t kFogEnd = 64;
inline constexpr int32_t kFogDensity = 65;
inline constexpr int32_t kPointSize = 66;
inline constexpr int32_t kPointSizeMin = 67;
inline constexpr int32_t kPointSizeMax = 68;
inline constexpr int32_t kAntiAliasLineEnable = 69;

inline constexpr int32_t kCount = 70;
} // namespace RenderOptionId

// How many texture stages, clip planes or lights an option id addresses: 8, 6 or 8 for the options with an
// index, 1 for every other id (and for ids outside 0..69).
int32_t RenderOptionIndexCount(int32_t id);

// One device setting held as an object: the id says which setting, the index which texture stage, clip plane
// or light (0 for the options without one), and the class holds the value. Main thread only.
class IRenderOption
{
public:
    IRenderOption(const IRenderOption&) = delete;
    IRenderOption& operator=(const IRenderOption&) = delete;
    virtual ~IRenderOption() = default;

    // A new option of the same class and value, null when out of memory. The index is kept by the options
    // that have one; the word is 0.
    virtual IRenderOption* Clone() const = 0;
    // Takes the other's value and word when it has the same id; the index stays. Otherwise nothing.
    virtual void CopyFrom(const IRenderOption& other) = 0;
    virtual bool IsLoaded() const { return true; }
    // Fetches what the value refers to; whether the option now holds it.
    virtual bool Load() { return true; }
    virtual void Unload() {}
    virtual void SetDefault() = 0;
    // The value the graphics device last set for this id and index; nothing without a graphics object.
    virtual void Capture() = 0;
    // Hands the value to the graphics device's setter; nothing without a graphics object.
    virtual void Apply() const = 0;
    // Same id and value, and the same index for the options that have one.
    virtual bool Equals(const IRenderOption& other) const = 0;

    int32_t GetId() const { return m_Id; }
    int32_t GetIndex() const { return m_Index; }
    // False, and the index unchanged, outside 0 .. RenderOptionIndexCount(id) - 1.
    bool SetIndex(int32_t index);
    bool HasIndex() const { return RenderOptionIndexCount(m_Id) > 1; }
    int32_t GetWord() const { return m_Word; }
    void SetWord(int32_t word) { m_Word = word; }

protected:
    explicit IRenderOption(int32_t id) : m_Id(id) {}

    // A clone keeps the index only where the id has one.
    void CopyIndexTo(IRenderOption& clone) const;
    // Same id, and the same index where the id has one.
    bool SameTarget(const IRenderOption& other) const;
    void CopyWordFrom(const IRenderOption& other) { m_Word = other.m_Word; }

private:
    const int32_t m_Id;
    int32_t m_Index = 0;
    int32_t m_Word = 0;
};

// The options that hold a plain value. Option is the named class of the id, which fixes the default, the
// field of the render-state record that Capture reads and the setter that Apply calls.
template <typename Option, int32_t Id, typename Value> class TRenderOption : public IRenderOption
{
public:
    using ValueType = Value;
    static constexpr int32_t kId = Id;

    const Value& GetValue() const { return m_Value; }
    void SetValue(const Value& value) { m_Value = value; }

    IRenderOption* Clone() const override;
    void CopyFrom(const IRenderOption& other) override;
    void SetDefault() override;
    void Capture() override;
    void Apply() const override;
    bool Equals(const IRenderOption& other) const override;

protected:
    TRenderOption();
    ~TRenderOption() override = default;

private:
    Value m_Value;
};

class CROFillMode final : public TRenderOption<CROFillMode, RenderOptionId::kFillMode, int32_t>
{
};
class CROShadeMode final : public TRenderOption<CROShadeMode, RenderOptionId::kShadeMode, int32_t>
{
};
class CROCullMode final : public TRenderOption<CROCullMode, RenderOptionId::kCullMode, int32_t>
{
};
class CROClippingEnable final : public TRenderOption<CROClippingEnable, RenderOptionId::kClippingEnable, bool>
{
};
class CROClipPlaneEnable final
    : public TRenderOption<CROClipPlaneEnable, RenderOptionId::kClipPlaneEnable, bool>
{
};
class CROClipPlane final
    : public TRenderOption<CROClipPlane, RenderOptionId::kClipPlane, platform::gpu::Plane>
{
};
class CROScissorTestEnable final
    : public TRenderOption<CROScissorTestEnable, RenderOptionId::kScissorTestEnable, bool>
{
};
class CROScissorRect final
    : public TRenderOption<CROScissorRect, RenderOptionId::kScissorRect, platform::gpu::Rect>
{
};
// Created true; SetDefault gives false.
class CROLightingEnable final : public TRenderOption<CROLightingEnable, RenderOptionId::kLightingEnable, bool>
{
};
class CROAmbientLight final
    : public TRenderOption<CROAmbientLight, RenderOptionId::kAmbientLight, platform::gpu::Color>
{
};
class CROLightEnable final : public TRenderOption<CROLightEnable, RenderOptionId::kLightEnable, bool>
{
};
// Never equal to another option, not even to an identical one.
class CROLight final : public TRenderOption<CROLight, RenderOptionId::kLight, CLight>
{
};
// Never equal to another option, not even to an identical one.
class CROMaterialColor final
    : public TRenderOption<CROMaterialColor, RenderOptionId::kMaterialColor, CMaterialColor>
{
};
class CROVertexColorEnable final
    : public TRenderOption<CROVertexColorEnable, RenderOptionId::kVertexColorEnable, bool>
{
};
// Material sources: 0 none, 1 material, 2 vertex colour 1, 3 vertex colour 2.
class CRODiffuseMaterialSource final
    : public TRenderOption<CRODiffuseMaterialSource, RenderOptionId::kDiffuseMaterialSource, int32_t>
{
};
class CROSpecularMaterialSource final
    : public TRenderOption<CROSpecularMaterialSource, RenderOptionId::kSpecularMaterialSource, int32_t>
{
};
class CROAmbientMaterialSource final
    : public TRenderOption<CROAmbientMaterialSource, RenderOptionId::kAmbientMaterialSource, int32_t>
{
};
class CROEmissiveMaterialSource final
    : public TRenderOption<CROEmissiveMaterialSource, RenderOptionId::kEmissiveMaterialSource, int32_t>
{
};
class CROSpecularEnable final : public TRenderOption<CROSpecularEnable, RenderOptionId::kSpecularEnable, bool>
{
};

// The texture of a stage with the file it came from. The option holds one reference to its texture.
class CROTexture final : public IRenderOption
{
public:
    static constexpr int32_t kId = RenderOptionId::kTexture;

    CROTexture() : IRenderOption(kId) {}
    ~CROTexture() override;

    // The device sees only the texture, so the file name takes no part in Equals.
    ITexture* GetTexture() const { return m_Texture; }
    // Holds a reference of its own to the texture (or none for null) and releases the previous one.
    void SetTexture(ITexture* texture);
    // Keeps the caller's reference to the texture and releases the previous one.
    void AdoptTexture(ITexture* texture);
    const std::string& GetFileName() const { return m_FileName; }
    void SetFileName(const std::string& fileName) { m_FileName = fileName; }

    IRenderOption* Clone() const override;
    void CopyFrom(const IRenderOption& other) override;
    bool IsLoaded() const override { return m_Texture != nullptr; }
    // Without a texture, asks the texture manager for the file with mip levels.
    bool Load() override;
    void Unload() override;
    void SetDefault() override;
    void Capture() override;
    void Apply() const override;
    bool Equals(const IRenderOption& other) const override;

private:
    ITexture* m_Texture = nullptr;
    std::string m_FileName;
};

// Texture operations, argument codes, address modes and filters of the stage in the option's index.
class CROTextureColorOp final
    : public TRenderOption<CROTextureColorOp, RenderOptionId::kTextureColorOp, int32_t>
{
};
class CROTextureColorArg0 final
    : public TRenderOption<CROTextureColorArg0, RenderOptionId::kTextureColorArg0, int32_t>
{
};
class CROTextureColorArg1 final
    : public TRenderOption<CROTextureColorArg1, RenderOptionId::kTextureColorArg1, int32_t>
{
};
class CROTextureColorArg2 final
    : public TRenderOption<CROTextureColorArg2, RenderOptionId::kTextureColorArg2, int32_t>
{
};
class CROTextureAlphaMode final
    : public TRenderOption<CROTextureAlphaMode, RenderOptionId::kTextureAlphaMode, int32_t>
{
};
class CROTextureAlphaArg0 final
    : public TRenderOption<CROTextureAlphaArg0, RenderOptionId::kTextureAlphaArg0, int32_t>
{
};
class CROTextureAlphaArg1 final
    : public TRenderOption<CROTextureAlphaArg1, RenderOptionId::kTextureAlphaArg1, int32_t>
{
};
class CROTextureAlphaArg2 final
    : public TRenderOption<CROTextureAlphaArg2, RenderOptionId::kTextureAlphaArg2, int32_t>
{
};
class CROTextureConstant final
    : public TRenderOption<CROTextureConstant, RenderOptionId::kTextureConstant, platform::gpu::Color>
{
};
class CROTextureAddressU final
    : public TRenderOption<CROTextureAddressU, RenderOptionId::kTextureAddressU, int32_t>
{
};
class CROTextureAddressV final
    : public TRenderOption<CROTextureAddressV, RenderOptionId::kTextureAddressV, int32_t>
{
};
class CROTextureAddressW final
    : public TRenderOption<CROTextureAddressW, RenderOptionId::kTextureAddressW, int32_t>
{
};
class CROTextureBorderColor final
    : public TRenderOption<CROTextureBorderColor, RenderOptionId::kTextureBorderColor, platform::gpu::Color>
{
};
class CROTextureMinFilter final
    : public TRenderOption<CROTextureMinFilter, RenderOptionId::kTextureMinFilter, int32_t>
{
};
class CROTextureMagFilter final
    : public TRenderOption<CROTextureMagFilter, RenderOptionId::kTextureMagFilter, int32_t>
{
};
class CROTextureMipFilter final
    : public TRenderOption<CROTextureMipFilter, RenderOptionId::kTextureMipFilter, int32_t>
{
};

// The shader pointers hold no references.
class CROVertexShader final
    : public TRenderOption<CROVertexShader, RenderOptionId::kVertexShader, IVertexShader*>
{
};
class CROPixelShader final : public TRenderOption<CROPixelShader, RenderOptionId::kPixelShader, IPixelShader*>
{
};

class CRODepthEnable final : public TRenderOption<CRODepthEnable, RenderOptionId::kDepthEnable, bool>
{
};
class CRODepthWriteEnable final
    : public TRenderOption<CRODepthWriteEnable, RenderOptionId::kDepthWriteEnable, bool>
{
};
class CRODepthFunction final : public TRenderOption<CRODepthFunction, RenderOptionId::kDepthFunction, int32_t>
{
};
class CROStencilEnable final : public TRenderOption<CROStencilEnable, RenderOptionId::kStencilEnable, bool>
{
};
class CROStencilFail final : public TRenderOption<CROStencilFail, RenderOptionId::kStencilFail, int32_t>
{
};
class CROStencilZFail final : public TRenderOption<CROStencilZFail, RenderOptionId::kStencilZFail, int32_t>
{
};
class CROStencilPass final : public TRenderOption<CROStencilPass, RenderOptionId::kStencilPass, int32_t>
{
};
class CROStencilReference final
    : public TRenderOption<CROStencilReference, RenderOptionId::kStencilReference, int32_t>
{
};
class CROStencilFunction final
    : public TRenderOption<CROStencilFunction, RenderOptionId::kStencilFunction, int32_t>
{
};
class CROStencilMask final : public TRenderOption<CROStencilMask, RenderOptionId::kStencilMask, uint32_t>
{
};
class CROStencilWriteMask final
    : public TRenderOption<CROStencilWriteMask, RenderOptionId::kStencilWriteMask, uint32_t>
{
};
class CROAlphaBlendEnable final
    : public TRenderOption<CROAlphaBlendEnable, RenderOptionId::kAlphaBlendEnable, bool>
{
};
class CROAlphaTestEnable final
    : public TRenderOption<CROAlphaTestEnable, RenderOptionId::kAlphaTestEnable, bool>
{
};
class CROAlphaReference final
    : public TRenderOption<CROAlphaReference, RenderOptionId::kAlphaReference, uint8_t>
{
};
class CROAlphaFunction final : public TRenderOption<CROAlphaFunction, RenderOptionId::kAlphaFunction, int32_t>
{
};
class CROBlendOperation final
    : public TRenderOption<CROBlendOperation, RenderOptionId::kBlendOperation, int32_t>
{
};
class CROSrcBlend final : public TRenderOption<CROSrcBlend, RenderOptionId::kSrcBlend, int32_t>
{
};
class CRODestBlend final : public TRenderOption<CRODestBlend, RenderOptionId::kDestBlend, int32_t>
{
};
class CROTextureFactor final
    : public TRenderOption<CROTextureFactor, RenderOptionId::kTextureFactor, platform::gpu::Color>
{
};
class CROBlendConstant final
    : public TRenderOption<CROBlendConstant, RenderOptionId::kBlendConstant, platform::gpu::Color>
{
};
class CROColorWriteEnable final
    : public TRenderOption<CROColorWriteEnable, RenderOptionId::kColorWriteEnable, bool>
{
};
class CRODitherEnable final : public TRenderOption<CRODitherEnable, RenderOptionId::kDitherEnable, bool>
{
};
class CROFogEnable final : public TRenderOption<CROFogEnable, RenderOptionId::kFogEnable, bool>
{
};
class CROFogColor final : public TRenderOption<CROFogColor, RenderOptionId::kFogColor, platform::gpu::Color>
{
};
class CROFogMode final : public TRenderOption<CROFogMode, RenderOptionId::kFogMode, int32_t>
{
};
class CROFogStart final : public TRenderOption<CROFogStart, RenderOptionId::kFogStart, float>
{
};
class CROFogEnd final : public TRenderOption<CROFogEnd, RenderOptionId::kFogEnd, float>
{
};
class CROFogDensity final : public TRenderOption<CROFogDensity, RenderOptionId::kFogDensity, float>
{
};
class CROPointSize final : public TRenderOption<CROPointSize, RenderOptionId::kPointSize, float>
{
};
class CROPointSizeMin final : public TRenderOption<CROPointSizeMin, RenderOptionId::kPointSizeMin, float>
{
};
class CROPointSizeMax final : public TRenderOption<CROPointSizeMax, RenderOptionId::kPointSizeMax, float>
{
};
class CROAntiAliasLineEnable final
    : public TRenderOption<CROAntiAliasLineEnable, RenderOptionId::kAntiAliasLineEnable, bool>
{
};

} // namespace Corvath
