/*
 * Decides whether the item lists hide a component, by testing it against the checked boxes.
 * IsFilteredOut tests installed state and size itself and hands kind and weapon type to
 * PassesKind; the first unchecked box that applies hides the component.
 */
#include "Menu/CampaignMenu/ItemFilter.h"

#include "Component/Component.h"
#include "Component/TurretComponent.h"

namespace
{
// The kinds in their bits' order, 1 hull ... 64 passive artifact.
constexpr std::array<EItemFilterBox, 7> kKindBoxes{
    FILTER_HULL,   FILTER_ENGINE,          FILTER_SHIELD,           FILTER_BATTERY,
    FILTER_TURRET, FILTER_ACTIVE_ARTIFACT, FILTER_PASSIVE_ARTIFACT,
};
// Weapon types 1 ... 7; type 8 and any other have no box.
constexpr std::array<EItemFilterBox, 7> kWeaponBoxes{
    FILTER_BULLET, FILTER_MISSILE, FILTER_FIREBALL, FILTER_LASER, FILTER_SHOCK, FILTER_WAVE, FILTER_NANO,
};

bool PassesKind(const std::array<bool, kItemFilterBoxes>& checked, const CComponent& component)
{
    const uint32_t kind = component.GetKind();
    for (size_t bit = 0; bit < kKindBoxes.size(); ++bit)
    {
        // The kind has to equal a single bit; a value with several bits matches no box and passes
        // at the end.
        if (kind != (1u << bit))
        {
            continue;
        }
        if (!checked[kKindBoxes[bit]])
        {
            return false;
        }
        const auto* const turret = dynamic_cast<const CTurretComponent*>(&component);
        // Anything but a turret gets type 0, which needs no weapon box. A laser turret has type 4
        // and is looked up at position 3.
        const int32_t type = turret != nullptr ? turret->GetWeaponType() : 0;
        return type < 1 || type > static_cast<int32_t>(kWeaponBoxes.size()) ||
               checked[kWeaponBoxes[static_cast<size_t>(type - 1)]];
    }
    // A kind without a box of its own passes.
    return true;
}
} // namespace

bool SItemFilter::IsFilteredOut(const CComponent& component) const
{
    if (!m_Checked[component.IsInstalled() ? FILTER_INSTALLED : FILTER_NOT_INSTALLED])
    {
        return true;
    }
    const int32_t size = component.GetDesc().m_Size;
    // Every size other than small and medium falls under the large box.
    const EItemFilterBox sizeBox = size == kSizeSmall    ? FILTER_SMALL
                                   : size == kSizeMedium ? FILTER_MEDIUM
                                                         : FILTER_LARGE;
    if (!m_Checked[sizeBox])
    {
        return true;
    }
    return !PassesKind(m_Checked, component);
}
