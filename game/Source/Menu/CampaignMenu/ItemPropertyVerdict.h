#pragma once

#include <cstdint>
#include <string>

// What the item property screen was opened for, after the list screen it came from.
enum EPropertyMode : int32_t
{
    PROPERTY_INVENTORY = 0,
    PROPERTY_BUY,
    PROPERTY_SELL,
    PROPERTY_TRADE,
};

// What the screen knows when it judges the action.
struct SPropertyFacts
{
    uint32_t m_Money = 0;
    uint32_t m_MaximumMoney = 0;
    uint32_t m_Cost = 0;
    uint32_t m_SellPrice = 0;
    uint32_t m_InventoryCount = 0;
    uint32_t m_InventorySize = 0;
    bool m_Installed = false;
    bool m_Hull = false;
    bool m_Marked = false;
};

// How the property screen shows the action: its button, the money change and result rows, or the message
// (colour tag included) that stands where the result row would be.
struct SPropertyVerdict
{
    bool m_ActionShown = false;
    bool m_ActionEnabled = false;
    // '-', '+', or 0 for an empty change row.
    char m_ChangeSign = 0;
    uint32_t m_Change = 0;
    bool m_ResultValid = false;
    uint32_t m_Result = 0;
    std::string m_Message;
};

// Money compares unsigned, as the purchase itself does.
SPropertyVerdict JudgeProperty(EPropertyMode mode, const SPropertyFacts& facts);
