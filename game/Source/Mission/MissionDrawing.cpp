/*
 * Keeps a quad's material, vertex type and vertex buffer, and measures how fast the camera's eye
 * moves between calls. The constructor fills the buffer from a constant table, and FadeBanner
 * later writes the same table over it with a new alpha, so the table alone fixes the corners. The
 * two free functions hold no state and derive everything from the time they are given: one an
 * opacity within the range FadeBanner takes, the other a text matrix.
 */
#include "Mission/MissionDrawing.h"

#include "Graphics/Graphics.h"
#include "Graphics/VertexBuffer.h"
#include "Graphics/VertexType.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr int32_t kCullNone = 1;

// A vertex of the banner's backing quad.
struct SBannerVertex
{
    // The vertex declaration below describes this layout by byte offsets, so a change to the
    // fields has to be made there too.
    float x, y, z;
    uint32_t colour;
};

constexpr SBannerVertex kBannerQuad[] = {
    {-100.0f, -100.0f, 1.0f, CMissionDrawing::kBannerBacking},
    {100.0f, -100.0f, 1.0f, CMissionDrawing::kBannerBacking},
    {-100.0f, 100.0f, 1.0f, CMissionDrawing::kBannerBacking},
    {100.0f, 100.0f, 1.0f, CMissionDrawing::kBannerBacking},
};

const Corvath::SVertexDeclaration& BannerDeclaration()
{
    // The colour starts at byte 12 because the three position floats before it take four bytes
    // each.
    static const Corvath::SVertexDeclaration declaration{
        {{0, 0, Corvath::kVertexFloat3, Corvath::kVertexPosition, 0},
         {0, 12, Corvath::kVertexColor, Corvath::kVertexColorUsage, 0}}};
    return declaration;
}
} // namespace

CMissionDrawing::CMissionDrawing(Corvath::IGraphics& graphics, const SMissionDrawServices& services)
    : m_Graphics(graphics), m_Services(services), m_Projectiles(graphics),
      m_BannerMaterial(BlendedMaterial()), m_BannerType(graphics.GetVertexType(BannerDeclaration())),
      m_BannerQuad(graphics.CreateVertexBuffer(static_cast<int32_t>(std::size(kBannerQuad)),
                                               static_cast<int32_t>(sizeof(SBannerVertex))))
{
    // Without the depth test the quad covers what was drawn before it, whatever its z of 1 would
    // compare to.
    m_BannerMaterial.m_DepthTest = false;
    m_BannerMaterial.m_CullMode = kCullNone;
    if (m_BannerQuad == nullptr)
    {
        return;
    }
    if (void* const memory = m_BannerQuad->Lock())
    {
        std::copy(std::begin(kBannerQuad), std::end(kBannerQuad), static_cast<SBannerVertex*>(memory));
        m_BannerQuad->Unlock();
    }
}

// Each pointer holds a reference this object gives back once; the class cannot be copied, so no
// second object releases it again.
CMissionDrawing::~CMissionDrawing()
{
    if (m_BannerQuad != nullptr)
    {
        m_BannerQuad->Release();
    }
    if (m_BannerType != nullptr)
    {
        m_BannerType->Release();
    }
}

Corvath::Vector3 CMissionDrawing::TakeCameraVelocity(const Corvath::Vector3& eye, const double dt)
{
    Corvath::Vector3 velocity;
    if (m_LastEye && dt > 0.0)
    {
        // An eye that moved 0.5 in x with dt = 0.02 gets a scale of 50 and so a velocity of 25 per
        // second.
        const auto scale = static_cast<float>(1.0 / dt);
        velocity = {(eye.x - m_LastEye->x) * scale, (eye.y - m_LastEye->y) * scale,
                    (eye.z - m_LastEye->z) * scale};
    }
    // Stored even when no time passed, so the next call measures from here; a second call with the
    // same eye returns 0.
    m_LastEye = eye;
    return velocity;
}

void CMissionDrawing::FadeBanner(const float alpha)
{
    if (m_BannerQuad == nullptr)
    {
        return;
    }
    void* const memory = m_BannerQuad->Lock();
    if (memory == nullptr)
    {
        return;
    }
    // Clamped before the conversion, since a negative float has no defined value as an unsigned
    // integer. An alpha of 0.5 gives 127.5, cut to 127, which becomes the top byte 0x7F.
    const auto opacity = static_cast<uint32_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f);
    auto* const vertices = static_cast<SBannerVertex*>(memory);
    for (size_t i = 0; i < std::size(kBannerQuad); ++i)
    {
        // The whole vertex is written, so the result does not depend on what the locked memory
        // held.
        vertices[i] = kBannerQuad[i];
        vertices[i].colour = (opacity << 24) | (kBannerBacking & 0x00FFFFFFu);
    }
    m_BannerQuad->Unlock();
}

float BannerFade(const double t)
{
    // The factor is 1 / 1.5, so t = 0.75 gives 0.5.
    return static_cast<float>(std::clamp(t * 0.6666667, 0.0, 1.0));
}

platform::gpu::Matrix BannerTextMatrix(const double t)
{
    // One second is a quarter turn: sin a climbs from 0 to 1 at t = 1 and falls back to 0 at t =
    // 2.
    const double a = t * std::numbers::pi / 2.0;
    // Rounding makes sin a slightly negative at t = 2, and it stays below 0 past it: flat, not undefined.
    const auto s = static_cast<float>(std::sqrt(std::max(0.0, std::sin(a))));
    const double c = std::cos(a);
    // Squaring c loses its sign, so the sign is put back: t = 0.5 gives +0.25 and t = 1.5 gives
    // -0.25.
    const auto k = static_cast<float>((c < 0.0 ? -1.0 : 1.0) * c * c * 0.5);
    platform::gpu::Matrix matrix = platform::gpu::Matrix::Identity();
    matrix.At(0, 0) = 0.25f;
    matrix.At(1, 0) = k;
    matrix.At(1, 1) = 0.25f * s;
    return matrix;
}
