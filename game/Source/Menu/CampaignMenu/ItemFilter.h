#pragma once

#include <array>
#include <cstddef>

class CComponent;

// The boxes of the item lists' filter, in the dialog's order: installed, not installed, the three sizes,
// the seven kinds and the seven weapon types that have a box.
enum EItemFilterBox : size_t
{
    FILTER_INSTALLED = 0,
    FILTER_NOT_INSTALLED,
    FILTER_SMALL,
    FILTER_MEDIUM,
    FILTER_LARGE,
    FILTER_HULL,
    FILTER_ENGINE,
    FILTER_SHIELD,
    FILTER_BATTERY,
    FILTER_TURRET,
    FILTER_ACTIVE_ARTIFACT,
    FILTER_PASSIVE_ARTIFACT,
    FILTER_BULLET,
    FILTER_MISSILE,
    FILTER_FIREBALL,
    FILTER_LASER,
    FILTER_SHOCK,
    FILTER_WAVE,
    FILTER_NANO,
};
inline constexpr size_t kItemFilterBoxes = 19;

// Which components the item lists show; every box starts checked.
struct SItemFilter
{
    std::array<bool, kItemFilterBoxes> m_Checked{
        true, true, true, true, true, true, true, true, true, true,
        true, true, true, true, true, true, true, true, true,
    };

    // Hidden unless the boxes of its installed state, its size and its kind are checked; a turret also needs
    // the box of its weapon type, and a type without a box (proximity mines) needs only the turret box.
    bool IsFilteredOut(const CComponent& component) const;
};
