/*
 * Puts together the image file names the ship builder asks for. BuilderImages collects a fixed
 * list once, while BuilderKindIcon and BuilderBackdrop pick a name for one component by its type
 * index. The lookup tables and the list spell out the kinds separately, so a new or renamed kind
 * has to be entered in both.
 */
#include "Menu/CampaignMenu/BuilderImages.h"

#include "Component/Component.h"
#include "Menu/CampaignMenu/BuilderStats.h"
#include "Menu/CampaignMenu/ShipBuilder.h"

#include <array>
#include <cstdint>

namespace
{
// Indexed by the component's GetTypeIndex without a check, so the order must match that index and
// its range is 0 to 6.
constexpr std::array<const char*, 7> kKindNames{"hull",   "engine",    "shield",   "battery",
                                                "turret", "aartifact", "partifact"};
// Same order as kKindNames, but the last two names differ: index 5 is "aartifact" there and
// "ability" here, index 6 "partifact" there and "artifact" here.
constexpr std::array<const char*, 7> kBackdropNames{"hull",   "engine",  "shield",  "battery",
                                                    "turret", "ability", "artifact"};
std::string OwnOrKindIcon(const CComponent& component, const bool hover)
{
    const SComponentDesc& desc = component.GetDesc();
    const std::string& own = hover ? desc.m_IconHover : desc.m_Icon;
    if (!own.empty())
    {
        return own;
    }
    // Type index 1 gives "list_engine.png", or "list_engine_sel.png" on hover. An empty
    // m_IconHover leads here even when m_Icon is set.
    return std::string("list_") + kKindNames[static_cast<size_t>(component.GetTypeIndex())] +
           (hover ? "_sel.png" : ".png");
}
} // namespace

// Every image the builder shows, under "Data/Menus/".
const std::vector<std::string>& BuilderImages()
{
    static const std::vector<std::string> images = []
    {
        std::vector<std::string> names;
        for (const char* const kind :
             {"hull", "engine", "shield", "battery", "turret", "ability", "artifact"})
        {
            names.push_back(std::string("Icons/backdrop_square_") + kind + ".png");
        }
        for (const char* const kind :
             {"hull", "engine", "shield", "battery", "turret", "aartifact", "partifact", "socket",
              "socket_small", "socket_medium", "socket_large"})
        {
            for (const char* const form : {"", "_sel", "g"})
            {
                const bool socket = std::string(kind).starts_with("socket");
                // The four socket kinds have no "g" form, so they add two names each and the other
                // seven kinds three: 29 in all.
                if (!(socket && std::string(form) == "g"))
                {
                    names.push_back(std::string("list_") + kind + form + ".png");
                }
            }
        }
        for (int32_t group = 1; group <= CShipBuilder::kWeaponGroupBadges; ++group)
        {
            names.push_back("dock_wg" + std::to_string(group) + ".png");
        }
        for (int32_t stat = 0; stat < kBuilderStatCount; ++stat)
        {
            // Some stat icons, such as "list_engine_sel.png", were already added with the kinds
            // above, so the list can hold a name twice.
            names.emplace_back(BuilderStatRow(stat).m_Icon);
        }
        for (const char* const other :
             {"Icons/overlay_equip.png", "Icons/overlay_equip_hover.png", "Icons/overlay_new.png",
              "Icons/overlay_new_hover.png", "button_cancel.png", "button_clear_single.png"})
        {
            names.emplace_back(other);
        }
        return names;
    }();
    return images;
}

std::string BuilderKindIcon(const CComponent& component, const bool hover)
{
    return OwnOrKindIcon(component, hover);
}

std::string BuilderBackdrop(const CComponent& component)
{
    return std::string("Icons/backdrop_square_") +
           kBackdropNames[static_cast<size_t>(component.GetTypeIndex())] + ".png";
}
