/*
 * Names the dock ring's textures, finds where the ring is drawn and keeps a table of component
 * icon names, one entry per dock action. The texture and position functions read no object state;
 * only the table is shared. TakeIcons empties and refills it from a ship while SetIcons replaces a
 * single entry, so a later TakeIcons discards what SetIcons wrote.
 */
#include "Player/DockRing.h"

#include "Component/ActiveArtifactComponent.h"
#include "Component/TurretComponent.h"
#include "Player/DockSelector.h"
#include "Player/PlayerAimMath.h"
#include "PlayerShip/PlayerShip.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr std::array<const char*, CDockRing::kBackdropCount> kBackdrops{
    "hull", "engine", "shield", "battery", "turret", "ability", "artifact"};
// Indexed by dock action, so the order must match the icon table: weapon groups at 1 to 6, the
// ability at kAbilityAction.
constexpr std::array<const char*, CDockRing::kActionCount> kActionIcons{
    "empty", "wg1", "wg2", "wg3", "wg4", "wg5", "wg6", "gravity", "ability", "last", "cw", "ccw"};
constexpr int32_t kAbilityAction = 8;

CDockRing::SComponentIcons IconsOf(const CComponent* component)
{
    if (component == nullptr)
    {
        return {};
    }
    return {component->GetDesc().m_Icon, component->GetDesc().m_IconHover};
}

} // namespace

std::string CDockRing::BackdropTexture(const int32_t typeIndex)
{
    if (typeIndex < 0 || typeIndex >= kBackdropCount)
    {
        return {};
    }
    return std::string("Data/Menus/Icons/backdrop_circle_") + kBackdrops[static_cast<size_t>(typeIndex)] +
           ".png";
}

std::string CDockRing::ActionTexture(const int32_t action, const bool selected)
{
    if (action < 0 || action >= kActionCount)
    {
        return {};
    }
    return std::string("Data/Menus/dock_") + kActionIcons[static_cast<size_t>(action)] +
           (selected ? "_sel" : "") + ".png";
}

void CDockRing::SlotPosition(const int32_t slot, float& x, float& y)
{
    CDockSelector::SlotDirection(slot, x, y);
    x *= kSlotDistance;
    y *= kSlotDistance;
}

Corvath::Vector3 CDockRing::PlaceOnScreen(const Corvath::Vector3& point, const Corvath::Vector3& eye,
                                          const float angle)
{
    const float margin = 0.1f * std::abs(eye.z);
    // Held at 0 or above because std::clamp needs a lower bound that does not exceed the upper
    // one.
    const float halfWidth = std::max(0.0f, ScreenHalfWidth(eye.z) - margin);
    const float halfHeight = std::max(0.0f, ScreenHalfHeight(eye.z) - margin);
    // With the camera's turn undone, the offset lies along the screen's axes and can be clamped
    // against a plain rectangle; the turn is redone afterwards.
    Corvath::Vector3 seen = TurnedBy(Minus(point, eye), -angle);
    seen.x = std::clamp(seen.x, -halfWidth, halfWidth);
    seen.y = std::clamp(seen.y, -halfHeight, halfHeight);
    Corvath::Vector3 placed = Plus(TurnedBy(seen, angle), eye);
    placed.z = point.z;
    return placed;
}

void CDockRing::TakeIcons(const CPlayerShip& ship)
{
    m_Icons = {};
    for (int32_t group = 0; group < CPlayerShip::kWeaponGroupCount; ++group)
    {
        // Shifted by one because action 0 is the empty one: group 0 fills action 1. A group
        // without a component gets empty names.
        m_Icons[static_cast<size_t>(group) + 1] = IconsOf(ship.GetWeaponGroup(group));
    }
    m_Icons[kAbilityAction] = IconsOf(ship.GetAbility());
}

void CDockRing::SetIcons(const int32_t action, const CComponent& component)
{
    if (action >= 0 && action < kActionCount)
    {
        m_Icons[static_cast<size_t>(action)] = IconsOf(&component);
    }
}

const CDockRing::SComponentIcons& CDockRing::GetIcons(const int32_t action) const
{
    static const SComponentIcons kNone;
    return action >= 0 && action < kActionCount ? m_Icons[static_cast<size_t>(action)] : kNone;
}
