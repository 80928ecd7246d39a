/*
 * Decides what the property screen offers for an item: whether its button shows and works, the
 * money change, and the result or a warning. JudgeProperty starts from an empty verdict and passes
 * it to one judge by mode, which fills in only what applies. The judges read the facts and write
 * nothing but the verdict.
 */
#include "Menu/CampaignMenu/ItemPropertyVerdict.h"

#include "Menu/CampaignMenu/HubShopRules.h"
#include "Menu/MainMenu/MenuColours.h"

namespace
{
std::string Warning(const char* text)
{
    return std::string(MenuColours::kActive) + text;
}

void JudgePurchase(const SPropertyFacts& facts, SPropertyVerdict& verdict)
{
    verdict.m_ChangeSign = '-';
    verdict.m_Change = facts.m_Cost;
    // Money is checked before room, so an item that fails both reads Insufficient. The subtraction
    // below cannot wrap: 500 money and a cost of 300 leave 200.
    if (facts.m_Money < facts.m_Cost)
    {
        verdict.m_Message = Warning("Insufficient");
    }
    else if (facts.m_InventoryCount < facts.m_InventorySize)
    {
        verdict.m_ResultValid = true;
        verdict.m_Result = facts.m_Money - facts.m_Cost;
        verdict.m_ActionEnabled = true;
    }
    else
    {
        verdict.m_Message = Warning("Overloaded");
    }
}

void JudgeSale(const SPropertyFacts& facts, SPropertyVerdict& verdict)
{
    verdict.m_ChangeSign = '+';
    verdict.m_Change = facts.m_SellPrice;
    // Only an installed hull disables the button; another installed part keeps it, with the
    // warning in place of a result.
    verdict.m_ActionEnabled = !(facts.m_Installed && facts.m_Hull);
    if (facts.m_Installed)
    {
        verdict.m_Message = Warning("Equipped");
        return;
    }
    verdict.m_ResultValid = true;
    verdict.m_Result = CreditMoney(facts.m_Money, facts.m_SellPrice, facts.m_MaximumMoney);
}

void JudgeTrade(const SPropertyFacts& facts, SPropertyVerdict& verdict)
{
    // A marked item returns before the button is enabled, installed or not.
    if (facts.m_Marked)
    {
        verdict.m_Message = Warning("Traded");
        return;
    }
    verdict.m_ActionEnabled = !(facts.m_Installed && facts.m_Hull);
    if (facts.m_Installed)
    {
        verdict.m_Message = Warning("Equipped");
    }
}
} // namespace

SPropertyVerdict JudgeProperty(const EPropertyMode mode, const SPropertyFacts& facts)
{
    SPropertyVerdict verdict;
    verdict.m_ActionShown = mode == PROPERTY_BUY || mode == PROPERTY_SELL || mode == PROPERTY_TRADE;
    switch (mode)
    {
    case PROPERTY_BUY:
        JudgePurchase(facts, verdict);
        break;
    case PROPERTY_SELL:
        JudgeSale(facts, verdict);
        break;
    case PROPERTY_TRADE:
        JudgeTrade(facts, verdict);
        break;
    case PROPERTY_INVENTORY:
        break;
    }
    return verdict;
}
