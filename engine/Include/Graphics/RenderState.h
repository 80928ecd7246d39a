#pragma once

#include "Graphics/Light.h"
#include "Graphics/MaterialColor.h"

#include "platform/gpu/Colors.h"
#include "platform/gpu/Rect.h"
#include "platform/gpu/Vectors.h"

#include <array>
#include <cstdint>

namespace Corvath
{

class ITexture;
class IVertexShader;
class IPixelShader;

inline constexpr int kTextureStageCount = 8;
inline constexpr int kClipPlaneCount = 6;
inline constexpr int kLightCount = 8;

// Texture-argument codes of the engine, by range: 16..19 constant, 32..35 current, 48..51 diffuse, 64..67
// texture, any other code the texture factor. Bit 0 complements, bit 1 replicates alpha.
namespace TextureArgument
{
inline constexpr int32_t kConstant = 16;
inline constexpr int32_t kCurrent = 32;
inline constexpr int32_t kDiffuse = 48;
inline constexpr int32_t kTexture = 64;
inline constexpr int32_t kTextureFactor = 80;
inline constexpr int32_t kComplement = 1;
inline constexpr int32_t kAlphaReplicate = 2;
} // namespace TextureArgument

// One texture stage as last set through the graphics device. The pointers hold no references.
struct CTextureStage
{
    ITexture* m_Texture = nullptr;
    int32_t m_ColorOp = 4;
    std::array<int32_t, 3> m_ColorArgs{64, 32, 32};
    int32_t m_AlphaOp = 2;
    std::array<int32_t, 3> m_AlphaArgs{50, 34, 34};
    platform::gpu::Color m_Constant = 0xFFFFFFFF;
    int32_t m_AddressU = 1;
    int32_t m_AddressV = 1;
    int32_t m_AddressW = 1;
    platform::gpu::Color m_BorderColor = 0;
    int32_t m_MinFilter = 1;
    int32_t m_MagFilter = 1;
    int32_t m_MipFilter = 0;
};

// The device state as last set through the graphics device, so that setters skip what is already set.
// Values are those of the Direct3D 9 enumerations unless a field says otherwise.
struct CRenderState
{
    CRenderState() { Reset(); }

    // Every field to the defaults of a fresh or reset device record.
    void Reset();

    int32_t m_FillMode;
    int32_t m_ShadeMode;
    int32_t m_CullMode;
    bool m_Clipping;
    std::array<bool, kClipPlaneCount> m_ClipPlaneEnables;
    std::array<platform::gpu::Plane, kClipPlaneCount> m_ClipPlanes;
    bool m_ScissorTest;
    platform::gpu::Rect m_ScissorRect;
    bool m_Lighting;
    platform::gpu::Color m_AmbientLight;
    std::array<bool, kLightCount> m_LightEnables;
    std::array<CLight, kLightCount> m_Lights;
    CMaterialColor m_MaterialColor;
    bool m_VertexColor;
    // Engine sources: 0 none, 1 material, 2 vertex colour 1, 3 vertex colour 2.
    int32_t m_AmbientSource;
    int32_t m_DiffuseSource;
    int32_t m_EmissiveSource;
    int32_t m_SpecularSource;
    bool m_SpecularEnable;
    std::array<CTextureStage, kTextureStageCount> m_Stages;
    IVertexShader* m_VertexShader;
    IPixelShader* m_PixelShader;
    bool m_DepthEnable;
    bool m_DepthWrite;
    int32_t m_DepthFunction;
    bool m_StencilEnable;
    int32_t m_StencilFail;
    int32_t m_StencilZFail;
    int32_t m_StencilPass;
    int32_t m_StencilReference;
    int32_t m_StencilFunction;
    uint32_t m_StencilMask;
    uint32_t m_StencilWriteMask;
    bool m_AlphaBlend;
    bool m_AlphaTest;
    uint8_t m_AlphaReference;
    int32_t m_AlphaFunction;
    int32_t m_BlendOperation;
    int32_t m_SrcBlend;
    int32_t m_DestBlend;
    platform::gpu::Color m_TextureFactor;
    platform::gpu::Color m_BlendConstant;
    bool m_ColorWrite;
    bool m_Dither;
    bool m_Fog;
    platform::gpu::Color m_FogColor;
    int32_t m_FogMode;
    float m_FogStart;
    float m_FogEnd;
    float m_FogDensity;
    float m_PointSize;
    float m_PointSizeMin;
    float m_PointSizeMax;
    bool m_AntiAliasLine;
};

} // namespace Corvath
