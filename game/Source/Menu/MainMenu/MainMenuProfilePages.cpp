/*
 * Creates the profile pages and the customize page and ties them into the main menu. The two page
 * objects don't know each other: hooks that run through the menu open a profile for customizing
 * and recolour its list row afterwards. Their Back buttons are then wired from the page table. The
 * title page must be built first, because its Profiles button gets an extra handler here.
 */
#include "Menu/MainMenu/MainMenu.h"
#include "Menu/MainMenu/MenuCustomizePage.h"
#include "Menu/MainMenu/MenuPageBuilder.h"
#include "Menu/MainMenu/MenuProfilePages.h"

#include "Interface/ControlCodes.h"
#include "Interface/Screen.h"

namespace
{
// The place of "Profiles" in the title page's button table; it must change when that table is
// reordered.
constexpr size_t kProfilesTitleButton = 2;
} // namespace

void CMainMenu::BuildProfilePages(const CMenuPageBuilder& builder)
{
    CProfilePages::SPages pages;
    pages.profiles = m_Pages[PAGE_PROFILES];
    pages.view = m_Pages[PAGE_PROFILE_VIEW];
    pages.awards = m_Pages[PAGE_AWARDS];
    CProfilePages::SHooks hooks;
    // The hooks capture the menu itself, so it must outlive both page objects and stay at its
    // address.
    hooks.customize = [this](SPlayerProfile& profile, Corvath::CListElement& row)
    { CustomizeProfile(profile, row); };
    hooks.show = [](Corvath::CScreen* const page) { page->Show(false); };
    m_ProfilePages = std::make_unique<CProfilePages>(builder, pages, ListRowLook(), m_Services.profiles,
                                                     *m_Popups, std::move(hooks));
    CCustomizePage::SHooks customize;
    // Looks m_ProfilePages up when called, not now, so the hook needs the profile pages to exist
    // whenever a row is recoloured.
    customize.recolourRow = [this](Corvath::CListElement& row, const SPlayerProfile& profile)
    { m_ProfilePages->ColourRow(row, profile); };
    // Hands over the address of the menu's own member, not a copy.
    customize.playSound = &m_PlaySound;
    m_CustomizePage = std::make_unique<CCustomizePage>(builder, m_Pages[PAGE_CUSTOMIZE], m_Services.profiles,
                                                       std::move(customize));

    const std::array<std::pair<EMainMenuPage, Corvath::IFrame*>, 4> backs{{
        {PAGE_PROFILES, m_ProfilePages->GetButton(CProfilePages::BUTTON_BACK)},
        {PAGE_PROFILE_VIEW, m_ProfilePages->GetViewBack()},
        {PAGE_AWARDS, m_ProfilePages->GetAwardsBack()},
        {PAGE_CUSTOMIZE, m_CustomizePage->GetBack()},
    }};
    for (const auto& [page, back] : backs)
    {
        m_BackButtons[page] = back;
        if (back != nullptr)
        {
            back->SetUserInt(static_cast<int32_t>(PageFrameOf(page).back));
            back->AddHandler(Corvath::kButtonCode, 0, OnPageButton, this);
        }
    }
    // The size check skips the wiring when the title buttons have not been made, and a button that
    // failed to build is null.
    if (kProfilesTitleButton < m_TitleButtons.size() && m_TitleButtons[kProfilesTitleButton] != nullptr)
    {
        m_TitleButtons[kProfilesTitleButton]->AddHandler(Corvath::kButtonCode, 0, OnProfilesButton, this);
    }
}

void CMainMenu::CustomizeProfile(SPlayerProfile& profile, Corvath::CListElement& row)
{
    // The page is given its profile and row before it is shown, so it does not appear with the
    // previous ones.
    m_CustomizePage->Open(profile, &row);
    ShowPage(PAGE_CUSTOMIZE);
}

bool CMainMenu::OnProfilesButton(Corvath::IFrame*, Corvath::SEvent, void*, void* const user)
{
    static_cast<CMainMenu*>(user)->m_ProfilePages->RefreshProfileList();
    return false;
}
