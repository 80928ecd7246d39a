/*
 * Checks the player's HUD at three levels. The value functions are tested alone on tables of
 * numbers, colours, image names and viewports. The HUD is then built for a screen slot and fed
 * directly, and last it is owned by a player whose ship, money and powerups drive it. The fixture
 * supplies the game time and the money limit through callbacks, so a test can change them after
 * the HUD is made. Powerup timers change their text when UpdatePowerupTimers is called, not when
 * the time moves.
 */
#include "Menu/PlayerHud/PlayerMissionMenu.h"
#include "Menu/PlayerHud/PlayerHudValues.h"

#include "../MenuTime.h"
#include "../NamedTexture.h"
#include "PlayerDoubles.h"

#include "Interface/Control/ProgressBar.h"
#include "Interface/Control/StaticImage.h"
#include "Interface/Control/StaticModel.h"
#include "Interface/Control/StaticText.h"
#include "Interface/Interface.h"
#include "Interface/Screen.h"
#include "System/SystemClock.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace
{

// A component of the kind with its icon named.
template <class Component, class... Extra>
std::unique_ptr<Component> WithIcon(const std::string& icon, Extra... extra)
{
    SComponentDesc desc;
    desc.m_Stats.m_Weight = 0.0f;
    desc.m_Icon = icon;
    // The extra arguments follow the description into the constructor: a turret is given 1, an
    // active artifact its ability description.
    return std::make_unique<Component>(desc, extra...);
}

class PlayerMissionMenuTest : public testing::Test
{
protected:
    std::unique_ptr<CPlayerMissionMenu> Make(uint32_t slot, int32_t width = 800, int32_t height = 600)
    {
        SPlayerHudSetup setup;
        setup.m_Clock = &m_Clock;
        setup.m_Width = width;
        setup.m_Height = height;
        setup.m_Load = LoadNamedTexture;
        // Both callbacks read the fixture's member when they are called, so a value set after Make
        // still counts. They hold the fixture's address, so the HUD must not outlive the test.
        setup.m_MaxMoney = [this]() { return m_MaxMoney; };
        setup.m_GameTime = [this]() { return m_GameTime; };
        return std::make_unique<CPlayerMissionMenu>(slot, setup);
    }

    // A powerup that ends at the game time given, as the ship's own record of it.
    static CPowerEffect MakePowerup(int32_t kind, double endsAt)
    {
        CPowerEffect powerup(kind, 1.0f, 0.0f);
        powerup.SetExpiresAt(endsAt);
        return powerup;
    }

    // The clock is constructed from this, so it has to be declared first.
    MenuTime m_Time;
    Corvath::SystemClock m_Clock{m_Time};
    double m_GameTime = 0.0;
    // Empty stands for no maximum at all, which is different from a maximum of 0.
    std::optional<uint32_t> m_MaxMoney;
};

TEST(PlayerHudValuesTest, BarNumbersRoundTheirOwnWayAndStopAt999)
{
    struct SRow
    {
        const char* name;
        bool shield;
        // BatteryLabel takes no maximum, so in the battery rows this column only documents the
        // case: 30 of 25 still reads 30, where the shield stops at 25. The limit of 999 comes on
        // top for both, so a shield of 1500 of 2000 reads 999.
        float value, maximum;
        const char* number;
    };
    const SRow rows[] = {
        {"shield rounds up", true, 12.2f, 50.0f, "13"},
        {"shield stops at its maximum", true, 30.0f, 25.0f, "25"},
        {"battery rounds down", false, 12.8f, 20.0f, "12"},
        {"battery may pass its maximum", false, 30.0f, 25.0f, "30"},
        {"shield above 999", true, 1500.0f, 2000.0f, "999"},
        {"battery above 999", false, 1000.0f, 2000.0f, "999"},
        {"shield at 999", true, 999.0f, 2000.0f, "999"},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        const std::string label = row.shield ? ShieldLabel(row.value, row.maximum, 0xFF112233u)
                                             : BatteryLabel(row.value, 0xFF112233u);
        EXPECT_EQ(label, std::string("<0xFF112233>") + row.number);
    }
}

TEST(PlayerHudValuesTest, BarColoursFollowTheFill)
{
    EXPECT_EQ(ShieldBarColour(0.5f, false), 0xFFFFFF00u) << "half: yellow";
    EXPECT_EQ(BatteryBarColour(0.5f, false), 0xFFD60F7Fu) << "half: pink 214, 15, 127";
    // The second argument is the highlight, which gives white whatever the fill is, here at a half
    // and at a fifth.
    EXPECT_EQ(ShieldBarColour(0.5f, true), 0xFFFFFFFFu);
    EXPECT_EQ(BatteryBarColour(0.2f, true), 0xFFFFFFFFu);
    const uint32_t emptyShield = ShieldBarColour(0.0f, false);
    // The shift binds tighter than the mask, so this is the red byte, and a shift by 8 gives the
    // green one. The channel that should be dark is checked against a small bound, so the ramp's
    // ends need not be exact.
    EXPECT_EQ(emptyShield >> 16 & 0xFFu, 0xFFu) << "empty: red";
    EXPECT_LT(emptyShield >> 8 & 0xFFu, 0x08u);
    const uint32_t fullShield = ShieldBarColour(1.0f, false);
    EXPECT_LT(fullShield >> 16 & 0xFFu, 0x08u) << "full: green";
    EXPECT_EQ(fullShield >> 8 & 0xFFu, 0xFFu);
    const uint32_t fullBattery = BatteryBarColour(1.0f, false);
    EXPECT_GT(fullBattery & 0xFFu, 0xF0u) << "full: near blue";
}

TEST(PlayerHudValuesTest, AMaximumOfZeroLeavesTheBarEmpty)
{
    // A maximum of zero or less gives 0 without a division. Otherwise the fill is value over
    // maximum, held at 1: 5 of 10 gives 0.5, and 50 of 10 gives 1 instead of 5.
    EXPECT_FLOAT_EQ(BarFill(5.0f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(BarFill(5.0f, -3.0f), 0.0f);
    EXPECT_FLOAT_EQ(BarFill(5.0f, 10.0f), 0.5f);
    EXPECT_FLOAT_EQ(BarFill(50.0f, 10.0f), 1.0f);
}

TEST(PlayerHudValuesTest, MoneyShowsItsSevenLowestDigitsOliveAtTheMaximum)
{
    struct SRow
    {
        const char* name;
        uint32_t amount;
        std::optional<uint32_t> maximum;
        const char* digits;
        const char* tag;
    };
    // Shorter amounts are padded with zeros and longer ones lose their leading digits, so
    // 4294967295, the largest a uint32_t holds, shows 4967295. Reaching the maximum is enough for
    // olive: 100 of 100 turns, 99 does not. Without a maximum the colour stays grey for any
    // amount.
    const SRow rows[] = {
        {"seven digits", 1234567, 9999999u, "1234567", "<0xFFAAAAAA>"},
        {"eight digits lose the first", 12345678, std::nullopt, "2345678", "<0xFFAAAAAA>"},
        {"nothing", 0, 100u, "0000000", "<0xFFAAAAAA>"},
        {"one below the maximum", 99, 100u, "0000099", "<0xFFAAAAAA>"},
        {"at the maximum", 100, 100u, "0000100", "<0xFFAAAA00>"},
        {"no campaign", 4294967295u, std::nullopt, "4967295", "<0xFFAAAAAA>"},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        const auto texts = MoneyDigitTexts(row.amount, row.maximum);
        for (size_t i = 0; i < kMoneyDigits; ++i)
        {
            // Each digit is a text of its own and carries its own colour tag.
            EXPECT_EQ(texts[i], std::string(row.tag) + row.digits[i]);
        }
    }
}

TEST(PlayerHudValuesTest, NumbersPastTheTablesHaveNoImage)
{
    EXPECT_EQ(DockActionImage(7), "Data/Menus/dock_gravity_sel.png");
    EXPECT_EQ(DockActionImage(0), "Data/Menus/dock_empty_sel.png");
    // 11 is the last dock action with an image, and 12 and -1 fall off either end. The power kinds
    // have a gap inside their range: 16 has no image, although 17 has one, as the removal test
    // further down shows.
    EXPECT_EQ(DockActionImage(11), "Data/Menus/dock_ccw_sel.png");
    EXPECT_EQ(DockActionImage(12), "");
    EXPECT_EQ(DockActionImage(-1), "");
    EXPECT_EQ(PowerIconImage(9), "Data/Menus/list_power.png");
    EXPECT_EQ(PowerIconImage(14), "Data/Menus/list_partifact.png");
    EXPECT_EQ(PowerIconImage(16), "");
    EXPECT_EQ(PowerIconImage(20), "");
    EXPECT_EQ(PowerIconImage(-5), "");
    EXPECT_EQ(ComponentCircleImage(5), "Data/Menus/Icons/backdrop_circle_ability.png");
    EXPECT_EQ(ComponentCircleImage(7), "");
}

TEST(PlayerHudValuesTest, EachSlotGetsItsQuarterOfTheFourByThreeBand)
{
    struct SRow
    {
        const char* name;
        uint32_t slot;
        int32_t width, height;
        SMenuViewport viewport;
    };
    // The viewports are edges: left, top, right, bottom. At 1280 by 1024 the 4:3 band is 1280 * 3
    // / 4 = 960 high, which leaves 64 rows, 32 above and 32 below. Its halves run from 32 to 512
    // and from 512 to 992. A window wider than 4:3 is not cut: at 1280 by 720 the quarters are
    // plain halves of the window.
    const SRow rows[] = {
        {"4:3 top left", 0, 800, 600, {0, 0, 400, 300}},
        {"4:3 bottom right", 3, 800, 600, {400, 300, 800, 600}},
        {"5:4 top left", 0, 1280, 1024, {0, 32, 640, 512}},
        {"5:4 top right", 1, 1280, 1024, {640, 32, 1280, 512}},
        {"5:4 bottom left", 2, 1280, 1024, {0, 512, 640, 992}},
        {"5:4 bottom right", 3, 1280, 1024, {640, 512, 1280, 992}},
        {"16:9 bottom right", 3, 1280, 720, {640, 360, 1280, 720}},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(HudViewport(row.slot, row.width, row.height), row.viewport);
    }
}

TEST_F(PlayerMissionMenuTest, ControlsSitInwardFromTheSlotsCorner)
{
    for (uint32_t slot = 0; slot < 4; ++slot)
    {
        SCOPED_TRACE(slot);
        const auto hud = Make(slot);
        EXPECT_TRUE(hud->GetScreen()->IsVisible());
        // The signs point from the centre to the slot's corner. Even slots are on the left and
        // slots 0 and 1 on top, with y growing upwards, so subtracting a multiple of the sign
        // moves inward in all four slots.
        const float sx = slot % 2 == 0 ? -1.0f : 1.0f;
        const float sy = slot < 2 ? 1.0f : -1.0f;
        // The interface is 16 high and 16 x 4/3 wide; the container is 0.25 inside it.
        const float cornerX = sx * (16.0f * 4.0f / 3.0f - 0.5f) / 2.0f;
        const float cornerY = sy * 15.5f / 2.0f;
        const Corvath::CTexturedProgressBar* const battery = hud->GetBatteryBar();
        ASSERT_NE(battery, nullptr);
        // For slot 0 the corner is at x = -(21.333 - 0.5) / 2 = -10.417 and y = 7.75, which puts
        // the battery at -8.917 and 2.75.
        EXPECT_NEAR(battery->GetX(), cornerX - sx * 1.5f, 1e-4f);
        EXPECT_NEAR(battery->GetY(), cornerY - sy * 5.0f, 1e-4f);
        EXPECT_FALSE(battery->IsAlongX());
        EXPECT_EQ(battery->IsFillFromStart(), slot < 2) << "bars fill from the window's edge";
        EXPECT_FLOAT_EQ(battery->GetEdge(), 0.4f);
        const Corvath::CStaticImage* const frame = hud->GetPowerupFrame(2);
        // Row 2 lies 9 units in from the corner, at -1.25 for slot 0. The frame is already placed
        // and has its image while it is hidden, since no powerup is listed.
        EXPECT_NEAR(frame->GetY(), cornerY - sy * 9.0f, 1e-4f);
        EXPECT_FALSE(frame->IsVisible());
        EXPECT_EQ(NameOf(frame), "Data/Menus/PowerupBox.png");
        // Money reads left to right on both sides.
        EXPECT_LT(hud->GetMoneyDigit(0)->GetX(), hud->GetMoneyDigit(6)->GetX());
        EXPECT_STREQ(hud->GetMoneyDigit(3)->GetText(), "<0xFFAAAAAA>0");
        EXPECT_EQ(hud->GetPowerupTimer(0)->GetAlignX(), sx < 0.0f ? 1 : 2);
        EXPECT_FALSE(hud->GetPushToTalk()->IsVisible());
        EXPECT_NE(hud->GetCoin(), nullptr);
    }
}

TEST_F(PlayerMissionMenuTest, AFiveByFourWindowUsesQuartersOfTheBand)
{
    const auto hud = Make(2, 1280, 1024);
    EXPECT_EQ(hud->GetViewport(), (SMenuViewport{0, 512, 640, 992}));
    // Resize has to renew the viewport and the layout alike. The interface is now 28.444 wide, so
    // the battery belongs at -13.972 + 1.5 = -12.472; one still laid out for 4:3 would stand at
    // -8.917.
    hud->Resize(1280, 720);
    EXPECT_EQ(hud->GetViewport(), (SMenuViewport{0, 360, 640, 720}));
    // The layout follows the wider interface.
    const float cornerX = -(16.0f * 16.0f / 9.0f - 0.5f) / 2.0f;
    EXPECT_NEAR(hud->GetBatteryBar()->GetX(), cornerX + 1.5f, 1e-3f);
}

TEST_F(PlayerMissionMenuTest, BarsShowFillColourAndNumber)
{
    const auto hud = Make(0);
    hud->SetShield(25.0f, 50.0f);
    EXPECT_FLOAT_EQ(hud->GetShieldBar()->GetValue(), 0.5f);
    EXPECT_EQ(hud->GetShieldBar()->GetFillColor(), 0xFFFFFF00u);
    EXPECT_STREQ(hud->GetShieldLabel()->GetText(), "<0xFFFFFF00>25");
    // The state call carries the values as well, so the label turns white at once, without waiting
    // for the next SetShield.
    hud->SetShieldState(true, 25.0f, 50.0f);
    EXPECT_STREQ(hud->GetShieldLabel()->GetText(), "<0xFFFFFFFF>25");
    hud->SetShield(10.0f, 50.0f);
    EXPECT_EQ(hud->GetShieldBar()->GetFillColor(), 0xFFFFFFFFu) << "the highlight stays until it is cleared";
    // Clearing the highlight brings back the colour for the fill, now 10 of 50.
    hud->SetShieldState(false, 10.0f, 50.0f);
    EXPECT_NE(hud->GetShieldBar()->GetFillColor(), 0xFFFFFFFFu);

    hud->SetBattery(10.0f, 20.0f);
    EXPECT_STREQ(hud->GetBatteryLabel()->GetText(), "<0xFFD60F7F>10");
    hud->SetBattery(4.0f, 0.0f);
    EXPECT_FLOAT_EQ(hud->GetBatteryBar()->GetValue(), 0.0f) << "no maximum: empty";
}

TEST_F(PlayerMissionMenuTest, ThePlayersColourGoesToTheBarsFirstPartAndTheDock)
{
    const auto hud = Make(1);
    hud->SetPlayerColor(0xFF804020u);
    EXPECT_EQ(hud->GetPlayerColor(), 0xFF804020u);
    for (const Corvath::CTexturedProgressBar* bar : {hud->GetShieldBar(), hud->GetBatteryBar()})
    {
        // Only part 0 takes the player's colour. The others asked for here report 0, and the fill
        // colours checked below stay those of the bars.
        EXPECT_EQ(bar->GetPartColor(0), 0xFF804020u);
        EXPECT_EQ(bar->GetPartColor(1), 0u);
        EXPECT_EQ(bar->GetPartColor(12), 0u);
    }
    EXPECT_EQ(hud->GetShieldBar()->GetFillColor(), 0xFF00FF00u);
    EXPECT_EQ(hud->GetBatteryBar()->GetFillColor(), 0xFF33AAFFu);
    EXPECT_EQ(hud->GetDock()->GetColor(), 0xFF804020u);
    // The dock is white at half readiness and takes the colour passed in once readiness reaches 1.
    hud->SetDockReadiness(0.5f, 0xFF804020u);
    EXPECT_EQ(hud->GetDock()->GetColor(), 0xFFFFFFFFu);
    hud->SetDockReadiness(1.0f, 0xFF804020u);
    EXPECT_EQ(hud->GetDock()->GetColor(), 0xFF804020u);
    hud->SetTint(0xFF112233u);
    // The tint keeps its red, green and blue, but its alpha is replaced by A0. It reaches row 99,
    // the last one, although no powerup is listed, so a row that appears later already has the
    // colour.
    EXPECT_EQ(hud->GetPowerupFrame(99)->GetColor(), 0xA0112233u);
}

TEST_F(PlayerMissionMenuTest, MoneyTurnsOliveAtTheCampaignsMaximum)
{
    const auto hud = Make(0);
    hud->SetMoney(12345678);
    EXPECT_STREQ(hud->GetMoneyDigit(0)->GetText(), "<0xFFAAAAAA>2");
    EXPECT_STREQ(hud->GetMoneyDigit(6)->GetText(), "<0xFFAAAAAA>8");
    // Set after the HUD was made, this takes effect at the next SetMoney. 500 is shown as 0000500,
    // so digit 4 is the 5, and at 499 the same digit is a grey 4.
    m_MaxMoney = 500;
    hud->SetMoney(500);
    EXPECT_STREQ(hud->GetMoneyDigit(4)->GetText(), "<0xFFAAAA00>5");
    hud->SetMoney(499);
    EXPECT_STREQ(hud->GetMoneyDigit(4)->GetText(), "<0xFFAAAAAA>4");
}

TEST_F(PlayerMissionMenuTest, TheDockShowsThePlayersComponentsOrTheActionsOwnImage)
{
    const auto hud = Make(0);
    SPlayerRig rig;
    CPlayerShip& ship = rig.m_Record.GetShip();
    ship.SetHull(rig.Hold(MakeHull({126, 126})));
    ship.InstallComponent(0, rig.Hold(WithIcon<CTurretComponent>("gun icon", 1)), false);
    // The weapon groups come from the installed components, so the rebuild has to follow the
    // installation; the assertion makes sure that the first group exists.
    ship.RebuildFromComponents();
    ASSERT_NE(ship.GetWeaponGroup(0), nullptr);

    // The arguments after the player are the action for the large icon and the one for the small
    // icon, with -1 for none. Part 1 is the large icon, on the backdrop in part 0, and part 3 is
    // the small one.
    hud->SetDockIcons(*rig.m_Player, 7, -1);
    EXPECT_EQ(NameOf(hud->GetDockPart(1)), "Data/Menus/dock_gravity_sel.png") << "gravity beam large";
    EXPECT_EQ(NameOf(hud->GetDockPart(3)), "") << "no small icon";
    EXPECT_EQ(NameOf(hud->GetDockPart(2)), "");

    // Action 1 stands for the ship's weapon group 0. The turret is in it, so its own icon is shown
    // instead of the action's image.
    hud->SetDockIcons(*rig.m_Player, 1, 7);
    EXPECT_EQ(NameOf(hud->GetDockPart(1)), "gun icon");
    EXPECT_EQ(NameOf(hud->GetDockPart(0)), "Data/Menus/Icons/backdrop_circle_turret.png");
    EXPECT_EQ(NameOf(hud->GetDockPart(3)), "Data/Menus/dock_gravity_sel.png");

    // These calls build on one another: the large icon falls back to the image of action 2, but
    // the turret backdrop set by the previous call is left as it was.
    hud->SetDockIcons(*rig.m_Player, 2, 1);
    EXPECT_EQ(NameOf(hud->GetDockPart(1)), "Data/Menus/dock_wg2_sel.png") << "group 2 is empty";
    EXPECT_EQ(NameOf(hud->GetDockPart(0)), "Data/Menus/Icons/backdrop_circle_turret.png")
        << "the primary backdrop stays";
    EXPECT_EQ(NameOf(hud->GetDockPart(3)), "gun icon") << "group 1 small";

    // An empty group is treated differently by size: as the large icon it falls back to the
    // action's image, as the small one it shows nothing and clears the gun left from the call
    // before.
    hud->SetDockIcons(*rig.m_Player, 8, 2);
    EXPECT_EQ(NameOf(hud->GetDockPart(1)), "Data/Menus/dock_ability_sel.png") << "no ability";
    EXPECT_EQ(NameOf(hud->GetDockPart(3)), "") << "an empty group has no small icon";
    EXPECT_EQ(NameOf(hud->GetDockPart(2)), "");

    // Numbers past either end of the table are tried for both icons. The image shown before has to
    // be cleared, not kept.
    hud->SetDockIcons(*rig.m_Player, 40, -7);
    EXPECT_EQ(NameOf(hud->GetDockPart(1)), "") << "an action past the table has no image";
    hud->SetDockIcons(*rig.m_Player, -2, 12);
    EXPECT_EQ(NameOf(hud->GetDockPart(1)), "") << "nor one below it";
    EXPECT_EQ(NameOf(hud->GetDockPart(3)), "");
}

TEST_F(PlayerMissionMenuTest, TheAbilityShowsItsArtifactsIconOnTheAbilityCircle)
{
    const auto hud = Make(1);
    SPlayerRig rig;
    CPlayerShip& ship = rig.m_Record.GetShip();
    ship.SetHull(rig.Hold(MakeHull({126, 126})));
    SAbilityDesc dash;
    dash.m_Ability = kAbilityDash;
    auto artifact = WithIcon<CActiveArtifactComponent>("dash icon", dash);
    // Prepared while the test still owns the artifact; the pointer is empty after the move into
    // Hold below.
    artifact->Prepare();
    ship.InstallComponent(1, rig.Hold(std::move(artifact)), false);
    ship.RebuildFromComponents();
    ASSERT_NE(ship.GetAbility(), nullptr);

    hud->SetDockIcons(*rig.m_Player, 8, -1);
    EXPECT_EQ(NameOf(hud->GetDockPart(1)), "dash icon");
    EXPECT_EQ(NameOf(hud->GetDockPart(0)), "Data/Menus/Icons/backdrop_circle_ability.png");
    // A player without a ship shows the actions' own images.
    SPlayerRig shipless;
    // Without a campaign record the player has no ship to look in, so the ability falls back to
    // the action's image and the small weapon group stays empty.
    shipless.m_Player->SetCampaignRecord(nullptr);
    hud->SetDockIcons(*shipless.m_Player, 8, 1);
    EXPECT_EQ(NameOf(hud->GetDockPart(1)), "Data/Menus/dock_ability_sel.png");
    EXPECT_EQ(NameOf(hud->GetDockPart(3)), "");
}

// A player that owns a real HUD: the mission start shows its money and dock, a powerup its ship takes
// shows with the seconds to its end on the game clock and goes when the ship lets it go.
TEST_F(PlayerMissionMenuTest, APlayersOwnHudShowsItsDockMoneyAndPowerupsWithTheirEnd)
{
    auto owned = Make(0);
    // The bare pointer is taken before ownership moves to the rig, as owned is empty afterwards.
    // It is good for as long as the rig's player keeps the HUD.
    CPlayerMissionMenu* const hud = owned.get();
    SPlayerRig rig(nullptr, std::move(owned));
    CPlayerShip& ship = rig.m_Record.GetShip();
    ship.SetHull(rig.Hold(MakeHull({126, 126})));
    ship.InstallComponent(0, rig.Hold(WithIcon<CTurretComponent>("gun icon", 1)), false);
    ship.RebuildFromComponents();
    rig.m_Player->SetMoney(123456);
    rig.m_Player->StartMission();

    EXPECT_EQ(rig.m_Player->GetCurrentAction(), 1);
    EXPECT_EQ(NameOf(hud->GetDockPart(1)), "gun icon");
    EXPECT_EQ(NameOf(hud->GetDockPart(0)), "Data/Menus/Icons/backdrop_circle_turret.png");
    EXPECT_EQ(NameOf(hud->GetDockPart(3)), "");
    // 123456 is padded to 0123456. Adding 4 makes it 0123460, so the last two digits change
    // without a further call on the HUD.
    EXPECT_STREQ(hud->GetMoneyDigit(0)->GetText(), "<0xFFAAAAAA>0");
    EXPECT_STREQ(hud->GetMoneyDigit(1)->GetText(), "<0xFFAAAAAA>1");
    EXPECT_STREQ(hud->GetMoneyDigit(6)->GetText(), "<0xFFAAAAAA>6");
    rig.m_Player->AddMoney(4);
    EXPECT_STREQ(hud->GetMoneyDigit(5)->GetText(), "<0xFFAAAAAA>6");
    EXPECT_STREQ(hud->GetMoneyDigit(6)->GetText(), "<0xFFAAAAAA>0");

    // Picked up at game time 0, it ends at 20; at 3.5 the HUD shows 17 seconds left.
    ship.AddPowerEffect(CPowerEffect(12, 2.0f, 20.0f));
    ASSERT_EQ(hud->GetPowerupCount(), 1u);
    EXPECT_TRUE(hud->GetPowerupFrame(0)->IsVisible());
    EXPECT_EQ(NameOf(hud->GetPowerupIcon(0)), "Data/Menus/list_speed.png");
    // The time left is 20 - 3.5 = 16.5 and is rounded up to 17. Moving the time alone does not
    // change the text; the update does.
    m_GameTime = 3.5;
    hud->UpdatePowerupTimers();
    EXPECT_STREQ(hud->GetPowerupTimer(0)->GetText(), "<0xFFAAAAAA>17");
    // An effect that ends at 20 is already expired at 20 exactly, and the ship takes it off the
    // HUD as it drops it.
    ship.RemoveExpiredPowerEffects(20.0);
    EXPECT_EQ(hud->GetPowerupCount(), 0u);
    EXPECT_FALSE(hud->GetPowerupFrame(0)->IsVisible());

    rig.m_Player->TintHud(0xFF336699u);
    EXPECT_EQ(hud->GetPowerupFrame(0)->GetColor(), 0xA0336699u);
    rig.m_Player->SetTalking(true);
    EXPECT_TRUE(hud->GetPushToTalk()->IsVisible());
    rig.m_Player->ShowHud(false);
    EXPECT_FALSE(hud->GetScreen()->IsVisible());

    // A ship that goes while it holds a powerup takes it off the HUD, which would otherwise point at a
    // deleted record.
    ship.AddPowerEffect(CPowerEffect(17, 2.0f, 20.0f));
    ASSERT_EQ(hud->GetPowerupCount(), 1u);
    // The player lets go of the record first, so it does not reach for the ship while that is
    // destroyed.
    rig.m_Player->SetCampaignRecord(nullptr);
    rig.m_Record.m_Ship.reset();
    EXPECT_EQ(hud->GetPowerupCount(), 0u);
    // Has nothing to walk through now. A row left behind would make this call read a powerup that
    // went with the ship.
    hud->UpdatePowerupTimers();
}

TEST_F(PlayerMissionMenuTest, AShipsPowerupsMoveToTheHudOfItsNewPilot)
{
    auto owned = Make(2);
    CPlayerMissionMenu* const hud = owned.get();
    SPlayerRig rig(nullptr, std::move(owned));
    CPlayerShip& ship = rig.m_Record.GetShip();
    ship.AddPowerEffect(CPowerEffect(9, 1.0f, 20.0f));
    ASSERT_EQ(hud->GetPowerupCount(), 1u);
    // The ship keeps its powerup while it has no pilot; only the HUD row goes. Setting the player
    // again lists it anew, without another AddPowerEffect.
    ship.SetPlayer(nullptr);
    EXPECT_EQ(hud->GetPowerupCount(), 0u);
    ship.SetPlayer(rig.m_Player.get());
    ASSERT_EQ(hud->GetPowerupCount(), 1u);
    EXPECT_EQ(NameOf(hud->GetPowerupIcon(0)), "Data/Menus/list_power.png");
}

TEST_F(PlayerMissionMenuTest, RemovingTheFirstOfThreePowerupsMovesTheOthersUp)
{
    const auto hud = Make(0);
    const CPowerEffect speed = MakePowerup(12, 10.0);
    const CPowerEffect rate = MakePowerup(17, 20.0);
    const CPowerEffect power = MakePowerup(9, 30.0);
    // The loop runs over addresses, so the HUD is given the named records themselves, and
    // RemovePowerup(speed) below passes the same one. The game time is 0, so each end is also the
    // seconds left.
    for (const CPowerEffect* powerup : {&speed, &rate, &power})
    {
        hud->AddPowerup(*powerup);
    }
    hud->UpdatePowerupTimers();
    EXPECT_STREQ(hud->GetPowerupTimer(1)->GetText(), "<0xFFAAAAAA>20");
    EXPECT_TRUE(hud->GetPowerupFrame(2)->IsVisible());

    hud->RemovePowerup(speed);
    EXPECT_EQ(hud->GetPowerupCount(), 2u);
    EXPECT_EQ(NameOf(hud->GetPowerupIcon(0)), "Data/Menus/list_rate.png");
    EXPECT_EQ(NameOf(hud->GetPowerupIcon(1)), "Data/Menus/list_power.png");
    EXPECT_TRUE(hud->GetPowerupFrame(1)->IsVisible());
    EXPECT_FALSE(hud->GetPowerupFrame(2)->IsVisible());
    EXPECT_FALSE(hud->GetPowerupIcon(2)->IsVisible());
    EXPECT_EQ(NameOf(hud->GetPowerupIcon(2)), "");
    for (size_t row = 0; row < 3; ++row)
    {
        // The rows have shifted, so the old texts would stand beside the wrong powerups. They are
        // blanked, and the update below writes 20 and 30 in the new order.
        EXPECT_STREQ(hud->GetPowerupTimer(row)->GetText(), "") << "until the next timer update";
    }
    hud->UpdatePowerupTimers();
    EXPECT_STREQ(hud->GetPowerupTimer(0)->GetText(), "<0xFFAAAAAA>20");
    EXPECT_STREQ(hud->GetPowerupTimer(1)->GetText(), "<0xFFAAAAAA>30");

    hud->RemovePowerup(speed);
    EXPECT_EQ(hud->GetPowerupCount(), 2u) << "one not listed changes nothing listed";
    EXPECT_TRUE(hud->GetPowerupFrame(1)->IsVisible());
}

TEST_F(PlayerMissionMenuTest, APowerupPastTheHundredthRowIsNotListed)
{
    const auto hud = Make(3);
    std::vector<CPowerEffect> powerups;
    powerups.reserve(101);
    for (int i = 0; i < 101; ++i)
    {
        powerups.push_back(MakePowerup(i % 20, -1.0));
    }
    // Starts only when all 101 records are in the vector, so no later push_back can move one that
    // the HUD has been given.
    for (const CPowerEffect& powerup : powerups)
    {
        hud->AddPowerup(powerup);
    }
    EXPECT_EQ(hud->GetPowerupCount(), 100u);
    EXPECT_TRUE(hud->GetPowerupFrame(99)->IsVisible());
    hud->UpdatePowerupTimers();
    // An end of -1 lies before the game time of 0, and the timer shows 0, not a negative number.
    EXPECT_STREQ(hud->GetPowerupTimer(99)->GetText(), "<0xFFAAAAAA>0");
    // Number 100 was never listed, so removing it leaves the count alone. Removing a listed one
    // frees the last row, which stays empty.
    hud->RemovePowerup(powerups[100]);
    EXPECT_EQ(hud->GetPowerupCount(), 100u);
    hud->RemovePowerup(powerups[0]);
    EXPECT_EQ(hud->GetPowerupCount(), 99u);
    EXPECT_FALSE(hud->GetPowerupFrame(99)->IsVisible());
}

TEST_F(PlayerMissionMenuTest, APowerKindPastTheTableIsListedWithoutAnIcon)
{
    const auto hud = Make(1);
    // Covers the three ways to have no icon: above the table, below it, and the gap at 16. The
    // powerup still takes a row with a visible frame.
    const CPowerEffect strange = MakePowerup(25, -1.0);
    const CPowerEffect negative = MakePowerup(-3, -1.0);
    const CPowerEffect weaponCost = MakePowerup(16, -1.0);
    for (const CPowerEffect* powerup : {&strange, &negative, &weaponCost})
    {
        hud->AddPowerup(*powerup);
    }
    EXPECT_EQ(hud->GetPowerupCount(), 3u);
    for (size_t row = 0; row < 3; ++row)
    {
        SCOPED_TRACE(row);
        EXPECT_TRUE(hud->GetPowerupFrame(row)->IsVisible());
        EXPECT_EQ(NameOf(hud->GetPowerupIcon(row)), "");
    }
}

TEST_F(PlayerMissionMenuTest, TheHudHidesAndShowsWithTheMission)
{
    const auto hud = Make(0);
    hud->SetVisible(false);
    EXPECT_FALSE(hud->GetScreen()->IsVisible());
    hud->SetVisible(true);
    EXPECT_TRUE(hud->GetScreen()->IsVisible());
    // The push-to-talk image has its own switch and starts out hidden, so showing the HUD does not
    // bring it up.
    hud->ShowPushToTalk(true);
    EXPECT_TRUE(hud->GetPushToTalk()->IsVisible());
}

} // namespace
