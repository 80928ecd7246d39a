// The shop's arithmetic and refusals: money credited in 64 bits and held at the maximum, counters that stop
// at their largest value, the order of the purchase's checks, and prices printed unsigned.

#include "Menu/CampaignMenu/HubShopRules.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// The top of the 32-bit range, 4,294,967,295, at which sums and counters must stop instead of
// starting again from zero.
constexpr uint32_t kMost = std::numeric_limits<uint32_t>::max();

// The sum has to be formed in more than 32 bits before it is compared: 4,294,967,000 + 1,000 would
// wrap to 704 and pass as a small amount, where the row expects the maximum. The maximum also
// binds without a credit, so 2,000 plus 0 under a limit of 1,500 becomes 1,500.
TEST(HubShopRulesTest, ACreditNeverWrapsAndStopsAtTheMaximum)
{
    const struct
    {
        const char* name;
        uint32_t money;
        uint32_t amount;
        uint32_t maximum;
        uint32_t result;
    } rows[] = {
        {"well below the maximum", 100, 51, 1'000'000, 151},
        {"a sale near the maximum ends at it", 999'990, 51, 1'000'000, 1'000'000},
        {"exactly the maximum", 999'949, 51, 1'000'000, 1'000'000},
        {"a maximum near 2^32 does not wrap", 4'294'967'000u, 1'000, 4'294'967'290u, 4'294'967'290u},
        {"the largest sum of all", kMost, kMost, kMost, kMost},
        {"money above the maximum is cut back", 2'000, 0, 1'500, 1'500},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CreditMoney(row.money, row.amount, row.maximum), row.result);
    }
}

// Unlike money, a counter has no limit of its own but the type's. 4,000,000,000 + 500,000,000
// would wrap to 205,032,704; the expected result is the largest value instead.
TEST(HubShopRulesTest, CountersStopAt4294967295)
{
    const struct
    {
        const char* name;
        uint32_t counter;
        uint32_t amount;
        uint32_t result;
    } rows[] = {
        {"one purchase", 7, 1, 8},
        {"money spent", 1'000, 2'500, 3'500},
        {"one short of the top", kMost - 1, 1, kMost},
        {"at the top", kMost, 1, kMost},
        {"a cost past the top", 4'000'000'000u, 500'000'000u, kMost},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AddToCounter(row.counter, row.amount), row.result);
    }
}

// Where both reasons apply, the full inventory is the one reported, as the row with 50 of 50 items
// and no money shows. The rows beyond 2^31 guard the unsigned comparison: read as signed,
// 3,000,000,000 would be negative and could not even pay 100.
TEST(HubShopRulesTest, APurchaseNeedsRoomFirstThenTheMoneyComparedUnsigned)
{
    const struct
    {
        const char* name;
        uint32_t count;
        uint32_t size;
        uint32_t money;
        uint32_t cost;
        EShopRefusal refusal;
    } rows[] = {
        {"money equal to the cost buys", 3, 50, 250, 250, EShopRefusal::kNone},
        {"one less is refused", 3, 50, 249, 250, EShopRefusal::kNotEnoughFunds},
        {"a full inventory, whatever the money", 50, 50, 1'000'000, 1, EShopRefusal::kInventoryFull},
        {"a full inventory without money", 50, 50, 0, 250, EShopRefusal::kInventoryFull},
        {"one place left", 49, 50, 250, 250, EShopRefusal::kNone},
        {"money above 2^31 is plenty", 0, 50, 3'000'000'000u, 100, EShopRefusal::kNone},
        {"a cost above 2^31 against less", 0, 50, 2'000'000'000u, 3'000'000'000u,
         EShopRefusal::kNotEnoughFunds},
        {"an inventory of size 0 holds nothing", 0, 0, 100, 1, EShopRefusal::kInventoryFull},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PurchaseRefusal(row.count, row.size, row.money, row.cost), row.refusal);
    }
}

// Both flags must be set for a refusal; an installed part of another kind and a spare hull can
// each be sold.
TEST(HubShopRulesTest, OnlyTheInstalledHullIsRefusedASale)
{
    EXPECT_EQ(SaleRefusal(true, true), EShopRefusal::kHullEquipped);
    EXPECT_EQ(SaleRefusal(true, false), EShopRefusal::kNone);
    EXPECT_EQ(SaleRefusal(false, true), EShopRefusal::kNone);
    EXPECT_EQ(SaleRefusal(false, false), EShopRefusal::kNone);
}

TEST(HubShopRulesTest, EachRefusalHasItsNotice)
{
    EXPECT_STREQ(RefusalNotice(EShopRefusal::kInventoryFull), "Inventory is full!");
    EXPECT_STREQ(RefusalNotice(EShopRefusal::kNotEnoughFunds), "Not enough funds!");
    EXPECT_STREQ(RefusalNotice(EShopRefusal::kHullEquipped), "This Hull is equipped!");
    // No refusal gives an empty text and not a null pointer, since EXPECT_STREQ tells the two
    // apart.
    EXPECT_STREQ(RefusalNotice(EShopRefusal::kNone), "");
}

// 2,147,483,648 is 2^31, the first price that a signed 32-bit print would turn negative. In the
// item count the first tag colours the numbers from count equal to size upwards, so 51/50 is
// coloured like 50/50, and the second tag brings the word after it back to the ordinary colour.
TEST(HubShopRulesTest, PricesPrintUnsignedAndTheItemCountTurnsToTheLimitColourWhenFull)
{
    EXPECT_EQ(FormatPrice(0), "0");
    EXPECT_EQ(FormatPrice(2'147'483'648u), "2147483648");
    EXPECT_EQ(FormatPrice(kMost), "4294967295");
    const struct
    {
        const char* name;
        uint32_t count;
        uint32_t size;
        const char* text;
    } rows[] = {
        {"full", 50, 50, "<0xFFAAAA00>50/50 <0xFFAAAAAA>Items"},
        {"one less", 49, 50, "<0xFFAAAAAA>49/50 <0xFFAAAAAA>Items"},
        {"past the size", 51, 50, "<0xFFAAAA00>51/50 <0xFFAAAAAA>Items"},
        {"empty", 0, 50, "<0xFFAAAAAA>0/50 <0xFFAAAAAA>Items"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ItemCountText(row.count, row.size), row.text);
    }
}
} // namespace
