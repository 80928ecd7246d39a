// How the item property screen judges its action by mode: purchase, sale, trade choice or nothing.

#include "Menu/CampaignMenu/ItemPropertyVerdict.h"

#include <gtest/gtest.h>

namespace
{
SPropertyFacts Facts()
{
    SPropertyFacts facts;
    facts.m_Money = 500;
    facts.m_MaximumMoney = 1'000'000;
    facts.m_Cost = 300;
    facts.m_SellPrice = 150;
    facts.m_InventoryCount = 3;
    facts.m_InventorySize = 50;
    return facts;
}

TEST(ItemPropertyVerdictTest, BuyModeComparesTheMoneyUnsignedThenTheRoom)
{
    const struct
    {
        const char* name;
        uint32_t money;
        uint32_t cost;
        uint32_t count;
        bool enabled;
        bool valid;
        uint32_t result;
        const char* message;
    } rows[] = {
        {"enough money and room", 500, 300, 3, true, true, 200, ""},
        {"money equal to the cost", 300, 300, 3, true, true, 0, ""},
        {"one less than the cost", 299, 300, 3, false, false, 0, "<0xFFFF0000>Insufficient"},
        {"no room", 500, 300, 50, false, false, 0, "<0xFFFF0000>Overloaded"},
        {"money above 2^31 buys", 3'000'000'000u, 300, 3, true, true, 2'999'999'700u, ""},
        {"a cost above 2^31 against less", 100, 2'500'000'000u, 3, false, false, 0,
         "<0xFFFF0000>Insufficient"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        SPropertyFacts facts = Facts();
        facts.m_Money = row.money;
        facts.m_Cost = row.cost;
        facts.m_InventoryCount = row.count;
        const SPropertyVerdict verdict = JudgeProperty(PROPERTY_BUY, facts);
        EXPECT_TRUE(verdict.m_ActionShown);
        EXPECT_EQ(verdict.m_ActionEnabled, row.enabled);
        EXPECT_EQ(verdict.m_ChangeSign, '-');
        EXPECT_EQ(verdict.m_Change, row.cost);
        EXPECT_EQ(verdict.m_ResultValid, row.valid);
        if (row.valid)
        {
            EXPECT_EQ(verdict.m_Result, row.result);
        }
        EXPECT_EQ(verdict.m_Message, row.message);
    }
}

TEST(ItemPropertyVerdictTest, SellModeSellsAnInstalledEngineButNotTheInstalledHull)
{
    const struct
    {
        const char* name;
        bool installed;
        bool hull;
        uint32_t money;
        bool enabled;
        bool valid;
        uint32_t result;
        const char* message;
    } rows[] = {
        {"a loose engine", false, false, 500, true, true, 650, ""},
        {"an installed engine", true, false, 500, true, false, 0, "<0xFFFF0000>Equipped"},
        {"the installed hull", true, true, 500, false, false, 0, "<0xFFFF0000>Equipped"},
        {"a spare hull", false, true, 500, true, true, 650, ""},
        {"near the maximum", false, false, 999'900, true, true, 1'000'000, ""},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        SPropertyFacts facts = Facts();
        facts.m_Installed = row.installed;
        facts.m_Hull = row.hull;
        facts.m_Money = row.money;
        const SPropertyVerdict verdict = JudgeProperty(PROPERTY_SELL, facts);
        EXPECT_TRUE(verdict.m_ActionShown);
        EXPECT_EQ(verdict.m_ActionEnabled, row.enabled);
        EXPECT_EQ(verdict.m_ChangeSign, '+');
        EXPECT_EQ(verdict.m_Change, 150u);
        EXPECT_EQ(verdict.m_ResultValid, row.valid);
        if (row.valid)
        {
            EXPECT_EQ(verdict.m_Result, row.result);
        }
        EXPECT_EQ(verdict.m_Message, row.message);
    }
}

TEST(ItemPropertyVerdictTest, TradeModeRefusesWhatIsMarkedAndTheInstalledHull)
{
    const struct
    {
        const char* name;
        bool marked;
        bool installed;
        bool hull;
        bool enabled;
        const char* message;
    } rows[] = {
        {"a loose shield", false, false, false, true, ""},
        {"a marked shield", true, false, false, false, "<0xFFFF0000>Traded"},
        {"an installed shield", false, true, false, true, "<0xFFFF0000>Equipped"},
        {"the installed hull", false, true, true, false, "<0xFFFF0000>Equipped"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        SPropertyFacts facts = Facts();
        facts.m_Marked = row.marked;
        facts.m_Installed = row.installed;
        facts.m_Hull = row.hull;
        const SPropertyVerdict verdict = JudgeProperty(PROPERTY_TRADE, facts);
        EXPECT_TRUE(verdict.m_ActionShown);
        EXPECT_EQ(verdict.m_ActionEnabled, row.enabled);
        EXPECT_EQ(verdict.m_ChangeSign, 0);
        EXPECT_FALSE(verdict.m_ResultValid);
        EXPECT_EQ(verdict.m_Message, row.message);
    }
}

TEST(ItemPropertyVerdictTest, InventoryModeShowsNoAction)
{
    const SPropertyVerdict verdict = JudgeProperty(PROPERTY_INVENTORY, Facts());
    EXPECT_FALSE(verdict.m_ActionShown);
    EXPECT_EQ(verdict.m_ChangeSign, 0);
    EXPECT_FALSE(verdict.m_ResultValid);
    EXPECT_EQ(verdict.m_Message, "");
}
} // namespace
