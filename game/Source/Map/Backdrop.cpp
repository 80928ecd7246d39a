#include "Map/Backdrop.h"

#include "Map/MeshModel.h"
#include "Map/SkyBoxDesc.h"

#include "Graphics/Graphics.h"
#include "Graphics/RenderState.h"

#include "platform/gpu/SamplerState.h"
#include "platform/gpu/TextureStageState.h"

namespace
{
constexpr int32_t kCullNone = 1;
constexpr int32_t kClamp = platform::gpu::AddressClamp;
constexpr int32_t kModulate = platform::gpu::TextureOpModulate;

platform::gpu::Matrix UniformScale(const float scale)
{
    platform::gpu::Matrix matrix = platform::gpu::Matrix::Identity();
    matrix.At(0, 0) = scale;
    matrix.At(1, 1) = scale;
    matrix.At(2, 2) = scale;
    return matrix;
}
} // namespace

CBackdrop::CBackdrop(const SSkyBoxDesc& description, const float scale)
    : m_Model(MakeMeshModel(description.m_Mesh, description.m_Material)), m_Scale(scale)
{
}

void DrawBackdrop(Corvath::IGraphics& graphics, const CBackdrop& backdrop, const float fade)
{
    graphics.PushWorldMatrix();
    graphics.MultiplyWorldMatrix(UniformScale(backdrop.GetScale()));
    graphics.SetCullMode(kCullNone);
    graphics.SetTextureAddressU(0, kClamp);
    graphics.SetTextureAddressV(0, kClamp);
    graphics.SetTextureAddressW(0, kClamp);
    const bool fading = fade < 1.0f;
    if (fading)
    {
        const auto alpha = static_cast<uint32_t>(fade * 255.0f);
        graphics.SetTextureFactor(alpha << 24 | 0x00FFFFFFu);
        graphics.SetTextureAlphaMode(0, kModulate);
        graphics.SetTextureAlphaArg0(0, Corvath::TextureArgument::kTexture);
        graphics.SetTextureAlphaArg1(0, Corvath::TextureArgument::kTextureFactor);
        graphics.SetAlphaBlendEnable(true);
    }
    backdrop.GetModel().DrawPass(graphics, 0);
    if (fading)
    {
        graphics.SetTextureAlphaArg1(0, Corvath::TextureArgument::kCurrent);
    }
    graphics.PopWorldMatrix();
}
