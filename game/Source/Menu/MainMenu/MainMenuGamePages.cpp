/*
 * Builds the hosting, editor, network game and join pages and connects them through hooks, then
 * passes later refresh requests on to them. A choice made on a hosting page goes through the
 * chosen hook to the network game page, which in turn asks the hosting pages which category page
 * is current. The hosting and editor pages are built in any case, while the other two exist only
 * when there is a settings service.
 */
#include "Menu/MainMenu/MainMenu.h"
#include "Menu/MainMenu/MenuEditorPage.h"
#include "Menu/MainMenu/MenuHostPages.h"
#include "Menu/MainMenu/MenuJoinPage.h"
#include "Menu/MainMenu/MenuNetworkGamePage.h"
#include "Menu/MainMenu/MenuPageBuilder.h"
#include "Menu/MainMenu/MenuPopups.h"

#include "Interface/Screen.h"
#include "System/SystemClock.h"

namespace
{
constexpr float kJoinBackY = -9.5f;
constexpr float kBackWidth = 10.0f;
constexpr float kBackHeight = 1.25f;

// Indexes into the images the menu takes at its start.
constexpr size_t kKeyboardIcon = 6;
constexpr size_t kControllerIcon = 7;
constexpr size_t kLanIcon = 8;
} // namespace

void CMainMenu::BuildGamePages(const CMenuPageBuilder& builder)
{
    const auto showPage = [this](const EMainMenuPage page, const bool restore) { ShowPage(page, restore); };
    CHostPages::SHooks host;
    host.showPage = showPage;
    host.controllerConfigured = m_Services.controllerConfigured;
    // The network game page is created further down, and not at all without settings, so the hook
    // looks it up when a choice is made. Without that page the choice is dropped.
    host.chosen = [this](const SHostChoice& choice)
    {
        if (m_NetworkGamePage != nullptr)
        {
            m_NetworkGamePage->Choose(choice);
        }
    };
    m_HostPages = std::make_unique<CHostPages>(builder, m_Pages, ListRowLook(), m_Services.maps, *m_Popups,
                                               std::move(host));
    // Recording each Back lets PressBack find it and keeps the last loop of Build from treating
    // the page as unfilled.
    m_BackButtons[PAGE_HOST] = m_HostPages->GetHostBack();
    m_BackButtons[PAGE_OFFICIAL] = m_HostPages->GetCategoryBack(CHostPages::CATEGORY_OFFICIAL);
    m_BackButtons[PAGE_CUSTOM] = m_HostPages->GetCategoryBack(CHostPages::CATEGORY_CUSTOM);
    m_BackButtons[PAGE_ARCADE] = m_HostPages->GetCategoryBack(CHostPages::CATEGORY_ARCADE);

    m_EditorPage = std::make_unique<CEditorPage>(builder, m_Pages[PAGE_EDITOR], ListRowLook(),
                                                 m_Services.maps, m_Services.editors, *m_Popups);
    // The Editor page makes its own Back, so it is wired here the way AddPageButton does it:
    // target page in the user integer, OnPageButton as handler.
    if (Corvath::IFrame* const back = m_EditorPage->GetButton(CEditorPage::BUTTON_BACK))
    {
        back->SetUserInt(static_cast<int32_t>(PageFrameOf(PAGE_EDITOR).back));
        back->AddHandler(Corvath::kButtonCode, 0, OnPageButton, this);
        m_BackButtons[PAGE_EDITOR] = back;
    }

    // Returning here leaves the network game and join pages without a Back, and Build then gives
    // them the unfilled look.
    if (m_Services.settings == nullptr)
    {
        return;
    }
    CNetworkGamePage::SHooks game;
    game.showPage = showPage;
    // Asked at call time, because the category changes as the player moves through the hosting
    // pages.
    game.categoryPage = [this]() { return m_HostPages->CurrentCategoryPage(); };
    game.writeFailed = [this]() { TellWriteFailed(); };
    m_NetworkGamePage =
        std::make_unique<CNetworkGamePage>(builder, m_Pages[PAGE_NETWORK_GAME], *m_Services.settings,
                                           m_Services.games, *m_Popups, std::move(game));
    m_BackButtons[PAGE_NETWORK_GAME] = m_NetworkGamePage->GetBackButton();

    builder.AddHeader(m_Pages[PAGE_JOIN], PageFrameOf(PAGE_JOIN).header);
    CJoinPage::SHooks join;
    join.now = [this]() { return m_Services.clock->m_Elapsed; };
    join.writeFailed = [this]() { TellWriteFailed(); };
    // The position in this array is the join page's group: group 0 gets image 8, group 1 image 6,
    // group 2 image 7, and group 3 has no icon.
    const std::array<Corvath::ITexture*, CJoinPage::kGroups> icons{
        m_ListTextures[kLanIcon].Get(), m_ListTextures[kKeyboardIcon].Get(),
        m_ListTextures[kControllerIcon].Get(), nullptr};
    m_JoinPage =
        std::make_unique<CJoinPage>(builder, m_Pages[PAGE_JOIN], ListRowLook(), icons, *m_Services.settings,
                                    m_Services.games, *m_Popups, std::move(join));
    // The service keeps being told of this page until the menu's destructor detaches the same
    // pointer.
    if (m_Services.games != nullptr)
    {
        m_Services.games->AttachJoinPage(m_JoinPage.get());
    }
    m_BackButtons[PAGE_JOIN] = AddPageButton(builder, PAGE_JOIN, "Back", PageFrameOf(PAGE_JOIN).back, 0.0f,
                                             kJoinBackY, kBackWidth, kBackHeight);
}

void CMainMenu::RefreshMapList()
{
    m_EditorPage->RefreshMapList();
}

void CMainMenu::RefreshCampaignLists()
{
    m_HostPages->RefreshAll();
}

void CMainMenu::FillEditorLists()
{
    m_EditorPage->RefreshMapList();
    m_EditorPage->RefreshAssignList();
}

void CMainMenu::ShowCurrentPage()
{
    m_HostPages->ReturnToCategory();
}
