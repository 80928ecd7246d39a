#pragma once

#include "platform/gpu/Buffer.h"
#include "platform/gpu/Light.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Matrix.h"
#include "platform/gpu/Rect.h"
#include "platform/gpu/RenderState.h"
#include "platform/gpu/SamplerState.h"
#include "platform/gpu/Shader.h"
#include "platform/gpu/Texture.h"
#include "platform/gpu/TextureStageState.h"
#include "platform/gpu/TransformState.h"
#include "platform/gpu/Vectors.h"
#include "platform/gpu/VertexDeclaration.h"
#include "platform/gpu/Viewport.h"

#include <array>
#include <cstdint>
#include <memory>

namespace platform::gpu
{

constexpr uint32_t kMaxTextureStages = 8; // also the number of samplers
constexpr uint32_t kMaxStreams = 8;
constexpr uint32_t kMaxLights = 8;
constexpr uint32_t kMaxClipPlanes = 6;

struct StreamSource
{
    std::shared_ptr<VertexBuffer> buffer;
    uint32_t offset = 0; // bytes before the first vertex
    uint32_t stride = 0; // bytes from one vertex to the next

    bool operator==(const StreamSource&) const = default;
};

// Everything a device has been told: states, transforms, lights, material, clipping and what is bound.
// A device starts with, and Reset returns to, Defaults.
struct DeviceState
{
    // Indexed by the state's number; numbers that name no state stay 0.
    std::array<uint32_t, 194> renderStates{};
    std::array<std::array<uint32_t, 8>, kMaxTextureStages> samplerStates{};
    std::array<std::array<uint32_t, 33>, kMaxTextureStages> stageStates{};

    Matrix world = Matrix::Identity();
    Matrix view = Matrix::Identity();
    Matrix projection = Matrix::Identity();
    std::array<Matrix, kMaxTextureStages> textureTransforms{};

    std::array<Light, kMaxLights> lights{};
    std::array<bool, kMaxLights> lightEnabled{};
    Material material;
    std::array<Plane, kMaxClipPlanes> clipPlanes{};

    Viewport viewport;
    Rect scissorRect;

    std::array<std::shared_ptr<BaseTexture>, kMaxTextureStages> textures;
    std::array<StreamSource, kMaxStreams> streams;
    std::shared_ptr<IndexBuffer> indices;
    std::shared_ptr<VertexDeclaration> vertexDeclaration;
    std::shared_ptr<Shader> vertexShader;
    std::shared_ptr<Shader> pixelShader;
    std::shared_ptr<Texture> renderTarget; // null while drawing into the back buffer

    uint32_t Get(RenderState state) const { return renderStates[static_cast<uint32_t>(state)]; }
    float GetFloat(RenderState state) const { return FloatFromBits(Get(state)); }
    uint32_t Get(uint32_t sampler, SamplerState state) const
    {
        return samplerStates[sampler][static_cast<uint32_t>(state)];
    }
    uint32_t Get(uint32_t stage, TextureStageState state) const
    {
        return stageStates[stage][static_cast<uint32_t>(state)];
    }
    const Matrix& GetTransform(TransformState state) const;
    Matrix& GetTransform(TransformState state);

    // The state of a device just made or reset, drawing into a back buffer of this size.
    static DeviceState Defaults(uint32_t backBufferWidth, uint32_t backBufferHeight);
};

} // namespace platform::gpu
