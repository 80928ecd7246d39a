#include "Player/Player.h"

#include "Mission/Mission.h"
#include "Player/PlayerAimMath.h"
#include "Player/PlayerHud.h"

#include "Graphics/Camera.h"

#include <cmath>

namespace
{

constexpr const char* kDotTexture = "Data/dot.png";
// The glow's square reaches this far from its centre; the reticle's is three quarters of it.
constexpr float kGlowHalfSize = 1.25f;
constexpr float kReticleScale = 0.75f;
// The lock's mark at the reticle's centre and the band from the locked point to it.
constexpr float kLockMarkHalfSize = 0.25f;
constexpr float kLockBandWidth = 0.1f;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBlack = 0xFF000000u;
// The dock ring, in world units per ring unit (its slots stand 1.25 ring units out; the whole ring stays
// within the 2 units it is kept inside a screen seen from 20 away), its texture's half
// size, the slots' icons (the one under the selector twice as large) and the two lines of the selection.
constexpr float kRingScale = 1.3f;
constexpr float kRingHalfSize = 1.5f * kRingScale;
constexpr float kIconHalfSize = 0.3f * kRingScale;
constexpr float kHighlightWidth = 0.1f;
constexpr float kVectorWidth = 0.05f;
constexpr uint32_t kRingColour = 0xC0FFFFFFu;
// Each gravity ring mark.
constexpr float kGravityMarkHalfSize = 0.2f;
// The centre and the eight directions.
constexpr int32_t kDockSlots = 9;

uint32_t Opaque(const uint32_t colour)
{
    return colour | 0xFF000000u;
}

// The camera's turn about +z: its up vector is (0, 1) turned by it.
float CameraAngle(const Corvath::CCamera& camera)
{
    return std::atan2(-camera.m_Up.x, camera.m_Up.y);
}

} // namespace

void CPlayer::DrawGlowAt(Corvath::IGraphics& graphics, const Corvath::Vector3& centre, const float scale)
{
    const Corvath::Vector3 inPlane{centre.x, centre.y, 0.0f};
    m_Sprites.DrawSquare(graphics, m_Glow.GetTexture1(), inPlane, kGlowHalfSize * scale, m_Glow.GetAngle1(),
                         m_Glow.GetColour1());
    m_Sprites.DrawSquare(graphics, m_Glow.GetTexture2(), inPlane, kGlowHalfSize * scale, m_Glow.GetAngle2(),
                         m_Glow.GetColour2());
}

void CPlayer::DrawGlow(Corvath::IGraphics& graphics)
{
    const CPlayerShip* const ship = GetShip();
    if (ship != nullptr && ship->IsVisible())
    {
        DrawGlowAt(graphics, ship->GetPosition(), 1.0f);
    }
}

void CPlayer::DrawShip(Corvath::IGraphics& graphics, CMission& mission)
{
    m_DrawClockRunning = !mission.IsPaused();
    CPlayerShip* const ship = GetShip();
    if (ship == nullptr)
    {
        return;
    }
    ship->DrawGravityBeam(graphics);
    ship->DrawShip(graphics, false);
    ship->DrawHealthBar(graphics, 0.0f, false);
}

Corvath::Vector3 CPlayer::GetReticlePoint() const
{
    const CPlayerShip* const ship = GetShip();
    if (ship == nullptr)
    {
        return {};
    }
    return Plus(ship->GetPosition(), IsLocal() ? m_AssistedAim : m_DisplayedAim);
}

void CPlayer::DrawReticle(Corvath::IGraphics& graphics)
{
    if (GetShip() == nullptr)
    {
        return;
    }
    const Corvath::Vector3 point = GetReticlePoint();
    DrawGlowAt(graphics, point, kReticleScale);
    if (m_Locked == nullptr)
    {
        return;
    }
    const Corvath::Vector3 inPlane{point.x, point.y, 0.0f};
    m_Sprites.DrawSquare(graphics, m_Sprites.Texture(graphics, kDotTexture), inPlane, kLockMarkHalfSize, 0.0f,
                         kWhite);
    if (m_DrawClockRunning)
    {
        // The band starts where the beam holds the object, else at the object itself.
        const Corvath::Vector3 locked = GetShip()->GetBeamAnchor().value_or(m_Locked->GetPosition());
        m_Sprites.DrawBand(graphics, {locked.x, locked.y, 0.0f}, inPlane, kLockBandWidth,
                           Opaque(GetColour1()), kWhite);
    }
}

void CPlayer::DrawGravityRing(Corvath::IGraphics& graphics)
{
    const CPlayerShip* const ship = GetShip();
    if (m_CurrentAction != kActionGravity || ship == nullptr || !ship->IsVisible())
    {
        return;
    }
    Corvath::ITexture* const dot = m_Sprites.Texture(graphics, kDotTexture);
    for (const CGravityRing::SMark& mark : m_GravityRing.GetMarks())
    {
        m_Sprites.DrawSquare(graphics, dot, mark.m_Position, kGravityMarkHalfSize, mark.m_Angle,
                             m_GravityRing.GetColour());
    }
}

void CPlayer::DrawDockRing(Corvath::IGraphics& graphics, Corvath::CCamera& camera)
{
    const CPlayerShip* const ship = GetShip();
    if (!IsLocal() || ship == nullptr || !ship->IsVisible() || Value(kSwap) == 0.0f || Value(kFire) != 0.0f)
    {
        return;
    }
    Corvath::Vector3 centre =
        CDockRing::PlaceOnScreen(ship->GetPosition(), camera.m_Eye, CameraAngle(camera));
    centre.z = 0.0f;
    m_Sprites.DrawSquare(graphics, m_Sprites.Texture(graphics, CDockRing::kRingTexture), centre,
                         kRingHalfSize, 0.0f, kRingColour);
    DrawDockSlots(graphics, centre);
    const float reach = CDockRing::kSlotDistance * kRingScale;
    const Corvath::Vector3 vector{centre.x + m_DockSelector.GetX() * reach,
                                  centre.y + m_DockSelector.GetY() * reach, 0.0f};
    const Corvath::Vector3 highlight{centre.x + m_DockSelector.GetHighlightX() * reach,
                                     centre.y + m_DockSelector.GetHighlightY() * reach, 0.0f};
    // The selection vector lies over the wider highlight, so that both show where they meet.
    m_Sprites.DrawBand(graphics, centre, highlight, kHighlightWidth, kWhite, kWhite);
    m_Sprites.DrawBand(graphics, centre, vector, kVectorWidth, kBlack, kBlack);
}

void CPlayer::DrawDockSlots(Corvath::IGraphics& graphics, const Corvath::Vector3& centre)
{
    const int32_t selected = m_DockSelector.GetSlot();
    for (int32_t slot = 0; slot < kDockSlots; ++slot)
    {
        float x = 0.0f;
        float y = 0.0f;
        CDockRing::SlotPosition(slot, x, y);
        const Corvath::Vector3 at{centre.x + x * kRingScale, centre.y + y * kRingScale, 0.0f};
        const bool isSelected = slot == selected;
        const float half = isSelected ? kIconHalfSize * 2.0f : kIconHalfSize;
        const int32_t action = GetDockAction(slot);
        m_Sprites.DrawSquare(graphics,
                             m_Sprites.Texture(graphics, CDockRing::ActionTexture(action, isSelected)), at,
                             half, 0.0f, kWhite);
        // The component behind a weapon group or the ability shows inside its dock icon.
        const CDockRing::SComponentIcons& icons = m_DockRing.GetIcons(action);
        const std::string& icon = isSelected ? icons.m_Hover : icons.m_Icon;
        m_Sprites.DrawSquare(graphics, m_Sprites.Texture(graphics, icon), at, half * 0.6f, 0.0f, kWhite);
    }
}

void CPlayer::DrawHud(Corvath::IGraphics& graphics)
{
    if (m_Hud != nullptr)
    {
        m_Hud->Draw(graphics);
    }
}
