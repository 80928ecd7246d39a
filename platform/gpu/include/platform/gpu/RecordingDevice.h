/*
 * Puts a logging layer in front of another Device. The RecordingDevice owns the device it wraps,
 * and the two plain getters pass straight through to it. The other overrides are where a call
 * meets the log: Record takes the call's name, its result and its arguments as text and keeps them
 * as a CallRecord in m_Calls. A caller drives it like any Device, then reads the records with
 * GetCalls or GetCallText, and uses ClearCalls to start a fresh stretch.
 */
#pragma once

#include "platform/gpu/Device.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::gpu
{

// One logged call, held entirely as text. A record therefore keeps no resource alive, and it still
// reads the same after a resource is gone or the caller has changed the data it passed.
struct CallRecord
{
    std::string function;
    std::vector<std::string> arguments;
    Result result = Result::Ok;
    std::string produced; // the resource a Create call made, or empty

    // "SetRenderState(CullMode, 1) = Ok"; a Create call adds " -> Texture#4".
    std::string ToString() const;
};

// A device that needs no display and logs every call that acts on it, with its arguments and result
// (GetState and GetPresentParameters only look and are not logged). It keeps states and resources as
// every device does, clears its targets so that read-backs show the clear colour, and draws nothing.
class RecordingDevice final : public Device
{
public:
    // Use CreateRecordingDevice.
    explicit RecordingDevice(std::unique_ptr<Device> device);

    // The reference is to the live list: a further logged call may reallocate it and invalidate
    // iterators and references to records. Copy the vector to compare two stretches of calls.
    const std::vector<CallRecord>& GetCalls() const { return m_Calls; }
    // Drops only the records. The wrapped device keeps its states, bindings and resources, so
    // later calls still build on what was set before.
    void ClearCalls() { m_Calls.clear(); }
    // Every call's ToString, one per line.
    std::string GetCallText() const;

    Result TestCooperativeLevel() override;
    Result Reset(const PresentParameters& parameters) override;
    void SimulateDeviceLoss() override;
    // Answered by the wrapped device, which holds the only copy, so this class has nothing to keep
    // in step after a Reset.
    const PresentParameters& GetPresentParameters() const override
    {
        return m_Device->GetPresentParameters();
    }
    const DeviceState& GetState() const override { return m_Device->GetState(); }

    Result CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, Format format,
                         std::shared_ptr<Texture>& texture) override;
    Result CreateVolumeTexture(uint32_t width, uint32_t height, uint32_t depth, uint32_t levels,
                               Format format, std::shared_ptr<VolumeTexture>& texture) override;
    Result CreateVertexBuffer(uint32_t length, std::shared_ptr<VertexBuffer>& buffer) override;
    Result CreateIndexBuffer(uint32_t length, Format format, std::shared_ptr<IndexBuffer>& buffer) override;
    Result CreateVertexDeclaration(std::span<const VertexElement> elements,
                                   std::shared_ptr<VertexDeclaration>& declaration) override;
    Result CreateShader(ShaderType type, std::string_view source, std::shared_ptr<Shader>& shader,
                        std::string* compileLog) override;

    Result SetRenderState(RenderState state, uint32_t value) override;
    Result SetSamplerState(uint32_t sampler, SamplerState state, uint32_t value) override;
    Result SetTextureStageState(uint32_t stage, TextureStageState state, uint32_t value) override;
    Result SetTransform(TransformState state, const Matrix& matrix) override;
    Result SetLight(uint32_t index, const Light& light) override;
    Result LightEnable(uint32_t index, bool enable) override;
    Result SetMaterial(const Material& material) override;
    Result SetClipPlane(uint32_t index, const Plane& plane) override;
    Result SetViewport(const Viewport& viewport) override;
    Result SetScissorRect(const Rect& rect) override;

    // The binding calls take their shared_ptr by value. Make the argument's text before moving the
    // pointer onwards: a moved-from shared_ptr is null and would be logged as "null".
    Result SetTexture(uint32_t stage, std::shared_ptr<BaseTexture> texture) override;
    Result SetVertexDeclaration(std::shared_ptr<VertexDeclaration> declaration) override;
    Result SetStreamSource(uint32_t stream, std::shared_ptr<VertexBuffer> buffer, uint32_t offset,
                           uint32_t stride) override;
    Result SetIndices(std::shared_ptr<IndexBuffer> buffer) override;
    Result SetVertexShader(std::shared_ptr<Shader> shader) override;
    Result SetPixelShader(std::shared_ptr<Shader> shader) override;
    Result SetRenderTarget(uint32_t index, std::shared_ptr<Texture> target) override;

    Result BeginScene() override;
    Result EndScene() override;
    Result Present() override;
    Result Clear(uint32_t flags, Color color, float z, uint32_t stencil) override;
    Result DrawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) override;
    Result DrawIndexedPrimitive(PrimitiveType type, int32_t baseVertexIndex, uint32_t minVertexIndex,
                                uint32_t numVertices, uint32_t startIndex, uint32_t primitiveCount) override;
    // vertexData comes without a length. It spans VertexCountOf(type, primitiveCount) vertices of
    // stride bytes: 2 triangles of a TriangleList at stride 20 take 6 × 20 = 120 bytes.
    Result DrawPrimitiveUP(PrimitiveType type, uint32_t primitiveCount, const void* vertexData,
                           uint32_t stride) override;

    Result GetBackBufferData(Image& image) override;
    Result GetFrontBufferData(Image& image) override;
    Result GetRenderTargetData(const Texture& target, Image& image) override;

private:
    // Needs the finished call's result. C++ leaves the order in which arguments are evaluated
    // open, so a Create call must have returned before the text for produced is made from its out
    // parameter.
    Result Record(std::string function, Result result, std::vector<std::string> arguments,
                  std::string produced = {});

    std::unique_ptr<Device> m_Device;
    std::vector<CallRecord> m_Calls;
};

// InvalidCall for a back buffer that no device can have.
Result CreateRecordingDevice(const PresentParameters& parameters, std::unique_ptr<RecordingDevice>& device);

} // namespace platform::gpu
