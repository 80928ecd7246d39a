#include "Menu/MainMenu/MainMenu.h"
#include "Menu/MainMenu/MenuPopups.h"
#include "Menu/MainMenu/MenuProfilePages.h"

#include "ProfileManager/ProfileManager.h"

#include "Interface/ControlCodes.h"
#include "Interface/Screen.h"
#include "Toolbox/Log.h"

namespace
{
const Corvath::LogSource kLog{0x361, "Source/Menu/MainMenu/MainMenuFirstProfile"};
} // namespace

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

// A name makes the profile; an empty name asks again, and so does a name whose profile could not be
// saved, once the player has read why.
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
    if (menu->m_Services.profiles == nullptr || menu->m_Services.profiles->CreateProfile(name) == nullptr)
    {
        Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                           "The first profile could not be saved");
        menu->m_Popups->Open(MENU_POPUP_NOTICE, menu->m_Pages[PAGE_TITLE], CProfilePages::kNotSaved, nullptr);
        menu->m_AskForFirstProfileAgain = true;
    }
    menu->m_ProfilePages->RefreshProfileList();
    menu->BindMenuControls();
    return true;
}
