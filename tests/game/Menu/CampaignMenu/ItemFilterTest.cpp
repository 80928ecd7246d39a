// The item lists' filter: every box starts checked; a component shows only while the boxes of its installed
// state, its size and its kind (and a turret's weapon type) are checked.

#include "PlayerShipDoubles.h"

#include "Component/PlainComponents.h"
#include "Component/TurretComponent.h"
#include "Menu/CampaignMenu/ItemFilter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Size and installed state are all the filter rows vary on a shield; the rest of the description
// keeps its defaults.
std::unique_ptr<CComponent> Shield(const int32_t size, const bool installed)
{
    SComponentDesc desc;
    desc.m_Size = size;
    auto shield = std::make_unique<CShieldComponent>(desc);
    shield->SetInstalled(installed);
    return shield;
}

// A default filter must let through every kind built here: shields both loose and installed, a
// hull, and turrets of types 0 to 9. The failing component's type index is printed, since the loop
// has no row names.
TEST(ItemFilterTest, EveryBoxStartsCheckedSoEveryComponentShows)
{
    const SItemFilter filter;
    std::vector<std::unique_ptr<CComponent>> components;
    components.push_back(Shield(kSizeSmall, false));
    components.push_back(Shield(kSizeLarge, true));
    components.push_back(MakeHull({kComponentEngine}));
    for (int32_t type = 0; type <= 9; ++type)
    {
        components.push_back(MakeTurret(type));
    }
    for (const auto& component : components)
    {
        EXPECT_FALSE(filter.IsFilteredOut(*component)) << component->GetTypeIndex();
    }
}

// Each row clears a single box and leaves the others checked, so a hidden shield can be put down
// to that box alone. Rows come as counterparts: with the installed box cleared, the installed
// shield disappears while the loose one stays.
TEST(ItemFilterTest, EachBoxHidesWhatItStandsFor)
{
    const struct
    {
        const char* name;
        EItemFilterBox box;
        int32_t size;
        bool installed;
        bool hidden;
    } rows[] = {
        {"installed box, installed shield", FILTER_INSTALLED, kSizeSmall, true, true},
        {"installed box, loose shield", FILTER_INSTALLED, kSizeSmall, false, false},
        {"not-installed box, loose shield", FILTER_NOT_INSTALLED, kSizeSmall, false, true},
        {"not-installed box, installed shield", FILTER_NOT_INSTALLED, kSizeSmall, true, false},
        {"small box, small shield", FILTER_SMALL, kSizeSmall, false, true},
        {"small box, medium shield", FILTER_SMALL, kSizeMedium, false, false},
        {"medium box, medium shield", FILTER_MEDIUM, kSizeMedium, false, true},
        {"large box, large shield", FILTER_LARGE, kSizeLarge, false, true},
        {"shield box", FILTER_SHIELD, kSizeSmall, false, true},
        {"engine box leaves shields", FILTER_ENGINE, kSizeSmall, false, false},
        {"a weapon box leaves shields", FILTER_LASER, kSizeSmall, false, false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        SItemFilter filter;
        // The boxes are indexed by their enumerators, so the order of the enumeration is the
        // layout of the array.
        filter.m_Checked[row.box] = false;
        // The temporary shield lives until the end of the whole expression, long enough for the
        // reference the filter receives.
        EXPECT_EQ(filter.IsFilteredOut(*Shield(row.size, row.installed)), row.hidden);
    }
}

// A turret has to pass two boxes, its kind and its weapon type, and clearing either one hides it:
// the laser turret goes when only the turret box is cleared. Type 8, the proximity turret, has no
// weapon box and answers to the turret box alone.
TEST(ItemFilterTest, ATurretNeedsItsWeaponBoxButAProximityTurretOnlyTheTurretBox)
{
    const struct
    {
        const char* name;
        int32_t type;
        EItemFilterBox box;
        bool hidden;
    } rows[] = {
        {"bullet without its box", 1, FILTER_BULLET, true},
        {"nano without its box", 7, FILTER_NANO, true},
        {"bullet without the laser box", 1, FILTER_LASER, false},
        {"proximity without any weapon box", 8, FILTER_NANO, false},
        {"proximity without the turret box", 8, FILTER_TURRET, true},
        {"laser without the turret box", 4, FILTER_TURRET, true},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        SItemFilter filter;
        filter.m_Checked[row.box] = false;
        EXPECT_EQ(filter.IsFilteredOut(*MakeTurret(row.type)), row.hidden);
    }
    SItemFilter noWeapons;
    // The loop relies on the weapon boxes standing next to each other in the enumeration, from
    // FILTER_BULLET to FILTER_NANO. A weapon box added outside that range would stay checked here.
    for (size_t box = FILTER_BULLET; box <= FILTER_NANO; ++box)
    {
        noWeapons.m_Checked[box] = false;
    }
    EXPECT_FALSE(noWeapons.IsFilteredOut(*MakeTurret(8))) << "proximity needs no weapon box";
    // The counterpart to the proximity turret: type 6 does have a weapon box, so with all of them
    // cleared it is hidden although the turret box is still checked.
    EXPECT_TRUE(noWeapons.IsFilteredOut(*MakeTurret(6)));
}
} // namespace
