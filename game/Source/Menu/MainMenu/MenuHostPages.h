#pragma once

#include "Menu/MainMenu/MainMenuPages.h"
#include "Menu/MainMenu/MenuMaps.h"
#include "Menu/MainMenu/MenuQuestion.h"

#include "Interface/Frame.h"
#include "Interface/ListBoxDesc.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace Corvath
{
class CListBox;
class CListElement;
class CScreen;
class CStaticText;
} // namespace Corvath

class CMenuPageBuilder;
class CMenuPopups;

// What a chosen row of a hosting list stands for: a campaign for a new game, or one of its saves.
struct SHostChoice
{
    IMenuCampaign* campaign = nullptr;
    int32_t save = -1; // the save's index in the campaign, -1 for a new game

    const SMenuSave* Save() const;
};

// The Host page with its three campaign categories, and each category's page: the list of its campaigns
// with their saved games, the Start Game and Delete Save modes and the information panel that follows the
// shown page. Choosing a row hands the choice to the Network Game page.
class CHostPages
{
public:
    enum ECategory : size_t
    {
        CATEGORY_OFFICIAL = 0,
        CATEGORY_CUSTOM,
        CATEGORY_ARCADE,
    };
    static constexpr size_t kCategoryCount = 3;

    enum EMode : uint32_t
    {
        MODE_NONE = 0,
        MODE_START_GAME,
        MODE_COPY_SAVE,
        MODE_DELETE_SAVE,
    };
    static constexpr size_t kModeButtons = 3;

    struct SHooks
    {
        std::function<void(EMainMenuPage page, bool restoreFocus)> showPage;
        // Whether player controller 0 to 3 is set up well enough to play.
        std::function<bool(int slot)> controllerConfigured;
        // A row was chosen in Start Game mode; the Network Game page is shown next.
        std::function<void(const SHostChoice& choice)> chosen;
    };

    // pages holds the menu's pages; maps may be null, which leaves every list empty.
    CHostPages(const CMenuPageBuilder& builder,
               const std::array<Corvath::CScreen*, kMainMenuPageCount>& pages,
               const Corvath::SListElementDesc& rowLook, IMenuMaps* maps, CMenuPopups& popups, SHooks hooks);
    CHostPages(const CHostPages&) = delete;
    CHostPages& operator=(const CHostPages&) = delete;

    // Rebuilds one category's rows from the catalogue.
    void Refresh(ECategory category);
    void RefreshAll();
    // Back to the category page of the current list when the Network Game page is showing.
    void ReturnToCategory();
    // The category page whose list was used last.
    EMainMenuPage CurrentCategoryPage() const;

    Corvath::IFrame* GetCategoryButton(ECategory category) const { return m_CategoryButtons[category]; }
    Corvath::IFrame* GetHostBack() const { return m_HostBack; }
    Corvath::IFrame* GetModeButton(ECategory category, size_t mode) const;
    Corvath::IFrame* GetCategoryBack(ECategory category) const { return m_Categories[category].back; }
    Corvath::CListBox* GetList(ECategory category) const { return m_Categories[category].list; }
    Corvath::IFrame* GetListBox(ECategory category) const { return m_Categories[category].group; }
    EMode GetMode(ECategory category) const { return m_Categories[category].mode; }
    Corvath::IFrame* GetInfoPanel() const { return m_Info; }
    // Name, Author, Description, Host, Info, Friends Playing.
    Corvath::CStaticText* GetInfoText(size_t line) const { return m_InfoTexts[line]; }
    static constexpr size_t kInfoLines = 6;

private:
    struct SCategory
    {
        Corvath::CScreen* page = nullptr;
        Corvath::IFrame* container = nullptr;
        std::array<Corvath::IFrame*, kModeButtons> modes{};
        Corvath::IFrame* back = nullptr;
        Corvath::IFrame* group = nullptr;
        Corvath::CListBox* list = nullptr;
        std::vector<SHostChoice> rows;
        EMode mode = MODE_START_GAME;
    };
    struct SDeleteQuestion final : IMenuQuestion
    {
        explicit SDeleteQuestion(CHostPages& pages) : pages(pages) {}
        void OnConfirmed() override;
        CHostPages& pages;
    };

    void BuildHostPage(const CMenuPageBuilder& builder, Corvath::CScreen* page);
    void BuildCategory(const CMenuPageBuilder& builder, ECategory category);
    void BuildInfoPanel(const CMenuPageBuilder& builder);
    void AddRow(SCategory& category, const std::string& normal, const std::string& highlighted,
                IMenuCampaign* campaign, int32_t save, bool choosable);
    void SetMode(ECategory category, EMode mode);
    void ShowCategory(ECategory category);
    void Choose(ECategory category, const Corvath::CListElement& row);
    void AskDelete(ECategory category, Corvath::CListElement& row);
    void ShowInfo(const IMenuCampaign* campaign);
    ECategory CategoryOf(const Corvath::IFrame* frame) const;

    static bool OnCategoryButton(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnCategoryShown(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnModeButton(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnRowChosen(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnRowEntered(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);

    Corvath::CInterface& m_Interface;
    const Corvath::SListElementDesc m_RowLook;
    IMenuMaps* const m_Maps;
    CMenuPopups& m_Popups;
    SHooks m_Hooks;
    Corvath::CScreen* const m_TitlePage;
    Corvath::CScreen* const m_NetworkGamePage;
    std::array<Corvath::IFrame*, kCategoryCount> m_CategoryButtons{};
    Corvath::IFrame* m_HostBack = nullptr;
    std::array<SCategory, kCategoryCount> m_Categories;
    Corvath::IFrame* m_Info = nullptr;
    std::array<Corvath::CStaticText*, kInfoLines> m_InfoTexts{};
    ECategory m_Current = CATEGORY_OFFICIAL;
    // The save chosen for deletion.
    SHostChoice m_ToDelete;
    ECategory m_DeleteFrom = CATEGORY_OFFICIAL;
    SDeleteQuestion m_DeleteQuestion{*this};
};
