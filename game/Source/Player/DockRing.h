#pragma once

#include "Math/Vector3.h"

#include <array>
#include <cstdint>
#include <string>

class CComponent;
class CPlayerShip;

// What the dock ring shows: its ring texture, the component backdrops, the twelve dock-action icons and
// their selected forms, and for each dock action the icon and hover icon of the component behind it
// (weapon groups 1 to 6 their turret's, the ability its artifact's). Slot 0 sits at the centre and slots
// 1 to 8 at kSlotDistance in the directions (k - 1) x pi/4.
class CDockRing
{
public:
    static constexpr int32_t kActionCount = 12;
    static constexpr int32_t kBackdropCount = 7;
    static constexpr float kSlotDistance = 1.25f;
    static constexpr const char* kRingTexture = "Data/Menus/ringmenu.png";

    struct SComponentIcons
    {
        std::string m_Icon;
        std::string m_Hover;
    };

    // The backdrop of component type index 0 (hull) to 6 (passive artifact); the active and the passive
    // artifact differ. Empty out of range.
    static std::string BackdropTexture(int32_t typeIndex);
    // The icon of a dock action 0 to 11, plain or selected; empty out of range.
    static std::string ActionTexture(int32_t action, bool selected);
    // Where slot 0 to 8 is drawn, in ring units; the centre out of range.
    static void SlotPosition(int32_t slot, float& x, float& y);
    // Where the ring is drawn for a ship at point, seen by a camera at eye turned by angle: the point moved
    // inside the visible field by a margin of a tenth of the camera's distance.
    static Corvath::Vector3 PlaceOnScreen(const Corvath::Vector3& point, const Corvath::Vector3& eye,
                                          float angle);

    // Takes the icons of the ship's weapon groups and ability; every other action has none.
    void TakeIcons(const CPlayerShip& ship);
    // The action's icons become the component's; an action out of range is ignored.
    void SetIcons(int32_t action, const CComponent& component);
    // Empty names for an action without a component or out of range.
    const SComponentIcons& GetIcons(int32_t action) const;

private:
    std::array<SComponentIcons, kActionCount> m_Icons;
};
