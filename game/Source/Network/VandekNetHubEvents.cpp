// What the open campaign hub hears from the network messages.
#include "Core/HubEvents.h"
#include "Network/VandekNet.h"

#include <array>
#include <string>
#include <vector>

// The slot is unsigned, so one upper bound is enough to protect the table.
void VandekNet::TellHubReady(const uint32_t slot, const bool ready)
{
    // Only players of other computers: this computer's own ready comes from its hub.
    if (m_HubEvents == nullptr || slot >= kSlots || m_Slots[slot].m_Local)
    {
        return;
    }
    m_HubEvents->OnRemoteReady(static_cast<int32_t>(slot), ready);
}

void VandekNet::TellHubComputers(const SNetCampaignPlayers& players)
{
    if (m_HubEvents == nullptr)
    {
        return;
    }
    // The host's name goes in front, so it has index 0 and the connection names follow from 1.
    std::vector<std::string> names;
    names.reserve(players.m_ConnectionNames.size() + 1);
    names.push_back(players.m_HostName);
    names.insert(names.end(), players.m_ConnectionNames.begin(), players.m_ConnectionNames.end());
    std::array<int32_t, kSlots> computers{};
    for (size_t slot = 0; slot < computers.size(); ++slot)
    {
        const uint8_t owner = players.m_SlotOwners[slot];
        // An unowned slot has a marker of its own in the message, which is translated to the hub's
        // constant; other owner numbers are widened unchanged.
        computers[slot] = owner == NetLayout::kNoPlayer ? IHubEvents::kNoComputer : owner;
    }
    m_HubEvents->OnHostComputers(names, computers);
}

void VandekNet::TellHubRefused(const IPlayerSlotRecord* const asker)
{
    // Without a known asker there is no record to hand on, so a null one is passed over.
    if (m_HubEvents != nullptr && asker != nullptr)
    {
        m_HubEvents->OnAddPlayerRefused(*asker);
    }
}

void VandekNet::TellHubComputerLeft(const std::string& name)
{
    if (m_HubEvents != nullptr)
    {
        m_HubEvents->OnComputerLeft(name);
    }
}
