// The customise screens of a hub player menu: what a change stores in the player's profile and whom it
// reaches (the pointer, the menus' colours, the ship's glows), the turning glow pictures and the dock.

#include "HubRig.h"
#include "UserChange.h"

#include "Menu/CampaignMenu/HubCustomize.h"
#include "Menu/Controls/CustomDock.h"
#include "Menu/Controls/DockSounds.h"
#include "Menu/MainMenu/MenuSounds.h"

#include "Input/GamePointer.h"
#include "Interface/Control/Button.h"
#include "Interface/Control/CheckBox.h"
#include "Interface/Control/Dialog.h"
#include "Interface/Control/Slider.h"
#include "Interface/ControlCodes.h"
#include "Interface/Interface.h"

#include <algorithm>

namespace
{
using HubTesting::HubRig;
using HubTesting::TextOf;
using HubTesting::UserMoves;
using HubTesting::UserToggles;
using Glow = CHubCustomize::EGlow;

// Drives slot menus with simulated clicks, slider moves and pointer events, then compares the
// screen, the pointer and the ship with the player's profile. ConfigureCampaign loads the glow
// sets before the menus exist, because the glow sliders take their steps from them. OpenAsAna
// brings slot 0 to the customise screen, after which Customize reaches the controls and ProfileOf
// the stored values. ProfileOf returns the live profile and not a copy, so a test can plant a
// value in it and then open a screen or dialog to see it shown. Advance moves the game clock for
// the turning pictures.
class HubCustomizeTest : public HubRig
{
protected:
    // Three glows and the entry without one, before the menus make their glow sliders.
    void ConfigureCampaign(CampaignTesting::SCampaignFixture&) override
    {
        // The order of the entries fixes the slider steps: ids 11, 12 and 13 stand at steps 0, 1
        // and 2, and the entry without a glow follows at step 3 and is stored as -1.
        ASSERT_TRUE(m_Profiles->ReadGlowSetsText(
            "<glowset>\n<entry>\nid = 11\n</entry>\n<entry>\nid = 12\n</entry>\n<entry>\nid = 13\n</entry>\n"
            "</glowset>\n"));
    }
    CHubCustomize& Customize(const int32_t slot) const { return Menu(slot).GetCustomize(); }
    // The name must belong to an existing profile, since the result of the search is dereferenced
    // at once. A caller that needs the values from before a change has to copy the profile.
    SPlayerProfile& ProfileOf(const std::string& name) const { return *m_Profiles->FindProfile(name); }
    // Slot 0 plays Ana and shows the customise screen.
    void OpenAsAna()
    {
        // The join comes first because the later calls work on the menu of a slot that has a
        // player, and the notice is closed before main button 4 is clicked.
        JoinAs(0, "Ana");
        m_Hub->CloseNotice();
        Click(Menu(0).GetMainButton(4));
    }
    // The game clock moves on by that many seconds.
    void Advance(const double seconds)
    {
        // The frame time has to be set before Update, which is the call that carries it into the
        // game time. The menus notice the new time when a frame runs.
        m_Fixture.SetFrameTime(seconds);
        m_Campaign->GetClock().Update();
    }
};

// Each row plants a sensitivity in the profile, leaves the screen and opens it again, and expects
// the nearest lower slider step while the stored number stays exactly as planted.
TEST_F(HubCustomizeTest, TheScreenShowsTheProfileAndShowingItStoresNothing)
{
    struct SRow
    {
        const char* name;
        float sensitivity;
        int32_t step;
    };
    // A step is worth 0.05 and step 0 stands for 0.05, so 2.5 lies at (2.5 - 0.05) / 0.05 = 49.
    // The value 2.52 gives 49.4 and shows as 49, and 5.05 gives 100, the right end.
    const SRow rows[] = {{"new profile", 2.5f, 49},
                         {"between steps", 2.52f, 49},
                         {"slowest", 0.05f, 0},
                         {"fastest", 5.05f, 100}};
    SPlayerProfile& ana = ProfileOf("Ana");
    // One flag is on and the other off, so that a box which always showed the same state would
    // fail one of the two checks below.
    ana.m_RelativeAim = true;
    ana.m_LockGravity = false;
    OpenAsAna();
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        ana.m_AimSensitivity = row.sensitivity;
        // The screen is already open here, so a round goes back first and then in again. Three
        // rounds would also reveal a value that creeps a little further at every visit.
        for (int again = 0; again < 3; ++again)
        {
            Click(Customize(0).GetBack());
            EXPECT_TRUE(Menu(0).IsScreenVisible(HUB_MAIN));
            Click(Menu(0).GetMainButton(4));
        }
        ASSERT_TRUE(Menu(0).IsScreenVisible(HUB_CUSTOMIZE));
        EXPECT_EQ(Customize(0).GetSensitivity()->GetStep(), row.step);
        // An exact comparison on purpose: if showing the screen wrote the slider's position back,
        // 2.52 would turn into 2.5 here.
        EXPECT_EQ(ana.m_AimSensitivity, row.sensitivity);
        EXPECT_TRUE(Customize(0).GetSensitivity()->IsEnabled());
        EXPECT_EQ(Customize(0).GetOption(CUSTOMIZE_RELATIVE_AIM)->GetState(), 1);
        EXPECT_EQ(Customize(0).GetOption(CUSTOMIZE_LOCK_GRAVITY)->GetState(), 0);
        EXPECT_EQ(Customize(0).GetOption(CUSTOMIZE_LOCK_ATTACK)->GetState(), ana.m_LockAttack ? 1 : 0);
    }
}

// Follows one slider move to both places it must reach: the profile keeps the plain speed, and the
// pointer in use takes 1.3 times that speed without the screen being left.
TEST_F(HubCustomizeTest, TheSensitivitySliderStoresItsSpeedAndSpeedsUpThePointerAtOnce)
{
    struct SRow
    {
        const char* name;
        uint32_t step;
        float sensitivity;
    };
    // The speed is 0.05 + step * 0.05, so step 100 gives 5.05, step 0 gives 0.05 and step 49 gives
    // 2.5. Neighbouring rows differ in their step, which makes every move between them a real
    // change.
    const SRow rows[] = {{"right end", 100, 5.05f}, {"left end", 0, 0.05f}, {"default step", 49, 2.5f}};
    OpenAsAna();
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        UserMoves(*Customize(0).GetSensitivity(), row.step);
        EXPECT_FLOAT_EQ(ProfileOf("Ana").m_AimSensitivity, row.sensitivity);
        EXPECT_FLOAT_EQ(Menu(0).GetPointer()->GetPointer().m_Sensitivity, row.sensitivity * 1.3f);
    }
    // The same product once more as a plain number, 5.05 * 1.3 = 6.565. The rows work out their
    // expectation with the factor, while this line pins the result itself.
    UserMoves(*Customize(0).GetSensitivity(), 100);
    EXPECT_FLOAT_EQ(Menu(0).GetPointer()->GetPointer().m_Sensitivity, 6.565f);
}

TEST_F(HubCustomizeTest, TheAimSensitivityCaptionLightsWhileThePointerIsOverItsSlider)
{
    struct SRow
    {
        const char* name;
        uint32_t event;
        const char* caption;
    };
    // The colour is part of the caption's text as a prefix, so one comparison covers both wording
    // and light. The third row shows that leaving the slider does not stop it from lighting again.
    const SRow rows[] = {{"entered", Corvath::POINTER_ENTERED, "<0xFFFFFFFF>Aim Sensitivity"},
                         {"left", Corvath::POINTER_LEFT, "<0xFFAAAAAA>Aim Sensitivity"},
                         {"entered again", Corvath::POINTER_ENTERED, "<0xFFFFFFFF>Aim Sensitivity"}};
    OpenAsAna();
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        Customize(0).GetSensitivity()->FireEvent(Corvath::kPointerCode, row.event);
        EXPECT_EQ(TextOf(Customize(0).GetSensitivityCaption()), row.caption);
    }
}

// Toggles the boxes one after another and compares all flags with a snapshot taken just before.
// Flags are not put back between rounds, so a later round starts from a profile in which the
// earlier ones are already flipped.
TEST_F(HubCustomizeTest, EachOptionBoxStoresOnlyItsOwnFlag)
{
    OpenAsAna();
    for (size_t option = 0; option < kCustomizeOptionCount; ++option)
    {
        SCOPED_TRACE(option);
        SPlayerProfile& ana = ProfileOf("Ana");
        // A copy, whereas ana refers to the live profile that the toggle changes. With a reference
        // here the comparison would see the same flags on both sides.
        const SPlayerProfile before = ana;
        // Disabled here, so that a box which enabled it would show.
        Customize(0).GetSensitivity()->SetEnabled(false);
        UserToggles(*Customize(0).GetOption(static_cast<ECustomizeOption>(option)));
        for (size_t other = 0; other < kCustomizeOptionCount; ++other)
        {
            const auto flag = static_cast<ECustomizeOption>(other);
            SPlayerProfile copy = before;
            // The toggled flag must be the opposite of its snapshot and the others equal to it,
            // which catches a box wired to a second flag as well as one wired to the wrong flag.
            EXPECT_EQ(ProfileOption(ana, flag),
                      other == option ? !ProfileOption(copy, flag) : ProfileOption(copy, flag))
                << "option " << other;
        }
        EXPECT_FALSE(Customize(0).GetSensitivity()->IsEnabled());
    }
}

// Which colour of slot 2's profile the colour dialog edits.
struct SColourRow
{
    const char* name;
    // True edits m_Colour1, which the menu and the name in profile lists also wear; false edits
    // m_Colour2, which leaves both of them as they were.
    bool primary;
};
// GoogleTest finds this function through the row's namespace and prints the name in its messages.
// Without it a failing parameter would appear as raw bytes.
void PrintTo(const SColourRow& row, std::ostream* out)
{
    *out << row.name;
}

class HubCustomizeColourTest : public HubCustomizeTest, public testing::WithParamInterface<SColourRow>
{
};

// Runs once per colour with three players joined and a fourth slot still at its profile list. Cy
// starts with 0xFFD040C0 as primary and 0xFFFFFFFF as secondary colour, the values the checks
// expect for whichever colour is not edited.
TEST_P(HubCustomizeColourTest, AColourOfSlotTwoRepaintsItsMenuAndThePrimaryOneItsMarksElsewhere)
{
    const SColourRow& row = GetParam();
    JoinAs(0, "Ana");
    JoinAs(1, "Bo");
    JoinAs(2, "Cy");
    // Slot 3 is still choosing: its list shows Cy's entry in Cy's colour.
    Tap(3, kStart);
    ASSERT_TRUE(Menu(3).IsScreenVisible(HUB_PROFILE));
    m_Hub->CloseNotice();
    Click(Menu(2).GetMainButton(4));
    Click(row.primary ? Customize(2).GetPrimaryButton() : Customize(2).GetSecondaryButton());
    ASSERT_NE(Customize(2).GetColourDialog()->GetParent(), nullptr) << "the dialog opened";
    // Read before the sliders move, because the secondary row expects the menu to keep exactly
    // this colour.
    const uint32_t menuBefore = Menu(2).GetColour();
    // The three channels get different values, so swapped sliders would show. Red 0, green 0x12
    // and blue 0x34 join under a full alpha byte to 0xFF001234, and the blue caption reads 52,
    // which is 0x34 in decimal.
    UserMoves(*Customize(2).GetColourSlider(CHubCustomize::COLOUR_RED), 0);
    UserMoves(*Customize(2).GetColourSlider(CHubCustomize::COLOUR_GREEN), 0x12);
    UserMoves(*Customize(2).GetColourSlider(CHubCustomize::COLOUR_BLUE), 0x34);
    const SPlayerProfile& cy = ProfileOf("Cy");
    EXPECT_EQ(row.primary ? cy.m_Colour1 : cy.m_Colour2, 0xFF001234u);
    EXPECT_EQ(row.primary ? cy.m_Colour2 : cy.m_Colour1, row.primary ? 0xFFFFFFFFu : 0xFFD040C0u)
        << "the other colour stays";
    EXPECT_EQ(TextOf(Customize(2).GetColourValue(CHubCustomize::COLOUR_BLUE)), "<0xFFAAAAAA>52");
    EXPECT_EQ(Menu(2).GetColour(), row.primary ? 0xFF001234u : menuBefore);
    EXPECT_EQ(Customize(2).GetGlowPicture(row.primary ? Glow::GLOW_FIRST : Glow::GLOW_SECOND)->GetColor(),
              0xFF001234u);
    std::string cyEntry;
    for (Corvath::CListElement* const entry : Menu(3).GetProfileList()->GetItems())
    {
        // Entries carry the address of their profile, so Cy's is found by identity and not by the
        // text under test. If no entry matched, cyEntry would stay empty and the comparison below
        // would fail.
        if (entry->GetUserPointer() == &cy)
        {
            cyEntry = TextOf(entry->GetLabels().GetNormal());
        }
    }
    EXPECT_EQ(cyEntry, row.primary ? "<0xFF001234>Cy" : "<0xFFD040C0>Cy");
    EXPECT_EQ(Menu(0).GetColour(), ProfileOf("Ana").m_Colour1) << "other menus keep their own colour";
}

// The row's name becomes the end of the test's name, where GoogleTest accepts only letters, digits
// and underscores and wants no duplicates. A new row therefore needs a single unique word.
INSTANTIATE_TEST_SUITE_P(Colours, HubCustomizeColourTest,
                         testing::Values(SColourRow{"primary", true}, SColourRow{"secondary", false}),
                         [](const testing::TestParamInfo<SColourRow>& info) { return info.param.name; });

// Plants a colour, opens its dialog, changes the red and closes the dialog in one of two ways.
// Both ways must hand the edited colour to the ship's glow.
TEST_F(HubCustomizeTest, OpeningTheColourDialogShowsTheColourAndOkDressesTheShip)
{
    struct SRow
    {
        const char* name;
        bool primary;
        bool secondaryRelease;
    };
    const SRow rows[] = {{"primary, Ok", true, false}, {"secondary, right release", false, true}};
    OpenAsAna();
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        SPlayerProfile& ana = ProfileOf("Ana");
        (row.primary ? ana.m_Colour1 : ana.m_Colour2) = 0xFF3366CCu;
        Click(row.primary ? Customize(0).GetPrimaryButton() : Customize(0).GetSecondaryButton());
        Corvath::CDialog& dialog = *Customize(0).GetColourDialog();
        ASSERT_NE(dialog.GetParent(), nullptr);
        const std::pair<CHubCustomize::EColour, const char*> shown[] = {
            {CHubCustomize::COLOUR_RED, "<0xFFAAAAAA>51"},
            {CHubCustomize::COLOUR_GREEN, "<0xFFAAAAAA>102"},
            {CHubCustomize::COLOUR_BLUE, "<0xFFAAAAAA>204"}};
        for (const auto& [colour, text] : shown)
        {
            EXPECT_EQ(TextOf(Customize(0).GetColourValue(colour)), text);
        }
        EXPECT_EQ((row.primary ? ana.m_Colour1 : ana.m_Colour2), 0xFF3366CCu) << "opening stores nothing new";
        UserMoves(*Customize(0).GetColourSlider(CHubCustomize::COLOUR_RED), 255);
        const CPlayerGlow& glow = PlayerIn(0)->GetGlow();
        // Taken after the slider has moved but before the dialog closes. The difference checked
        // below therefore comes from the closing and not from the slider.
        const uint32_t before = row.primary ? glow.GetColour1() : glow.GetColour2();
        if (row.secondaryRelease)
        {
            // Button 1 is the secondary one. The dialog must consume its release, or the same
            // event could also take the player back from the customise screen.
            Corvath::SPointerEvent release{};
            release.m_Button = 1;
            EXPECT_TRUE(dialog.FireEvent(Corvath::kPointerCode, Corvath::POINTER_RELEASED, &release))
                << "consumed";
        }
        else
        {
            Click(Customize(0).GetColourOk());
        }
        EXPECT_EQ(dialog.GetParent(), nullptr);
        EXPECT_TRUE(Menu(0).IsScreenVisible(HUB_CUSTOMIZE)) << "the release closed only the dialog";
        const uint32_t after = row.primary ? glow.GetColour1() : glow.GetColour2();
        EXPECT_NE(after, before);
        // The top byte is masked off, so only red, green and blue count: the red moved to 0xFF in
        // front of the planted 0x66 and 0xCC.
        EXPECT_EQ(after & 0x00FFFFFFu, 0x00FF66CCu) << "the ship's glow wears the edited colour";
    }
}

TEST_F(HubCustomizeTest, TheGlowDialogStoresTheGlowAtTheSlidersStep)
{
    struct SRow
    {
        const char* name;
        Glow glow;
        uint32_t step;
        int32_t id;
    };
    // The first slider opens at step 1 and the second at step 0. The second one goes to step 3
    // before it returns to 0, so its last row is a real move that stores 11.
    const SRow rows[] = {{"first, start", Glow::GLOW_FIRST, 0, 11},
                         {"first, middle", Glow::GLOW_FIRST, 2, 13},
                         {"second, no glow", Glow::GLOW_SECOND, 3, -1},
                         {"second, start", Glow::GLOW_SECOND, 0, 11}};
    ProfileOf("Ana").m_GlowSet1 = 12;
    // No glow set has the id 99. The slider falls back to step 0 for it, yet the profile keeps 99
    // until the player moves the slider.
    ProfileOf("Ana").m_GlowSet2 = 99;
    OpenAsAna();
    Click(Customize(0).GetGlowButton());
    ASSERT_NE(Customize(0).GetGlowDialog()->GetParent(), nullptr);
    EXPECT_EQ(Customize(0).GetGlowSlider(Glow::GLOW_FIRST)->GetStep(), 1);
    EXPECT_EQ(Customize(0).GetGlowSlider(Glow::GLOW_SECOND)->GetStep(), 0) << "an unknown glow starts at 0";
    EXPECT_EQ(ProfileOf("Ana").m_GlowSet2, 99) << "opening stores nothing";
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        UserMoves(*Customize(0).GetGlowSlider(row.glow), row.step);
        const SPlayerProfile& ana = ProfileOf("Ana");
        EXPECT_EQ(row.glow == Glow::GLOW_FIRST ? ana.m_GlowSet1 : ana.m_GlowSet2, row.id);
    }
    Click(Customize(0).GetGlowOk());
    EXPECT_EQ(Customize(0).GetGlowDialog()->GetParent(), nullptr);
}

TEST_F(HubCustomizeTest, ASecondaryReleaseBesideAnOpenDialogClosesOnlyTheDialog)
{
    struct SRow
    {
        const char* name;
        bool glow;
    };
    const SRow rows[] = {{"colour dialog", false}, {"glow dialog", true}};
    OpenAsAna();
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        Click(row.glow ? Customize(0).GetGlowButton() : Customize(0).GetPrimaryButton());
        const Corvath::CDialog* const dialog =
            row.glow ? Customize(0).GetGlowDialog() : Customize(0).GetColourDialog();
        ASSERT_NE(dialog->GetParent(), nullptr);
        Corvath::SPointerEvent release{};
        release.m_Button = 1;
        // Fired at the menu's whole interface and not at the dialog, as for a pointer that is
        // beside it. The first release closes the dialog, and the same event sent again finds none
        // and leads to the main screen.
        Menu(0).GetInterface().FireEvent(Corvath::kPointerCode, Corvath::POINTER_RELEASED, &release);
        EXPECT_EQ(dialog->GetParent(), nullptr);
        EXPECT_TRUE(Menu(0).IsScreenVisible(HUB_CUSTOMIZE));
        Menu(0).GetInterface().FireEvent(Corvath::kPointerCode, Corvath::POINTER_RELEASED, &release);
        EXPECT_TRUE(Menu(0).IsScreenVisible(HUB_MAIN)) << "without a dialog the release goes back";
        // The second release left the customise screen, so it is opened again for the next row.
        Click(Menu(0).GetMainButton(4));
    }
}

// While the player is not ready, the angle of a turning picture equals the game time, with the
// sign reversed for the second glow: at a time of 0.5 they stand at 0.5 and -0.5. Once ready, both
// keep the angle they had.
TEST_F(HubCustomizeTest, AReadyPlayerSeesNoTurningPictures)
{
    struct SRow
    {
        const char* name;
        bool ready;
    };
    // The row that turns comes first, so the ready row starts from an angle other than 0 and would
    // also notice pictures that jump back to 0.
    const SRow rows[] = {{"not ready", false}, {"ready", true}};
    OpenAsAna();
    Click(Customize(0).GetGlowButton());
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        if (row.ready)
        {
            Menu(0).OnReady(false);
            ASSERT_TRUE(Menu(0).IsReady());
            // Whatever the player is shown while ready, nothing on the customise screen turns.
            Menu(0).ShowScreen(HUB_CUSTOMIZE);
        }
        const float before = Customize(0).GetGlowPicture(Glow::GLOW_FIRST)->GetAngle();
        // Kept to prove that time passed. With a clock that stood still, the ready row would pass
        // without testing anything.
        const double start = m_Campaign->GetClock().GetGameTime();
        Advance(0.5);
        Frame();
        const auto turned = static_cast<float>(row.ready ? 0.0 : m_Campaign->GetClock().GetGameTime());
        ASSERT_GT(m_Campaign->GetClock().GetGameTime(), start) << "the clock moved";
        EXPECT_FLOAT_EQ(Customize(0).GetGlowPicture(Glow::GLOW_FIRST)->GetAngle(),
                        row.ready ? before : turned);
        EXPECT_FLOAT_EQ(Customize(0).GetGlowPicture(Glow::GLOW_SECOND)->GetAngle(),
                        row.ready ? -before : -turned);
        EXPECT_FLOAT_EQ(Customize(0).GetCarouselPicture(Glow::GLOW_FIRST, 2)->GetAngle(),
                        row.ready ? before : turned);
        EXPECT_FLOAT_EQ(Customize(0).GetCarouselPicture(Glow::GLOW_SECOND, 1)->GetAngle(), 0.0f)
            << "only the middle pictures turn";
    }
}

// Counts in the dock's parent which events travel on from the dock. An assignment ends at the
// dock, while a refresh plays its sound and goes on to the parent.
TEST_F(HubCustomizeTest, TheDockScreenIsReachedFromActionsAndPlaysItsSounds)
{
    struct SRow
    {
        const char* name;
        uint32_t event;
        uint32_t sound;
        bool consumed;
    };
    const SRow rows[] = {{"assigned", CCustomDock::DOCK_ASSIGNED, kDockAssignedSound, true},
                         {"refreshed", CCustomDock::DOCK_REFRESHED, MENU_SOUND_CLICK, false}};
    OpenAsAna();
    Click(Customize(0).GetActionsButton());
    ASSERT_TRUE(Menu(0).IsScreenVisible(HUB_CUSTOMIZE_DOCK));
    CCustomDock& dock = *Customize(0).GetDock();
    int32_t reachedParent = 0;
    for (const SRow& row : rows)
    {
        // Both handlers are added once, before any event is fired, so an event counts once. The
        // lambda captures nothing and gets the counter through the user pointer, and it returns
        // false so as not to consume the event itself.
        dock.GetParent()->AddHandler(
            CCustomDock::kEventCode, row.event,
            [](Corvath::IFrame*, Corvath::SEvent, void*, void* user)
            {
                ++*static_cast<int32_t*>(user);
                return false;
            },
            &reachedParent);
    }
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        m_Sounds.clear();
        reachedParent = 0;
        dock.FireEvent(CCustomDock::kEventCode, row.event);
        // The whole list is compared, so a second sound would fail as well as a wrong one.
        EXPECT_EQ(m_Sounds, std::vector<uint32_t>{row.sound});
        EXPECT_EQ(reachedParent, row.consumed ? 0 : 1);
    }
    Click(Customize(0).GetDockBack());
    EXPECT_TRUE(Menu(0).IsScreenVisible(HUB_CUSTOMIZE));
}

TEST_F(HubCustomizeTest, EachPlayersDockEditsTheProfileChosenAndLetsGoWhenThePlayerLeaves)
{
    JoinAs(0, "Ana");
    JoinAs(1, "Bo");
    EXPECT_EQ(Customize(0).GetDock()->GetProfile(), &ProfileOf("Ana"));
    EXPECT_EQ(Customize(1).GetDock()->GetProfile(), &ProfileOf("Bo"));
    EXPECT_EQ(Customize(2).GetDock()->GetProfile(), nullptr) << "a free slot edits nothing";
    // The ring button is pressed first to choose the place, then list item 7 is put there. The
    // result is read in Ana's m_Dock[4], and the same place in Bo's profile must not have become
    // 7.
    Customize(0).GetDock()->GetRingButton(3)->FireEvent(Corvath::kButtonCode, 0);
    Customize(0).GetDock()->GetActionList()->GetItem(7)->FireEvent(Corvath::kListElementCode, 0);
    EXPECT_EQ(ProfileOf("Ana").m_Dock[4], 7) << "ring slot 2 of Ana's dock";
    EXPECT_NE(ProfileOf("Bo").m_Dock[4], 7);
    // Leaving must clear the dock's link to the profile. The check follows one frame later.
    m_Hub->RemovePlayer(0, false);
    Frame();
    EXPECT_EQ(Customize(0).GetDock()->GetProfile(), nullptr);
}
} // namespace
