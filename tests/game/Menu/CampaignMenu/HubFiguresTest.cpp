// The figures the hub shows: money digits, where its interfaces lie, latencies and a client's computer list.

#include "Menu/CampaignMenu/HubComputers.h"
#include "Menu/CampaignMenu/HubLayout.h"
#include "Menu/CampaignMenu/HubMoney.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The digits are the seven characters expected in a row, and the colour is the tag expected in
// front of each one of them.
struct SMoneyRow
{
    const char* name;
    uint32_t amount;
    uint32_t maximum;
    const char* digits;
    const char* colour;
};

// The colour depends on the true amount against the maximum, while the digits are capped at
// 9999999. Ten million against a maximum of twenty million therefore shows seven nines in the
// ordinary colour, and an amount equal to its maximum already takes the limit colour.
TEST(HubMoney, SevenDigitsFromTheMillionsDownInTheColourOfTheLimit)
{
    const SMoneyRow rows[] = {
        {"all nines", 9'999'999, 50'000'000, "9999999", "<0xFFAAAAAA>"},
        {"leading zeros", 12'345, 1'000'000, "0012345", "<0xFFAAAAAA>"},
        {"nothing", 0, 1'000'000, "0000000", "<0xFFAAAAAA>"},
        {"at the maximum", 1'000'000, 1'000'000, "1000000", "<0xFFAAAA00>"},
        {"above the maximum", 1'000'001, 1'000'000, "1000001", "<0xFFAAAA00>"},
        {"ten million shows the most the digits hold", 10'000'000, 20'000'000, "9999999", "<0xFFAAAAAA>"},
        {"the 32-bit maximum", 4'294'967'295u, 4'294'967'295u, "9999999", "<0xFFAAAA00>"},
    };
    for (const SMoneyRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        const auto texts = MoneyDigitTexts(row.amount, row.maximum);
        std::string digits;
        for (const std::string& text : texts)
        {
            // A colour tag such as <0xFFAAAAAA> has 12 characters, and one digit makes 13. The
            // assertion stops the test before back() could be called on an empty text.
            ASSERT_EQ(text.size(), 13u) << text;
            EXPECT_EQ(text.substr(0, 12), row.colour);
            digits += text.back();
        }
        // Put together from the millions down: 12,345 has to come out as 0012345.
        EXPECT_EQ(digits, row.digits);
    }
}

// The hub is the largest 4:3 rectangle that fits, centred, and the menus are its quarters, row by
// row from the upper left. At 1280 x 720 the height decides: 720 * 4 / 3 = 960 wide, leaving (1280
// - 960) / 2 = 160 at the side. At 600 x 800 the width decides: 450 high, with (800 - 450) / 2 =
// 175 above.
TEST(HubLayout, WideWindowsGiveFourByThreeMenusAtTheCentreAndACentredHub)
{
    struct SRow
    {
        const char* name;
        int32_t width;
        int32_t height;
        std::array<SHubRect, 4> menus;
        SHubRect hub;
    };
    const SRow rows[] = {
        {"16:9",
         1280,
         720,
         {SHubRect{160, 0, 480, 360}, SHubRect{640, 0, 480, 360}, SHubRect{160, 360, 480, 360},
          SHubRect{640, 360, 480, 360}},
         SHubRect{160, 0, 960, 720}},
        {"4:3 in quarters",
         800,
         600,
         {SHubRect{0, 0, 400, 300}, SHubRect{400, 0, 400, 300}, SHubRect{0, 300, 400, 300},
          SHubRect{400, 300, 400, 300}},
         SHubRect{0, 0, 800, 600}},
        {"tall",
         600,
         800,
         {SHubRect{0, 175, 300, 225}, SHubRect{300, 175, 300, 225}, SHubRect{0, 400, 300, 225},
          SHubRect{300, 400, 300, 225}},
         SHubRect{0, 175, 600, 450}},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        const SHubLayout layout = HubLayout(0, 0, row.width, row.height);
        for (size_t slot = 0; slot < 4; ++slot)
        {
            EXPECT_EQ(layout.m_Menus[slot], row.menus[slot]) << "slot " << slot;
        }
        EXPECT_EQ(layout.m_Hub, row.hub);
    }
}

TEST(HubLayout, AnEmptyViewportLaysNothingOut)
{
    // One side of zero is enough to leave every rectangle checked here at its default, even though
    // the height is 600.
    const SHubLayout layout = HubLayout(0, 0, 0, 600);
    EXPECT_EQ(layout.m_Hub, SHubRect{});
    EXPECT_EQ(layout.m_Menus[3], SHubRect{});
}

// Upper bounds belong to the better colour: 100 is still green and 200 still yellow. Values
// outside 0 to 1,000,000 are shown as a grey dash instead of a number.
TEST(HubLatency, GreenToAHundredYellowToTwoHundredThenRed)
{
    const std::pair<int64_t, const char*> rows[] = {
        {0, "<0xFF00FF00>0"},
        {100, "<0xFF00FF00>100"},
        {101, "<0xFFFFFF00>101"},
        {200, "<0xFFFFFF00>200"},
        {201, "<0xFFFF0000>201"},
        {-1, "<0xFFAAAAAA>-"},
        {1'000'000, "<0xFFFF0000>1000000"},
        {1'000'001, "<0xFFAAAAAA>-"},
    };
    for (const auto& [latency, text] : rows)
    {
        EXPECT_EQ(LatencyText(latency), text) << latency;
    }
}

// The list is cut to eight names first, and slots are then judged against the count that is left.
// With 255 computers, index 7 stays but 8 and 200 become -1; with one computer, only index 0
// stays. Several slots may share a computer.
TEST(HubComputers, AHostListIsHeldToEightComputersAndSlotsToThoseListed)
{
    struct SRow
    {
        const char* name;
        size_t computers;
        std::vector<int32_t> latencies;
        std::array<int32_t, 4> slots;
        size_t keptComputers;
        std::array<int32_t, 4> keptSlots;
    };
    const SRow rows[] = {
        {"within the limits", 2, {10, 20}, {0, 1, -1, 1}, 2, {0, 1, -1, 1}},
        {"a byte's worth of computers", 255, {}, {0, 7, 8, 200}, 8, {0, 7, -1, -1}},
        {"an index past the count", 1, {5}, {0, 1, 3, -7}, 1, {0, -1, -1, -1}},
        {"latencies missing", 3, {40}, {2, 2, 2, 2}, 3, {2, 2, 2, 2}},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        SHostComputers list;
        list.m_Names.assign(row.computers, "Desk");
        list.m_Latencies = row.latencies;
        list.m_SlotComputers = row.slots;
        const SHostComputers kept = CheckedHostComputers(list);
        EXPECT_EQ(kept.m_Names.size(), row.keptComputers);
        // Latencies are made to match the names in number, whether the list came with too few or
        // none.
        EXPECT_EQ(kept.m_Latencies.size(), row.keptComputers);
        EXPECT_EQ(kept.m_SlotComputers, row.keptSlots);
        // Missing latencies are filled in at the end with -1, which LatencyText prints as a dash.
        // A single latency of 40 for three computers leaves the last entry at -1.
        if (row.latencies.size() < row.keptComputers)
        {
            EXPECT_EQ(kept.m_Latencies.back(), -1);
        }
    }
}
} // namespace
