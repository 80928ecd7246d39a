/*
 * Manages the rendering device through its life: lists the adapters, makes a device for a display
 * mode found on one of them, resets it for another mode and releases it. Beside the device it
 * keeps a record of states, bindings and settings, which has to be brought back in step when the
 * device is made or reset or when a bound resource goes away. Initialize comes first, as it fills
 * the adapter list; CreateDevice then has to succeed before ResetDevice or SetDisplayMode can do
 * anything.
 */
#include "Graphics/DXGraphics.h"

#include "Graphics/DisplayMode.h"
#include "Graphics/DisplayModeFormat.h"
#include "Graphics/GraphicsAdapterDX.h"
#include "Graphics/OldMaterial.h"
#include "Graphics/RenderOptionPool.h"
#include "Graphics/Shader.h"
#include "Graphics/Texture.h"
#include "Graphics/VertexBuffer.h"
#include "Graphics/VertexType.h"

#include "DeviceStateCalls.h"
#include "System/RenderWindow.h"
#include "System/System.h"

#include "platform/gpu/OpenGlDevice.h"
#include "platform/window/Window.h"

namespace Corvath
{

namespace
{
using platform::gpu::Result;

Result MakeOpenGlDevice(CSystem* const system, const platform::gpu::PresentParameters& parameters,
                        std::unique_ptr<platform::gpu::Device>& device)
{
    // The device is made on the render window, so that window has to exist first.
    if (system == nullptr || system->m_RenderWindow == nullptr)
    {
        return Result::InvalidCall;
    }
    SDL_Window* const window = platform::SdlWindowOf(system->m_RenderWindow->GetHandle());
    return platform::gpu::CreateOpenGlDevice(window, parameters, device);
}

bool ListDisplayAdapters(std::vector<std::unique_ptr<IGraphicsAdapter>>& adapters)
{
    const uint32_t count = platform::gpu::GetAdapterCount();
    for (uint32_t index = 0; index < count; ++index)
    {
        auto adapter = std::make_unique<CDXGraphicsAdapter>();
        if (!adapter->Initialize(static_cast<int32_t>(index)))
        {
            // One failing adapter fails the whole list. Those added before it stay in the vector,
            // and Initialize drops them.
            return false;
        }
        adapters.push_back(std::move(adapter));
    }
    return true;
}

bool IsResource(const IResource* const candidate, const IResource* const resource)
{
    return candidate != nullptr && candidate == resource;
}
} // namespace

SGraphicsPlatform SGraphicsPlatform::Default()
{
    return SGraphicsPlatform{MakeOpenGlDevice, ListDisplayAdapters};
}

CDXGraphics::CDXGraphics(SGraphicsPlatform platform)
    : m_Platform(std::move(platform)), m_Factory(std::make_unique<CDXGraphicsFactory>(*this))
{
    // The stack starts with one identity, so that there is a top matrix to read before anything is
    // pushed.
    m_WorldMatrices.push_back(platform::gpu::Matrix::Identity());
    IGraphicsFactory::SetInstance(m_Factory.get());
}

CDXGraphics::~CDXGraphics()
{
    Shutdown();
    m_WorldMatrices.clear();
    // Another graphics object may have put its own factory in place since; that one must stay.
    if (IGraphicsFactory::Instance() == m_Factory.get())
    {
        IGraphicsFactory::SetInstance(nullptr);
    }
}

bool CDXGraphics::Initialize()
{
    // Dropping the earlier list keeps a second call from adding the same adapters twice.
    DeleteAdapters();
    // Both functions have to be set before the listing is tried, so a platform without a device
    // maker fails here and not later in CreateDevice.
    if (!m_Platform.makeDevice || !m_Platform.listAdapters || !m_Platform.listAdapters(m_Adapters))
    {
        DeleteAdapters();
        return false;
    }
    m_GlobalAlpha = false;
    m_GlobalAlphaValue = 1.0f;
    return true;
}

void CDXGraphics::Shutdown()
{
    // The pools go while the device still exists.
    FreeRenderOptionPools();
    // Back to the one identity rather than empty, so that the top stays readable after a shut-down.
    m_WorldMatrices.assign(1, platform::gpu::Matrix::Identity());
    ReleaseDevice();
    DeleteAdapters();
}

// Answers 0 when the device is ready, 2 when it is waiting for a reset, and 1 for any other result
// or when there is no device.
int32_t CDXGraphics::TestCooperativeLevel()
{
    if (m_Device == nullptr)
    {
        return 1;
    }
    m_LastResult = m_Device->TestCooperativeLevel();
    switch (m_LastResult)
    {
    case Result::Ok:
        return 0;
    case Result::DeviceNotReset:
        return 2;
    default:
        return 1;
    }
}

bool CDXGraphics::CreateDevice(CSystem* const system, const int32_t adapter, const int32_t width,
                               const int32_t height, const int32_t kindRequest, const int32_t refreshRate,
                               const bool fullscreen)
{
    const DisplayMode* const mode = FindMode(adapter, width, height, kindRequest, refreshRate);
    if (mode == nullptr)
    {
        return false;
    }
    // Copied, so that the steps below do not depend on the record the pointer leads to.
    const DisplayMode chosen = *mode;
    // The old device goes before the new one is made, so a failure below leaves no device at all.
    ReleaseDevice();
    if (!Check(m_Platform.makeDevice(system, MakePresentParameters(chosen, fullscreen), m_Device)))
    {
        m_Device.reset();
        return false;
    }
    // A new device starts from its defaults, whatever an earlier device was left with.
    m_RenderState.Reset();
    // The setup is forced: the record was just reset, so a plain comparison with it could hold
    // back states that have to go out.
    SendDeviceSetup(chosen);
    RecordSettings(adapter, chosen, fullscreen);
    SendRenderState(platform::gpu::RenderState::NormalizeNormals, 1);
    return true;
}

// Rebuilds the parameters from the settings last recorded, so the device comes back in the same
// mode. A failed reset leaves the record as it was.
bool CDXGraphics::ResetDevice()
{
    if (m_Device == nullptr)
    {
        return false;
    }
    const DisplayMode current{m_Width, m_Height, m_RefreshRate, m_FormatKind};
    if (!Check(m_Device->Reset(MakePresentParameters(current, m_Fullscreen))))
    {
        return false;
    }
    RestoreDeviceDefaults(current);
    return true;
}

// Switches the existing device by a reset and does not make one. The settings are recorded only
// after the reset succeeds, so after a failure ResetDevice still asks for the previous mode.
bool CDXGraphics::SetDisplayMode(CSystem* const /*system*/, const int32_t adapter, const int32_t width,
                                 const int32_t height, const int32_t kindRequest, const int32_t refreshRate,
                                 const bool fullscreen)
{
    const DisplayMode* const mode = FindMode(adapter, width, height, kindRequest, refreshRate);
    if (mode == nullptr || m_Device == nullptr)
    {
        return false;
    }
    const DisplayMode chosen = *mode;
    if (!Check(m_Device->Reset(MakePresentParameters(chosen, fullscreen))))
    {
        return false;
    }
    RecordSettings(adapter, chosen, fullscreen);
    RestoreDeviceDefaults(chosen);
    return true;
}

bool CDXGraphics::SetDisplayModeFromRecord(CSystem* const system, const int32_t adapter,
                                           const DisplayMode& mode, const bool fullscreen)
{
    return SetDisplayMode(system, adapter, mode.width, mode.height, mode.formatKind, mode.refreshRate,
                          fullscreen);
}

void CDXGraphics::ReleaseDevice()
{
    m_Device.reset();
    m_VertexBinding = CVertexBinding{};
    // A frame left unpresented would otherwise make BeginScene refuse on the next device.
    m_FrameFinished = false;
}

// Clears each binding of the resource in the record and on the device. The record holds plain
// pointers, so a stale one could make a new texture at the same address look already bound, and it
// would not be sent. The record is cleared even without a device.
void CDXGraphics::ForgetResource(const IResource* const resource)
{
    if (resource == nullptr)
    {
        return;
    }
    // The search goes on after a match, as one texture can be bound to several stages.
    for (int32_t stage = 0; stage < kTextureStageCount; ++stage)
    {
        CTextureStage& record = m_RenderState.m_Stages[static_cast<size_t>(stage)];
        if (IsResource(record.m_Texture, resource))
        {
            record.m_Texture = nullptr;
            if (m_Device != nullptr)
            {
                m_Device->SetTexture(static_cast<uint32_t>(stage), nullptr);
            }
        }
    }
    if (IsResource(m_RenderState.m_VertexShader, resource))
    {
        m_RenderState.m_VertexShader = nullptr;
        if (m_Device != nullptr)
        {
            m_Device->SetVertexShader(nullptr);
        }
    }
    if (IsResource(m_RenderState.m_PixelShader, resource))
    {
        m_RenderState.m_PixelShader = nullptr;
        if (m_Device != nullptr)
        {
            m_Device->SetPixelShader(nullptr);
        }
    }
    if (IsResource(m_VertexBinding.m_VertexType, resource))
    {
        m_VertexBinding.m_VertexType = nullptr;
        if (m_Device != nullptr)
        {
            m_Device->SetVertexDeclaration(nullptr);
        }
    }
    // One buffer can likewise feed several streams.
    for (uint32_t stream = 0; stream < kVertexStreamCount; ++stream)
    {
        if (IsResource(m_VertexBinding.m_Streams[stream], resource))
        {
            m_VertexBinding.m_Streams[stream] = nullptr;
            if (m_Device != nullptr)
            {
                m_Device->SetStreamSource(stream, nullptr, 0, 0);
            }
        }
    }
}

platform::gpu::PresentParameters CDXGraphics::MakePresentParameters(const DisplayMode& mode,
                                                                    const bool fullscreen)
{
    platform::gpu::PresentParameters parameters;
    parameters.backBufferWidth = static_cast<uint32_t>(mode.width);
    parameters.backBufferHeight = static_cast<uint32_t>(mode.height);
    parameters.backBufferFormat = DisplayFormatOfKind(mode.formatKind);
    parameters.windowed = !fullscreen;
    // The refresh rate counts only in fullscreen; a window passes 0.
    parameters.fullScreenRefreshRate = fullscreen ? static_cast<uint32_t>(mode.refreshRate) : 0;
    // Immediate presentation does not wait for the vertical blank.
    parameters.presentationInterval = platform::gpu::PresentIntervalImmediate;
    return parameters;
}

const DisplayMode* CDXGraphics::FindMode(const int32_t adapter, const int32_t width, const int32_t height,
                                         const int32_t kindRequest, const int32_t refreshRate) const
{
    const IGraphicsAdapter* const graphicsAdapter = GetAdapter(adapter);
    if (graphicsAdapter == nullptr)
    {
        return nullptr;
    }
    // The request is normalised first, so callers pass the kind as they were given it.
    return graphicsAdapter->FindMode(width, height, NormaliseKindRequest(kindRequest), refreshRate);
}

void CDXGraphics::SendDeviceSetup(const DisplayMode& mode)
{
    // The viewport is set before the camera goes out, because SetCamera gets the camera as a
    // whole.
    m_Camera.SetViewport(platform::gpu::Rect{0, 0, mode.width, mode.height});
    SetCamera(m_Camera, true);
    const COldMaterial defaultMaterial;
    SetOldMaterial(&defaultMaterial, true);
}

// The record is set back to the defaults after the forced camera and material went out, so that it describes
// the reset device's defaults rather than what they sent.
void CDXGraphics::RestoreDeviceDefaults(const DisplayMode& mode)
{
    SendDeviceSetup(mode);
    m_RenderState.Reset();
    // The matrices go back to identity while the viewport set by SendDeviceSetup stays.
    m_Camera.SetMatrices(platform::gpu::Matrix::Identity(), platform::gpu::Matrix::Identity());
    SetCamera(m_Camera, true);
    // The recorded vertex type and streams are emptied, so that the next draw binds its own again.
    m_VertexBinding = CVertexBinding{};
    // Sent here as at the end of CreateDevice, so that both paths finish with normals being
    // normalised.
    SendRenderState(platform::gpu::RenderState::NormalizeNormals, 1);
}

// These are the settings ResetDevice reads back, so they must describe the mode the device really
// has.
void CDXGraphics::RecordSettings(const int32_t adapter, const DisplayMode& mode, const bool fullscreen)
{
    m_AdapterIndex = adapter;
    m_Fullscreen = fullscreen;
    m_Width = mode.width;
    m_Height = mode.height;
    m_FormatKind = mode.formatKind;
    m_RefreshRate = mode.refreshRate;
}

// Keeps the result of a success too, so m_LastResult tells of the latest checked call and not of
// the latest failure.
bool CDXGraphics::Check(const Result result)
{
    m_LastResult = result;
    return platform::gpu::Succeeded(result);
}

// Without a device the state is dropped and m_LastResult stays as it was.
void CDXGraphics::SendRenderState(const platform::gpu::RenderState state, const uint32_t value)
{
    if (m_Device != nullptr)
    {
        Check(m_Device->SetRenderState(state, value));
    }
}

void CDXGraphics::SendTextureStageState(const int32_t stage, const platform::gpu::TextureStageState state,
                                        const uint32_t value)
{
    if (m_Device != nullptr)
    {
        Check(m_Device->SetTextureStageState(static_cast<uint32_t>(stage), state, value));
    }
}

void CDXGraphics::SendSamplerState(const int32_t stage, const platform::gpu::SamplerState state,
                                   const uint32_t value)
{
    // Takes the same route to the device as the states of a simple material.
    CDeviceStateCalls{m_Device.get(), m_LastResult}.Sampler(stage, state, value);
}

} // namespace Corvath
