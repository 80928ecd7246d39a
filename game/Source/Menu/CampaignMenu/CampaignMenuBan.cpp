// Banning a client computer from the players screen: the running host refuses its address at once, the
// address joins the configured ban list for later hostings, then the computer is kicked.

#include "Core/HubNetwork.h"
#include "Menu/CampaignMenu/CampaignMenu.h"

#include "Toolbox/Log.h"

namespace
{
const Corvath::LogSource kLog{0x6A1, "Source/Menu/CampaignMenu/CampaignMenuBan"};
} // namespace

void CCampaignMenu::BanComputer(const uint32_t connectionSerial)
{
    IHubNetwork* const network = m_Services.m_HubNetwork;
    if (network == nullptr)
    {
        return;
    }
    // The computer may have left since its row was chosen; then there is nobody to ban.
    for (size_t index = 0; index < network->GetConnectionCount(); ++index)
    {
        const SHubConnection connection = network->GetConnection(index);
        if (connection.m_Serial == connectionSerial)
        {
            network->RefuseAddress(connection.m_Address);
            if (m_Services.m_BanAddress)
            {
                m_Services.m_BanAddress(connection.m_Address);
            }
            Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(),
                               "The computer \"%s\" is banned", connection.m_Name.c_str());
            KickComputer(connectionSerial);
            return;
        }
    }
}
