#pragma once

#include "Menu/CampaignMenu/HubMoney.h"
#include "Menu/CampaignMenu/ItemFilter.h"
#include "Menu/CampaignMenu/ItemPropertyRows.h"
#include "Menu/CampaignMenu/ItemPropertyVerdict.h"
#include "Menu/CampaignMenu/PlayerCampaignMenu.h"
#include "Menu/MainMenu/MenuPageBuilder.h"

#include "Interface/Frame.h"

#include "Graphics/Texture.h"
#include "Toolbox/CountedPtr.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvath
{
class CListBox;
class CListElement;
class CScrollBox;
class CStaticImage;
class CStaticText;
struct SEvent;
} // namespace Corvath

class CCampaign;
class CCampaignMenu;
class CComponent;
class CHubFilterDialog;
class CHullPreview;
class CPlayer;
class CShipBuilder;
class IHubDeals;

// The item screens of one hub player menu: the inventory list, the item property screen, the shop with its
// buy and sell lists, and the build screen with the ship builder. The player's money, inventory and ship
// live in the campaign record; the campaign holds the stock, the shop's settings and its counters.
class CHubItemScreens
{
public:
    static constexpr float kRowHeight = 1.25f;
    // The money display's top left corner on every item screen: the slot's top left corner.
    static constexpr float kMoneyX = -CPlayerCampaignMenu::kWidth / 2.0f + 0.5f;
    static constexpr float kMoneyY = CPlayerCampaignMenu::kHeight / 2.0f - 0.5f;
    // Sounds: a row button's action, a fitted component, a refused one.
    static constexpr uint32_t kSoundRowAction = 3001;
    static constexpr uint32_t kSoundInstalled = 3002;
    static constexpr uint32_t kSoundRefused = 3005;
    static constexpr uint32_t kSoundClick = 2002;

    // One row of an item list.
    struct SItemRow
    {
        CComponent* m_Component = nullptr;
        Corvath::CListElement* m_Element = nullptr;
        Corvath::IFrame* m_Button = nullptr;
        Corvath::CStaticText* m_Name = nullptr;
        Corvath::CStaticText* m_Price = nullptr;
        Corvath::CStaticImage* m_Icon = nullptr;
        Corvath::CStaticImage* m_Installed = nullptr;
        Corvath::CStaticImage* m_New = nullptr;
        Corvath::CStaticImage* m_Trade = nullptr;
    };

    CHubItemScreens(CPlayerCampaignMenu& menu, CCampaignMenu& hub, CCampaign& campaign,
                    const CMenuPageBuilder& builder);
    ~CHubItemScreens();
    CHubItemScreens(const CHubItemScreens&) = delete;
    CHubItemScreens& operator=(const CHubItemScreens&) = delete;

    // The money held at the maximum and shown, and both lists rebuilt; for a menu whose player plays.
    void RefreshEconomy();
    void SetMoneyDigits(uint32_t amount);
    void RebuildShopList();
    // The inventory, shop and property lists back at their first rows, as a menu starts.
    void ScrollListsToStart();
    // Every themed control of the item screens in the colour (kUntinted for the neutral look).
    void Tint(uint32_t colour);
    void RebuildInventoryList(bool rowButtons);
    // A row's "+" or "-" by the item mode; true only after a completed sale.
    bool OnItemChosen(CComponent* component);
    // The property screen's action button.
    void OnConfirmItemAction();
    void ShowItemProperties(CComponent* component, bool keepMode);
    // The property screen's previous (-1) and next (+1) buttons.
    void StepProperties(int32_t direction);
    void OnShopBack();
    // The answer of a choice popup asked by one of these screens; false when another screen asked it.
    bool AnswerChoice(const Corvath::IFrame* asked, bool first);
    void EquipBoughtHull();
    // A 'bldr' event of the ship builder; true when the hub consumes it.
    bool OnBuilderEvent(uint32_t subCode);
    void OnAutoEquip();
    void OnClearShip();
    // The player's money and components were replaced (another computer's deal, or the host's word on
    // them): nothing listed or chosen is kept, the lists and the builder show what is held now.
    void OnGoodsChanged();
    // The entry actions of the screens, when the menu shows them.
    void OnScreenShown(EHubScreen screen);
    // The "Type", "Item", "Cost" and "Size" labels over the place the inventory list takes on a screen.
    void AddListHeader(const CMenuPageBuilder& builder, Corvath::IFrame* screen) const;

    // A box of the filter dialog changed: the flag is cleared, both lists are made again (the inventory
    // with row buttons unless the InventoryScreen shows) and the "Filter Applied" labels follow the flag.
    void OnFilterChanged();
    void UpdateFilterLabels();
    // The screens with a filter: InventoryScreen, ShopBuyScreen, ShopSellScreen, TradeChooseScreen.
    static constexpr size_t kFilterScreens = 4;
    CHubFilterDialog& GetFilterDialog() const { return *m_FilterDialog; }
    Corvath::IFrame* GetFilterButton(size_t screen) const { return m_FilterButtons.at(screen); }
    Corvath::CStaticText* GetFilterLabel(size_t screen) const { return m_FilterLabels.at(screen); }

    SItemFilter& GetFilter() { return m_Filter; }
    bool IsFilterApplied() const { return m_FilterApplied; }
    const std::vector<SItemRow>& GetInventoryRows() const { return m_InventoryRows; }
    const std::vector<SItemRow>& GetShopRows() const { return m_ShopRows; }
    Corvath::CListBox* GetInventoryList() const { return m_InventoryList; }
    Corvath::CListBox* GetShopList() const { return m_ShopList; }
    Corvath::CStaticText* GetItemCountLabel() const { return m_ItemCount; }
    Corvath::IFrame* GetMoneyContainer() const { return m_MoneyContainer; }
    EPropertyMode GetPropertyMode() const { return m_PropertyMode; }
    CComponent* GetChosen() const { return m_Chosen; }
    CComponent* GetLastBought() const { return m_LastBought; }
    bool HasBoughtSinceEntry() const { return m_BoughtSinceEntry; }
    // The property screen's parts, as shown.
    Corvath::IFrame* GetActionButton() const { return m_ActionButton; }
    Corvath::IFrame* GetPropertyBack() const { return m_PropertyBack; }
    Corvath::IFrame* GetPreviousButton() const { return m_Previous; }
    Corvath::IFrame* GetNextButton() const { return m_Next; }
    Corvath::CStaticText* GetMessageLabel() const { return m_Message; }
    Corvath::CStaticText* GetHaveLabel() const { return m_Have; }
    Corvath::CStaticText* GetNameLabel() const { return m_Name; }
    Corvath::IFrame* GetHeaderNewOverlay() const { return m_HeaderOverlays[1]; }
    const std::array<Corvath::CStaticText*, 8>& GetChangeRow() const { return m_ChangeRow; }
    const std::array<Corvath::CStaticText*, 8>& GetResultRow() const { return m_ResultRow; }
    Corvath::IFrame* GetModeImage(EPropertyMode mode) const
    {
        return m_ModeImages.at(static_cast<size_t>(mode));
    }
    // Every group box of the property screen in order and, for tests, the caption and value texts of its
    // rows.
    std::vector<std::string> GetPropertyTexts() const;
    Corvath::CScrollBox* GetPropertyView() const { return m_Groups; }
    Corvath::IFrame* GetShopBuyButton() const { return m_BuyButton; }
    Corvath::IFrame* GetShopSellButton() const { return m_SellButton; }
    Corvath::IFrame* GetShopBack() const { return m_ShopBack; }
    Corvath::IFrame* GetBuyBack() const { return m_BuyBack; }
    Corvath::IFrame* GetSellBack() const { return m_SellBack; }
    Corvath::IFrame* GetInventoryBack() const { return m_InventoryBack; }
    CShipBuilder* GetShipBuilder() const { return m_Builder; }
    Corvath::IFrame* GetBuildButton(size_t index) const { return m_BuildButtons.at(index); }
    // The BuildTestScreen: its title, its back button and the empty area below.
    Corvath::CStaticText* GetTestTitle() const { return m_TestTitle; }
    Corvath::IFrame* GetTestBack() const { return m_TestBack; }
    Corvath::IFrame* GetTestArea() const { return m_TestArea; }

private:
    // What a button of these screens does, kept as its user value.
    enum EItemAction : int32_t
    {
        ACTION_SHOW_MAIN = 1,
        ACTION_SHOW_SHOP,
        ACTION_SHOW_BUY,
        ACTION_SHOW_SELL,
        ACTION_SHOP_BACK,
        ACTION_PROPERTY_BACK,
        ACTION_CONFIRM,
        ACTION_PREVIOUS,
        ACTION_NEXT,
        ACTION_AUTO_EQUIP,
        ACTION_CLEAR_SHIP,
        ACTION_FILTER,
        ACTION_SHOW_BUILD,
    };

    // Construction (HubItemScreens.cpp).
    void BuildInventoryScreen(const CMenuPageBuilder& builder);
    void BuildShopScreens(const CMenuPageBuilder& builder);
    void BuildPropertyScreen(const CMenuPageBuilder& builder);
    void BuildMoneyRows(const CMenuPageBuilder& builder, Corvath::IFrame* screen);
    void BuildBuildScreen(const CMenuPageBuilder& builder);
    void BuildTestScreen(const CMenuPageBuilder& builder);
    Corvath::IFrame* AddBack(const CMenuPageBuilder& builder, EHubScreen screen, int32_t action);
    Corvath::IFrame* AddAction(Corvath::IFrame* button, int32_t action);
    // Filter (HubItemFilter.cpp).
    void BuildFilterControls(const CMenuPageBuilder& builder);
    void OpenFilter(Corvath::IFrame& button);
    // A back button pressed while the filter dialog is open closes the dialog instead; true then.
    bool CloseFilterFirst();
    static bool OnFilterScreenHidden(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter,
                                     void* user);
    // Lists (HubItemLists.cpp).
    SItemRow AddRow(Corvath::CListBox& list, CComponent& component, bool button,
                    const std::string& buttonCaption, uint32_t price);
    void RefreshRowOverlays();
    // The component is in the player's inventory now; compares addresses only, so a gone one is safe to ask.
    bool IsHeld(const CComponent* component) const;
    // The pointer entered (or left) a row: its icon and overlays show their hover pictures (or the plain
    // ones).
    void HoverRow(const Corvath::IFrame& element, bool hovered);
    // The row of that element, unless it is an inventory row whose component left.
    const SItemRow* LiveRowOf(const Corvath::IFrame& element) const;
    // The name turns white while the row is hovered or focused.
    void ShowRowName(const SItemRow& row, bool highlighted) const;
    void SetRowPictures(const SItemRow& row, bool hovered);
    bool FitsCurrentHull(const CComponent& component) const;
    void MoveSharedControls(EHubScreen screen);
    // Trades (HubShopTrades.cpp).
    bool Purchase(CComponent& definition);
    bool Sale(CComponent& component);
    void ShowNotice(EHubScreen over, const char* notice);
    void ClampMoney();
    // Deals (HubItemDeals.cpp). The host's deals when this computer only asks for them, else null.
    IHubDeals* HostDeals() const;
    // The host tells the other computers of its player's new goods.
    void AnnounceGoods() const;
    // True when the host was asked (or there was nothing to ask) instead of fitting here.
    bool AskHostToFit(int32_t socket, CComponent* component) const;
    // A joined client's auto-equip or clear button (IHubDeals::kAutoEquip, kClearShip) asks the host;
    // false where this computer decides.
    bool AskHostToOutfit(uint32_t what) const;
    // Properties (HubItemProperties.cpp).
    void FillPropertyGroups(const CComponent& component);
    // Where a property group goes: the view, or the group that holds it.
    struct SGroupPlace
    {
        Corvath::IFrame* m_Parent;
        float m_Width;
    };
    // A group box of the rows (and extra height) at y, which moves below it.
    Corvath::IFrame* AddPropertyGroup(const SGroupPlace& place, const std::string& title,
                                      const std::vector<SPropertyRow>& rows, float extra, float& y);
    // The weapon's group with one group per cannon inside it.
    void AddWeaponGroup(const SItemProperties& properties, float& y);
    // The description's group, as tall as its text.
    void AddDescriptionGroup(const std::string& description, float& y);
    void ScrollPropertiesToTop();
    void FillPropertyHeader(const CComponent& component);
    void ApplyVerdict(const SPropertyVerdict& verdict, const CComponent& component);
    void SetMoneyRow(std::array<Corvath::CStaticText*, 8>& row, char sign, bool shown, uint32_t amount);
    void ClearPropertyGroups();
    uint32_t CountHeld(int32_t id) const;
    EHubScreen ListScreenOf(EPropertyMode mode) const;

    CPlayer* Player() const;
    EHubScreen VisibleScreen() const;
    void PlaySound(uint32_t id) const;
    // A control made after the last Tint, in the menu's colour.
    void TintNewControl(Corvath::IFrame& frame) const;
    Corvath::ITexture* Texture(const std::string& name) const;
    static bool OnAction(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnRowButton(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnElement(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnRowPointer(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnRowFocus(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnShown(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnBuilder(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);

    CPlayerCampaignMenu& m_Menu;
    CCampaignMenu& m_Hub;
    CCampaign& m_Campaign;
    const CMenuPageBuilder m_PageBuilder;
    EHubScreen m_ItemMode = HUB_INVENTORY;
    EPropertyMode m_PropertyMode = PROPERTY_INVENTORY;
    CComponent* m_Chosen = nullptr;
    CComponent* m_LastBought = nullptr;
    bool m_BoughtSinceEntry = false;
    bool m_RowButtons = false;
    SItemFilter m_Filter;
    bool m_FilterApplied = false;

    Corvath::CListBox* m_InventoryList = nullptr;
    Corvath::CListBox* m_ShopList = nullptr;
    std::vector<SItemRow> m_InventoryRows;
    std::vector<SItemRow> m_ShopRows;
    Corvath::CStaticText* m_ItemCount = nullptr;
    Corvath::IFrame* m_MoneyContainer = nullptr;
    std::array<Corvath::CStaticText*, kFilterScreens> m_FilterLabels{};
    std::array<Corvath::IFrame*, kFilterScreens> m_FilterButtons{};
    std::unique_ptr<CHubFilterDialog> m_FilterDialog;
    Corvath::IFrame* m_InventoryBack = nullptr;
    Corvath::IFrame* m_ShopBack = nullptr;
    Corvath::IFrame* m_BuyButton = nullptr;
    Corvath::IFrame* m_SellButton = nullptr;
    Corvath::IFrame* m_BuyBack = nullptr;
    Corvath::IFrame* m_SellBack = nullptr;

    std::array<Corvath::IFrame*, 4> m_ModeImages{};
    Corvath::IFrame* m_Previous = nullptr;
    Corvath::IFrame* m_Next = nullptr;
    Corvath::IFrame* m_PropertyBack = nullptr;
    Corvath::IFrame* m_ActionButton = nullptr;
    std::array<Corvath::CStaticText*, 8> m_ChangeRow{};
    std::array<Corvath::CStaticText*, 8> m_ResultRow{};
    Corvath::CStaticText* m_Message = nullptr;
    Corvath::CStaticImage* m_HeaderBackdrop = nullptr;
    Corvath::CStaticImage* m_HeaderIcon = nullptr;
    // Installed, new and trade.
    std::array<Corvath::IFrame*, 3> m_HeaderOverlays{};
    Corvath::CStaticText* m_Name = nullptr;
    Corvath::CStaticText* m_Have = nullptr;
    // Holds the property groups; long ones scroll.
    Corvath::CScrollBox* m_Groups = nullptr;
    std::vector<Corvath::IFrame*> m_GroupBoxes;
    std::vector<std::string> m_PropertyTexts;
    CHullPreview* m_Preview = nullptr;
    // Read on first use, with or without the "Data/Menus/" folder in the name.
    mutable std::map<std::string, Corvath::CountedPtr<Corvath::ITexture>> m_Textures;

    CShipBuilder* m_Builder = nullptr;
    // Back, auto-equip, clear.
    std::array<Corvath::IFrame*, 3> m_BuildButtons{};
    Corvath::CStaticText* m_TestTitle = nullptr;
    Corvath::IFrame* m_TestBack = nullptr;
    Corvath::IFrame* m_TestArea = nullptr;
};
