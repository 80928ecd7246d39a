/*
 * Holds the model of a backdrop and draws its pass 0, enlarged, through the shared fading routine.
 */
#include "Map/Backdrop.h"

#include "Map/FadedModel.h"
#include "Map/MeshModel.h"
#include "Map/SkyBoxDesc.h"

#include "Graphics/Graphics.h"

#include "platform/gpu/SamplerState.h"

namespace
{
constexpr int32_t kCullNone = 1;
constexpr int32_t kClamp = platform::gpu::AddressClamp;

// Starting from the identity keeps the last diagonal element at 1, so points are scaled without
// changing their w.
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
    // The push and pop keep the scale from later draws; the cull and address modes are not put
    // back here.
    graphics.PushWorldMatrix();
    graphics.MultiplyWorldMatrix(UniformScale(backdrop.GetScale()));
    graphics.SetCullMode(kCullNone);
    graphics.SetTextureAddressU(0, kClamp);
    graphics.SetTextureAddressV(0, kClamp);
    graphics.SetTextureAddressW(0, kClamp);
    DrawPassWithOpacity(graphics, backdrop.GetModel(), 0, fade);
    graphics.PopWorldMatrix();
}
