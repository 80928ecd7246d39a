#pragma once

#include "platform/gpu/Colors.h"

#include <array>
#include <cstdint>

namespace Corvath
{

class ITexture;

// One texture stage of a simple material.
struct SOldMaterialStage
{
    ITexture* m_Texture = nullptr; // counted by the material's owner
    int32_t m_AddressMode = 3;     // 2 mirror, 3 clamp, 4 border, any other wrap
    int32_t m_ColorOperation = 1;  // a Direct3D 9 texture operation
};

// The simple fixed-function material of the older drawables, applied in one call by the graphics device's
// SetOldMaterial. A plain record: its owner releases the stage textures it set.
class COldMaterial
{
public:
    static constexpr int kStageCount = 4;

    COldMaterial();
    COldMaterial(const COldMaterial&) = default;
    COldMaterial& operator=(const COldMaterial&) = default;
    virtual ~COldMaterial() = default;

    bool m_AlphaBlending = false;
    // Sources: 2 vertex colour 1, 3 vertex colour 2, any other value the material colour. A specular source
    // of 0 switches specular lighting off.
    int32_t m_AmbientSource = 1;
    platform::gpu::ColorValue m_Ambient{1.0f, 1.0f, 1.0f, 1.0f};
    int32_t m_DiffuseSource = 2;
    platform::gpu::ColorValue m_Diffuse{1.0f, 1.0f, 1.0f, 1.0f};
    int32_t m_EmissiveSource = 1;
    platform::gpu::ColorValue m_Emissive{};
    int32_t m_SpecularSource = 0;
    platform::gpu::ColorValue m_Specular{};
    float m_Power = 0.0f;
    bool m_Lighting = false;
    bool m_SetAmbientLight = false;
    platform::gpu::Color m_AmbientLight = 0xFFFFFFFF;
    std::array<SOldMaterialStage, kStageCount> m_Stages{};
    bool m_DepthTest = true;
    bool m_DepthWrite = true;
    int32_t m_FillMode = 3;  // 1 point, 2 wireframe, any other solid
    int32_t m_ShadeMode = 2; // 1 flat, any other Gouraud
    int32_t m_CullMode = 3;  // 1 none, 2 clockwise, 3 counter-clockwise
};

} // namespace Corvath
