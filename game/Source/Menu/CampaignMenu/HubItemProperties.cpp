/*
 * Fills the hub's item property screen and steps it through the neighbouring rows.
 * ShowItemProperties takes its mode from the visible list screen, turns away a component that is
 * no longer held, fills the groups and the header, then passes gathered facts to JudgeProperty,
 * whose verdict ApplyVerdict puts on the screen. The groups are stacked from the top down through
 * a running y, which AddPropertyGroup lowers past the box it has just made. m_Chosen and
 * m_PropertyMode carry the choice between calls, so StepProperties can find its place in the list
 * again.
 */
#include "Menu/CampaignMenu/HubItemScreens.h"

#include "Campaign/Campaign.h"
#include "Component/Component.h"
#include "Component/HullComponent.h"
#include "Menu/CampaignMenu/BuilderImages.h"
#include "Menu/CampaignMenu/CampaignMenu.h"
#include "Menu/CampaignMenu/HullPreview.h"
#include "Menu/CampaignMenu/ItemPropertyRows.h"
#include "Menu/MainMenu/MenuColours.h"
#include "Player/Player.h"
#include "ProfileManager/PlayerProfile.h"

#include "Interface/Control/ScrollBox.h"
#include "Interface/Control/StaticImage.h"
#include "Interface/Control/StaticText.h"

#include <algorithm>

namespace
{
// The view's width less its bar's.
constexpr float kGroupWidth = CPlayerCampaignMenu::kWidth - 2.0f;
constexpr float kPropertyRow = 0.6f;
constexpr float kGroupGap = 0.1f;
constexpr float kPreviewHeight = 5.0f;
// A description is laid out this tall first, then the group takes the text's height.
constexpr float kDescriptionHeight = 2.0f;
} // namespace

// The reverse of the table in ShowItemProperties, so a new mode needs an entry in both. A value
// outside the four modes leads to the main screen.
EHubScreen CHubItemScreens::ListScreenOf(const EPropertyMode mode) const
{
    switch (mode)
    {
    case PROPERTY_INVENTORY:
        return HUB_INVENTORY;
    case PROPERTY_BUY:
        return HUB_SHOP_BUY;
    case PROPERTY_SELL:
        return HUB_SHOP_SELL;
    case PROPERTY_TRADE:
        return HUB_TRADE_CHOOSE;
    }
    return HUB_MAIN;
}

// Counts by definition id, so two separate components with one id give 2. Empty inventory entries
// are passed over, and without a player the result is 0.
uint32_t CHubItemScreens::CountHeld(const int32_t id) const
{
    const CPlayer* const player = Player();
    uint32_t held = 0;
    for (int32_t index = 0; player != nullptr && index < player->GetInventoryCount(); ++index)
    {
        const CComponent* const component = player->GetInventoryComponent(index);
        held += component != nullptr && component->GetDesc().m_Id == id ? 1 : 0;
    }
    return held;
}

// Must run before new groups are made. The preview lives inside one of these groups, so its
// pointer is dropped along with them.
void CHubItemScreens::ClearPropertyGroups()
{
    for (Corvath::IFrame* const group : m_GroupBoxes)
    {
        group->Delete();
    }
    m_GroupBoxes.clear();
    m_PropertyTexts.clear();
    m_Preview = nullptr;
}

std::vector<std::string> CHubItemScreens::GetPropertyTexts() const
{
    return m_PropertyTexts;
}

// Adds one box with its rows, its top at y, and lowers y to where the next box may begin. The
// extra space lies below the rows, for a preview, a description or nested boxes. If the box cannot
// be made, y stays as it was and no text is recorded.
Corvath::IFrame* CHubItemScreens::AddPropertyGroup(const SGroupPlace& place, const std::string& title,
                                                   const std::vector<SPropertyRow>& rows, const float extra,
                                                   float& y)
{
    // The box's edge holds its title above and a margin below; the rows fill what lies between.
    const float edge = m_Hub.GetSkin().GroupBox().m_Edge;
    const float inside = kPropertyRow * static_cast<float>(rows.size()) + extra;
    const float height = inside + 2.0f * edge;
    Corvath::IFrame* const group = m_PageBuilder.AddGroupBox(place.m_Parent, title, 0.0f, y, place.m_Width,
                                                             height, Corvath::ANCHOR_NORTH);
    if (group == nullptr)
    {
        return nullptr;
    }
    TintNewControl(*group);
    // A group inside another goes with it.
    if (place.m_Parent == m_Groups)
    {
        // ClearPropertyGroups deletes what is listed here, so a nested box must stay off the list
        // or it would be deleted twice.
        m_GroupBoxes.push_back(group);
    }
    m_PropertyTexts.push_back("[" + title + "]");
    const float rowWidth = place.m_Width - 2.0f * edge;
    for (size_t row = 0; row < rows.size(); ++row)
    {
        // Positions count from the middle of the box. Three rows without extra make inside 1.8, so
        // the rows' middles lie at 0.6, 0 and -0.6; extra space moves them up.
        const float rowY = inside / 2.0f - kPropertyRow * (static_cast<float>(row) + 0.5f);
        m_PageBuilder.AddText(group, MenuColours::kNormal, rows[row].m_Caption, -rowWidth / 2.0f, rowY,
                              rowWidth / 2.0f, kPropertyRow, Corvath::ANCHOR_WEST);
        m_PageBuilder.AddText(group, MenuColours::kNormal, rows[row].m_Value, rowWidth / 2.0f, rowY,
                              rowWidth / 2.0f, kPropertyRow, Corvath::ANCHOR_EAST);
        m_PropertyTexts.push_back(rows[row].m_Caption + ": " + rows[row].m_Value);
    }
    y -= height + kGroupGap;
    return group;
}

// The order of the blocks below is the order on the screen, because each group starts at the y
// left by the one before. A section without rows gets no group.
void CHubItemScreens::FillPropertyGroups(const CComponent& component)
{
    ClearPropertyGroups();
    const SItemProperties properties = ItemPropertiesOf(component);
    float y = 0.0f;
    const auto addGroup = [&](const std::string& title, const std::vector<SPropertyRow>& rows,
                              const float extra) {
        return AddPropertyGroup({m_Groups, kGroupWidth}, title, rows, extra, y);
    };
    Corvath::IFrame* const preview = properties.m_Preview ? addGroup("Preview", {}, kPreviewHeight) : nullptr;
    if (preview != nullptr)
    {
        m_Preview = CHullPreview::Create(nullptr, preview, kGroupWidth - 1.0f, kPreviewHeight,
                                         m_Hub.GetServices().m_Load);
        const SPlayerProfile* const profile = m_Menu.GetProfile();
        m_Preview->SetHull(dynamic_cast<CHullComponent*>(const_cast<CComponent*>(&component)),
                           profile != nullptr ? profile->m_Colour1 : CHullPreview::kDefaultPrimary,
                           profile != nullptr ? profile->m_Colour2 : CHullPreview::kDefaultSecondary);
    }
    if (!properties.m_General.empty())
    {
        addGroup("General", properties.m_General, 0.0f);
    }
    if (!properties.m_Weapon.empty())
    {
        AddWeaponGroup(properties, y);
    }
    if (!properties.m_Ability.empty())
    {
        addGroup("Ability", properties.m_Ability, 0.0f);
    }
    if (!properties.m_Bonuses.empty())
    {
        addGroup("Bonus Stats", properties.m_Bonuses, 0.0f);
    }
    if (!properties.m_Description.empty())
    {
        AddDescriptionGroup(properties.m_Description, y);
    }
    if (m_Groups != nullptr)
    {
        // Comes last because the description's group changes its height after it has been added.
        m_Groups->RefreshBounds();
    }
}

void CHubItemScreens::AddWeaponGroup(const SItemProperties& properties, float& y)
{
    // The cannons' groups stand inside the weapon's, below its type row.
    const float edge = m_Hub.GetSkin().GroupBox().m_Edge;
    float cannons = 0.0f;
    for (const std::vector<SPropertyRow>& rows : properties.m_Cannons)
    {
        // Must match what AddPropertyGroup takes off y for the same rows, or the turrets would not
        // fit the weapon's group. With an edge of 0.5, a turret of four rows takes 2.4 + 1.0 + 0.1
        // = 3.5.
        cannons += kPropertyRow * static_cast<float>(rows.size()) + 2.0f * edge + kGroupGap;
    }
    Corvath::IFrame* const weapon =
        AddPropertyGroup({m_Groups, kGroupWidth}, "Weapon", properties.m_Weapon, cannons, y);
    if (weapon == nullptr)
    {
        return;
    }
    const float inside = kPropertyRow * static_cast<float>(properties.m_Weapon.size()) + cannons;
    // Starts just under the weapon's own rows. One row and two turrets of 3.5 give an inside of
    // 7.6, so the turrets begin at 3.2 and -0.3 and end at -3.8, the lower end of the inside.
    float cannonY = inside / 2.0f - kPropertyRow * static_cast<float>(properties.m_Weapon.size());
    for (size_t cannon = 0; cannon < properties.m_Cannons.size(); ++cannon)
    {
        AddPropertyGroup({weapon, kGroupWidth - 2.0f * edge}, "Turret " + std::to_string(cannon + 1),
                         properties.m_Cannons[cannon], 0.0f, cannonY);
    }
}

void CHubItemScreens::AddDescriptionGroup(const std::string& description, float& y)
{
    const float edge = m_Hub.GetSkin().GroupBox().m_Edge;
    // AddPropertyGroup lowers y by the provisional height, so the start is kept to place the
    // resized group and work out y afresh.
    const float top = y;
    Corvath::IFrame* const group =
        AddPropertyGroup({m_Groups, kGroupWidth}, "Description", {}, kDescriptionHeight, y);
    const float width = kGroupWidth - 2.0f * edge;
    Corvath::CStaticText* const text = group == nullptr
                                           ? nullptr
                                           : m_PageBuilder.AddText(group, MenuColours::kNormal, description,
                                                                   0.0f, 0.0f, width, kDescriptionHeight);
    m_PropertyTexts.push_back(description);
    if (group == nullptr || text == nullptr)
    {
        return;
    }
    // The group is as tall as the text, however long; the view scrolls to what lies below.
    text->SetHeightLimited(false);
    const float tall = std::max(text->GetTextHeight(), kPropertyRow);
    group->SetSize(kGroupWidth, tall + 2.0f * edge);
    group->SetPosition(0.0f, top);
    text->SetSize(width, tall);
    // With an edge of 0.5, a text 3.4 tall puts y 4.5 below top, in place of the provisional 3.1.
    y = top - (tall + 2.0f * edge + kGroupGap);
}

// ApplyVerdict has to run after this: it decides again on the overlay for unused components, which
// stays hidden while buying.
void CHubItemScreens::FillPropertyHeader(const CComponent& component)
{
    m_HeaderBackdrop->SetTexture(Texture(BuilderBackdrop(component)));
    m_HeaderIcon->SetTexture(Texture(BuilderKindIcon(component, true)));
    m_HeaderOverlays[0]->SetVisible(component.IsInstalled());
    m_HeaderOverlays[1]->SetVisible(!component.IsUsed());
    m_HeaderOverlays[2]->SetVisible(component.IsMarkedForTrade());
    m_Name->SetString(MenuColours::kNormal + component.GetDesc().m_Name);
    m_Have->SetString(MenuColours::kNormal + std::string("Have: ") +
                      std::to_string(CountHeld(component.GetDesc().m_Id)));
}

// Label 0 holds the sign and labels 1 to 7 the digits. A row that is not shown has its labels
// emptied, not hidden.
void CHubItemScreens::SetMoneyRow(std::array<Corvath::CStaticText*, 8>& row, const char sign,
                                  const bool shown, const uint32_t amount)
{
    if (!shown)
    {
        for (Corvath::CStaticText* const label : row)
        {
            label->SetString("");
        }
        return;
    }
    // A negative maximum counts as 0. An amount at or above the maximum colours the whole row,
    // sign included.
    const auto maximum = static_cast<uint32_t>(std::max(m_Campaign.GetMaxMoney(), 0));
    const std::string colour = amount >= maximum ? MenuColours::kLimit : MenuColours::kNormal;
    row[0]->SetString(colour + sign);
    // Millions to ones; leading zeros stay blank, the ones always show.
    uint32_t left = std::min(amount, kMoneyShown);
    // Works from the ones leftwards. For 1050, labels 7 to 4 get 0, 5, 0 and 1; then nothing is
    // left and labels 3 to 1 turn blank.
    for (size_t digit = row.size() - 1; digit >= 1; --digit)
    {
        const bool blank = left == 0 && digit != row.size() - 1;
        row[digit]->SetString(blank ? std::string() : colour + static_cast<char>('0' + left % 10));
        left /= 10;
    }
}

void CHubItemScreens::ApplyVerdict(const SPropertyVerdict& verdict, const CComponent& component)
{
    for (size_t mode = 0; mode < m_ModeImages.size(); ++mode)
    {
        // The mode's number is the index of its picture, so the pictures in BuildPropertyScreen
        // must follow the order of EPropertyMode.
        m_ModeImages[mode]->SetVisible(mode == static_cast<size_t>(m_PropertyMode));
    }
    m_ActionButton->SetVisible(verdict.m_ActionShown);
    m_ActionButton->SetEnabled(verdict.m_ActionEnabled);
    SetMoneyRow(m_ChangeRow, verdict.m_ChangeSign, verdict.m_ChangeSign != 0, verdict.m_Change);
    SetMoneyRow(m_ResultRow, '=', verdict.m_ResultValid, verdict.m_Result);
    // The message and the result row share one place: a valid result hides the message, an invalid
    // one empties the row.
    m_Message->SetString(verdict.m_Message);
    m_Message->SetVisible(!verdict.m_ResultValid);
    // A definition on offer is new to no one.
    m_HeaderOverlays[1]->SetVisible(m_PropertyMode != PROPERTY_BUY && !component.IsUsed());
}

// keepMode is for stepping: the property screen itself is then on show, so the search for a
// visible list screen would find none and the call would end without effect.
void CHubItemScreens::ShowItemProperties(CComponent* const component, const bool keepMode)
{
    CPlayer* const player = Player();
    if (component == nullptr || player == nullptr)
    {
        return;
    }
    if (!keepMode)
    {
        constexpr std::pair<EHubScreen, EPropertyMode> kModes[] = {
            {HUB_INVENTORY, PROPERTY_INVENTORY},
            {HUB_SHOP_BUY, PROPERTY_BUY},
            {HUB_SHOP_SELL, PROPERTY_SELL},
            {HUB_TRADE_CHOOSE, PROPERTY_TRADE},
        };
        const auto found =
            std::find_if(std::begin(kModes), std::end(kModes),
                         [this](const auto& entry) { return m_Menu.IsScreenVisible(entry.first); });
        if (found == std::end(kModes))
        {
            return;
        }
        m_PropertyMode = found->second;
    }
    // A component to buy comes from the shop's rows, not the inventory, so it skips this check.
    // The check must stay ahead of the lines that read the component.
    if (m_PropertyMode != PROPERTY_BUY && !IsHeld(component))
    {
        // A row left from before the inventory changed shows nothing; the element whose event this is stays.
        return;
    }
    m_Chosen = component;
    FillPropertyGroups(*component);
    FillPropertyHeader(*component);
    const SCampaignShop& shop = m_Campaign.GetShop();
    SPropertyFacts facts;
    // Negative values are raised to 0 before the cast, which would turn -1 into 4294967295.
    facts.m_Money = static_cast<uint32_t>(std::max(player->GetMoney(), 0));
    facts.m_MaximumMoney = static_cast<uint32_t>(std::max(m_Campaign.GetMaxMoney(), 0));
    facts.m_Cost = component->GetCost();
    facts.m_SellPrice = component->GetSellPrice(shop.m_SellFraction);
    facts.m_InventoryCount = static_cast<uint32_t>(std::max(player->GetInventoryCount(), 0));
    facts.m_InventorySize = shop.m_InventorySize;
    facts.m_Installed = component->IsInstalled();
    facts.m_Hull = component->GetKind() == kComponentHull;
    facts.m_Marked = component->IsMarkedForTrade();
    ApplyVerdict(JudgeProperty(m_PropertyMode, facts), *component);
    m_Menu.ShowScreen(HUB_ITEM_PROPERTY);
}

void CHubItemScreens::StepProperties(const int32_t direction)
{
    if (m_PropertyMode != PROPERTY_BUY)
    {
        // The inventory may have changed under the open screen: its rows are made again from what is held.
        RebuildInventoryList(m_RowButtons);
    }
    const std::vector<SItemRow>& rows = m_PropertyMode == PROPERTY_BUY ? m_ShopRows : m_InventoryRows;
    // The chosen component is looked up again: a rebuild since it was shown may have dropped its row.
    const auto found = std::find_if(rows.begin(), rows.end(),
                                    [this](const SItemRow& row) { return row.m_Component == m_Chosen; });
    if (m_Chosen == nullptr || found == rows.end())
    {
        // The component is no longer listed, so there is no neighbour to step to and the player
        // goes back to the list.
        m_Chosen = nullptr;
        m_Menu.ShowScreen(ListScreenOf(m_PropertyMode));
        return;
    }
    const auto count = static_cast<int64_t>(rows.size());
    // Adding count keeps a step back from going below zero, and the signed type keeps the
    // subtraction exact. With five rows, back from row 0 gives (0 - 1 + 5) % 5 = 4, and on from
    // row 4 gives 0.
    const int64_t next = ((found - rows.begin()) + direction + count) % count;
    ScrollPropertiesToTop();
    ShowItemProperties(rows[static_cast<size_t>(next)].m_Component, true);
}

// The same view serves one item after another, so a step must not inherit the last item's scroll
// position. m_Groups is set only if BuildPropertyScreen got a scroll box.
void CHubItemScreens::ScrollPropertiesToTop()
{
    if (m_Groups != nullptr)
    {
        m_Groups->ScrollTo(0.0f);
    }
}
