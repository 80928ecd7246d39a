#pragma once

#include "HubShopRig.h"

#include "Network/CampaignNetReceiver.h"
#include "Network/VandekNet.h"

#include <netinet/in.h>

#include <memory>

namespace HubTesting
{

// The shop hub with this computer hosting on the loopback address, Ana added to the game; the real receiver
// applies what arrives over the network object.
class HostedShopRig : public HubShopRig
{
protected:
    void SetUp() override
    {
        HubShopRig::SetUp();
        if (HasFatalFailure())
        {
            return;
        }
        ASSERT_TRUE(m_Network.Init(""));
        ASSERT_TRUE(m_Network.BeginHosting(0, INADDR_LOOPBACK));
        m_Network.CampaignLoaded(*m_Campaign);
        m_Network.AddPlayer(*Ana());
    }
    void TearDown() override
    {
        m_Network.StopHosting();
        HubShopRig::TearDown();
        m_Receiver.reset();
    }

    VandekNet m_Network{m_Fixture.m_Game.m_SystemClock};
    std::unique_ptr<CCampaignNetReceiver> m_Receiver =
        std::make_unique<CCampaignNetReceiver>(m_Network, nullptr);
};

} // namespace HubTesting
