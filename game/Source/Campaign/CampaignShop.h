#pragma once

#include <cstdint>

// What the hub's shop lets the players do and with how much.
struct SCampaignShop
{
    uint32_t m_StartingMoney = 500;
    uint32_t m_MaximumMoney = 1000000;
    float m_SellFraction = 0.5f;
    uint32_t m_InventorySize = 50;
    bool m_AllowInventory = true;
    bool m_AllowShop = true;
    bool m_AllowBuild = true;
    bool m_AllowTrade = true;
    // The cursor may be moved.
    bool m_AllowMove = true;
    // Kept with the campaign and its saved games; play does not consult it.
    bool m_AllowSelect = true;
    // Only the campaign editor shows and changes the speed range.
    float m_MinimumSpeed = 2.0f;
    float m_MaximumSpeed = 15.0f;
    // What the players did in the shop, for the campaign's conditions; each stops at its largest value.
    uint32_t m_ComponentsPurchased = 0;
    uint32_t m_ComponentsSold = 0;
    uint32_t m_MoneySpent = 0;
};
