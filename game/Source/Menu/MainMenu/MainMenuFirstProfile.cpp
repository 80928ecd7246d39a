#include "Menu/MainMenu/MainMenu.h"
#include "Menu/MainMenu/MenuPopups.h"

#include "ProfileManager/ProfileManager.h"

#include "Interface/ControlCodes.h"
#include "Interface/Screen.h"

void CMainMenu::AskForFirstProfile()
{
    if (m_Services.profiles == nullptr || m_Services.profiles->GetProfileCount() > 0)
    {
        return;
    }
    // Opened with its own message; the answer goes to OnNewProfileClosed, never to a pending question.
    Corvath::CPopup* const popup = m_Popups->Get(MENU_POPUP_NEW_PROFILE);
    if (popup == nullptr || m_Popups->IsOpen(MENU_POPUP_NEW_PROFILE))
    {
        return;
    }
    popup->SetEditText(u"");
    Corvath::CPopup::Open(m_Pages[PAGE_TITLE], popup);
}

// A name makes the profile (a failure is not told: the popup stays closed); an empty name asks again.
bool CMainMenu::OnNewProfileClosed(Corvath::IFrame*, Corvath::SEvent, void* const parameter, void* const user)
{
    auto* const menu = static_cast<CMainMenu*>(user);
    const auto* const result = static_cast<const Corvath::SPopupResult*>(parameter);
    const std::string name = result != nullptr ? NarrowInput(result->m_Text) : std::string();
    if (name.empty())
    {
        menu->AskForFirstProfile();
        return true;
    }
    if (menu->m_Services.profiles != nullptr)
    {
        menu->m_Services.profiles->CreateProfile(name);
    }
    menu->BindMenuControls();
    return true;
}
