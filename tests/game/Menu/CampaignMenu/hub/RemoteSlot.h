/*
 * A player slot record for hub tests that reports itself as not local, hosting and not killed,
 * ignores action selector changes, and lends out a controller it owns, valid while the record
 * lives.
 */
#pragma once

#include "Campaign/CampaignMember.h"

#include "Input/GameController.h"

#include <cstdint>
#include <string>

// The slot record of a player who plays on another computer.
struct SRemoteSlot final : IPlayerSlotRecord
{
    Corvath::CGameController& GetGameController() override { return m_Controller; }
    bool IsLocal() const override { return false; }
    bool IsHosting() const override { return true; }
    std::string GetSlotName() const override { return "Far"; }
    bool IsKilled() const override { return false; }
    void SendActionSelectorChange(int32_t) override {}
    Corvath::CGameController m_Controller;
};
