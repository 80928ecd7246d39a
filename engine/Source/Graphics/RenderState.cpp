/*
 * Gives a render state fixed starting values that do not depend on what it held before, by
 * assigning members only. Lights, material colour, clip planes and texture stages take whatever
 * their own types are constructed with, so changing a default there changes this reset as well.
 */
#include "Graphics/RenderState.h"

#include <cstddef>

namespace Corvath
{

void CRenderState::Reset()
{
    m_FillMode = 3;
    m_ShadeMode = 2;
    m_CullMode = 3;
    m_Clipping = false;
    m_ClipPlaneEnables.fill(false);
    m_ClipPlanes.fill(platform::gpu::Plane{});
    m_ScissorTest = false;
    m_ScissorRect = platform::gpu::Rect{};
    m_Lighting = false;
    m_AmbientLight = 0xFF000000;
    m_LightEnables.fill(false);
    m_Lights.fill(CLight{});
    m_MaterialColor = CMaterialColor{};
    m_VertexColor = true;
    m_AmbientSource = 1;
    m_DiffuseSource = 2;
    m_EmissiveSource = 1;
    m_SpecularSource = 3;
    m_SpecularEnable = false;
    // Stage 0 keeps both operations as a new CTextureStage has them; stages 1 and up get 1 for
    // each. The record is built anew on each pass, so nothing carries over between stages.
    for (std::size_t stage = 0; stage < m_Stages.size(); ++stage)
    {
        CTextureStage record;
        if (stage > 0)
        {
            record.m_ColorOp = 1;
            record.m_AlphaOp = 1;
        }
        m_Stages[stage] = record;
    }
    m_VertexShader = nullptr;
    m_PixelShader = nullptr;
    m_DepthEnable = true;
    m_DepthWrite = true;
    m_DepthFunction = 4;
    m_StencilEnable = false;
    m_StencilFail = 1;
    m_StencilZFail = 1;
    m_StencilPass = 1;
    m_StencilReference = 0;
    m_StencilFunction = 8;
    m_StencilMask = 0xFFFFFFFF;
    m_StencilWriteMask = 0xFFFFFFFF;
    m_AlphaBlend = false;
    m_AlphaTest = false;
    m_AlphaReference = 0;
    m_AlphaFunction = 8;
    m_BlendOperation = 1;
    m_SrcBlend = 2;
    m_DestBlend = 1;
    m_TextureFactor = 0xFFFFFFFF;
    m_BlendConstant = 0;
    m_ColorWrite = true;
    m_Dither = false;
    m_Fog = false;
    m_FogColor = 0;
    m_FogMode = 1;
    m_FogStart = 0.0f;
    m_FogEnd = 1.0f;
    m_FogDensity = 1.0f;
    m_PointSize = 1.0f;
    m_PointSizeMin = 0.0f;
    m_PointSizeMax = 1.0f;
    m_AntiAliasLine = false;
}

} // namespace Corvath
