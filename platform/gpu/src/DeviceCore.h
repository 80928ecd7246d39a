#pragma once

#include "StateStamps.h"

#include "platform/gpu/Device.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::gpu
{

// Direct3D 9's simultaneous render targets.
constexpr uint32_t kMaxRenderTargets = 4;

struct DeviceLimits
{
    uint32_t maxTextureSize = 0;
    uint32_t maxVolumeExtent = 0;
};

// Ok when a device can present this way.
Result CheckPresentParameters(const PresentParameters& parameters, const DeviceLimits& limits);

struct ClearRequest
{
    uint32_t flags = 0;
    Color color = 0;
    float z = 1.0f;
    uint32_t stencil = 0;
    Rect area; // already limited to the viewport and the scissor rectangle
};

struct DrawRequest
{
    PrimitiveType type = PrimitiveType::TriangleList;
    uint32_t vertexCount = 0; // vertices, or indices when indexed
    uint32_t startVertex = 0;
    bool indexed = false;
    int32_t baseVertex = 0;
    uint32_t startIndex = 0;
    // DrawPrimitiveUP: the vertices in memory, read as stream 0.
    std::span<const std::byte> userVertices = {};
    uint32_t userStride = 0;
};

// What every device shares: it checks arguments as Direct3D does, keeps the state, runs the scene and the
// loss cycle and makes the resources with their CPU copies. An implementation adds the pictures.
class DeviceCore : public Device
{
public:
    Result TestCooperativeLevel() final;
    Result Reset(const PresentParameters& parameters) final;
    void SimulateDeviceLoss() final;
    const PresentParameters& GetPresentParameters() const final { return m_Parameters; }
    const DeviceState& GetState() const final { return m_State; }

    Result CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, Format format,
                         std::shared_ptr<Texture>& texture) final;
    Result CreateVolumeTexture(uint32_t width, uint32_t height, uint32_t depth, uint32_t levels,
                               Format format, std::shared_ptr<VolumeTexture>& texture) final;
    Result CreateVertexBuffer(uint32_t length, std::shared_ptr<VertexBuffer>& buffer) final;
    Result CreateIndexBuffer(uint32_t length, Format format, std::shared_ptr<IndexBuffer>& buffer) final;
    Result CreateVertexDeclaration(std::span<const VertexElement> elements,
                                   std::shared_ptr<VertexDeclaration>& declaration) final;
    Result CreateShader(ShaderType type, std::string_view source, std::shared_ptr<Shader>& shader,
                        std::string* compileLog) final;

    Result SetRenderState(RenderState state, uint32_t value) final;
    Result SetSamplerState(uint32_t sampler, SamplerState state, uint32_t value) final;
    Result SetTextureStageState(uint32_t stage, TextureStageState state, uint32_t value) final;
    Result SetTransform(TransformState state, const Matrix& matrix) final;
    Result SetLight(uint32_t index, const Light& light) final;
    Result LightEnable(uint32_t index, bool enable) final;
    Result SetMaterial(const Material& material) final;
    Result SetClipPlane(uint32_t index, const Plane& plane) final;
    Result SetViewport(const Viewport& viewport) final;
    Result SetScissorRect(const Rect& rect) final;

    Result SetTexture(uint32_t stage, std::shared_ptr<BaseTexture> texture) final;
    Result SetVertexDeclaration(std::shared_ptr<VertexDeclaration> declaration) final;
    Result SetStreamSource(uint32_t stream, std::shared_ptr<VertexBuffer> buffer, uint32_t offset,
                           uint32_t stride) final;
    Result SetIndices(std::shared_ptr<IndexBuffer> buffer) final;
    Result SetVertexShader(std::shared_ptr<Shader> shader) final;
    Result SetPixelShader(std::shared_ptr<Shader> shader) final;
    Result SetRenderTarget(uint32_t index, std::shared_ptr<Texture> target) final;

    Result BeginScene() final;
    Result EndScene() final;
    Result Present() final;
    Result Clear(uint32_t flags, Color color, float z, uint32_t stencil) final;
    Result DrawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) final;
    Result DrawIndexedPrimitive(PrimitiveType type, int32_t baseVertexIndex, uint32_t minVertexIndex,
                                uint32_t numVertices, uint32_t startIndex, uint32_t primitiveCount) final;
    Result DrawPrimitiveUP(PrimitiveType type, uint32_t primitiveCount, const void* vertexData,
                           uint32_t stride) final;

    Result GetBackBufferData(Image& image) final;
    Result GetFrontBufferData(Image& image) final;
    Result GetRenderTargetData(const Texture& target, Image& image) final;

protected:
    DeviceCore(const PresentParameters& parameters, const DeviceLimits& limits);

    // The size of what drawing goes into now: the back buffer or the render-target texture.
    LevelSize GetTargetSize() const;
    // Target 0 is the state's renderTarget (null for the back buffer); targets 1 to 3 are null when unbound.
    const std::shared_ptr<Texture>& GetRenderTarget(uint32_t index) const;
    const StateStamps& GetStateStamps() const { return m_Stamps; }
    // The stamp of the latest change of any state or binding: the same figure means nothing was changed.
    uint64_t GetChangeStamp() const { return m_LastStamp; }

    // Compiles a shader and lists its constants; compiled becomes the shader's GpuObject.
    virtual Result CompileShader(ShaderType type, std::string_view source,
                                 std::vector<ShaderConstant>& constants, std::unique_ptr<GpuObject>& compiled,
                                 std::string* compileLog) = 0;
    // Reset has checked the parameters; the state returns to its defaults afterwards.
    virtual Result ResizeBackBuffer(const PresentParameters& parameters) = 0;
    virtual void ClearArea(const ClearRequest& request) = 0;
    // The draw has been checked against the bound resources.
    virtual void Draw(const DrawRequest& request) = 0;
    virtual Result ShowFrame() = 0;
    virtual Result ReadBackBuffer(Image& image) = 0;
    virtual Result ReadFrontBuffer(Image& image) = 0;
    virtual Result ReadRenderTarget(const Texture& target, Image& image) = 0;

private:
    enum class Status
    {
        Operational,
        Lost,
        NotReset,
    };

    bool Owns(const Resource* resource) const { return resource == nullptr || resource->GetOwner() == this; }
    bool IsLost() const { return m_Status != Status::Operational; }
    Result CheckDrawCall(PrimitiveType type) const;
    Result Submit(const DrawRequest& request);
    // Every bound target must have the size of the new one, and a texture can be bound at one index only.
    bool FitsOtherTargets(uint32_t index, const std::shared_ptr<Texture>& target) const;
    // Stores a value and stamps it, unless it is the value already held.
    template <typename Value> void Change(Value& held, Value value, uint64_t& stamp);
    void Stamp(uint64_t& stamp) { stamp = ++m_LastStamp; }
    void StampAll();
    uint64_t& TransformStamp(TransformState state);

    const DeviceLimits m_Limits;
    PresentParameters m_Parameters;
    DeviceState m_State;
    StateStamps m_Stamps;
    uint64_t m_LastStamp = 0;
    // Targets 1 to 3; the state holds target 0.
    std::array<std::shared_ptr<Texture>, kMaxRenderTargets - 1> m_ExtraTargets;
    Status m_Status = Status::Operational;
    bool m_InScene = false;
    bool m_FrameFinished = false;
};

} // namespace platform::gpu
