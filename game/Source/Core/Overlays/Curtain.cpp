/*
 * Fades the screen and the master volume together. Close and Open start a fade only from the
 * opposite resting state, Update advances it and writes the resulting opacity to the quad's
 * colours and the sound gain, and Draw shows the quad. At rest, Update changes neither.
 */
#include "Core/Overlays/Curtain.h"

#include "Vandek/GameConfig.h"

#include "Graphics/Graphics.h"
#include "Graphics/VertexType.h"
#include "Sound/Sound.h"

#include "platform/gpu/Matrix.h"
#include "platform/gpu/PrimitiveType.h"

#include <algorithm>

namespace
{
constexpr float kExtent = 1000.0f;
constexpr uint32_t kBlack = 0xFF000000u;
constexpr int32_t kCullNone = 1;
} // namespace

CCurtain::CCurtain(const SVolumeSetting& masterVolume) : m_MasterVolume(masterVolume)
{
    m_Material.m_AlphaBlending = true;
    m_Material.m_Lighting = false;
    m_Material.m_DepthTest = false;
    m_Material.m_DepthWrite = false;
    m_Material.m_CullMode = kCullNone;
    // The corners are in triangle strip order, top pair then bottom pair. They start opaque,
    // matching the closed state with its fraction of 1.
    m_Vertices = {{{-kExtent, kExtent, 0.0f, kBlack},
                   {kExtent, kExtent, 0.0f, kBlack},
                   {-kExtent, -kExtent, 0.0f, kBlack},
                   {kExtent, -kExtent, 0.0f, kBlack}}};
}

CCurtain::~CCurtain()
{
    if (m_VertexType != nullptr)
    {
        m_VertexType->Release();
    }
}

void CCurtain::Close()
{
    if (m_State == OPEN)
    {
        StartFade(CLOSING);
    }
}

void CCurtain::Open()
{
    if (m_State == CLOSED)
    {
        StartFade(OPENING);
    }
}

void CCurtain::StartFade(const EState fade)
{
    m_State = fade;
    m_Elapsed = 0.0f;
    m_Duration = kFadeSeconds;
    // A fraction of 0 continues from the resting look: closing starts at opacity 0, opening at 1,
    // so nothing jumps.
    m_Fraction = 0.0f;
}

float CCurtain::GetOpacity() const
{
    // The fraction counts progress of the fade, not blackness: at 0.25 a closing curtain has
    // opacity 0.25, an opening one 0.75.
    return m_State == CLOSING || m_State == CLOSED ? m_Fraction : 1.0f - m_Fraction;
}

void CCurtain::Update(const float dt)
{
    if (m_State != CLOSING && m_State != OPENING)
    {
        return;
    }
    m_Elapsed += dt;
    // With the 0.25 second fade, 0.1 seconds elapsed gives 0.4. The lower bound keeps a negative
    // time step from leaving the range.
    m_Fraction = std::max(0.0f, m_Elapsed / m_Duration);
    if (m_Fraction >= 1.0f)
    {
        m_Fraction = 1.0f;
        // The resting state shares its opacity formula with the fade that led to it, so the call
        // below still applies exactly 0 or 1.
        m_State = m_State == OPENING ? OPEN : CLOSED;
    }
    ApplyOpacity();
}

void CCurtain::ApplyOpacity()
{
    const float opacity = GetOpacity();
    for (SColouredVertex& vertex : m_Vertices)
    {
        vertex.colour = WithAlpha(kBlack, opacity);
    }
    if (Corvath::ISound* const sound = Corvath::ISound::Instance())
    {
        // A configured volume of 80 at opacity 0.25 gives a gain of 0.6.
        sound->SetMasterVolume(m_MasterVolume.m_Volume / 100.0f * (1.0f - opacity));
    }
}

void CCurtain::Draw(Corvath::IGraphics& graphics)
{
    if (m_VertexType == nullptr)
    {
        // Fetched at the first draw and kept until the destructor releases it. After a failure
        // nothing is drawn and the next draw tries again.
        m_VertexType = graphics.GetVertexType(Corvath::PositionColorLayout());
        if (m_VertexType == nullptr)
        {
            return;
        }
    }
    graphics.SetWorldMatrix(platform::gpu::Matrix::Identity());
    graphics.SetOldMaterial(&m_Material, false);
    graphics.SetVertexType(m_VertexType);
    graphics.DrawUserPrimitives(m_Vertices.data(),
                                static_cast<int32_t>(platform::gpu::PrimitiveType::TriangleStrip),
                                sizeof(SColouredVertex), 2);
}
