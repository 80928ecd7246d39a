// A new profile made from the hub: the player types its name while the rest of the hub waits.

#include "Menu/CampaignMenu/PlayerCampaignMenu.h"

#include "Campaign/CampaignMember.h"
#include "Menu/CampaignMenu/CampaignMenu.h"
#include "Menu/CampaignMenu/HubButtons.h"
#include "ProfileManager/PlayerProfile.h"
#include "ProfileManager/ProfileManager.h"

#include "Interface/Control/Popup.h"
#include "Interface/Interface.h"
#include "Toolbox/Log.h"

namespace
{
const Corvath::LogSource kLog{0x6A0, "Source/Menu/CampaignMenu/PlayerCampaignMenuNewProfile"};
} // namespace

void CPlayerCampaignMenu::OnNewProfileButton()
{
    Corvath::CPopup* const popup = m_Popups[HUB_POPUP_CREATE_PROFILE];
    if (popup == nullptr || IsPopupOpen(HUB_POPUP_CREATE_PROFILE) || m_Player == nullptr)
    {
        return;
    }
    m_Hub.SetJoiningEnabled(false, this);
    popup->SetEditText(u"");
    // Typing replaces pointing until the popup closes.
    while (m_Interface->GetPointerCount() > 0)
    {
        m_Interface->RemovePointer();
    }
    OpenPopup(HUB_POPUP_CREATE_PROFILE, HUB_PROFILE, "", m_NewProfile);
}

void CPlayerCampaignMenu::OnNewProfileAnswered(const int32_t choice, const std::string& name)
{
    m_Selected = nullptr;
    DetachPointer();
    if (m_Player != nullptr && m_Player->IsLocal())
    {
        AttachPointer();
    }
    if (choice == kHubOkChoice)
    {
        CreateProfile(name);
        return;
    }
    m_Hub.SetJoiningEnabled(true, this);
}

void CPlayerCampaignMenu::CreateProfile(const std::string& name)
{
    CProfileManager* const profiles = m_Hub.GetServices().m_Profiles;
    if (!name.empty() && profiles != nullptr)
    {
        if (profiles->CreateProfile(name) != nullptr)
        {
            m_Hub.RefreshProfileLists();
        }
        else
        {
            // Only a name in use is said to be one; a folder that cannot be written fails on its own.
            const bool taken =
                profiles->FindProfile(name.substr(0, SPlayerProfile::kMaxNameLength)) != nullptr;
            if (!taken)
            {
                Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                                   "The hub's new profile could not be saved");
            }
            OpenPopup(HUB_POPUP_NOTICE, HUB_PROFILE,
                      taken ? "Profile already exists!" : "Profile could not be saved!", nullptr);
        }
    }
    m_Hub.SetJoiningEnabled(true, this);
}
