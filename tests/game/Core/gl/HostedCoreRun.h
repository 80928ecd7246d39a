#pragma once

// The running core's hosted game watched from inside: the network object calls back after each of its
// per-frame updates, and a main menu beneath hosts a built-in campaign of the catalogue.

#include "Core/Core.h"
#include "Core/CoreNetwork.h"
#include "Core/Overlays/Curtain.h"
#include "Core/States/CoreState.h"
#include "MapManager/CampaignCatalogueEntry.h"
#include "MapManager/CampaignSaveEntry.h"
#include "MapManager/MapManager.h"
#include "Network/VandekNet.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace HostedCoreTesting
{

// The game's network object, with a look at the core after each of its per-frame updates, which the core
// makes whatever state is on top.
class WatchedNetwork final : public ICoreNetwork
{
public:
    using Watch = std::function<void()>;

    WatchedNetwork(std::unique_ptr<VandekNet> network, Watch watch)
        : m_Network(std::move(network)), m_Watch(std::move(watch))
    {
    }

    bool IsHosting() const override { return m_Network->IsHosting(); }
    void StopHosting() override { m_Network->StopHosting(); }
    void Disconnect() override { m_Network->Disconnect(); }
    void MissionLoaded() override { m_Network->MissionLoaded(); }
    void LeaveMission() override { m_Network->LeaveMission(); }
    bool AreAllPlayersReady() override { return m_Network->AreAllPlayersReady(); }
    void SendStart() override { m_Network->SendStart(); }
    bool IsAuthority() const override { return m_Network->IsAuthority(); }
    void Update() override
    {
        m_Network->Update();
        m_Watch();
    }
    void LoadMission(const int32_t levelId, const int32_t missionId) override
    {
        m_Network->LoadMission(levelId, missionId);
    }
    void OfferFile(const std::string& packPath) override { m_Network->OfferFile(packPath); }
    void BeginHosting(const SNetSession& session) override { m_Network->BeginHosting(session); }
    void UsePlayerSlot(const int32_t slot, Corvath::CGameController* const controller) override
    {
        m_Network->UsePlayerSlot(slot, controller);
    }
    void SendPlayerProfile(const ICampaignPlayer& player) override { m_Network->SendPlayerProfile(player); }
    void SetMainMenu(IMainMenuNetwork* const menu) override { m_Network->SetMainMenu(menu); }
    ICampaignNetwork* GetCampaignNetwork() override { return m_Network->GetCampaignNetwork(); }

private:
    std::unique_ptr<VandekNet> m_Network;
    Watch m_Watch;
};

// The main menu beneath: on its first frame with the curtain open it hosts the named catalogue campaign,
// continuing the saved game of that name when one is given.
class HostingMenuState final : public ICoreState
{
public:
    HostingMenuState(CCore& core, std::string campaign, std::optional<std::string> save = std::nullopt)
        : ICoreState(&core, CORE_STATE_MAIN_MENU), m_Campaign(std::move(campaign)), m_Save(std::move(save))
    {
    }

    bool Update() override
    {
        if (!m_Hosted && m_Core->GetCurtain()->GetState() == CCurtain::OPEN)
        {
            m_Hosted = true;
            Host();
        }
        return m_Done;
    }

private:
    void Host()
    {
        const auto* const catalogue = dynamic_cast<const CMapManager*>(m_Core->GetMapManager());
        ASSERT_NE(catalogue, nullptr);
        for (size_t index = 0; index < catalogue->GetBuiltInCount(); ++index)
        {
            CCampaignCatalogueEntry* const entry = catalogue->GetBuiltIn(index);
            if (entry->GetName() == m_Campaign)
            {
                // The core reads the saved game's entry when the campaign loads, as the catalogue's stays.
                m_SaveEntry.m_Name = m_Save.value_or("");
                m_SaveEntry.m_Campaign = entry;
                m_Core->HostCampaign(*entry, m_Save.has_value() ? &m_SaveEntry : nullptr);
                return;
            }
        }
        ADD_FAILURE() << "no built-in campaign " << m_Campaign;
        m_Done = true;
    }

    std::string m_Campaign;
    std::optional<std::string> m_Save;
    SCampaignSaveEntry m_SaveEntry;
    bool m_Hosted = false;
};

} // namespace HostedCoreTesting
