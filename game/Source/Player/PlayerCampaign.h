#pragma once

#include "Campaign/CampaignPlayer.h"

#include <cstdint>
#include <memory>
#include <vector>

class CComponent;
class CPlayerShip;

// The campaign's record of one player: the profile's key, the money, the components owned and the ship
// built from them. The campaign keeps it across missions and implements it; the player changes it.
class ICampaignPlayerRecord
{
public:
    virtual ~ICampaignPlayerRecord() = default;

    virtual const ProfileId& GetKey() const = 0;
    virtual void SetKey(const ProfileId& key) = 0;
    virtual int32_t GetMoney() const = 0;
    virtual void SetMoney(int32_t money) = 0;
    // The components in the player's order (by definition id); the record owns them.
    virtual std::vector<std::unique_ptr<CComponent>>& GetInventory() = 0;
    // The ship; it lives as long as the record.
    virtual CPlayerShip& GetShip() const = 0;
};

// What the player asks of the campaign it plays.
class IPlayerCampaign
{
public:
    virtual ~IPlayerCampaign() = default;

    // The campaign's definition of a component id; null when it defines none.
    virtual const CComponent* FindComponent(uint32_t id) const = 0;
    // The most money a player may hold.
    virtual int32_t GetMaxMoney() const = 0;
};
