#pragma once

#include "platform/gpu/Buffer.h"
#include "platform/gpu/Colors.h"
#include "platform/gpu/DeviceState.h"
#include "platform/gpu/Format.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/Light.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Matrix.h"
#include "platform/gpu/PresentParameters.h"
#include "platform/gpu/PrimitiveType.h"
#include "platform/gpu/Rect.h"
#include "platform/gpu/RenderState.h"
#include "platform/gpu/Result.h"
#include "platform/gpu/SamplerState.h"
#include "platform/gpu/Shader.h"
#include "platform/gpu/Texture.h"
#include "platform/gpu/TextureStageState.h"
#include "platform/gpu/TransformState.h"
#include "platform/gpu/Vectors.h"
#include "platform/gpu/VertexDeclaration.h"
#include "platform/gpu/Viewport.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace platform::gpu
{

enum ClearFlags : uint32_t
{
    ClearTarget = 1,
    ClearZBuffer = 2,
    ClearStencil = 4,
};

// A graphics device in the shape of Direct3D 9's: states with Direct3D's numbers and defaults, resources
// with CPU copies, one scene per frame, and a loss that is survived by Reset. Every call reports a Result.
//
// Frames: BeginScene, drawing, EndScene, Present. BeginScene is refused while a finished scene waits for
// Present, and Present without a finished scene. Draw calls are only taken inside a scene; Clear anywhere.
// While the device is lost, clearing and drawing do nothing and Present answers DeviceLost.
class Device
{
public:
    Device() = default;
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    virtual ~Device() = default;

    // Ok while usable; once lost, DeviceLost for one call and DeviceNotReset from then on, when Reset can
    // bring the device back.
    virtual Result TestCooperativeLevel() = 0;
    // Resizes the back buffer and returns every state to its default and every binding to none. Refused
    // (DeviceLost) while the device is lost and not yet resettable. Resources survive.
    virtual Result Reset(const PresentParameters& parameters) = 0;
    // Test hook: the device becomes lost, as when another program takes the display.
    virtual void SimulateDeviceLoss() = 0;
    virtual const PresentParameters& GetPresentParameters() const = 0;
    virtual const DeviceState& GetState() const = 0;

    // levels 0 asks for the full mipmap chain; usage takes the Usage bits. Formats: A8R8G8B8, X8R8G8B8
    // and A16B16G16R16F.
    virtual Result CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                                 Format format, std::shared_ptr<Texture>& texture) = 0;
    // Format: A8R8G8B8.
    virtual Result CreateVolumeTexture(uint32_t width, uint32_t height, uint32_t depth, uint32_t levels,
                                       Format format, std::shared_ptr<VolumeTexture>& texture) = 0;
    virtual Result CreateVertexBuffer(uint32_t length, std::shared_ptr<VertexBuffer>& buffer) = 0;
    // Format: Index16 or Index32.
    virtual Result CreateIndexBuffer(uint32_t length, Format format,
                                     std::shared_ptr<IndexBuffer>& buffer) = 0;
    virtual Result CreateVertexDeclaration(std::span<const VertexElement> elements,
                                           std::shared_ptr<VertexDeclaration>& declaration) = 0;
    // Compiles GLSL source (see ShaderInterface.h). On failure the compiler's messages go to compileLog
    // when it is not null.
    virtual Result CreateShader(ShaderType type, std::string_view source, std::shared_ptr<Shader>& shader,
                                std::string* compileLog) = 0;

    virtual Result SetRenderState(RenderState state, uint32_t value) = 0;
    virtual Result SetSamplerState(uint32_t sampler, SamplerState state, uint32_t value) = 0;
    virtual Result SetTextureStageState(uint32_t stage, TextureStageState state, uint32_t value) = 0;
    virtual Result SetTransform(TransformState state, const Matrix& matrix) = 0;
    virtual Result SetLight(uint32_t index, const Light& light) = 0;
    virtual Result LightEnable(uint32_t index, bool enable) = 0;
    virtual Result SetMaterial(const Material& material) = 0;
    // In world space for the fixed-function pipeline, in clip space under a vertex shader.
    virtual Result SetClipPlane(uint32_t index, const Plane& plane) = 0;
    // Must lie inside the render target.
    virtual Result SetViewport(const Viewport& viewport) = 0;
    virtual Result SetScissorRect(const Rect& rect) = 0;

    // A null resource unbinds.
    virtual Result SetTexture(uint32_t stage, std::shared_ptr<BaseTexture> texture) = 0;
    virtual Result SetVertexDeclaration(std::shared_ptr<VertexDeclaration> declaration) = 0;
    virtual Result SetStreamSource(uint32_t stream, std::shared_ptr<VertexBuffer> buffer, uint32_t offset,
                                   uint32_t stride) = 0;
    virtual Result SetIndices(std::shared_ptr<IndexBuffer> buffer) = 0;
    // Null selects the fixed-function pipeline for that half.
    virtual Result SetVertexShader(std::shared_ptr<Shader> shader) = 0;
    virtual Result SetPixelShader(std::shared_ptr<Shader> shader) = 0;
    // Targets 0 to 3, as Direct3D 9's multiple render targets: a texture made with UsageRenderTarget, or
    // null, which is the back buffer on target 0 and unbinds targets 1 to 3. Every bound target has the
    // same size and a texture is bound at one index only (else InvalidCall). Setting target 0 makes the
    // viewport and the scissor rectangle the whole new target. Clear clears every bound target; a pixel
    // shader writes target n from `layout(location = n) out`, the fixed-function pipeline target 0 only.
    virtual Result SetRenderTarget(uint32_t index, std::shared_ptr<Texture> target) = 0;

    virtual Result BeginScene() = 0;
    virtual Result EndScene() = 0;
    virtual Result Present() = 0;
    // Clears the viewport, within the scissor rectangle while the scissor test is on; flags take the
    // ClearFlags bits. Colour write and depth write settings do not limit it.
    virtual Result Clear(uint32_t flags, Color color, float z, uint32_t stencil) = 0;
    virtual Result DrawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) = 0;
    // Index i of the index buffer draws vertex baseVertexIndex + i; minVertexIndex and numVertices describe
    // the vertices used, as in Direct3D.
    virtual Result DrawIndexedPrimitive(PrimitiveType type, int32_t baseVertexIndex, uint32_t minVertexIndex,
                                        uint32_t numVertices, uint32_t startIndex,
                                        uint32_t primitiveCount) = 0;
    // Draws vertices from memory through stream 0, which is unbound afterwards.
    virtual Result DrawPrimitiveUP(PrimitiveType type, uint32_t primitiveCount, const void* vertexData,
                                   uint32_t stride) = 0;

    // The back buffer as drawn so far.
    virtual Result GetBackBufferData(Image& image) = 0;
    // The frame shown by the last Present (black before the first).
    virtual Result GetFrontBufferData(Image& image) = 0;
    virtual Result GetRenderTargetData(const Texture& target, Image& image) = 0;
};

} // namespace platform::gpu
