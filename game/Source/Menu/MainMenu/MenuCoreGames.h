#pragma once

#include "Menu/MainMenu/MenuMaps.h"

#include <functional>

class ICampaignEntry;
struct SCampaignSaveEntry;

// Hosting from the menus: the chosen campaign of the catalogue, and its chosen saved game, are hosted by
// the core. Joining is not offered through this object: it is refused, and the refusal logged.
class CMenuCoreGames final : public IMenuGames
{
public:
    // Hosts the catalogue's campaign, continuing the saved game or a new one (null).
    using Host = std::function<void(ICampaignEntry& campaign, const SCampaignSaveEntry* save)>;

    explicit CMenuCoreGames(Host host) : m_Host(std::move(host)) {}

    // The campaign must be one of the catalogue's menu campaigns, the save one of its saves or null.
    void HostCampaign(IMenuCampaign& campaign, const SMenuSave* save) override;
    bool JoinGame(const SNetSession& game) override;
    void JoinAddress(uint32_t address, uint16_t port) override;
    void AnswerPassword(const std::string& /*password*/) override {}
    void Disconnect() override {}

private:
    Host m_Host;
};
