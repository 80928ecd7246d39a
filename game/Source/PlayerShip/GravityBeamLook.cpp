/*
 * Draws a flat ribbon from the ship through a point ahead of it to the held end, with the noise
 * volume and beam picture under its own two shaders. The constructor loads each resource once and
 * logs a file that fails; Draw then tests IsComplete, so a partly loaded look stays silent instead
 * of failing. For each frame Draw shapes the spline first, sets shaders and constants next, and
 * clears both shaders after drawing.
 */
#include "PlayerShip/GravityBeamLook.h"

#include "Graphics/Camera.h"
#include "Graphics/Graphics.h"
#include "Graphics/GraphicsFactory.h"
#include "Graphics/Shader.h"
#include "Graphics/Spline.h"
#include "Graphics/Texture.h"
#include "Math/Matrix4.h"
#include "Toolbox/Log.h"

#include "platform/gpu/SamplerState.h"
#include "platform/gpu/TextureStageState.h"

#include <array>
#include <cmath>

namespace
{
const Corvath::LogSource kLog{0x260, "Source/PlayerShip/GravityBeamLook"};

// The beam's middle control point lies this far ahead of the ship.
constexpr float kLeadDistance = 3.0f;
constexpr int32_t kCullNone = 1;

// Accepts null, so the destructor also works after a partial load.
template <typename Resource> void ReleaseAndClear(Resource*& resource)
{
    if (resource != nullptr)
    {
        resource->Release();
        resource = nullptr;
    }
}

// Passes the pointer through, null or not, which lets it wrap each load in the initializer list.
// The message id comes from this one line whatever the resource, so the file name is what tells
// failures apart.
template <typename Resource> Resource* Logged(Resource* const resource, const char* const file)
{
    if (resource == nullptr)
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "The gravity beam cannot load \"%s\"; it is not drawn", file);
    }
    return resource;
}

// View then projection in the device's row-vector reading.
platform::gpu::Matrix ViewProjection(const Corvath::CCamera& camera)
{
    platform::gpu::Matrix product;
    Corvath::Multiply(product.elements, camera.Projection().elements, camera.View().elements);
    return product;
}
} // namespace

CGravityBeamLook::CGravityBeamLook(Corvath::IGraphics& graphics)
    : m_NoiseVolume(Logged(graphics.LoadVolumeTexture("Data/NoiseVolume.dds"), "Data/NoiseVolume.dds")),
      m_BeamTexture(Logged(graphics.LoadTexture("Data/gravity.png", false), "Data/gravity.png")),
      m_VertexShader(Logged(graphics.CreateVertexShader("Data/explosion.vs", "main"), "Data/explosion.vs")),
      m_PixelShader(Logged(graphics.CreatePixelShader("Data/border.psh", "main"), "Data/border.psh"))
{
    Corvath::IGraphicsFactory* const factory = Corvath::IGraphicsFactory::Instance();
    m_Spline = factory != nullptr ? factory->CreateSpline(Corvath::CSpline::kSampleCount) : nullptr;
    // Without a factory or spline there is no material to fill, and IsComplete stays false.
    if (m_Spline == nullptr)
    {
        return;
    }
    Corvath::COldMaterial& material = m_Spline->GetMaterial();
    material.m_AlphaBlending = true;
    material.m_DepthWrite = false;
    material.m_CullMode = kCullNone;
    // The pointers may be null here; Draw returns before such a material is used.
    material.m_Stages[0] = {m_NoiseVolume, platform::gpu::AddressWrap, platform::gpu::TextureOpModulate};
    material.m_Stages[1] = {m_BeamTexture, platform::gpu::AddressClamp, platform::gpu::TextureOpModulate};
}

CGravityBeamLook::~CGravityBeamLook()
{
    // The spline goes before the textures its material points at.
    ReleaseAndClear(m_Spline);
    ReleaseAndClear(m_NoiseVolume);
    ReleaseAndClear(m_BeamTexture);
    ReleaseAndClear(m_VertexShader);
    ReleaseAndClear(m_PixelShader);
}

bool CGravityBeamLook::IsComplete() const
{
    return m_NoiseVolume != nullptr && m_BeamTexture != nullptr && m_VertexShader != nullptr &&
           m_PixelShader != nullptr && m_Spline != nullptr;
}

void CGravityBeamLook::Draw(Corvath::IGraphics& graphics, const Corvath::Vector3& ship, const float angle,
                            const Corvath::Vector3& heldEnd, const uint32_t colour, const float time)
{
    if (!IsComplete())
    {
        return;
    }
    // The angle is in radians and z is dropped. A ship at (10, 5) with angle 0 gets its middle
    // point at (13, 5), and with a quarter turn at (10, 8).
    const std::array<Corvath::SSplinePoint, 3> points = {{
        {ship.x, ship.y},
        {ship.x + kLeadDistance * std::cos(angle), ship.y + kLeadDistance * std::sin(angle)},
        {heldEnd.x, heldEnd.y},
    }};
    m_Spline->SetColour(colour);
    // Along the ribbon in the first coordinate, across it in the second.
    if (!m_Spline->SetControlPoints(points, kHalfWidth, true, false, 0.0f))
    {
        return;
    }
    // Comes after the last early return, so a refused spline leaves no shader set.
    SetShaders(graphics, time);
    // The control points are already world positions, so the ribbon needs no further placing.
    graphics.SetWorldMatrix(platform::gpu::Matrix::Identity());
    graphics.DrawRenderable(*m_Spline);
    // Without this, later draws would inherit the beam's shaders.
    graphics.SetVertexShader(nullptr);
    graphics.SetPixelShader(nullptr);
}

void CGravityBeamLook::SetShaders(Corvath::IGraphics& graphics, const float time)
{
    // Holds view and projection only, which suffices because Draw uses an identity world matrix.
    m_VertexShader->SetMatrixConstantByName("wvp", ViewProjection(graphics.GetCamera()));
    const std::array<std::pair<const char*, float>, 7> constants = {{
        {"xScale", 1.0f},
        {"yScale", 0.6f},
        {"yFade", 0.6f},
        {"wobbleScale", 0.03f},
        {"burnSpeed", 0.57f},
        {"randomnessRate", 0.24f},
        {"time", time},
    }};
    // Of these values just the time differs between draws. A name here must match the shader's own
    // constant.
    for (const auto& [name, value] : constants)
    {
        m_PixelShader->SetFloatConstantByName(name, value);
    }
    graphics.SetVertexShader(m_VertexShader);
    graphics.SetPixelShader(m_PixelShader);
}
