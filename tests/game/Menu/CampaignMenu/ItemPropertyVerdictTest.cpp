// How the item property screen judges its action by mode: purchase, sale, trade choice or nothing.

#include "Menu/CampaignMenu/ItemPropertyVerdict.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace
{
// The item and the player's purse and hold; what a row leaves out is as here.
struct SItemFacts
{
    // Rows name only the fields they change, through designated initializers, which must follow
    // the order of declaration. Moving a field can break rows that set two of them.
    uint32_t money = 500;
    uint32_t cost = 300;
    uint32_t inventoryCount = 3;
    bool installed = false;
    bool hull = false;
    bool marked = false;
};

// Adds the figures that stay the same in every row. The expected values depend on them: a sale
// pays 150, so 500 becomes 650, an inventory is full at 50 items, and money stops at 1,000,000.
SPropertyFacts Facts(const SItemFacts& item)
{
    SPropertyFacts facts;
    facts.m_Money = item.money;
    facts.m_MaximumMoney = 1'000'000;
    facts.m_Cost = item.cost;
    facts.m_SellPrice = 150;
    facts.m_InventoryCount = item.inventoryCount;
    facts.m_InventorySize = 50;
    facts.m_Installed = item.installed;
    facts.m_Hull = item.hull;
    facts.m_Marked = item.marked;
    return facts;
}

struct VerdictCase
{
    // Also serves as the test's name in GoogleTest, so it must be unique among the rows and
    // contain no spaces or punctuation.
    const char* name;
    EPropertyMode mode;
    SItemFacts item;
    // The result is compared only where it is valid.
    SPropertyVerdict expected;
};

// GoogleTest finds this through the row's namespace, so it has to stay beside VerdictCase. Without
// it a failure would print the row's raw bytes.
void PrintTo(const VerdictCase& row, std::ostream* const out)
{
    *out << row.name;
}

// The cost is expected as the change even when the purchase is refused; only the result then loses
// its validity.
SPropertyVerdict Purchase(const bool enabled, const uint32_t cost, const bool valid, const uint32_t result,
                          const char* message)
{
    return {true, enabled, '-', cost, valid, result, message};
}

// The 150 is the sell price set in Facts, and the two have to be changed together.
SPropertyVerdict Sale(const bool enabled, const bool valid, const uint32_t result, const char* message)
{
    return {true, enabled, '+', 150, valid, result, message};
}

// A trade choice moves no money, so there is no sign, no amount and no result to show.
SPropertyVerdict TradeChoice(const bool enabled, const char* message)
{
    return {true, enabled, 0, 0, false, 0, message};
}

// Holds no state; it only gives the test its parameter type.
class ItemPropertyVerdictTest : public testing::TestWithParam<VerdictCase>
{
};

// Being enabled and having a result are separate: an installed engine can be sold, yet it shows
// the equipped message and no resulting sum. Where a result is valid it is the money afterwards:
// 500 - 300 = 200 for a purchase, while 999,900 + 150 passes the limit and is held at 1,000,000.
// 3,000,000,000 - 300 = 2,999,999,700 only comes out right unsigned.
TEST_P(ItemPropertyVerdictTest, JudgesTheActionByTheModeAndTheFacts)
{
    const VerdictCase& row = GetParam();
    const SPropertyVerdict verdict = JudgeProperty(row.mode, Facts(row.item));
    const SPropertyVerdict& expected = row.expected;
    EXPECT_EQ(verdict.m_ActionShown, expected.m_ActionShown);
    EXPECT_EQ(verdict.m_ActionEnabled, expected.m_ActionEnabled);
    EXPECT_EQ(verdict.m_ChangeSign, expected.m_ChangeSign);
    EXPECT_EQ(verdict.m_Change, expected.m_Change);
    EXPECT_EQ(verdict.m_ResultValid, expected.m_ResultValid);
    // The zeros that rows give for an invalid result are fillers, so the judged value is left
    // unchecked there.
    if (expected.m_ResultValid)
    {
        EXPECT_EQ(verdict.m_Result, expected.m_Result);
    }
    EXPECT_EQ(verdict.m_Message, expected.m_Message);
}

// Buy mode compares the money unsigned, then the room; sell mode sells an installed engine but not the
// installed hull; trade mode refuses what is marked and the installed hull; inventory mode shows no action.
INSTANTIATE_TEST_SUITE_P(
    Modes, ItemPropertyVerdictTest,
    testing::Values(
        VerdictCase{"BuyWithEnoughMoneyAndRoom", PROPERTY_BUY, {}, Purchase(true, 300, true, 200, "")},
        VerdictCase{
            "BuyWithMoneyEqualToTheCost", PROPERTY_BUY, {.money = 300}, Purchase(true, 300, true, 0, "")},
        VerdictCase{"BuyWithOneLessThanTheCost",
                    PROPERTY_BUY,
                    {.money = 299},
                    Purchase(false, 300, false, 0, "<0xFFFF0000>Insufficient")},
        VerdictCase{"BuyWithNoRoom",
                    PROPERTY_BUY,
                    {.inventoryCount = 50},
                    Purchase(false, 300, false, 0, "<0xFFFF0000>Overloaded")},
        VerdictCase{"BuyWithMoneyAbove2To31",
                    PROPERTY_BUY,
                    {.money = 3'000'000'000u},
                    Purchase(true, 300, true, 2'999'999'700u, "")},
        VerdictCase{"BuyACostAbove2To31AgainstLess",
                    PROPERTY_BUY,
                    {.money = 100, .cost = 2'500'000'000u},
                    Purchase(false, 2'500'000'000u, false, 0, "<0xFFFF0000>Insufficient")},
        VerdictCase{"SellALooseEngine", PROPERTY_SELL, {}, Sale(true, true, 650, "")},
        VerdictCase{"SellAnInstalledEngine",
                    PROPERTY_SELL,
                    {.installed = true},
                    Sale(true, false, 0, "<0xFFFF0000>Equipped")},
        VerdictCase{"SellTheInstalledHull",
                    PROPERTY_SELL,
                    {.installed = true, .hull = true},
                    Sale(false, false, 0, "<0xFFFF0000>Equipped")},
        VerdictCase{"SellASpareHull", PROPERTY_SELL, {.hull = true}, Sale(true, true, 650, "")},
        VerdictCase{"SellNearTheMaximum", PROPERTY_SELL, {.money = 999'900}, Sale(true, true, 1'000'000, "")},
        VerdictCase{"TradeALooseShield", PROPERTY_TRADE, {}, TradeChoice(true, "")},
        VerdictCase{
            "TradeAMarkedShield", PROPERTY_TRADE, {.marked = true}, TradeChoice(false, "<0xFFFF0000>Traded")},
        VerdictCase{"TradeAnInstalledShield",
                    PROPERTY_TRADE,
                    {.installed = true},
                    TradeChoice(true, "<0xFFFF0000>Equipped")},
        VerdictCase{"TradeTheInstalledHull",
                    PROPERTY_TRADE,
                    {.installed = true, .hull = true},
                    TradeChoice(false, "<0xFFFF0000>Equipped")},
        VerdictCase{"InventoryShowsNoAction", PROPERTY_INVENTORY, {}, {false, false, 0, 0, false, 0, ""}}),
    [](const testing::TestParamInfo<VerdictCase>& info) { return std::string(info.param.name); });
} // namespace
