/*
 * Drives the mission overlay with time moved by hand and checks the texts, bars, boxes, notice,
 * backdrops and markers it shows. The fixture chains one time source into a system clock and that
 * into a game clock, and Pass moves them together with the overlay. Tests of elements add them to
 * the game first, then make the menu and call BuildElementDisplays, which fills the control
 * pointers that the checks read. The layout tests need neither game nor menu and call the
 * placement functions directly.
 */
#include "../MenuTime.h"
#include "TestGame.h"
#include "TestMatterObject.h"

#include "Core/GameElement.h"
#include "Core/GameTimerEntry.h"
#include "Core/GameVariable.h"
#include "Menu/MissionMenu/MissionMenu.h"
#include "Menu/MissionMenu/OverlayLayout.h"

#include "Interface/Control/Dialog.h"
#include "Interface/Control/Popup.h"
#include "Interface/Control/ProgressBar.h"
#include "Interface/Control/StaticImage.h"
#include "Interface/Control/StaticText.h"
#include "Interface/Interface.h"
#include "System/GameClock.h"
#include "System/SystemClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <string>

namespace
{

const MenuTextureLoader kNoImages = [](const std::string&)
{ return Corvath::CountedPtr<Corvath::ITexture>(); };

// An overlay of 800 x 600 without images or font over a game whose clock runs with the test's time.
class MissionMenuTest : public testing::Test
{
protected:
    // The setup must hold the clock's address before the game is made from it. m_Clock already
    // exists here, since members with initialisers are constructed before this body runs.
    MissionMenuTest()
    {
        SGameSetup setup;
        setup.m_Clock = &m_Clock;
        m_Game = std::make_unique<GameTesting::CTestGame>(setup);
        m_Game->GetClock().SetRunning(true);
    }

    // Without a game the menu gets a null pointer and has to do its work from the system clock
    // alone. BuildElementDisplays is a separate call, so a test can add its elements before or
    // after this one.
    void MakeMenu(bool withGame = true, int32_t width = 800, int32_t height = 600)
    {
        m_Menu = std::make_unique<CMissionMenu>(m_Clock, width, height, kNoImages,
                                                Corvath::CountedPtr<Corvath::CFont>(),
                                                withGame ? m_Game.get() : nullptr);
    }

    // Moves the time on by whole frames of at most 1/10 s, the game clock and the overlay with it.
    void Pass(double seconds)
    {
        // Taking 0.1 away again and again leaves a rounding remainder; the bound keeps that from
        // becoming one more tiny frame. Pass(0.25), for example, makes steps of 0.1, 0.1 and 0.05.
        while (seconds > 1e-9)
        {
            const double step = std::min(seconds, 0.1);
            // The order follows the chain: the source moves, the system clock reads it, the game
            // clock reads the system clock, and the overlay comes last so that it works with the
            // new time. Another order would leave something one frame behind.
            m_Time.Advance(step);
            m_Clock.Update();
            m_Game->GetClock().Update();
            m_Menu->UpdateInterface();
            seconds -= step;
        }
    }

    // Elements must be added before BuildElementDisplays runs, since that call gives them their
    // controls. The default link of -1 serves elements that map to nothing.
    SGameElement& AddElement(uint32_t type, uint32_t mapping, int32_t linked = -1)
    {
        SGameElement* const element = m_Game->CreateElement();
        element->m_Type = type;
        element->m_Mapping = mapping;
        element->m_LinkedId = linked;
        return *element;
    }

    // A missing control yields a text that no check expects, so the comparison fails with a
    // readable message instead of reading through null.
    static std::string TextOf(const SGameElement& element)
    {
        return element.m_TextControl != nullptr ? element.m_TextControl->GetText() : "(no text)";
    }

    // The order of declaration sets the lifetimes: destruction runs backwards, so the menu goes
    // before the game it points to, and both go before the clock and the time source.
    MenuTime m_Time;
    Corvath::SystemClock m_Clock{m_Time};
    std::unique_ptr<GameTesting::CTestGame> m_Game;
    std::unique_ptr<CMissionMenu> m_Menu;
};

// Sizes and offsets come out divided by 1.5, and the offset is added to the anchor's point on an
// area from -16 to 16 across and -12 to 12 upwards. For the top left row, 3 and -3 become 2 and
// -2, so x is -16 + 2 = -14 and y is 12 - 2 = 10; the size 12 by 1.5 becomes 8 by 1.
TEST(OverlayLayoutTest, ElementsArePlacedFromTheirAnchorOnTheFourByThreeArea)
{
    struct SRow
    {
        const char* name;
        uint32_t anchor;
        float offsetX, offsetY, width, height;
        float x, y, w, h;
        // In both directions 0 is the near side (left or top), 1 the middle and 2 the far side
        // (right or bottom).
        int32_t alignX, alignY;
    };
    const SRow rows[] = {
        {"top left", ELEMENT_ANCHOR_TOP_LEFT, 3.0f, -3.0f, 12.0f, 1.5f, -14.0f, 10.0f, 8.0f, 1.0f, 0, 0},
        {"centre", ELEMENT_ANCHOR_CENTRE, 0.0f, 0.0f, 6.0f, 3.0f, 0.0f, 0.0f, 4.0f, 2.0f, 1, 1},
        {"bottom right", ELEMENT_ANCHOR_BOTTOM_RIGHT, -1.5f, 1.5f, 3.0f, 3.0f, 15.0f, -11.0f, 2.0f, 2.0f, 2,
         2},
        {"left", ELEMENT_ANCHOR_LEFT, 0.0f, 3.0f, 3.0f, 1.5f, -16.0f, 2.0f, 2.0f, 1.0f, 0, 1},
        {"past the anchors: centre", 9, 0.0f, 0.0f, 3.0f, 1.5f, 0.0f, 0.0f, 2.0f, 1.0f, 1, 1},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        SGameElement element;
        element.m_Anchor = row.anchor;
        element.m_OffsetX = row.offsetX;
        element.m_OffsetY = row.offsetY;
        element.m_Width = row.width;
        element.m_Height = row.height;
        const SElementPlacement placement = PlaceElement(element);
        EXPECT_FLOAT_EQ(placement.m_X, row.x);
        EXPECT_FLOAT_EQ(placement.m_Y, row.y);
        EXPECT_FLOAT_EQ(placement.m_Width, row.w);
        EXPECT_FLOAT_EQ(placement.m_Height, row.h);
        EXPECT_EQ(placement.m_AlignX, row.alignX);
        EXPECT_EQ(placement.m_AlignY, row.alignY);
        // Text is scaled to the placed height, not the element's own: an element 3 high is placed
        // 2 high and gets a scale of 2.
        EXPECT_FLOAT_EQ(placement.m_TextScale, row.h);
        // An anchor past the last has to be reported as 0 and not as the 9 that was put in, so
        // code that uses the result never meets a value out of range.
        EXPECT_EQ(placement.m_Anchor, row.anchor < 9 ? row.anchor : 0u);
    }
}

TEST(OverlayLayoutTest, AWindowTallerThanFourByThreeGetsTheCentredBand)
{
    struct SRow
    {
        const char* name;
        int32_t width, height;
        SMenuViewport viewport;
    };
    // A width of 1280 allows 1280 * 3 / 4 = 960 rows. Of 1024 rows 64 are left over, 32 above and
    // 32 below, so the band runs from 32 to 992. With 961 rows the single spare one halves to 0,
    // and the band starts at the top. Windows wider than 4:3 are not cut.
    const SRow rows[] = {
        {"5:4", 1280, 1024, {0, 32, 1280, 992}},
        {"16:9", 1920, 1080, {0, 0, 1920, 1080}},
        {"4:3", 800, 600, {0, 0, 800, 600}},
        {"4:3 large", 1024, 768, {0, 0, 1024, 768}},
        {"taller by one row", 1280, 961, {0, 0, 1280, 960}},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(OverlayViewport(row.width, row.height), row.viewport);
    }
}

TEST(OverlayLayoutTest, HealthGoesFromRedThroughOliveToGreen)
{
    // Red and green share 254 between them: half health gives 127 (0x7F) to each, and either end
    // gives 254 (0xFE) to one and nothing to the other.
    EXPECT_EQ(HealthBarColour(0.5f), 0xFF7F7F00u);
    EXPECT_EQ(HealthBarColour(0.0f), 0xFFFE0000u);
    EXPECT_EQ(HealthBarColour(1.0f), 0xFF00FE00u);
    // Values outside 0 to 1 are clamped; otherwise a channel could run over into its neighbour in
    // the packed colour.
    EXPECT_EQ(HealthBarColour(3.0f), HealthBarColour(1.0f));
    EXPECT_EQ(HealthBarColour(-1.0f), HealthBarColour(0.0f));
}

TEST_F(MissionMenuTest, AWideWindowUsesAllOfItAndSetsTheWidescreenFlag)
{
    MakeMenu(true, 1920, 1080);
    EXPECT_TRUE(m_Menu->IsWidescreen());
    EXPECT_EQ(m_Menu->GetViewport(), (SMenuViewport{0, 0, 1920, 1080}));
    // Resizing must work out both the flag and the viewport again on a menu that already exists.
    m_Menu->Resize(1280, 1024);
    EXPECT_FALSE(m_Menu->IsWidescreen());
    EXPECT_EQ(m_Menu->GetViewport(), (SMenuViewport{0, 32, 1280, 992}));
    // The backdrops keep to the corners of the interface.
    const float halfWidth = 12.0f * m_Menu->GetInterface().GetAspect();
    // The interface reaches 12 units up and down from its centre, so 12 times the aspect is half
    // its width. Slot 3 belongs in the lower right corner, and the check comes after the resize to
    // show that the backdrop moved with it.
    EXPECT_FLOAT_EQ(m_Menu->GetBackdrop(3)->GetX(), halfWidth);
    EXPECT_FLOAT_EQ(m_Menu->GetBackdrop(3)->GetY(), -12.0f);
}

TEST_F(MissionMenuTest, ATextElementIsPlacedHiddenAndShowsItsText)
{
    SGameElement& element = AddElement(GAME_ELEMENT_TEXT, ELEMENT_MAPS_NOTHING);
    element.m_Anchor = ELEMENT_ANCHOR_TOP_LEFT;
    element.m_OffsetX = 3.0f;
    element.m_OffsetY = -3.0f;
    element.m_Width = 12.0f;
    element.m_Height = 1.5f;
    element.m_Text = "Hold on";
    MakeMenu();
    m_Menu->BuildElementDisplays(*m_Game);

    // The element is given a pointer to its control, which the test only reads. The control starts
    // hidden, and its position follows the same arithmetic as the top left row of the placement
    // table.
    const Corvath::CStaticText* const text = element.m_TextControl;
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->IsVisible());
    EXPECT_EQ(text->GetAnchor(), Corvath::ANCHOR_NORTH_WEST);
    EXPECT_FLOAT_EQ(text->GetX(), -14.0f);
    EXPECT_FLOAT_EQ(text->GetY(), 10.0f);
    EXPECT_FLOAT_EQ(text->GetWidth(), 8.0f);
    EXPECT_FLOAT_EQ(text->GetHeight(), 1.0f);
    EXPECT_EQ(text->GetAlignX(), 0);
    EXPECT_EQ(text->GetAlignY(), 0);
    EXPECT_FLOAT_EQ(text->GetTextScale(), 1.0f);
    // The colour travels inside the string as a prefix, so each comparison of a text has to
    // include it.
    EXPECT_EQ(TextOf(element), "<0xFFFFFFFF>Hold on");

    // The element's flag and the control's visibility record the same state twice, and
    // SetElementVisible has to keep them in step.
    m_Menu->SetElementVisible(element, true);
    EXPECT_EQ(element.m_Visible, 1u);
    EXPECT_TRUE(text->IsVisible());
    m_Menu->SetElementVisible(element, false);
    EXPECT_EQ(element.m_Visible, 0u);
    EXPECT_FALSE(text->IsVisible());
}

// A timer text has two forms: the bare duration when it is built, and a count of the time left
// once it is visible and updated. The count rounds seconds up, and hours appear in front only when
// there are some.
TEST_F(MissionMenuTest, ATimerTextShowsItsDurationThenCountsDown)
{
    SGameTimerEntry* const timer = m_Game->CreateTimer();
    timer->m_Timer->SetDuration(90.0);
    SGameElement& element = AddElement(GAME_ELEMENT_TEXT, ELEMENT_MAPS_TIMER, timer->m_Id);
    MakeMenu();
    m_Menu->BuildElementDisplays(*m_Game);
    EXPECT_EQ(TextOf(element), "<0xFFFFFFFF>90");

    timer->m_Timer->Start();
    m_Menu->UpdateTimerTexts(*m_Game);
    EXPECT_EQ(TextOf(element), "<0xFFFFFFFF>90") << "a hidden text is not counted down";
    m_Menu->SetElementVisible(element, true);
    m_Menu->UpdateTimerTexts(*m_Game);
    EXPECT_EQ(TextOf(element), "<0xFFFFFFFF>01:30");
    // 90 - 30.5 leaves 59.5 seconds, which round up to 60 and so still read as a full minute.
    Pass(30.5);
    m_Menu->UpdateTimerTexts(*m_Game);
    EXPECT_EQ(TextOf(element), "<0xFFFFFFFF>01:00");
    // Now 58.8 seconds are left, rounded up to 59. Below one minute the minutes shrink to a single
    // 0.
    Pass(0.7);
    m_Menu->UpdateTimerTexts(*m_Game);
    EXPECT_EQ(TextOf(element), "<0xFFFFFFFF>0:59");
    // In all 91.2 seconds have passed, 1.2 more than the timer had, so the count must stop at zero
    // and not go negative.
    Pass(60.0);
    m_Menu->UpdateTimerTexts(*m_Game);
    EXPECT_EQ(TextOf(element), "<0xFFFFFFFF>0:00");

    // 3725.2 rounds up to 3726 seconds, which is 1 hour, 2 minutes and 6 seconds. Starting again
    // must also bring a timer that has run out back to life.
    timer->m_Timer->SetDuration(3725.2);
    timer->m_Timer->Start();
    m_Menu->UpdateTimerTexts(*m_Game);
    EXPECT_EQ(TextOf(element), "<0xFFFFFFFF>1:02:06");
}

TEST_F(MissionMenuTest, ATimerTheGameDroppedIsNoLongerRead)
{
    SGameTimerEntry* const timer = m_Game->CreateTimer();
    timer->m_Timer->SetDuration(10.0);
    SGameElement& element = AddElement(GAME_ELEMENT_TEXT, ELEMENT_MAPS_TIMER, timer->m_Id);
    MakeMenu();
    m_Menu->BuildElementDisplays(*m_Game);
    m_Menu->SetElementVisible(element, true);
    // RemoveTimer hands over ownership and reset() destroys the timer at once, so the pointer the
    // element got when it was built is now dangling. The next update must clear it without reading
    // through it, and leave the last text alone.
    m_Game->RemoveTimer(timer).reset();
    m_Menu->UpdateTimerTexts(*m_Game);
    EXPECT_EQ(TextOf(element), "<0xFFFFFFFF>10");
    EXPECT_EQ(element.m_Timer, nullptr);
}

TEST_F(MissionMenuTest, VariableTextsShowTheTrimmedValueAndMissingLinksShowError)
{
    SVariable* const variable = m_Game->CreateVariable();
    // Values show at most two decimals, without trailing zeros: 2.53333 becomes 2.53, and the
    // later 4.0 becomes just 4.
    variable->m_Value = 2.53333f;
    // Two elements share one variable, so that a single refresh has to reach both of them.
    SGameElement& shown = AddElement(GAME_ELEMENT_TEXT, ELEMENT_MAPS_VARIABLE, variable->m_Id);
    SGameElement& hidden = AddElement(GAME_ELEMENT_TEXT, ELEMENT_MAPS_VARIABLE, variable->m_Id);
    // The test counts on 999 being no id in use. A link that finds nothing gives a red text
    // instead of a value.
    SGameElement& missingVariable = AddElement(GAME_ELEMENT_TEXT, ELEMENT_MAPS_VARIABLE, 999);
    SGameElement& missingTimer = AddElement(GAME_ELEMENT_TEXT, ELEMENT_MAPS_TIMER, 999);
    // No object 5 exists either, yet a text mapped to an object stays empty and does not report an
    // error.
    SGameElement& health = AddElement(GAME_ELEMENT_TEXT, ELEMENT_MAPS_OBJECT, 5);
    MakeMenu();
    m_Menu->BuildElementDisplays(*m_Game);
    EXPECT_EQ(TextOf(shown), "<0xFFFFFFFF>2.53");
    EXPECT_EQ(TextOf(missingVariable), "<0xFFFF0000>Error");
    EXPECT_EQ(TextOf(missingTimer), "<0xFFFF0000>Error");
    EXPECT_EQ(TextOf(health), "");

    m_Menu->SetElementVisible(shown, true);
    variable->m_Value = 4.0f;
    // Visibility plays no part here, unlike with timer texts: `hidden` was never shown and must
    // still change.
    m_Menu->RefreshVariableTexts(*m_Game, *variable);
    EXPECT_EQ(TextOf(shown), "<0xFFFFFFFF>4");
    EXPECT_EQ(TextOf(hidden), "<0xFFFFFFFF>4") << "hidden texts are refreshed too";
}

TEST_F(MissionMenuTest, AHealthBarFollowsItsObjectUntilTheObjectIsGone)
{
    auto object = MakeTestObject();
    object->SetID(7);
    SObjectStats stats;
    // The stats give the full shield and SetShield the present one; a bar shows their ratio, so 50
    // of 50 is 1 and 25 of 50 is 0.5.
    stats.m_Shield = 50.0f;
    object->SetStats(stats);
    object->SetShield(50.0f, false);
    ASSERT_TRUE(m_Game->AddObject(object.get()));
    // The three bars cover an object that exists, an id that no object has, and a mapping that is
    // no object at all. Only the first may change in an update.
    SGameElement& bar = AddElement(GAME_ELEMENT_BAR, ELEMENT_MAPS_OBJECT, 7);
    SGameElement& lost = AddElement(GAME_ELEMENT_BAR, ELEMENT_MAPS_OBJECT, 8);
    SGameElement& plain = AddElement(GAME_ELEMENT_BAR, ELEMENT_MAPS_VARIABLE, 1);
    MakeMenu();
    m_Menu->BuildElementDisplays(*m_Game);
    // The element holds its bar through a base type. The edge and the fill colour need the
    // textured type, and the assertion ends the test if the cast gives null.
    auto* const display = dynamic_cast<Corvath::CTexturedProgressBar*>(bar.m_BarControl);
    ASSERT_NE(display, nullptr);
    EXPECT_FLOAT_EQ(display->GetValue(), 1.0f);
    EXPECT_FLOAT_EQ(display->GetEdge(), 1.0f / 6.0f);

    m_Menu->SetElementVisible(bar, true);
    m_Menu->SetElementVisible(lost, true);
    m_Menu->SetElementVisible(plain, true);
    object->SetShield(25.0f, false);
    m_Menu->UpdateHealthBars(*m_Game);
    EXPECT_FLOAT_EQ(display->GetValue(), 0.5f);
    EXPECT_EQ(display->GetFillColor(), 0xFF7F7F00u) << "half health: red 127, green 127";

    // A bar that never found its object is passed over by the update, so it keeps a full value and
    // a white fill instead of a health colour.
    auto* const lostDisplay = dynamic_cast<Corvath::CTexturedProgressBar*>(lost.m_BarControl);
    ASSERT_NE(lostDisplay, nullptr);
    EXPECT_FLOAT_EQ(lostDisplay->GetValue(), 1.0f);
    EXPECT_EQ(lostDisplay->GetFillColor(), 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(plain.m_BarControl->GetValue(), 1.0f);

    // The game lets go of the object and the object goes: the bar stays as it was.
    ASSERT_TRUE(m_Game->RemoveObject(object.get()));
    // From here the object's memory is gone. An update that still read through bar.m_Object would
    // touch freed memory, so the bar has to drop the pointer and keep its last value of 0.5.
    object.reset();
    m_Menu->UpdateHealthBars(*m_Game);
    EXPECT_FLOAT_EQ(display->GetValue(), 0.5f);
    EXPECT_EQ(bar.m_Object, nullptr);
}

TEST_F(MissionMenuTest, ADestroyedObjectLeavesItsBarAsItWas)
{
    auto object = MakeTestObject();
    object->SetID(7);
    SObjectStats stats;
    stats.m_Shield = 40.0f;
    object->SetStats(stats);
    object->SetShield(40.0f, false);
    ASSERT_TRUE(m_Game->AddObject(object.get()));
    SGameElement& bar = AddElement(GAME_ELEMENT_BAR, ELEMENT_MAPS_OBJECT, 7);
    MakeMenu();
    m_Menu->BuildElementDisplays(*m_Game);
    m_Menu->SetElementVisible(bar, true);
    // The shield falls to 10 of 40 and the object is destroyed before the bar is updated. A bar
    // that still followed it would read 0.25; it must keep the 1 it was built with.
    object->SetShield(10.0f, false);
    object->Destroy();
    m_Menu->UpdateHealthBars(*m_Game);
    EXPECT_FLOAT_EQ(bar.m_BarControl->GetValue(), 1.0f);
    // The object is a local and dies at the end of this test, before the fixture's game, so the
    // game must let go of its pointer first.
    m_Game->RemoveObject(object.get());
}

TEST_F(MissionMenuTest, BoxesAreHiddenFramesWithAThinEdge)
{
    SGameElement& box = AddElement(GAME_ELEMENT_BOX, ELEMENT_MAPS_NOTHING);
    box.m_Anchor = ELEMENT_ANCHOR_BOTTOM;
    MakeMenu();
    m_Menu->BuildElementDisplays(*m_Game);
    ASSERT_NE(box.m_BoxControl, nullptr);
    // A box uses its own control pointer and leaves the one for text null.
    EXPECT_EQ(box.m_TextControl, nullptr);
    EXPECT_FALSE(box.m_BoxControl->IsVisible());
    EXPECT_EQ(box.m_BoxControl->GetAnchor(), Corvath::ANCHOR_SOUTH);
    m_Menu->SetElementVisible(box, true);
    EXPECT_TRUE(box.m_BoxControl->IsVisible());
}

TEST_F(MissionMenuTest, OfTwoLeavesOnlyTheSecondShowsForThreeAndAHalfSecondsAfterIt)
{
    // The notice has to time out with and without a game, so the whole sequence runs once for
    // each.
    for (const bool withGame : {true, false})
    {
        SCOPED_TRACE(withGame ? "with a game" : "without a game");
        MakeMenu(withGame);
        EXPECT_FALSE(m_Menu->IsNoticeShown());
        m_Menu->ShowPlayerDisconnected("Ada");
        EXPECT_TRUE(m_Menu->IsNoticeShown());
        EXPECT_EQ(m_Menu->GetNotice()->GetMessage(), "<0xFFAAAAAA>Ada has disconnected");
        // The notice's text has the whole 15 units inside the dialog's edges.
        EXPECT_FLOAT_EQ(m_Menu->GetNotice()->GetDialog()->GetClientFrame()->GetWidth(), 15.0f);
        EXPECT_GT(m_Menu->GetNotice()->GetWidth(), 15.0f);
        // Alone, the first notice would end at 3.5 s. The second leave at 2.0 s replaces it and
        // starts the time anew, so the end moves to 5.5 s: still shown at 5.3, gone at 5.6.
        Pass(2.0);
        m_Menu->ShowPlayerDisconnected("Bram");
        EXPECT_EQ(m_Menu->GetNotice()->GetMessage(), "<0xFFAAAAAA>Bram has disconnected");
        Pass(3.3);
        EXPECT_TRUE(m_Menu->IsNoticeShown()) << "5.3 s after the first, 3.3 s after the second";
        Pass(0.3);
        EXPECT_FALSE(m_Menu->IsNoticeShown());
        m_Menu->ShowPlayerDisconnected("Cleo");
        EXPECT_TRUE(m_Menu->IsNoticeShown()) << "a later leave shows again";
        // Without this, the next round would build its menu while the old one still exists.
        m_Menu.reset();
    }
}

TEST_F(MissionMenuTest, BackdropsAreTintedAtMostTranslucentAndSlotsPastFourAreIgnored)
{
    MakeMenu();
    m_Menu->SetPlayerBackdropColor(1, 0xFF123456u);
    // The colour is kept and only the alpha is lowered. It is not scaled: 0xFF becomes 0xA0, but
    // 0x40 becomes 0, where scaling would have left 0x28.
    EXPECT_EQ(m_Menu->GetBackdrop(1)->GetColor(), 0xA0123456u);
    m_Menu->SetPlayerBackdropColor(2, 0x40FFFFFFu);
    EXPECT_EQ(m_Menu->GetBackdrop(2)->GetColor(), 0x00FFFFFFu);
    m_Menu->ShowPlayerBackdrop(1, false);
    EXPECT_FALSE(m_Menu->GetBackdrop(1)->IsVisible());
    // Slots run from 0 to 3, so 4 and -1 lie just outside on either side. Both calls must do
    // nothing, and the getter answers null.
    m_Menu->SetPlayerBackdropColor(4, 0xFF000000u);
    m_Menu->ShowPlayerBackdrop(-1, false);
    EXPECT_EQ(m_Menu->GetBackdrop(4), nullptr);
}

TEST_F(MissionMenuTest, AMarkerFollowsItsPlayerAndPointsAlongTheAngle)
{
    MakeMenu();
    Corvath::CStaticImage* const ring = m_Menu->GetMarkerRing(2);
    ASSERT_NE(ring, nullptr);
    EXPECT_FALSE(ring->IsVisible());
    m_Menu->ShowOffscreenArrow(2, 0xFF00FF00u, {5.0f, -3.0f, 0.0f});
    EXPECT_TRUE(ring->IsVisible());
    EXPECT_EQ(ring->GetColor(), 0xFF00FF00u);
    EXPECT_EQ(m_Menu->GetMarkerArrow(2)->GetColor(), 0xFF00FF00u);
    EXPECT_FLOAT_EQ(ring->GetX(), 5.0f);
    // Showing a marker sets its colour and place; its text stays empty until the first update
    // brings a value.
    EXPECT_STREQ(m_Menu->GetMarkerText(2)->GetText(), "");

    m_Menu->UpdateOffscreenArrow(2, {6.0f, -2.0f, 0.0f}, std::numbers::pi_v<float>, 2.5f);
    EXPECT_FLOAT_EQ(ring->GetX(), 6.0f);
    EXPECT_FLOAT_EQ(ring->GetY(), -2.0f);
    // The control's angle is not the direction itself: a direction of pi gives pi / 2.
    EXPECT_FLOAT_EQ(m_Menu->GetMarkerArrow(2)->GetAngle(), std::numbers::pi_v<float> / 2.0f);
    // The text has its own white prefix and does not take the green of the ring and arrow.
    EXPECT_STREQ(m_Menu->GetMarkerText(2)->GetText(), "<0xFFFFFFFF>2.5");
    m_Menu->HideOffscreenArrow(2);
    EXPECT_FALSE(ring->IsVisible());
    EXPECT_FALSE(m_Menu->GetMarkerRing(0)->IsVisible()) << "other slots are untouched";
}

TEST_F(MissionMenuTest, ThePlayersMarkersAreTheOverlaysOnTheFourThreeArea)
{
    MakeMenu();
    // The calls go through the interface, as a player's would, and the results are read from the
    // menu itself.
    IOffscreenArrows& arrows = *m_Menu;
    // The player scales its ship's offset by this; the 4:3 area is 24 units tall.
    EXPECT_FLOAT_EQ(arrows.GetHalfHeight(), 12.0f);
    // 12 - 2.5 = 9.5, which puts the ring 2.5 units below the top edge.
    arrows.ShowOffscreenArrow(3, 0xFF2060E0u, {0.0f, arrows.GetHalfHeight() - 2.5f, 0.0f});
    EXPECT_TRUE(m_Menu->GetMarkerRing(3)->IsVisible());
    EXPECT_FLOAT_EQ(m_Menu->GetMarkerRing(3)->GetY(), 9.5f);
    arrows.HideOffscreenArrow(3);
    EXPECT_FALSE(m_Menu->GetMarkerRing(3)->IsVisible());
}

} // namespace
