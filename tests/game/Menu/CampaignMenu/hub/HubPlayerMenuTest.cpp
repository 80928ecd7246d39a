// A player's menu once in the hub: money, allow flags, readiness and the map hints.

#include "HubRig.h"

#include "Input/GamePointer.h"
#include "Interface/Control/StaticModel.h"
#include "Interface/Interface.h"

namespace
{
using HubTesting::HubRig;
using HubTesting::TextOf;

class HubPlayerMenuTest : public HubRig
{
protected:
    std::string Digits(const int32_t slot) const
    {
        std::string digits;
        for (const Corvath::CStaticText* const text : Menu(slot).GetMoneyDigits())
        {
            digits += TextOf(text);
        }
        return digits;
    }
};

TEST_F(HubPlayerMenuTest, MoneyShowsSevenDigitsAndTheLimitColourAtTheMaximum)
{
    // The limit lies above what seven digits can show, so the ten million row is cut to 9999999
    // and still has the ordinary colour. That keeps the cut and the limit colour apart.
    m_Campaign->GetShop().m_MaximumMoney = 20'000'000;
    const struct
    {
        const char* name;
        uint32_t amount;
        const char* digits;
    } rows[] = {
        {"all nines", 9'999'999, "9999999"},
        {"five digits", 12'345, "0012345"},
        {"ten million", 10'000'000, "9999999"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Shorter amounts are filled with zeros on the left: 12345 becomes 0012345, one character
        // for each digit control.
        Menu(0).SetMoneyDisplay(row.amount);
        std::string shown;
        for (const Corvath::CStaticText* const text : Menu(0).GetMoneyDigits())
        {
            // The colour tag "<0xFFAAAAAA>" is 12 characters long, so the digit itself is the
            // character at index 12. Checking the tag first makes sure that the index really
            // points behind it.
            EXPECT_EQ(std::string(text->GetText()).substr(0, 12), "<0xFFAAAAAA>");
            shown += text->GetText()[12];
        }
        EXPECT_EQ(shown, row.digits);
    }
    // Exactly the maximum already counts as reaching the limit: the tag changes to 0xFFAAAA00
    // while the leading digit stays the 9 of the cut amount.
    Menu(0).SetMoneyDisplay(20'000'000);
    EXPECT_EQ(TextOf(Menu(0).GetMoneyDigits()[0]), "<0xFFAAAA00>9");
}

TEST_F(HubPlayerMenuTest, OneMoneyContainerHoldsTheAmountAndGoesWithTheShownScreen)
{
    m_Campaign->GetShop().m_MaximumMoney = 20'000'000;
    JoinAs(0, "Ana");
    CHubMoneyDisplay& money = Menu(0).GetMoneyDisplay();
    // The amount text has neither zeros in front nor a colour tag, unlike the digit controls, and
    // stays invisible.
    Menu(0).SetMoneyDisplay(12'345);
    EXPECT_EQ(TextOf(money.GetAmountText()), "12345");
    EXPECT_FALSE(money.GetAmountText()->IsVisible());
    // The hidden text keeps what the digits cannot show.
    Menu(0).SetMoneyDisplay(10'000'000);
    EXPECT_EQ(TextOf(money.GetAmountText()), "10000000");
    const struct
    {
        const char* name;
        EHubScreen screen;
    } rows[] = {
        {"the main screen", HUB_MAIN},         {"the inventory", HUB_INVENTORY},
        {"back on the main screen", HUB_MAIN}, {"the shop", HUB_SHOP},
        {"the buy list", HUB_SHOP_BUY},        {"the main screen once more", HUB_MAIN},
    };
    // The main screen comes back between and after the others, so the container has to return to a
    // screen it has already left, not just move forward.
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        Menu(0).ShowScreen(row.screen);
        // The parent is compared with the screen just shown. One container is looked at
        // throughout, so it must be moved and cannot be a copy for each screen.
        EXPECT_EQ(money.GetContainer()->GetParent(), Menu(0).GetScreen(row.screen));
        EXPECT_TRUE(money.GetContainer()->IsVisible());
    }
    // Without a coin model from the services the coin control is there and shows nothing.
    ASSERT_NE(money.GetCoin(), nullptr);
    EXPECT_EQ(money.GetCoin()->GetModel(), nullptr);
}

TEST_F(HubPlayerMenuTest, AnAllowFlagTurnedOffDisablesItsButtonInEveryMenu)
{
    struct SRow
    {
        const char* name;
        // A pointer to the member lets one loop switch a different flag of the shop in each row.
        bool SCampaignShop::*flag;
        EHubAllowButton button;
        const char* word;
        const char* image;
    };
    const SRow rows[] = {
        {"inventory", &SCampaignShop::m_AllowInventory, HUB_ALLOW_INVENTORY, "Inventory", "inventory"},
        {"shop", &SCampaignShop::m_AllowShop, HUB_ALLOW_SHOP, "Shop", "shop"},
        {"equip", &SCampaignShop::m_AllowBuild, HUB_ALLOW_EQUIP, "Equip", "equip"},
        {"trade", &SCampaignShop::m_AllowTrade, HUB_ALLOW_TRADE, "Trade", "trade"},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Off comes first and on last, so a row leaves its flag turned on for the rows after it.
        for (const bool allowed : {false, true})
        {
            m_Campaign->GetShop().*row.flag = allowed;
            // Changing the flag alone is followed by no check; the menus are compared after the
            // refresh calls. All four run for every row, so the row needs no refresh function of
            // its own.
            m_Hub->RefreshInventoryButtons();
            m_Hub->RefreshShopButtons();
            m_Hub->RefreshEquipButtons();
            m_Hub->RefreshTradeButtons();
            // Nobody has joined, and the buttons of all four menus must follow the flag all the
            // same.
            for (int32_t slot = 0; slot < 4; ++slot)
            {
                EXPECT_EQ(Menu(slot).GetMainButton(row.button)->IsEnabled(), allowed) << slot;
                // With the shop turned off this expects "Data/Menus/button_shop_disable.png" and
                // the caption "<0xFF606060>Shop"; turned on, the suffix goes and the colour is
                // 0xFFAAAAAA.
                EXPECT_EQ(NameOf(Menu(slot).GetAllowImage(row.button)),
                          std::string("Data/Menus/button_") + row.image + (allowed ? "" : "_disable") +
                              ".png");
                EXPECT_EQ(TextOf(Menu(slot).GetAllowCaption(row.button)),
                          (allowed ? std::string("<0xFFAAAAAA>") : std::string("<0xFF606060>")) + row.word);
            }
        }
    }
}

TEST_F(HubPlayerMenuTest, ReadySendsTheSlotAndStartOrBackWithdrawsOnce)
{
    struct SRow
    {
        const char* name;
        uint32_t action;
        bool release; // the withdrawal is the release, not the hold
    };
    const SRow rows[] = {{"Start held", kStart, false}, {"Back released", kBack, true}};
    JoinAs(0, "Ana");
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Joining and the row before may have left messages, and the comparison at the end is with
        // the complete list.
        m_Net.m_Sent.clear();
        Click(Menu(0).GetReadyButton());
        Frame();
        EXPECT_TRUE(Menu(0).IsReady());
        EXPECT_TRUE(Menu(0).IsScreenVisible(HUB_READY));
        EXPECT_EQ(Menu(0).GetInterface().GetPointerCount(), 0u) << "a ready player points nowhere";
        EXPECT_TRUE(m_Hub->AllPlayersReady());
        Hold(0, row.action, true);
        // Start withdraws on the press, so the player is no longer ready while it is held. Back
        // leaves the player ready until it is let go, which is why the expected value equals
        // row.release.
        EXPECT_EQ(Menu(0).IsReady(), row.release);
        Hold(0, row.action, false);
        Frame();
        EXPECT_FALSE(Menu(0).IsReady());
        EXPECT_TRUE(Menu(0).IsScreenVisible(HUB_MAIN));
        // The whole list is compared, so a second "unready" from the release of Start, or from the
        // extra frame, would fail the test.
        EXPECT_EQ(m_Net.m_Sent, (std::vector<std::string>{"ready 0", "unready 0"}));
    }
}

TEST_F(HubPlayerMenuTest, BackReleasedWhileTheLevelIsOpenKeepsThePlayerReady)
{
    JoinAs(0, "Ana");
    Click(Menu(0).GetReadyButton());
    SCampaignLevel& level = *m_Campaign->CreateLevel();
    m_Hub->ShowMissionPanel(level);
    // The same tap withdraws a ready player when no level is open; here the open panel must keep
    // Back from reaching the readiness.
    Tap(0, kBack);
    EXPECT_TRUE(Menu(0).IsReady());
}

TEST_F(HubPlayerMenuTest, AllPlayersReadyNeedsSomeoneAndEveryone)
{
    // With no players, a plain check that nobody is unready would come out true, so the empty hub
    // is tested by itself.
    EXPECT_FALSE(m_Hub->AllPlayersReady()) << "nobody in";
    JoinAs(0, "Ana");
    JoinAs(1, "Bo");
    Click(Menu(0).GetReadyButton());
    // Ana is ready and Bo is not, so one ready player is not enough.
    EXPECT_FALSE(m_Hub->AllPlayersReady());
    Click(Menu(1).GetReadyButton());
    EXPECT_TRUE(m_Hub->AllPlayersReady());
}

TEST_F(HubPlayerMenuTest, MapHintsTellFireAndBack)
{
    m_Hub->ShowMapHints();
    EXPECT_EQ(TextOf(m_Hub->GetHintText(0)), "<0xFFFFFFFF>Fire<0xFFAAAAAA> will select your mission");
    EXPECT_EQ(TextOf(m_Hub->GetHintText(1)), "<0xFFFFFFFF>Back<0xFFAAAAAA> will open your menu");
    // Clearing must leave empty texts without even a colour tag.
    m_Hub->ClearMapHints();
    EXPECT_EQ(TextOf(m_Hub->GetHintText(0)), "");
    EXPECT_EQ(TextOf(m_Hub->GetHintText(1)), "");
}

TEST_F(HubPlayerMenuTest, TheHeaderLabelsGoToTheOuterEdgeOnTheReadyScreenOfTheLowerSlots)
{
    // Slot 0 stands for the upper menus and slot 2 for the lower ones.
    for (const int32_t slot : {0, 2})
    {
        SCOPED_TRACE(slot);
        Menu(slot).ShowScreen(HUB_READY);
        // Read before going back to the main screen, because the same label is moved there and its
        // position changes: for slot 2 it is -6 on the ready screen and 7 on the main one.
        const float readyY = Menu(slot).GetPlayerName()->GetY();
        Menu(slot).ShowScreen(HUB_MAIN);
        EXPECT_EQ(Menu(slot).GetPlayerName()->GetParent(), Menu(slot).GetScreen(HUB_MAIN));
        EXPECT_FLOAT_EQ(Menu(slot).GetPlayerName()->GetY(), 7.0f);
        EXPECT_FLOAT_EQ(readyY, slot < 2 ? 7.0f : -6.0f);
    }
}

TEST_F(HubPlayerMenuTest, TheLaterScreensShowTheirNames)
{
    JoinAs(0, "Ana");
    // Pairs the index of a main button with the screen it must open.
    for (const auto& [index, screen] : {std::pair{size_t{0}, HUB_INVENTORY}, std::pair{size_t{1}, HUB_SHOP},
                                        std::pair{size_t{2}, HUB_BUILD}, std::pair{size_t{3}, HUB_TRADE},
                                        std::pair{size_t{4}, HUB_CUSTOMIZE}})
    {
        Click(Menu(0).GetMainButton(index));
        EXPECT_TRUE(Menu(0).IsScreenVisible(screen)) << index;
        EXPECT_FALSE(Menu(0).GetScreen(screen)->GetName().empty());
        // Back to the main screen, so that the next button is clicked from where a player would
        // find it.
        Menu(0).ShowScreen(HUB_MAIN);
    }
}
} // namespace
