/*
 * Checks how the pause menu's sound, controls and profile pages take their values from the
 * settings and the owner's profile, apply changes and store them. Most tests open the menu for one
 * player, put values into the fake settings or the profile before the page is shown, then move a
 * control and read what the fakes recorded. Sound and controls settings are written when their
 * page is left, when the menu closes or when it is deleted. Profile changes go into the profile at
 * once and are sent on, but merely showing the page must do neither.
 */
#include "PauseMenuFixture.h"

#include "Menu/MainMenu/MenuColours.h"
#include "Menu/MainMenu/MenuPopups.h"
#include "Menu/MainMenu/MenuSoundPage.h"
#include "Menu/MainMenu/MenuSounds.h"
#include "Menu/PauseMenu/PauseControlsPage.h"
#include "Menu/PauseMenu/PauseProfilePage.h"

#include "Interface/Control/CheckBox.h"
#include "Interface/Control/Dialog.h"
#include "Interface/Control/Slider.h"
#include "Interface/Control/StaticText.h"
#include "Interface/ControlCodes.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace PauseTesting;

namespace
{

// An input code of the fake pad; the controls page shows it as "Gamepad 3".
constexpr int32_t kPadButton = 3;

class PauseSettingsTest : public PauseMenuFixture
{
protected:
    // A player with a working keyboard-and-pad controller in slot 0, the menu open for them.
    void OpenForPlayer()
    {
        // Actions 0 to 10 get keyboard keys 30 to 40, so action 8 has key 38. This gives the tests
        // a controller that counts as configured and one existing binding on each of those
        // actions, while later actions such as 12 stay free.
        AddPlayerWithProfile(0, "Ada");
        Corvath::CGameController& controller = m_Controllers[0];
        for (uint32_t action = 0; action < 11; ++action)
        {
            controller.AddBinding(action, 0, 30 + static_cast<int32_t>(action));
        }
        Make();
        PressStart(0);
        ASSERT_TRUE(m_Menu->IsOpen());
    }

    // Takes the map's first entry, so it needs a player to have been added and is clear only with
    // a single one: the map is ordered by the players' addresses, not by slot.
    SPlayerProfile& Profile() { return m_Program.m_Profiles.begin()->second; }

    // The slider moved as a user's pointer would, to a step.
    static void SlideTo(Corvath::CSlider& slider, uint32_t step)
    {
        // Setting the step and reporting the change are separate here. The event's data is a
        // pointer to a flag saying that the user made the move, and the local variable lives until
        // FireEvent returns.
        slider.SetStep(step);
        uint8_t byUser = 1;
        slider.FireEvent(Corvath::kSliderCode, Corvath::kSliderChanged, &byUser);
    }
};

TEST_F(PauseSettingsTest, MusicAtItsLeftEndIsSilentAtOnceAndLeavingStoresZeroPercent)
{
    OpenForPlayer();
    // Set before the page is shown, since that is when the sliders take their positions from the
    // settings.
    m_Settings->config.m_Volumes[VOLUME_MUSIC].m_Volume = 80.0f;
    m_Menu->ShowPage(PAUSE_SOUND);
    EXPECT_EQ(std::count(m_Played.begin(), m_Played.end(), MENU_SOUND_SLIDER), 0)
        << "filling the page is silent";
    SlideTo(*m_Menu->GetSoundPage().GetSlider(SOUND_ROW_MUSIC), 0);
    EXPECT_FLOAT_EQ(m_Settings->volumes[1], 0.0f);
    EXPECT_EQ(std::count(m_Played.begin(), m_Played.end(), MENU_SOUND_SLIDER), 1);
    // Writes are compared with the count just before Back, so earlier ones do not matter and
    // leaving the page must add exactly one.
    const int writes = m_Settings->writes;
    m_Menu->GetBackButton(PAUSE_SOUND)->FireEvent(Corvath::kButtonCode, 0);
    EXPECT_EQ(m_Menu->GetVisiblePage(), PAUSE_TITLE);
    EXPECT_EQ(m_Settings->writes, writes + 1);
    EXPECT_FLOAT_EQ(m_Settings->written.m_Volumes[VOLUME_MUSIC].m_Volume, 0.0f);
}

TEST_F(PauseSettingsTest, AMutedMasterKeepsZeroPercentAndItsVolume)
{
    OpenForPlayer();
    // The second value is the mute flag.
    m_Settings->config.m_Volumes[VOLUME_MASTER] = SVolumeSetting{60.0f, true};
    m_Menu->ShowPage(PAUSE_SOUND);
    // Forgets the volumes applied while the page was filled, so that an entry for the master
    // channel could only come from the slide.
    m_Settings->volumes.clear();
    SlideTo(*m_Menu->GetSoundPage().GetSlider(SOUND_ROW_MASTER), 90);
    // The slider stands at 90, but the text goes by what is heard: zero percent in the disabled
    // colour while the mute lasts.
    EXPECT_EQ(std::string(m_Menu->GetSoundPage().GetValueText(SOUND_ROW_MASTER)->GetText()),
              MenuColours::kDisabled + std::string("0%"));
    EXPECT_EQ(m_Settings->volumes.count(kMasterChannel), 0u);
}

TEST_F(PauseSettingsTest, LeavingTheSoundPageKeepsThePushToTalkKey)
{
    OpenForPlayer();
    // Leaving the page writes the settings as a whole, so a key that has no row here must be
    // carried through unchanged and not overwritten with a default.
    m_Settings->config.m_TalkDevice = 0;
    m_Settings->config.m_TalkKey = 47;
    m_Menu->ShowPage(PAUSE_SOUND);
    EXPECT_EQ(m_Menu->GetSoundPage().GetTalkButton(), nullptr) << "the pause menu has no talk row";
    m_Menu->ShowPage(PAUSE_TITLE);
    EXPECT_EQ(m_Settings->written.m_TalkDevice, 0);
    EXPECT_EQ(m_Settings->written.m_TalkKey, 47);
}

struct SCloseRow
{
    const char* name;
    EPausePage page;
    bool byDeletion; // else Start closes the menu
};

class PauseCloseStoresTest : public PauseSettingsTest, public testing::WithParamInterface<SCloseRow>
{
};

TEST_P(PauseCloseStoresTest, ASettingsPageOpenWhenTheMenuGoesStoresItsSettings)
{
    OpenForPlayer();
    m_Menu->ShowPage(GetParam().page);
    if (GetParam().page == PAUSE_SOUND)
    {
        SlideTo(*m_Menu->GetSoundPage().GetSlider(SOUND_ROW_SFX), 30);
    }
    else
    {
        // The binding goes straight into the controller, as if just captured. Action 12 had none
        // before, so it is expected at index 0 of the stored bindings.
        m_Controllers[0].AddBinding(12, 2, kPadButton);
    }
    const int writes = m_Settings->writes;
    if (GetParam().byDeletion)
    {
        // The mission goes first because it holds a plain pointer to the menu. The fake settings
        // outlive both, as the fixture shares their ownership, so the writes can still be read.
        m_Mission.reset();
        m_Menu.reset();
    }
    else
    {
        PressStart(0);
        ASSERT_FALSE(m_Menu->IsOpen());
    }
    // The number of writes is left open; what counts is that one happened, with the values checked
    // below.
    EXPECT_GT(m_Settings->writes, writes);
    if (GetParam().page == PAUSE_SOUND)
    {
        EXPECT_FLOAT_EQ(m_Settings->written.m_Volumes[VOLUME_SFX].m_Volume, 30.0f);
    }
    else
    {
        EXPECT_EQ(m_Settings->written.m_Controllers[0].Device(12, 0), 2);
        EXPECT_EQ(m_Settings->written.m_Controllers[0].Code(12, 0), kPadButton);
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, PauseCloseStoresTest,
                         testing::Values(SCloseRow{"SoundClosedByStart", PAUSE_SOUND, false},
                                         SCloseRow{"SoundDeleted", PAUSE_SOUND, true},
                                         SCloseRow{"ControlsClosedByStart", PAUSE_CONTROLS, false},
                                         SCloseRow{"ControlsDeleted", PAUSE_CONTROLS, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PauseSettingsTest, BackWithMoveUpClearedTellsTheControllerMustBeConfiguredAndStays)
{
    OpenForPlayer();
    m_Menu->ShowPage(PAUSE_CONTROLS);
    // The buttons are indexed by action, so this clears action 0 and takes away the one key that
    // OpenForPlayer gave it.
    m_Menu->GetControlsPage().GetClearButton(0)->FireEvent(Corvath::kButtonCode, 0);
    EXPECT_EQ(m_Menu->GetControlsPage().GetBindingText(0).GetText(),
              MenuColours::kActive + std::string("None"));
    m_Menu->GetBackButton(PAUSE_CONTROLS)->FireEvent(Corvath::kButtonCode, 0);
    // Back is refused: the notice opens over the page, and the page stays so that the player can
    // put the binding right.
    EXPECT_TRUE(m_Menu->GetPopups().IsOpen(MENU_POPUP_NOTICE));
    EXPECT_EQ(m_Menu->GetVisiblePage(), PAUSE_CONTROLS);
}

TEST_F(PauseSettingsTest, SetOnOkFireAddsThePressedPadButtonBesideAWorkingBinding)
{
    OpenForPlayer();
    m_Menu->ShowPage(PAUSE_CONTROLS);
    m_Menu->GetControlsPage().GetSetButton(8)->FireEvent(Corvath::kButtonCode, 0);
    ASSERT_TRUE(m_Menu->GetControlsPage().GetDialog()->IsVisible());
    EXPECT_FALSE(m_Menu->CanClose()) << "Start cannot close the menu while it waits for an input";
    // The pointer is taken away during an update, so one frame has to pass after the dialog opens.
    Steps(1);
    EXPECT_EQ(m_Menu->GetInterface().GetPointerCount(), 0u) << "the capture takes the pointer away";
    // The input is active for a single frame, which is enough for the capture to take it; -1 means
    // that no input is active.
    m_Pad.SetActiveInput(kPadButton);
    Steps(1);
    m_Pad.SetActiveInput(-1);
    EXPECT_FALSE(m_Menu->GetControlsPage().IsCapturing());
    EXPECT_FALSE(m_Menu->GetControlsPage().GetDialog()->IsVisible());
    EXPECT_EQ(m_Menu->GetInterface().GetPointerCount(), 1u);
    const Corvath::SGameControl* const ok = m_Controllers[0].GetControl(8);
    // Action 8 already had its keyboard key, so the captured button is added as the second binding
    // and the first is kept.
    ASSERT_EQ(ok->m_Bindings.size(), 2u);
    EXPECT_EQ(ok->m_Bindings[1], (Corvath::SBinding{2, kPadButton}));
    EXPECT_TRUE(m_Menu->CanClose());

    // The row turns between its two bindings once a second.
    std::vector<std::string> shown;
    // Thirty frames of a thirtieth of a second make one second, so the samples lie a second apart.
    // With two bindings the first sample equals the third and the second equals the fourth.
    for (int second = 0; second < 4; ++second)
    {
        shown.push_back(m_Menu->GetControlsPage().GetBindingText(8).GetText());
        Steps(30);
    }
    EXPECT_NE(shown[0], shown[1]);
    EXPECT_EQ(shown[0], shown[2]);
    EXPECT_EQ(shown[1], shown[3]);
    // Which of the two texts comes first is not fixed, so the pad's is searched for among the
    // samples.
    EXPECT_TRUE(std::find(shown.begin(), shown.end(), MenuColours::kNormal + std::string("Gamepad 3")) !=
                shown.end());
}

TEST_F(PauseSettingsTest, AnUnpluggedBindingShowsNoIcon)
{
    OpenForPlayer();
    // Device 7 does not exist here: the fixture attaches devices 0 to 2.
    m_Controllers[0].SetBinding(8, 7, 1);
    m_Menu->ShowPage(PAUSE_CONTROLS);
    const CBindingText& text = m_Menu->GetControlsPage().GetBindingText(8);
    // Searching backwards from position 0 can match only at the very start, so this tests for the
    // colour prefix.
    EXPECT_EQ(text.GetText().rfind(MenuColours::kActive, 0), 0u);
    EXPECT_EQ(text.GetIcon(), nullptr);
}

TEST_F(PauseSettingsTest, ShowingTheProfilePageChangesNothingAndSendsNothing)
{
    OpenForPlayer();
    // The value 2.52 lies just beside 2.55, the value of slider step 50, so a page that wrote its
    // slider's position back would change it.
    Profile().m_AimSensitivity = 2.52f;
    Profile().m_LockAttack = false;
    // Several passes, so that a small drift on each showing would add up and be seen.
    for (int pass = 0; pass < 3; ++pass)
    {
        m_Menu->ShowPage(PAUSE_PROFILE);
        m_Menu->ShowPage(PAUSE_TITLE);
    }
    EXPECT_FLOAT_EQ(Profile().m_AimSensitivity, 2.52f);
    EXPECT_FALSE(Profile().m_LockAttack);
    EXPECT_EQ(m_Program.m_ProfilesSent, 0);
}

TEST_F(PauseSettingsTest, SensitivityStepFiftyIsTwoPointFiveFiveAndAPointerSpeedOfItsNineTenths)
{
    OpenForPlayer();
    m_Menu->ShowPage(PAUSE_PROFILE);
    // Step 50 is the middle of the range from 0.05 to 5.05, thus 2.55, and nine tenths of it is
    // 2.295. The pointer takes the new speed while the page is still open.
    SlideTo(*m_Menu->GetProfilePage().GetSensitivity(), 50);
    EXPECT_NEAR(Profile().m_AimSensitivity, 2.55f, 1e-5f);
    EXPECT_NEAR(m_Menu->GetPointer().GetPointer().m_Sensitivity, 2.295f, 1e-5f);
    EXPECT_EQ(m_Program.m_ProfilesSent, 1);
}

TEST_F(PauseSettingsTest, AUsersCheckBoxChangeGoesIntoTheProfileAndIsSent)
{
    OpenForPlayer();
    m_Menu->ShowPage(PAUSE_PROFILE);
    Corvath::CCheckBox* const freeCursor = m_Menu->GetProfilePage().GetOption(PROFILE_FREE_CURSOR);
    ASSERT_EQ(freeCursor->GetState(), 0);
    // Uses the real pointer path, so the test covers the box's own reaction to a click as well as
    // the page's handling of the change.
    ClickOn(*freeCursor);
    EXPECT_TRUE(Profile().m_FreeCursor);
    EXPECT_EQ(m_Program.m_ProfilesSent, 1);
    EXPECT_EQ(std::count(m_Played.begin(), m_Played.end(), MENU_SOUND_CHECK), 1);
}

struct SSensitivityRow
{
    const char* name;
    float stored;
    float speed;
};

class PauseSensitivityTest : public PauseSettingsTest, public testing::WithParamInterface<SSensitivityRow>
{
};

TEST_P(PauseSensitivityTest, TheOwnersSensitivityGivesAPointerThatMoves)
{
    AddPlayerWithProfile(0, "Ada");
    // The stored value has to be in place before Start opens the menu, which is why this test does
    // not use OpenForPlayer.
    m_Program.m_Profiles.begin()->second.m_AimSensitivity = GetParam().stored;
    Make();
    PressStart(0);
    EXPECT_NEAR(m_Menu->GetPointer().GetPointer().m_Sensitivity, GetParam().speed, 1e-5f);
}

// The stored value is limited first and then multiplied by 0.9: 1000 becomes 5.05 and gives 4.545,
// -3 becomes 0.05 and gives 0.045, and not-a-number falls back to 2.5 and gives 2.25.
INSTANTIATE_TEST_SUITE_P(Sensitivities, PauseSensitivityTest,
                         testing::Values(SSensitivityRow{"Default", 2.5f, 2.25f},
                                         SSensitivityRow{"Zero", 0.0f, 0.045f},
                                         SSensitivityRow{"NotANumber", std::nanf(""), 2.25f},
                                         SSensitivityRow{"Huge", 1000.0f, 4.545f},
                                         SSensitivityRow{"Negative", -3.0f, 0.045f}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
