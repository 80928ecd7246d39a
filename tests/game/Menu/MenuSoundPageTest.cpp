/*
 * Tests the sound page against a fake settings object that records the volumes, mutes and writes
 * it receives. A test fills the config first and then shows the page, which reads it and passes
 * the values on to the channels. Sliders, mute clicks and the talk key change the state while the
 * page is open, and leaving it or destroying the menu writes the config once. The last tests
 * attach a pointer to tell the user's actions from changes made by code.
 */
#include "MenuFixture.h"

#include "Menu/MainMenu/MenuSoundPage.h"

#include "Interface/Control/Slider.h"
#include "Interface/Control/StaticText.h"
#include "Interface/GuiCodes.h"

#include <algorithm>
#include <string>

namespace
{

constexpr int kMusicChannel = 1;
constexpr int kSfxChannel = 2;
constexpr int kVoiceChannel = 4;

class MenuSoundPageTest : public MenuFixture
{
protected:
    CSoundPage& Page() { return *m_Menu->GetSoundPage(); }
    std::string Value(ESoundRow row) { return Page().GetValueText(row)->GetText(); }
    // A click of the primary button on the row's value text.
    void ClickValue(ESoundRow row)
    {
        Corvath::SPointerEvent click;
        click.m_Button = 0;
        Page().GetValueText(row)->FireEvent(Corvath::kPointerCode, Corvath::POINTER_RELEASED, &click);
    }
    // Goes through Options so that Back has that page to return to. The page reads the config when
    // shown, so a test must fill it before this call.
    void ShowSound()
    {
        m_Menu->ShowPage(PAGE_OPTIONS);
        m_Menu->ShowPage(PAGE_SOUND);
    }
};

TEST_F(MenuSoundPageTest, TheRowsShowTheRecordsWholePercentsAndTheMutedOneZeroInDarkGrey)
{
    m_Settings->config.m_Volumes[VOLUME_MASTER] = {80.6f, false};
    m_Settings->config.m_Volumes[VOLUME_MUSIC] = {40.0f, true};
    m_Settings->config.m_Volumes[VOLUME_SFX] = {100.0f, false};
    m_Settings->config.m_Volumes[VOLUME_VOICE] = {0.0f, false};
    ShowSound();

    // The fraction is cut off, not rounded: 80.6 shows as 80%.
    EXPECT_EQ(Value(SOUND_ROW_MASTER), "<0xFFAAAAAA>80%");
    EXPECT_EQ(Value(SOUND_ROW_MUSIC), "<0xFF606060>0%");
    EXPECT_TRUE(Page().GetMuteCaption(SOUND_ROW_MUSIC)->IsVisible());
    EXPECT_FALSE(Page().GetMuteCaption(SOUND_ROW_SFX)->IsVisible());
    EXPECT_EQ(Value(SOUND_ROW_SFX), "<0xFFAAAAAA>100%");
    // Muting changes the text to 0% but leaves the slider at 40, so the volume is not lost.
    EXPECT_EQ(Page().GetSlider(SOUND_ROW_MUSIC)->GetStep(), 40);
    EXPECT_EQ(Page().GetSlider(SOUND_ROW_MASTER)->GetStepCount(), CSoundPage::kSteps);
    EXPECT_TRUE(m_Settings->mutes[kMusicChannel]);
    EXPECT_FLOAT_EQ(m_Settings->volumes[kSfxChannel], 1.0f);
    EXPECT_FALSE(Page().GetSlider(SOUND_ROW_DIALOG)->IsVisible());
}

TEST_F(MenuSoundPageTest, AMutedRowIgnoresItsSliderUntilUnmuted)
{
    m_Settings->config.m_Volumes[VOLUME_MUSIC] = {50.0f, true};
    ShowSound();
    // Removes what showing the page sent, so the count below proves that the slider sent nothing.
    // It uses count because operator[] would add the entry.
    m_Settings->volumes.erase(kMusicChannel);
    Page().GetSlider(SOUND_ROW_MUSIC)->SetStep(70);
    EXPECT_EQ(Value(SOUND_ROW_MUSIC), "<0xFF606060>0%");
    EXPECT_EQ(m_Settings->volumes.count(kMusicChannel), 0u);

    ClickValue(SOUND_ROW_MUSIC);
    EXPECT_FALSE(Page().IsMuted(SOUND_ROW_MUSIC));
    EXPECT_FALSE(m_Settings->mutes[kMusicChannel]);
    EXPECT_FALSE(Page().GetMuteCaption(SOUND_ROW_MUSIC)->IsVisible());
    // The slider kept the 70 set while the row was muted, and unmuting now applies it as 0.7 of
    // full volume.
    EXPECT_EQ(Value(SOUND_ROW_MUSIC), "<0xFFAAAAAA>70%");
    EXPECT_FLOAT_EQ(m_Settings->volumes[kMusicChannel], 0.7f);
}

// Voice has a volume of its own besides its channel's. Muting sets the first to 0 and flags the
// channel, whose volume stays at 0.6.
TEST_F(MenuSoundPageTest, AMutedVoiceChatSilencesTheVoiceButKeepsItsChannelVolume)
{
    m_Settings->config.m_Volumes[VOLUME_VOICE] = {60.0f, false};
    ShowSound();
    EXPECT_FLOAT_EQ(m_Settings->voiceVolume, 0.6f);
    ClickValue(SOUND_ROW_VOICE);
    EXPECT_FLOAT_EQ(m_Settings->voiceVolume, 0.0f);
    EXPECT_TRUE(m_Settings->mutes[kVoiceChannel]);
    EXPECT_FLOAT_EQ(m_Settings->volumes[kVoiceChannel], 0.6f);
}

TEST_F(MenuSoundPageTest, LeavingWritesWholePercentsMutesAndTheTalkKeyAndPassesTheDialogThrough)
{
    // This row is hidden on the page, so its value must come back as it was, 33.3 and muted, not
    // turned into a whole percent.
    m_Settings->config.m_Volumes[VOLUME_DIALOG] = {33.3f, true};
    ShowSound();
    // 0.456 lies nearest to step 46, so 46 is written, not 45.
    Page().GetSlider(SOUND_ROW_MASTER)->SetValue(0.456f);
    ClickValue(SOUND_ROW_SFX);
    m_Talk.SetBinding(0, 2, 7);
    m_Menu->GetBackButton(PAGE_SOUND)->FireEvent(Corvath::kButtonCode, 0);

    EXPECT_EQ(m_Menu->GetVisiblePage(), PAGE_OPTIONS);
    ASSERT_EQ(m_Settings->writes, 1);
    const SGameConfig& file = m_Settings->written;
    EXPECT_FLOAT_EQ(file.m_Volumes[VOLUME_MASTER].m_Volume, 46.0f);
    EXPECT_TRUE(file.m_Volumes[VOLUME_SFX].m_Muted);
    EXPECT_FLOAT_EQ(file.m_Volumes[VOLUME_DIALOG].m_Volume, 33.3f);
    EXPECT_TRUE(file.m_Volumes[VOLUME_DIALOG].m_Muted);
    EXPECT_EQ(file.m_TalkDevice, 2);
    EXPECT_EQ(file.m_TalkKey, 7);
}

TEST_F(MenuSoundPageTest, ClosingTheMenuOnThePageStoresItsChanges)
{
    ShowSound();
    Page().GetSlider(SOUND_ROW_MUSIC)->SetStep(12);
    // Destroys the menu with the page still open; only the settings object may be used after this.
    m_Menu.reset();
    ASSERT_EQ(m_Settings->writes, 1);
    EXPECT_FLOAT_EQ(m_Settings->written.m_Volumes[VOLUME_MUSIC].m_Volume, 12.0f);
}

TEST_F(MenuSoundPageTest, AFailedWriteIsToldByANotice)
{
    m_Settings->writable = false;
    ShowSound();
    m_Menu->GetBackButton(PAGE_SOUND)->FireEvent(Corvath::kButtonCode, 0);
    // The notice is looked for after a frame has run. Its parent must be Options, since the sound
    // page has been left by then.
    Frame();
    ASSERT_TRUE(m_Menu->GetPopups().IsOpen(MENU_POPUP_NOTICE));
    EXPECT_EQ(m_Menu->GetPopups().Get(MENU_POPUP_NOTICE)->GetMessage(),
              "<0xFFAAAAAA>Settings could not be saved.");
    EXPECT_EQ(m_Menu->GetPopups().Get(MENU_POPUP_NOTICE)->GetParent(), m_Menu->GetPage(PAGE_OPTIONS));
}

TEST_F(MenuSoundPageTest, PushToTalkWaitsTakesTheNextKeyNotMouseMotionAndShowsIt)
{
    ShowSound();
    Page().GetTalkButton()->FireEvent(Corvath::kButtonCode, 0);
    EXPECT_TRUE(Page().GetTalkDialog()->IsVisible());
    // Pressed during the first 0.2 s: not taken.
    m_Keyboard.SetActiveInput(30);
    // These frames fall inside the waiting time, so key 30 is dropped. It is released before the
    // next twelve, which carry the dialog past the wait with nothing pressed.
    Frames(3);
    m_Keyboard.SetActiveInput(-1);
    Frames(12);
    // The mouse moves (motion and wheel) before the key comes.
    for (const int32_t motion : {4, 7, 9})
    {
        m_Mouse.SetActiveInput(motion);
        Frame();
    }
    // The mouse still reports input 9 while the key goes down, and the key must be taken all the
    // same.
    m_Keyboard.SetActiveInput(57);
    Frame();
    m_Keyboard.SetActiveInput(-1);
    Frame();
    m_Mouse.SetActiveInput(-1);
    Frame();

    EXPECT_FALSE(Page().IsCapturing());
    EXPECT_FALSE(Page().GetTalkDialog()->IsVisible());
    ASSERT_EQ(m_Talk.GetControl(0)->m_Bindings.size(), 1u);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces. Device 0 is the keyboard, as the text below shows.
    EXPECT_EQ(m_Talk.GetControl(0)->m_Bindings[0], (Corvath::SBinding{0, 57}));
    EXPECT_EQ(Page().GetTalkBinding().GetText(), "<0xFFAAAAAA>Keyboard 57");
}

TEST_F(MenuSoundPageTest, UserSliderStepsSoundAndFillingThePageIsSilent)
{
    m_Settings->config.m_Volumes[VOLUME_MUSIC] = {20.0f, false};
    m_Sounds.clear();
    ShowSound();
    EXPECT_EQ(std::count(m_Sounds.begin(), m_Sounds.end(), 2004u), 0);

    // A click in the middle of the slider moves it to about 50 by the user's hand.
    m_Menu->AttachPointer();
    LeftClickOn(*Page().GetSlider(SOUND_ROW_MUSIC));
    // The slider starts at 20, so the click really moves it. The middle is allowed to be two steps
    // off, and the number of step sounds is left open as long as there is one.
    EXPECT_NEAR(Page().GetSlider(SOUND_ROW_MUSIC)->GetStep(), 50, 2);
    EXPECT_GE(std::count(m_Sounds.begin(), m_Sounds.end(), 2004u), 1);
}

TEST_F(MenuSoundPageTest, ThePointerOverASliderLightsItsRowsCaptionUntilItLeaves)
{
    ShowSound();
    m_Menu->AttachPointer();
    PointAt(*Page().GetSlider(SOUND_ROW_SFX));
    EXPECT_STREQ(Page().GetCaption(SOUND_ROW_SFX)->GetText(), "<0xFFFFFFFF>SFX");
    EXPECT_STREQ(Page().GetCaption(SOUND_ROW_MASTER)->GetText(), "<0xFFAAAAAA>Master");
    // Pointing at another control is what makes the pointer leave the slider, and the caption must
    // turn grey again.
    PointAt(*Page().GetTalkButton());
    EXPECT_STREQ(Page().GetCaption(SOUND_ROW_SFX)->GetText(), "<0xFFAAAAAA>SFX");
}

} // namespace
