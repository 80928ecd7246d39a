#pragma once

#include "Graphics/MaterialLoader.h"
#include "Graphics/MeshLoader.h"
#include "Graphics/RenderState.h"
#include "Graphics/VertexBinding.h"
#include "Graphics/VertexDeclaration.h"

#include "platform/gpu/Colors.h"
#include "platform/gpu/Matrix.h"
#include "platform/gpu/Rect.h"
#include "platform/gpu/Vectors.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvath
{

class CCamera;
class CLight;
class CMaterialColor;
class CMaterialManager;
class CMeshManager;
class COldMaterial;
class CResourceLoader;
class CSystem;
class CTextureManager;
class IGraphicsAdapter;
class IIndexBuffer;
class IOldRenderable;
class IPixelShader;
class IResource;
class ITexture;
class IVertexBuffer;
class IVertexShader;
class IVertexType;
class IVolumeTexture;
struct DisplayMode;

// Kinds 3 to 5 (X8R8G8B8, A8R8G8B8, A2R10G10B10).
bool IsTrueColorMode(int32_t formatKind);
// A request other than the kinds 0 to 5 and the requests 1000, 1100 and 1200 counts as 1000 (any kind).
int32_t NormaliseKindRequest(int32_t kindRequest);

// The engine's graphics device: every drawing class reaches the device through the one graphics object. The
// base keeps what every implementation shares: the adapters and the current display settings, the cache of
// vertex types, the vertex binding and the render-state record (a mirror of the device, so that setters skip
// values that are already set). Building the base makes the texture, mesh and material managers and the
// resource loader; destroying it deletes them again.
//
// Option ids, modes and enumerations are those of the render options and of Direct3D 9.
class IGraphics : public IMeshLoader, public IMaterialLoader
{
public:
    IGraphics(const IGraphics&) = delete;
    IGraphics& operator=(const IGraphics&) = delete;
    virtual ~IGraphics();

    // The graphics object that exists, or null.
    static IGraphics* Instance();

    virtual bool Initialize() = 0;
    virtual void Shutdown() = 0;
    // 0 usable, 1 lost (nothing can be drawn), 2 lost but can be reset now.
    virtual int32_t TestCooperativeLevel() = 0;
    virtual bool ResetDevice() = 0;
    virtual bool SetDisplayMode(CSystem* system, int32_t adapter, int32_t width, int32_t height,
                                int32_t kindRequest, int32_t refreshRate, bool fullscreen) = 0;
    virtual bool SetDisplayModeFromRecord(CSystem* system, int32_t adapter, const DisplayMode& mode,
                                          bool fullscreen) = 0;
    virtual bool CreateDevice(CSystem* system, int32_t adapter, int32_t width, int32_t height,
                              int32_t kindRequest, int32_t refreshRate, bool fullscreen) = 0;
    virtual void ReleaseDevice() = 0;

    // Resources; each new one has one reference for the caller, null on failure.
    virtual IVertexType* GetVertexType(const SVertexDeclaration& declaration) = 0;
    virtual IVertexBuffer* CreateVertexBuffer(int32_t vertexCount, int32_t vertexSize) = 0;
    virtual IIndexBuffer* CreateIndexBuffer(int32_t indexCount) = 0;
    virtual ITexture* CreateTexture(int32_t width, int32_t height, int32_t mipLevels, bool renderTarget,
                                    bool halfFloat) = 0;
    virtual IVolumeTexture* CreateVolumeTexture(int32_t width, int32_t height, int32_t depth,
                                                int32_t mipLevels) = 0;
    virtual IVertexShader* CreateVertexShader(const std::string& fileName, const std::string& entry) = 0;
    virtual IPixelShader* CreatePixelShader(const std::string& fileName, const std::string& entry) = 0;
    // For the texture manager, which callers use instead.
    virtual ITexture* LoadTexture(const std::string& fileName, bool withMipLevels) = 0;
    virtual IVolumeTexture* LoadVolumeTexture(const std::string& fileName) = 0;
    // LoadMesh and LoadMaterial (for the mesh and material managers) come from the loader interfaces.

    // Writes the frame last shown as a 32-bit BMP file.
    virtual bool SaveScreenshot(const std::wstring& fileName) = 0;

    // Frames.
    virtual void Clear(platform::gpu::Color color) = 0;
    // Clears colour to opaque black and depth, then begins the frame; false while a finished frame waits for
    // Present.
    virtual bool BeginScene() = 0;
    virtual bool EndScene() = 0;
    virtual bool Present() = 0;

    // The world-matrix stack; it starts with one identity matrix.
    virtual void SetWorldMatrix(const platform::gpu::Matrix& matrix) = 0;
    virtual void PushWorldMatrix() = 0;
    virtual void PopWorldMatrix() = 0;
    virtual const platform::gpu::Matrix& GetWorldMatrix() const = 0;
    // The given matrix acts first on a point, in the frame of the top.
    virtual void MultiplyWorldMatrix(const platform::gpu::Matrix& matrix) = 0;
    virtual void TranslateWorldMatrix(float x, float y, float z) = 0;
    virtual void SetViewMatrix(const platform::gpu::Matrix& matrix) = 0;
    virtual void SetProjectionMatrix(const platform::gpu::Matrix& matrix) = 0;
    virtual void SetViewport(const platform::gpu::Rect& viewport) = 0;
    virtual const CCamera& GetCamera() const = 0;
    virtual void SetCamera(const CCamera& camera, bool force) = 0;
    // Target 0 to 3; a null texture on target 0 draws into the back buffer again.
    virtual void SetRenderTarget(int32_t index, ITexture* texture) = 0;

    // The render-option setters; each skips a value the render-state record already holds unless noted.
    virtual void SetFillMode(int32_t mode) = 0;
    virtual void SetShadeMode(int32_t mode) = 0;
    virtual void SetCullMode(int32_t mode) = 0;
    virtual void SetClippingEnable(bool enable) = 0;
    virtual void SetClipPlaneEnable(int32_t plane, bool enable) = 0;
    virtual void SetClipPlane(int32_t plane, const platform::gpu::Plane& equation) = 0;
    virtual void SetScissorTestEnable(bool enable) = 0;
    virtual void SetScissorRect(const platform::gpu::Rect& rect) = 0;
    virtual void SetLightingEnable(bool enable) = 0;
    virtual void SetAmbientLight(platform::gpu::Color color) = 0;
    virtual void SetLightEnable(int32_t light, bool enable) = 0;
    virtual const CLight& SetLight(int32_t light, const CLight& value) = 0;
    virtual const CMaterialColor& SetMaterialColor(const CMaterialColor& value) = 0;
    virtual void SetVertexColorEnable(bool enable) = 0;
    // Sources: 0 none, 1 material, 2 vertex colour 1, 3 vertex colour 2.
    virtual void SetAmbientMaterialSource(int32_t source) = 0;
    virtual void SetDiffuseMaterialSource(int32_t source) = 0;
    virtual void SetEmissiveMaterialSource(int32_t source) = 0;
    virtual void SetSpecularMaterialSource(int32_t source) = 0;
    virtual void SetSpecularEnable(bool enable) = 0;
    virtual void SetTexture(int32_t stage, ITexture* texture) = 0;
    // Arguments take the engine's texture-argument codes.
    virtual void SetTextureColorOp(int32_t stage, int32_t operation) = 0;
    virtual void SetTextureColorArg0(int32_t stage, int32_t argument) = 0;
    virtual void SetTextureColorArg1(int32_t stage, int32_t argument) = 0;
    virtual void SetTextureColorArg2(int32_t stage, int32_t argument) = 0;
    virtual void SetTextureAlphaMode(int32_t stage, int32_t operation) = 0;
    virtual void SetTextureAlphaArg0(int32_t stage, int32_t argument) = 0;
    virtual void SetTextureAlphaArg1(int32_t stage, int32_t argument) = 0;
    virtual void SetTextureAlphaArg2(int32_t stage, int32_t argument) = 0;
    virtual void SetTextureConstant(int32_t stage, platform::gpu::Color color) = 0;
    virtual void SetTextureAddressU(int32_t stage, int32_t mode) = 0;
    virtual void SetTextureAddressV(int32_t stage, int32_t mode) = 0;
    virtual void SetTextureAddressW(int32_t stage, int32_t mode) = 0;
    virtual void SetTextureBorderColor(int32_t stage, platform::gpu::Color color) = 0;
    virtual void SetTextureMinFilter(int32_t stage, int32_t filter) = 0;
    virtual void SetTextureMagFilter(int32_t stage, int32_t filter) = 0;
    virtual void SetTextureMipFilter(int32_t stage, int32_t filter) = 0;
    virtual void SetVertexShader(IVertexShader* shader) = 0;
    virtual void SetPixelShader(IPixelShader* shader) = 0;
    virtual void SetDepthEnable(bool enable) = 0;
    virtual void SetDepthWriteEnable(bool enable) = 0;
    virtual void SetDepthFunction(int32_t comparison) = 0;
    virtual void SetStencilEnable(bool enable) = 0;
    virtual void SetStencilFail(int32_t operation) = 0;
    virtual void SetStencilZFail(int32_t operation) = 0;
    virtual void SetStencilPass(int32_t operation) = 0;
    virtual void SetStencilReference(int32_t value) = 0;
    virtual void SetStencilMask(uint32_t mask) = 0;
    virtual void SetStencilWriteMask(uint32_t mask) = 0;
    virtual void SetStencilFunction(int32_t comparison) = 0;
    virtual void SetAlphaBlendEnable(bool enable) = 0;
    virtual void SetAlphaTestEnable(bool enable) = 0;
    virtual void SetAlphaReference(uint8_t value) = 0;
    virtual void SetAlphaFunction(int32_t comparison) = 0;
    virtual void SetBlendOperation(int32_t operation) = 0;
    virtual void SetSrcBlend(int32_t factor) = 0;
    virtual void SetDestBlend(int32_t factor) = 0;
    virtual void SetTextureFactor(platform::gpu::Color color) = 0;
    virtual void SetBlendConstant(platform::gpu::Color color) = 0;
    virtual void SetColorWriteEnable(bool enable) = 0;
    virtual void SetDitherEnable(bool enable) = 0;
    virtual void SetFogEnable(bool enable) = 0;
    virtual void SetFogColor(platform::gpu::Color color) = 0;
    virtual void SetFogMode(int32_t mode) = 0;
    virtual void SetFogStart(float value) = 0;
    virtual void SetFogEnd(float value) = 0;
    virtual void SetFogDensity(float value) = 0;
    virtual void SetPointSize(float value) = 0;
    virtual void SetPointSizeMin(float value) = 0;
    virtual void SetPointSizeMax(float value) = 0;
    virtual void SetAntiAliasLineEnable(bool enable) = 0;

    // Applies a simple material in one call; null does nothing.
    virtual void SetOldMaterial(const COldMaterial* material, bool force) = 0;
    // While enabled, every simple material is drawn blended, its diffuse alpha replaced by this alpha.
    virtual void SetGlobalAlpha(bool enabled, float alpha) = 0;

    // Vertex streams and draws.
    virtual void SetVertexType(IVertexType* vertexType) = 0;
    // Streams above 7 are ignored.
    virtual void SetStreamSource(int32_t stream, IVertexBuffer* buffer) = 0;
    virtual void SetVertexBinding(const CVertexBinding& binding) = 0;
    // Nothing for a null pointer; afterwards stream 0 counts as unbound.
    virtual void DrawUserPrimitives(const void* vertices, int32_t primitiveType, int32_t vertexSize,
                                    int32_t primitiveCount) = 0;
    virtual void DrawPrimitives(int32_t primitiveType, int32_t startVertex, int32_t primitiveCount) = 0;
    virtual void DrawRenderable(const IOldRenderable& renderable) = 0;
    // Removes a vertex type from the cache, keeping the order of the rest; its former position, or the count
    // when it was not cached.
    virtual int32_t DropVertexType(IVertexType* vertexType);

    // A resource about to be deleted: the render-state record and the vertex binding forget it, so that a
    // later object at the same address is not taken for it, and the device lets go of it.
    virtual void ForgetResource(const IResource* resource) = 0;
    // ForgetResource on the graphics object that exists, if any; every device resource's destructor calls it.
    static void ForgetDeletedResource(const IResource* resource);

    int32_t GetAdapterCount() const { return static_cast<int32_t>(m_Adapters.size()); }
    // Null outside 0 .. count - 1.
    IGraphicsAdapter* GetAdapter(int32_t index) const;
    int32_t GetAdapterIndex() const { return m_AdapterIndex; }
    bool IsFullscreen() const { return m_Fullscreen; }
    int32_t GetWidth() const { return m_Width; }
    int32_t GetHeight() const { return m_Height; }
    int32_t GetFormatKind() const { return m_FormatKind; }
    int32_t GetRefreshRate() const { return m_RefreshRate; }
    const CRenderState& GetRenderState() const { return m_RenderState; }
    const CVertexBinding& GetVertexBinding() const { return m_VertexBinding; }
    const std::vector<IVertexType*>& GetVertexTypes() const { return m_VertexTypes; }

protected:
    IGraphics();

    void DeleteAdapters();

    std::vector<std::unique_ptr<IGraphicsAdapter>> m_Adapters;
    int32_t m_AdapterIndex = 0;
    bool m_Fullscreen = false;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_FormatKind = 3;
    int32_t m_RefreshRate = 0;
    // Not owning: a vertex type drops itself when its last reference goes.
    std::vector<IVertexType*> m_VertexTypes;
    CVertexBinding m_VertexBinding;
    CRenderState m_RenderState;

private:
    // Deleted in the order resource loader, material manager, mesh manager, texture manager.
    std::unique_ptr<CTextureManager> m_TextureManager;
    std::unique_ptr<CMeshManager> m_MeshManager;
    std::unique_ptr<CMaterialManager> m_MaterialManager;
    std::unique_ptr<CResourceLoader> m_ResourceLoader;
};

} // namespace Corvath
