// Trade between two players of the hub: the offers, the handshake of two picks, the exchange and its
// refusals, the withdrawals and the partner buttons.

#include "HubTradeRig.h"

#include "Network/NetPacket.h"

#include "Interface/Control/Button.h"
#include "Interface/Interface.h"

#include <functional>

namespace HubTesting
{
namespace
{

// Adds nothing to the rig; the name gives GoogleTest its suite. A new fixture is built and SetUp
// runs for each test, so no offer, pick or notice carries over from one test to the next. Within a
// test the table rows share one hub, which is why the loops below put the menus back themselves.
class HubTradeTest : public HubTradeRig
{
};

// Follows one exchange from start to end. A pick by itself records the partner and opens the wait
// popup; the goods move when the picked player picks back, and both sides are then left as if no
// offer had been made.
TEST_F(HubTradeTest, TwoPlayersWhoPickEachOtherExchangeOnTheSecondPick)
{
    // The engine is given as used and the shield as unused, so the checks at the end can tell a
    // component that kept its own state from one that was replaced or reset.
    CComponent* const engine = GiveTo(0, kEngine, true);
    CComponent* const shield = GiveTo(1, kShield, false);
    OpenTrade(0);
    Offer(0, 0, engine);
    // The money goes through the arrows: the units and tens of 100 are zero and press nothing,
    // then the hundreds column is pressed up once.
    OfferMoney(0, 100);
    OpenTrade(1);
    // Bo fills offer slot 2 while Ana fills slot 0, so the exchange has to cope with goods in
    // different slots and with gaps before them.
    Offer(1, 2, shield);
    EXPECT_TRUE(engine->IsMarkedForTrade());
    EXPECT_EQ(OfferTexts(0),
              (std::vector<std::string>{"<0xFFAAAAAA>100", "<0xFFAAAAAA>Thruster", "<0xFFAAAAAA>None",
                                        "<0xFFAAAAAA>None", "<0xFFAAAAAA>None"}));

    Pick(0, 1);
    ASSERT_TRUE(Trade(0).IsWaitPopupOpen());
    EXPECT_EQ(Trade(0).GetWaitPopup()->GetMessage(), "<0xFFAAAAAA>Waiting on\nBo");
    EXPECT_EQ(HeldIds(0), std::vector<int32_t>{kEngine}) << "nothing moves on the first pick";

    Pick(1, 0);
    // The result has to look the same from both menus, whichever player made the deciding pick.
    // Both stay on the trade screen with an empty offer and no partner, ready for another trade.
    for (const int32_t slot : {0, 1})
    {
        SCOPED_TRACE(slot);
        EXPECT_EQ(NoticeOf(slot), "<0xFFAAAAAA>Trade Successful");
        EXPECT_TRUE(Menu(slot).IsScreenVisible(HUB_TRADE));
        EXPECT_FALSE(Trade(slot).IsWaitPopupOpen());
        EXPECT_EQ(Trade(slot).GetPartner(), -1);
        EXPECT_EQ(OfferTexts(slot), EmptyOfferTexts());
    }
    EXPECT_EQ(HeldIds(0), std::vector<int32_t>{kShield});
    EXPECT_EQ(HeldIds(1), std::vector<int32_t>{kEngine});
    // Ana pays the 100 she offered, 1000 - 100 = 900, and Bo, who offered no money, ends at 1000 +
    // 100 = 1100.
    EXPECT_EQ(Ana()->GetMoney(), 900);
    EXPECT_EQ(Bo()->GetMoney(), 1'100);
    EXPECT_EQ(Bo()->GetInventoryComponent(0), engine) << "the same component moved";
    EXPECT_FALSE(engine->IsMarkedForTrade()) << "moved components arrive unmarked";
    EXPECT_FALSE(shield->IsMarkedForTrade());
    EXPECT_TRUE(engine->IsUsed()) << "and keep the used byte";
    EXPECT_FALSE(shield->IsUsed());
    // Index 3 is the thousands digit and index 4 the hundreds. With 1000 the thousands digit was
    // 1, so a 0 here proves that the digits were redrawn after the exchange and not just that the
    // player's money changed.
    EXPECT_EQ(TextOf(Menu(0).GetMoneyDigits()[3]), "<0xFFAAAAAA>0");
    EXPECT_EQ(TextOf(Menu(0).GetMoneyDigits()[4]), "<0xFFAAAAAA>9") << "Ana's digits show 900";
}

// The four offer slots share one choice screen. Opening it from a slot has to switch on that
// slot's title and switch off the one left from the slot before, so the loop walks through them in
// a single session.
TEST_F(HubTradeTest, TheChoiceShowsTheSlotsTitleAndAFilledSlotItsIcon)
{
    CComponent* const turret = GiveTo(0, kBullet);
    OpenTrade(0);
    for (size_t slot = 0; slot < STradeOffer::kSlots; ++slot)
    {
        SCOPED_TRACE(slot);
        Click(Trade(0).GetSlotButton(slot));
        ASSERT_TRUE(Menu(0).IsScreenVisible(HUB_TRADE_CHOOSE));
        for (size_t title = 0; title < STradeOffer::kSlots; ++title)
        {
            EXPECT_EQ(Trade(0).GetChooseTitle(title)->IsVisible(), title == slot);
        }
        // There is one inventory list frame, and it is moved under the screen that needs it. Code
        // that looks for it must ask for its parent rather than assume a fixed place.
        EXPECT_EQ(Items().GetInventoryList()->GetParent(), Menu(0).GetScreen(HUB_TRADE_CHOOSE))
            << "the inventory list moved in";
        // Back leaves the choice without offering anything, so all slots are still empty when the
        // turret goes into slot 2 below.
        Click(Trade(0).GetChooseBack());
    }
    Offer(0, 2, turret);
    for (size_t slot = 0; slot < STradeOffer::kSlots; ++slot)
    {
        EXPECT_EQ(Trade(0).GetSlotIcon(slot)->IsVisible(), slot == 2) << slot;
    }
    EXPECT_EQ(NameOf(Trade(0).GetSlotIcon(2)), "Data/Menus/list_weapon_bullet.png")
        << "a turret shows its weapon's icon";
}

// Each row sets the two players up, lets Ana (slot 0) offer and pick Bo after Bo picked her, and reads
// what both see and hold.
struct SExchangeRow
{
    const char* name;
    // Runs after both players were reset and stand on the trade screen, but before either pick. A
    // row can therefore click offers together and then change a player directly, without the menus
    // hearing of it.
    std::function<void()> arrange;
    // One text for both players: a refusal is worded the same for the one who caused it and for
    // the other.
    const char* notice;
    // Ids in inventory order, not in the order in which the components were given.
    std::vector<int32_t> anaHolds;
    std::vector<int32_t> boHolds;
    int32_t anaMoney;
    int32_t boMoney;
};

// Bo picks first and Ana second, so Ana's pick is the one that decides. The exchange is all or
// nothing: when one part cannot be done, goods and money on both sides stay where they were, yet
// both offers are still cleared.
TEST_F(HubTradeTest, TheSecondPickExchangesOrRefusesTheWhole)
{
    const std::vector<SExchangeRow> rows{
        {"one for nothing into a full inventory names the receiver",
         [this]()
         {
             // Ten components fill the inventory. Bo gives nothing away, so the engine would be
             // the eleventh and the trade is refused.
             for (int32_t held = 0; held < 10; ++held)
             {
                 this->GiveTo(1, kBattery);
             }
             this->Offer(0, 0, this->GiveTo(0, kEngine));
         },
         "<0xFFAAAAAA>Bo is Overloaded",
         {kEngine},
         std::vector<int32_t>(10, kBattery),
         1'000,
         1'000},
        {"one for nothing into the picker's full inventory names the picker",
         [this]()
         {
             // The same limit seen from the other side: now the player making the second pick is
             // the one without room, and the notice has to name her and not her partner.
             for (int32_t held = 0; held < 10; ++held)
             {
                 this->GiveTo(0, kBattery);
             }
             this->Offer(1, 0, this->GiveTo(1, kEngine));
         },
         "<0xFFAAAAAA>Ana is Overloaded",
         std::vector<int32_t>(10, kBattery),
         {kEngine},
         1'000,
         1'000},
        {"one for one into a full inventory goes through",
         [this]()
         {
             // Nine batteries and the shield make ten, a full inventory. Bo gives one and gets
             // one, 10 - 1 + 1 = 10, so the room has to be judged by the count after the exchange
             // and not by the count before it.
             for (int32_t held = 0; held < 9; ++held)
             {
                 this->GiveTo(1, kBattery);
             }
             this->Offer(1, 0, this->GiveTo(1, kShield));
             this->Offer(0, 0, this->GiveTo(0, kEngine));
         },
         "<0xFFAAAAAA>Trade Successful",
         {kShield},
         {kEngine, kBattery, kBattery, kBattery, kBattery, kBattery, kBattery, kBattery, kBattery, kBattery},
         1'000,
         1'000},
        {"a receiver past the maximum ends at it",
         [this]()
         {
             // 999900 + 500 would be 1000400, so Bo stops at 1000000. Ana still pays the whole
             // 500, and the 400 above the maximum are lost instead of going back to her.
             this->Bo()->SetMoney(999'900);
             this->OfferMoney(0, 500);
         },
         "<0xFFAAAAAA>Trade Successful",
         {},
         {},
         500,
         1'000'000},
        {"money spent after the offer refuses the whole exchange",
         [this]()
         {
             this->Offer(1, 0, this->GiveTo(1, kShield));
             this->OfferMoney(0, 800);
             // Setting the money directly does not touch the offer of 800, which was valid when it
             // was made. The amount has to be compared with the 300 again at the exchange, and the
             // failure keeps Bo's shield at home as well.
             this->Ana()->SetMoney(300);
         },
         "<0xFFAAAAAA>Trade Failed",
         {},
         {kShield},
         300,
         1'000},
        {"a hull fitted after the offer refuses the whole exchange",
         [this]()
         {
             CComponent* const hull = this->GiveTo(0, kSkiff);
             this->Offer(0, 0, hull);
             this->OfferMoney(1, 50);
             // The hull could be offered while it was not fitted. Fitting it afterwards leaves it
             // in the inventory and in the offer, so the second pick has to check it once more;
             // Bo's 50 stay with him too.
             EXPECT_TRUE(this->Ana()->GetShip()->SetHull(static_cast<CHullComponent*>(hull)));
         },
         "<0xFFAAAAAA>Trade Failed",
         {kSkiff},
         {},
         1'000,
         1'000},
    };
    for (const SExchangeRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        // A row starts from what the one before left behind, so ship, inventory and money are all
        // put back. The main screen has to be shown first because OpenTrade presses a button on
        // it.
        for (const int32_t slot : {0, 1})
        {
            PlayerIn(slot)->ClearShip();
            PlayerIn(slot)->ClearInventory();
            PlayerIn(slot)->SetMoney(1'000);
            Menu(slot).ShowScreen(HUB_MAIN);
            OpenTrade(slot);
        }
        row.arrange();
        Pick(1, 0);
        Pick(0, 1);
        EXPECT_EQ(NoticeOf(0), row.notice);
        EXPECT_EQ(NoticeOf(1), row.notice);
        EXPECT_EQ(HeldIds(0), row.anaHolds);
        EXPECT_EQ(HeldIds(1), row.boHolds);
        EXPECT_EQ(Ana()->GetMoney(), row.anaMoney);
        EXPECT_EQ(Bo()->GetMoney(), row.boMoney);
        // Runs for refusals as well as successes: a mark left on a component after a failed trade
        // would keep it from being offered again.
        for (const int32_t slot : {0, 1})
        {
            EXPECT_EQ(OfferTexts(slot), EmptyOfferTexts()) << "both offers end cleared, " << slot;
            EXPECT_EQ(Trade(slot).GetPartner(), -1);
            for (int32_t index = 0; index < PlayerIn(slot)->GetInventoryCount(); ++index)
            {
                EXPECT_FALSE(PlayerIn(slot)->GetInventoryComponent(index)->IsMarkedForTrade());
            }
            // The notice is taken away so that the next row reads its own text and not this one's.
            CloseNoticeOf(slot);
        }
    }
}

// An engine differs from a hull here: being installed does not keep it from being offered. The
// exchange takes it out of Ana's ship before Bo gets it, or her ship would go on using a component
// he owns.
TEST_F(HubTradeTest, AnInstalledEngineMovesAndLeavesTheGiversShip)
{
    FitSkiff();
    CComponent* const engine = GiveTo(0, kEngine);
    Ana()->AutoEquipShip();
    ASSERT_TRUE(engine->IsInstalled());
    OpenTrade(0);
    OpenTrade(1);
    Offer(0, 1, engine);
    ASSERT_TRUE(engine->IsMarkedForTrade()) << "an installed engine may be offered";
    Pick(1, 0);
    Pick(0, 1);
    EXPECT_EQ(NoticeOf(0), "<0xFFAAAAAA>Trade Successful");
    EXPECT_EQ(HeldIds(1), std::vector<int32_t>{kEngine});
    EXPECT_FALSE(engine->IsInstalled()) << "uninstalled at the giver";
    // The engine was given as unused, so the used state seen here comes from its being installed
    // and traded.
    EXPECT_TRUE(engine->IsUsed());
    EXPECT_TRUE(Ana()->GetShip()->GetHull() != nullptr) << "the hull stays";
}

// Ana agreed to what Bo was offering when she picked him. Whatever Bo then does to his offer must
// undo her pick, otherwise his own pick could close a trade on goods she has not seen.
TEST_F(HubTradeTest, AChangeOfTheGoodsWithdrawsTheAgreementThatWaitsOnThem)
{
    struct SRow
    {
        const char* name;
        // Takes the spare component because the row that fills a slot needs one that is in Bo's
        // inventory but not yet offered; the other rows ignore it.
        std::function<void(CComponent*)> change;
    };
    const std::vector<SRow> rows{
        {"a slot filled", [this](CComponent* spare) { this->Offer(1, 1, spare); }},
        {"the money", [this](CComponent*) { this->OfferMoney(1, 20); }},
        {"a slot cleared",
         [this](CComponent*)
         {
             this->Click(this->Trade(1).GetSlotButton(0));
             this->Click(this->Trade(1).GetClearButton());
         }},
        {"the trade screen left", [this](CComponent*) { this->Click(this->Trade(1).GetTradeBack()); }},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        for (const int32_t slot : {0, 1})
        {
            PlayerIn(slot)->ClearInventory();
            Menu(slot).ShowScreen(HUB_MAIN);
            OpenTrade(slot);
        }
        Offer(1, 0, GiveTo(1, kShield));
        // Given before Ana picks, so the row's own change is the one thing that happens to Bo's
        // side during her wait.
        CComponent* const spare = GiveTo(1, kBattery);
        Pick(0, 1);
        ASSERT_TRUE(Trade(0).IsWaitPopupOpen());
        row.change(spare);
        EXPECT_FALSE(Trade(0).IsWaitPopupOpen());
        EXPECT_EQ(NoticeOf(0), "<0xFFAAAAAA>Trade Goods Changed");
        EXPECT_EQ(Trade(0).GetPartner(), -1) << "Ana must pick again";
        CloseNoticeOf(0);
        // The rows leave Bo on different screens, the last one outside the trade screen, so he is
        // brought in again by the same path before he picks.
        Menu(1).ShowScreen(HUB_MAIN);
        OpenTrade(1);
        Pick(1, 0);
        EXPECT_TRUE(Trade(1).IsWaitPopupOpen()) << "Bo's pick waits: Ana's was withdrawn";
        EXPECT_EQ(HeldIds(0), std::vector<int32_t>{});
        // Leaving the trade screen withdraws Bo's own pick, so the next row does not begin with
        // him already waiting for Ana.
        Click(Trade(1).GetTradeBack());
        EXPECT_EQ(Trade(1).GetPartner(), -1);
    }
}

// However the wait popup goes away here, the pick has to go with it. A pick that outlived its
// popup would let Bo complete a trade that Ana believes she has given up.
TEST_F(HubTradeTest, EveryWayOutOfTheWaitWithdrawsThePick)
{
    struct SRow
    {
        const char* name;
        std::function<void()> leave;
    };
    const std::vector<SRow> rows{
        {"the popup's Cancel", [this]() { this->Answer(*this->Trade(0).GetWaitPopup(), 1); }},
        {"a secondary release on the popup",
         [this]()
         {
             Corvath::SPointerEvent release{};
             release.m_Button = 1;
             this->Trade(0).GetWaitPopup()->FireEvent(Corvath::kPointerCode, Corvath::POINTER_RELEASED,
                                                      &release);
         }},
        {"a secondary release beside the popup",
         [this]()
         {
             Corvath::SPointerEvent release{};
             release.m_Button = 1;
             // Sent to the interface's root instead of the popup. One release must close one
             // thing: going on to the trade screen would throw Ana out of the trade along with the
             // wait.
             this->Menu(0).GetInterface().FireEvent(Corvath::kPointerCode, Corvath::POINTER_RELEASED,
                                                    &release);
             EXPECT_TRUE(this->Menu(0).IsScreenVisible(HUB_TRADE)) << "the release closed only the popup";
         }},
        {"the menu's screens reset", [this]() { this->Menu(0).ResetScreens(); }},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        for (const int32_t slot : {0, 1})
        {
            Menu(slot).ShowScreen(HUB_MAIN);
            OpenTrade(slot);
        }
        // The 30 make a surviving pick visible: if Ana's pick still stood, Bo's would complete the
        // trade and leave her with 970 instead of 1000.
        OfferMoney(0, 30);
        Pick(0, 1);
        ASSERT_TRUE(Trade(0).IsWaitPopupOpen());
        row.leave();
        EXPECT_FALSE(Trade(0).IsWaitPopupOpen());
        EXPECT_EQ(Trade(0).GetPartner(), -1);
        Pick(1, 0);
        EXPECT_EQ(Ana()->GetMoney(), 1'000) << "Bo's later pick exchanges nothing";
        EXPECT_TRUE(Trade(1).IsWaitPopupOpen());
        Answer(*Trade(1).GetWaitPopup(), 1);
        Click(Trade(0).GetTradeBack());
    }
}

// Picks name a partner by slot number, and a slot can be filled again by somebody else. A pick
// left standing would then point at a player Ana did not choose, so it has to be cleared even when
// no popup shows it.
TEST_F(HubTradeTest, ThePartnerLeavingClearsEveryPickThatNamesIt)
{
    for (const bool waiting : {true, false})
    {
        SCOPED_TRACE(waiting ? "while the popup waits" : "with the popup gone");
        // The first round removes Bo, so the second has to bring him back before he can be picked.
        if (PlayerIn(1) == nullptr)
        {
            JoinAs(1, "Bo");
            m_Hub->CloseNotice();
        }
        Menu(0).ShowScreen(HUB_MAIN);
        OpenTrade(0);
        Pick(0, 1);
        ASSERT_TRUE(Trade(0).IsWaitPopupOpen());
        if (!waiting)
        {
            // The popup taken away without a withdrawal leaves the pick standing.
            Trade(0).GetWaitPopup()->RemoveFromParent();
            ASSERT_EQ(Trade(0).GetPartner(), 1);
        }
        m_Hub->RemovePlayer(1, false);
        EXPECT_EQ(Trade(0).GetPartner(), -1);
        EXPECT_FALSE(Trade(0).IsWaitPopupOpen());
        // The notice replaces a wait that was on screen. Without a popup the pick is dropped
        // silently.
        EXPECT_EQ(NoticeOf(0), waiting ? "<0xFFAAAAAA>Player no longer exists!" : "(no notice)");
        EXPECT_FALSE(Trade(0).GetPartnerButton(1)->IsVisible()) << "the slot's button goes with its player";
        if (waiting)
        {
            CloseNoticeOf(0);
        }
    }
}

// Both refusals happen in the choice when the row is clicked. The fitted hull is still listed
// among the inventory rows, and the marked engine as well, so the list alone does not keep them
// out of the offer.
TEST_F(HubTradeTest, TheChoiceRefusesTheFittedHullAndAComponentOfferedTwice)
{
    CHullComponent* const hull = FitSkiff();
    CComponent* const engine = GiveTo(0, kEngine);
    OpenTrade(0);
    Offer(0, 0, engine);
    struct SRow
    {
        const char* name;
        size_t slot;
        const CComponent* component;
        const char* notice;
    };
    const SRow rows[] = {
        {"the fitted hull", 1, hull, "<0xFFAAAAAA>This Hull is equipped!"},
        {"a marked component into another slot", 1, engine, "<0xFFAAAAAA>Item marked for Trade!"},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        Offer(0, row.slot, row.component);
        EXPECT_EQ(NoticeOf(0), row.notice);
        EXPECT_TRUE(Menu(0).IsScreenVisible(HUB_TRADE_CHOOSE)) << "the notice opens over the choice";
        // The engine must stay in slot 0 and slot 1 must stay empty; moving it to the new slot
        // would also avoid a double offer, but that is not the rule here.
        EXPECT_EQ(Trade(0).GetOffer().m_Components[0], engine) << "the offer stays";
        EXPECT_EQ(Trade(0).GetOffer().m_Components[1], nullptr);
        CloseNoticeOf(0);
        Click(Trade(0).GetChooseBack());
    }
}

TEST_F(HubTradeTest, TheMoneyArrowsStayBetweenZeroAndTheOwnMoney)
{
    struct SRow
    {
        const char* name;
        uint32_t money;
        // Column 0 steps by a million and column 6 by one, each column a tenth of the one to its
        // left.
        std::vector<std::pair<size_t, bool>> presses; // column, up
        uint32_t edited;
        const char* digits;
    };
    // An arrow that would pass a limit lands on the limit instead of being ignored: with 1234, two
    // presses of a thousand give 1000 and then 1234, not 2000. Downwards, 10 - 100 has to end at
    // 0; the amount is unsigned, so a plain subtraction would wrap to a huge number.
    const SRow rows[] = {
        {"a hundred and two units", 1'000, {{4, true}, {6, true}, {6, true}}, 102, "0000102"},
        {"up never passes the own money", 1'234, {{3, true}, {3, true}}, 1'234, "0001234"},
        {"down stops at zero", 1'000, {{5, true}, {4, false}}, 0, "0000000"},
        {"down by exactly the amount ends at zero", 1'000, {{5, true}, {5, false}}, 0, "0000000"},
        {"the top column steps a million", 5'000'000, {{0, true}, {6, true}, {0, false}}, 1, "0000001"},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        Ana()->SetMoney(static_cast<int32_t>(row.money));
        // The last row needs 5000000, more than the 1000000 at which a receiver ends in the
        // exchange test, so the maximum is raised before the money is set for the row.
        m_Campaign->GetShop().m_MaximumMoney = 10'000'000;
        Ana()->SetMoney(static_cast<int32_t>(row.money));
        Menu(0).ShowScreen(HUB_MAIN);
        OpenTrade(0);
        Click(Trade(0).GetMoneyButton());
        for (const auto& [column, up] : row.presses)
        {
            Click(up ? Trade(0).GetUpArrow(column) : Trade(0).GetDownArrow(column));
        }
        EXPECT_EQ(Trade(0).GetEditedMoney(), row.edited);
        std::string digits;
        for (size_t column = 0; column < kTradeMoneyColumns; ++column)
        {
            const std::string text = TextOf(Trade(0).GetDigit(column));
            ASSERT_TRUE(text.starts_with("<0xFFAAAAAA>")) << text;
            // The colour prefix is 12 characters long and the digit follows it. The check above
            // stops the test first if the prefix is missing, so the cut does not run past the end
            // of a short text.
            digits += text.substr(12);
        }
        EXPECT_EQ(digits, row.digits);
        // Back drops the edited amount, where OK would have put it into the offer. The edit works
        // on its own copy, which is loaded from the offer each time the money screen opens.
        Click(Trade(0).GetMoneyBack());
        EXPECT_EQ(Trade(0).GetOffer().m_Money, 0u) << "back keeps the offered amount";
        EXPECT_EQ(TextOf(Trade(0).GetMoneyLabel()), "<0xFFAAAAAA>0");
        Click(Trade(0).GetMoneyButton());
        EXPECT_EQ(Trade(0).GetEditedMoney(), 0u) << "and the edit starts from it again";
        Click(Trade(0).GetMoneyBack());
        Click(Trade(0).GetTradeBack());
    }
}

TEST_F(HubTradeTest, ThePartnerButtonsShowEveryPlayerWithAProfile)
{
    Tap(2, kStart); // slot 2 joins but has no profile yet
    OpenTrade(0);
    struct SRow
    {
        size_t slot;
        bool buttonShown;
        bool enabled;
        const char* caption;
        uint32_t colour;
    };
    // A slot shows either its button or its label. Ana's own button is shown but disabled, since
    // she cannot trade with herself; slot 2 has a player without a profile and looks like the
    // empty slot 3. The caption and colour of the hidden buttons are not compared.
    const SRow rows[] = {
        {0, true, false, "<0xFF606060>Ana", 0xFFE05030u},
        {1, true, true, "<0xFFAAAAAA>Bo", 0xFF30C0E0u},
        {2, false, false, "", 0},
        {3, false, false, "", 0},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.slot);
        Corvath::IFrame* const button = Trade(0).GetPartnerButton(row.slot);
        EXPECT_EQ(button->IsVisible(), row.buttonShown);
        EXPECT_EQ(Trade(0).GetPartnerLabel(row.slot)->IsVisible(), !row.buttonShown);
        EXPECT_EQ(TextOf(Trade(0).GetPartnerLabel(row.slot)),
                  "<0xFF606060>Slot " + std::to_string(row.slot + 1));
        if (!row.buttonShown)
        {
            continue;
        }
        EXPECT_EQ(button->IsEnabled(), row.enabled);
        EXPECT_EQ(ButtonCaption(*button), row.caption);
        const auto* const textured = dynamic_cast<const Corvath::CTexturedButton*>(button);
        ASSERT_NE(textured, nullptr);
        EXPECT_EQ(textured->GetStateColour(0), row.colour) << "the player's colour mark";
    }
    // Ana's trade screen is already open here, so the button has to appear through an update of
    // her menu and not because the screen is opened again.
    Choose(2, "Cy");
    EXPECT_TRUE(Trade(0).GetPartnerButton(2)->IsVisible()) << "a profile chosen shows its button at once";
    EXPECT_EQ(ButtonCaption(*Trade(0).GetPartnerButton(2)), "<0xFFAAAAAA>Cy");
    EXPECT_EQ(dynamic_cast<const Corvath::CTexturedButton*>(Trade(0).GetPartnerButton(2))->GetStateColour(0),
              0xFFD040C0u);
    Menu(1).GetProfile()->m_Colour1 = 0xFF123456u;
    // Writing to the profile tells no menu about it. This call carries the new colour to the
    // partner buttons of the other players.
    m_Hub->RefreshPlayerColours();
    EXPECT_EQ(dynamic_cast<const Corvath::CTexturedButton*>(Trade(0).GetPartnerButton(1))->GetStateColour(0),
              0xFF123456u)
        << "a new colour of Bo's repaints his mark in Ana's menu";
}

// The shop can take a component away while it is on offer. The offer must let go of it at that
// moment, and Bo, who agreed to get it, has to be told as if Ana had changed the offer herself.
TEST_F(HubTradeTest, ASoldComponentLeavesTheOfferAndWithdrawsTheAgreement)
{
    CComponent* const engine = GiveTo(0, kEngine);
    OpenTrade(0);
    Offer(0, 0, engine);
    OpenTrade(1);
    Pick(1, 0);
    ASSERT_TRUE(Trade(1).IsWaitPopupOpen());
    Menu(0).ShowScreen(HUB_MAIN);
    OpenShopSell();
    // The engine leaves Ana's inventory here, so the checks below read the offer and the captions
    // and no longer use the engine itself.
    Sell(engine);
    EXPECT_EQ(HeldIds(0), std::vector<int32_t>{});
    EXPECT_EQ(Trade(0).GetOffer().m_Components[0], nullptr);
    EXPECT_EQ(OfferTexts(0), EmptyOfferTexts());
    EXPECT_FALSE(Trade(1).IsWaitPopupOpen());
    EXPECT_EQ(NoticeOf(1), "<0xFFAAAAAA>Trade Goods Changed");
}

// With Bo on another computer the host decides: every change of Ana's offer and her pick go to it, and its
// answer ends the wait.
TEST_F(HubTradeTest, ATradeWithAPlayerOfAnotherComputerIsAskedOfTheHost)
{
    SetNetworked(true, 2);
    Menu(1).SetRemote(true);
    CComponent* const engine = GiveTo(0, kEngine);
    GiveTo(0, kBattery);
    OpenTrade(0);
    // Cleared after the screen is open, so the list holds what the offers and the pick send and
    // nothing from the setup.
    m_Net.m_Sent.clear();
    Offer(0, 1, engine);
    OfferMoney(0, 100);
    Pick(0, 1);
    EXPECT_EQ(m_Net.m_Sent,
              (std::vector<std::string>{"trade 0 offer 1 0", "trade 0 offer 4 100", "trade 0 pick 1 0"}))
        << "the engine is inventory index 0 (kept by id); the money and the pick follow";
    EXPECT_TRUE(Trade(0).IsWaitPopupOpen());

    struct SRow
    {
        const char* name;
        const char* text;
        bool offerKept;
    };
    const SRow rows[] = {
        {"a withdrawal keeps the offer", "Trade Goods Changed", true},
        {"the exchange made at the host clears it", "Trade Successful", false},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The first row ends the wait but keeps the offer, so the second can pick again without
        // offering anything anew.
        if (!Trade(0).IsWaitPopupOpen())
        {
            Pick(0, 1);
        }
        m_Net.m_Sent.clear();
        Trade(0).OnHostAnswer(true, "");
        EXPECT_TRUE(Trade(0).IsWaitPopupOpen()) << "a wait answer changes nothing";
        // The answer settles the menu's side alone. No goods move here, even on success: the new
        // holdings have to come from the host, and changing them here too could count the trade
        // twice.
        Trade(0).OnHostAnswer(false, row.text);
        EXPECT_FALSE(Trade(0).IsWaitPopupOpen());
        EXPECT_EQ(Trade(0).GetPartner(), -1);
        EXPECT_EQ(NoticeOf(0), std::string("<0xFFAAAAAA>") + row.text);
        EXPECT_EQ(Trade(0).GetOffer().m_Components[1] == engine, row.offerKept);
        EXPECT_EQ(engine->IsMarkedForTrade(), row.offerKept);
        EXPECT_EQ(m_Net.m_Sent, std::vector<std::string>{}) << "the host needs no word of what it did";
        CloseNoticeOf(0);
    }
    // The success row cleared the offer and the mark, but the engine is still in Ana's inventory,
    // so it can be offered once more for the Cancel check.
    Offer(0, 0, engine);
    Pick(0, 1);
    m_Net.m_Sent.clear();
    Answer(*Trade(0).GetWaitPopup(), 1);
    EXPECT_EQ(m_Net.m_Sent, std::vector<std::string>{"trade 0 cancel 0 0"})
        << "giving up the wait tells the host";
}

// Two players of the host in a networked game exchange here; the host hears both offers end, so that the
// other computers get both new records, also of the side that offered nothing.
TEST_F(HubTradeTest, AnExchangeOfTwoHostPlayersTellsTheHostOfBothEmptiedOffers)
{
    SetNetworked(true, 2);
    CComponent* const engine = GiveTo(0, kEngine);
    OpenTrade(0);
    OpenTrade(1);
    Offer(0, 0, engine);
    Pick(1, 0);
    // Cleared between the two picks, so the list below is what the exchange itself sends.
    m_Net.m_Sent.clear();
    Pick(0, 1);
    EXPECT_EQ(NoticeOf(0), "<0xFFAAAAAA>Trade Successful");
    EXPECT_EQ(HeldIds(1), std::vector<int32_t>{kEngine});
    // 4294967295 is the largest 32-bit value and stands where an inventory index would, for a slot
    // that is now empty. Ana's slot 0 and money are reported, and for Bo the money as 0 although
    // he offered none, so that his side is heard of too.
    EXPECT_EQ(m_Net.m_Sent, (std::vector<std::string>{"trade 0 offer 0 4294967295", "trade 0 offer 4 0",
                                                      "trade 1 offer 4 0"}))
        << "no pick goes to the host: both players are here";
}

// A client's copy of the player is replaced by the host's after every decision; the offer finds its
// components again among the marked ones.
TEST_F(HubTradeTest, TheOfferFollowsAReloadOfTheInventory)
{
    CComponent* const engine = GiveTo(0, kEngine);
    GiveTo(0, kBattery);
    CComponent* const shield = GiveTo(0, kShield);
    OpenTrade(0);
    // The slots are filled out of order and the battery is left out, so refilling the offer from
    // slot 0 upwards, or taking unmarked components, would be noticed.
    Offer(0, 3, engine);
    Offer(0, 0, shield);
    Corvath::NetPacket saved;
    ASSERT_TRUE(Ana()->SaveState(saved, 0));
    const std::span<const uint8_t> bytes = saved.GetBytes();
    Corvath::NetPacket reader(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    // Loading replaces the inventory's components, so the engine and shield pointers must not be
    // used from here on; the checks compare ids instead. The marks travel in the saved state, and
    // the offer depends on that to find its goods.
    ASSERT_TRUE(Ana()->LoadState(reader, 0));
    // The old addresses may name other components now (the allocator reuses them): only the marks tell.
    Trade(0).OnInventoryReloaded();
    ASSERT_NE(Trade(0).GetOffer().m_Components[3], nullptr);
    ASSERT_NE(Trade(0).GetOffer().m_Components[0], nullptr);
    EXPECT_EQ(Trade(0).GetOffer().m_Components[3]->GetDesc().m_Id, kEngine);
    EXPECT_EQ(Trade(0).GetOffer().m_Components[0]->GetDesc().m_Id, kShield);
    EXPECT_EQ(Trade(0).GetOffer().m_Components[1], nullptr);
    EXPECT_EQ(TextOf(Trade(0).GetSlotCaption(3)), "<0xFFAAAAAA>Thruster");
    // Leaving the screen clears the marks through the offer's own pointers. If those still named
    // the old components, the new ones would stay marked and could not be offered again.
    Click(Trade(0).GetTradeBack());
    for (int32_t index = 0; index < Ana()->GetInventoryCount(); ++index)
    {
        EXPECT_FALSE(Ana()->GetInventoryComponent(index)->IsMarkedForTrade()) << "the new copies unmarked";
    }
}

} // namespace
} // namespace HubTesting
