#pragma once

#include "Graphics/Camera.h"
#include "Graphics/Graphics.h"
#include "Graphics/GraphicsAdapter.h"
#include "Graphics/GraphicsFactory.h"

#include "platform/gpu/Device.h"

#include <array>
#include <deque>
#include <functional>
#include <memory>

namespace Corvath
{

// Where the graphics object gets its device and its adapters. The default makes an OpenGL device on the
// system object's render window and lists the displays; tests hand in a recording device and fixed modes.
struct SGraphicsPlatform
{
    using DeviceMaker = std::function<platform::gpu::Result(
        CSystem* system, const platform::gpu::PresentParameters& parameters,
        std::unique_ptr<platform::gpu::Device>& device)>;
    using AdapterLister = std::function<bool(std::vector<std::unique_ptr<IGraphicsAdapter>>& adapters)>;

    DeviceMaker makeDevice;
    AdapterLister listAdapters;

    static SGraphicsPlatform Default();
};

// The graphics object on the device layer. Every setter reaches the device only when the render-state
// record says the value changes; sampler states, which the record does not always follow, only when the
// device does not hold the value yet. Main thread only.
class CDXGraphics : public IGraphics
{
public:
    explicit CDXGraphics(SGraphicsPlatform platform = SGraphicsPlatform::Default());
    ~CDXGraphics() override;

    bool Initialize() override;
    void Shutdown() override;
    int32_t TestCooperativeLevel() override;
    bool ResetDevice() override;
    bool SetDisplayMode(CSystem* system, int32_t adapter, int32_t width, int32_t height, int32_t kindRequest,
                        int32_t refreshRate, bool fullscreen) override;
    bool SetDisplayModeFromRecord(CSystem* system, int32_t adapter, const DisplayMode& mode,
                                  bool fullscreen) override;
    bool CreateDevice(CSystem* system, int32_t adapter, int32_t width, int32_t height, int32_t kindRequest,
                      int32_t refreshRate, bool fullscreen) override;
    void ReleaseDevice() override;

    IVertexType* GetVertexType(const SVertexDeclaration& declaration) override;
    IVertexBuffer* CreateVertexBuffer(int32_t vertexCount, int32_t vertexSize) override;
    IIndexBuffer* CreateIndexBuffer(int32_t indexCount) override;
    ITexture* CreateTexture(int32_t width, int32_t height, int32_t mipLevels, bool renderTarget,
                            bool halfFloat) override;
    IVolumeTexture* CreateVolumeTexture(int32_t width, int32_t height, int32_t depth,
                                        int32_t mipLevels) override;
    IVertexShader* CreateVertexShader(const std::string& fileName, const std::string& entry) override;
    IPixelShader* CreatePixelShader(const std::string& fileName, const std::string& entry) override;
    ITexture* LoadTexture(const std::string& fileName, bool withMipLevels) override;
    IVolumeTexture* LoadVolumeTexture(const std::string& fileName) override;
    CMesh* LoadMesh(const std::string& fileName) override;
    CMaterial* LoadMaterial(const std::string& fileName) override;
    bool SaveScreenshot(const std::wstring& fileName) override;

    void Clear(platform::gpu::Color color) override;
    bool BeginScene() override;
    bool EndScene() override;
    bool Present() override;

    void SetWorldMatrix(const platform::gpu::Matrix& matrix) override;
    void PushWorldMatrix() override;
    void PopWorldMatrix() override;
    const platform::gpu::Matrix& GetWorldMatrix() const override;
    void MultiplyWorldMatrix(const platform::gpu::Matrix& matrix) override;
    void TranslateWorldMatrix(float x, float y, float z) override;
    void SetViewMatrix(const platform::gpu::Matrix& matrix) override;
    void SetProjectionMatrix(const platform::gpu::Matrix& matrix) override;
    void SetViewport(const platform::gpu::Rect& viewport) override;
    const CCamera& GetCamera() const override { return m_Camera; }
    void SetCamera(const CCamera& camera, bool force) override;
    void SetRenderTarget(int32_t index, ITexture* texture) override;

    void SetFillMode(int32_t mode) override;
    void SetShadeMode(int32_t mode) override;
    void SetCullMode(int32_t mode) override;
    void SetClippingEnable(bool enable) override;
    void SetClipPlaneEnable(int32_t plane, bool enable) override;
    void SetClipPlane(int32_t plane, const platform::gpu::Plane& equation) override;
    void SetScissorTestEnable(bool enable) override;
    void SetScissorRect(const platform::gpu::Rect& rect) override;
    void SetLightingEnable(bool enable) override;
    void SetAmbientLight(platform::gpu::Color color) override;
    void SetLightEnable(int32_t light, bool enable) override;
    const CLight& SetLight(int32_t light, const CLight& value) override;
    const CMaterialColor& SetMaterialColor(const CMaterialColor& value) override;
    void SetVertexColorEnable(bool enable) override;
    void SetAmbientMaterialSource(int32_t source) override;
    void SetDiffuseMaterialSource(int32_t source) override;
    void SetEmissiveMaterialSource(int32_t source) override;
    void SetSpecularMaterialSource(int32_t source) override;
    void SetSpecularEnable(bool enable) override;
    void SetTexture(int32_t stage, ITexture* texture) override;
    void SetTextureColorOp(int32_t stage, int32_t operation) override;
    void SetTextureColorArg0(int32_t stage, int32_t argument) override;
    void SetTextureColorArg1(int32_t stage, int32_t argument) override;
    void SetTextureColorArg2(int32_t stage, int32_t argument) override;
    void SetTextureAlphaMode(int32_t stage, int32_t operation) override;
    void SetTextureAlphaArg0(int32_t stage, int32_t argument) override;
    void SetTextureAlphaArg1(int32_t stage, int32_t argument) override;
    void SetTextureAlphaArg2(int32_t stage, int32_t argument) override;
    void SetTextureConstant(int32_t stage, platform::gpu::Color color) override;
    void SetTextureAddressU(int32_t stage, int32_t mode) override;
    void SetTextureAddressV(int32_t stage, int32_t mode) override;
    void SetTextureAddressW(int32_t stage, int32_t mode) override;
    void SetTextureBorderColor(int32_t stage, platform::gpu::Color color) override;
    void SetTextureMinFilter(int32_t stage, int32_t filter) override;
    void SetTextureMagFilter(int32_t stage, int32_t filter) override;
    void SetTextureMipFilter(int32_t stage, int32_t filter) override;
    void SetVertexShader(IVertexShader* shader) override;
    void SetPixelShader(IPixelShader* shader) override;
    void SetDepthEnable(bool enable) override;
    void SetDepthWriteEnable(bool enable) override;
    void SetDepthFunction(int32_t comparison) override;
    void SetStencilEnable(bool enable) override;
    void SetStencilFail(int32_t operation) override;
    void SetStencilZFail(int32_t operation) override;
    void SetStencilPass(int32_t operation) override;
    void SetStencilReference(int32_t value) override;
    void SetStencilMask(uint32_t mask) override;
    void SetStencilWriteMask(uint32_t mask) override;
    void SetStencilFunction(int32_t comparison) override;
    void SetAlphaBlendEnable(bool enable) override;
    void SetAlphaTestEnable(bool enable) override;
    void SetAlphaReference(uint8_t value) override;
    void SetAlphaFunction(int32_t comparison) override;
    void SetBlendOperation(int32_t operation) override;
    void SetSrcBlend(int32_t factor) override;
    void SetDestBlend(int32_t factor) override;
    void SetTextureFactor(platform::gpu::Color color) override;
    void SetBlendConstant(platform::gpu::Color color) override;
    void SetColorWriteEnable(bool enable) override;
    void SetDitherEnable(bool enable) override;
    void SetFogEnable(bool enable) override;
    void SetFogColor(platform::gpu::Color color) override;
    void SetFogMode(int32_t mode) override;
    void SetFogStart(float value) override;
    void SetFogEnd(float value) override;
    void SetFogDensity(float value) override;
    void SetPointSize(float value) override;
    void SetPointSizeMin(float value) override;
    void SetPointSizeMax(float value) override;
    void SetAntiAliasLineEnable(bool enable) override;

    void SetOldMaterial(const COldMaterial* material, bool force) override;
    void SetGlobalAlpha(bool enabled, float alpha) override;

    void SetVertexType(IVertexType* vertexType) override;
    void SetStreamSource(int32_t stream, IVertexBuffer* buffer) override;
    void SetVertexBinding(const CVertexBinding& binding) override;
    void DrawUserPrimitives(const void* vertices, int32_t primitiveType, int32_t vertexSize,
                            int32_t primitiveCount) override;
    void DrawPrimitives(int32_t primitiveType, int32_t startVertex, int32_t primitiveCount) override;
    void DrawRenderable(const IOldRenderable& renderable) override;

    void ForgetResource(const IResource* resource) override;

    // The device, or null before CreateDevice and after ReleaseDevice. Resources are made on it.
    platform::gpu::Device* GetDevice() const { return m_Device.get(); }
    platform::gpu::Result GetLastResult() const { return m_LastResult; }
    // The corners of the current camera's view volume in world space, from the world matrix that was
    // current when the camera was set (in CCamera::GetFrustumCorners order).
    const std::array<Vector3, 8>& GetFrustumCorners() const { return m_FrustumCorners; }

private:
    // Builds the present parameters of a mode.
    static platform::gpu::PresentParameters MakePresentParameters(const DisplayMode& mode, bool fullscreen);
    // The mode the adapter offers for the request, or null.
    const DisplayMode* FindMode(int32_t adapter, int32_t width, int32_t height, int32_t kindRequest,
                                int32_t refreshRate) const;
    // Viewport, own camera and a default simple material, forced, after a device creation or reset.
    void SendDeviceSetup(const DisplayMode& mode);
    // After a reset: the setup, then the record back to its defaults, an identity camera, no binding.
    void RestoreDeviceDefaults(const DisplayMode& mode);
    void RecordSettings(int32_t adapter, const DisplayMode& mode, bool fullscreen);
    // Sets the device viewport and, when the device takes it, caches it as the own camera's viewport.
    void SendViewport(const platform::gpu::Rect& viewport);
    // Keeps the result of a device call as the last result; true when it succeeded.
    bool Check(platform::gpu::Result result);
    // Sets a render state when the device exists.
    void SendRenderState(platform::gpu::RenderState state, uint32_t value);
    void SendTextureStageState(int32_t stage, platform::gpu::TextureStageState state, uint32_t value);
    void SendSamplerState(int32_t stage, platform::gpu::SamplerState state, uint32_t value);

    SGraphicsPlatform m_Platform;
    platform::gpu::Result m_LastResult = platform::gpu::Result::Ok;
    std::unique_ptr<platform::gpu::Device> m_Device;
    CCamera m_Camera;
    std::array<Vector3, 8> m_FrustumCorners{};
    bool m_FrameFinished = false;
    bool m_GlobalAlpha = false;
    float m_GlobalAlphaValue = 1.0f;
    std::deque<platform::gpu::Matrix> m_WorldMatrices;
    std::unique_ptr<CDXGraphicsFactory> m_Factory;
};

} // namespace Corvath
