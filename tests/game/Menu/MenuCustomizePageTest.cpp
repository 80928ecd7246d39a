/*
 * Tests the page that edits a player profile: aim sensitivity, six check boxes, two colours, two
 * glow sets and the dock of game actions. The page is always entered by choosing a row in the
 * profiles list, and its controls write straight into the chosen profile, which the tests read
 * back. Changes by the program, as when a page fills its controls, must neither store anything nor
 * make a sound; changes by the player do both. The sound list is shared by a whole test and is
 * therefore cleared before each count.
 */
#include "ProfileMenuFixture.h"

#include "Menu/Controls/CustomDock.h"
#include "Menu/Controls/DockSounds.h"
#include "Menu/MainMenu/MenuCustomizePage.h"
#include "Menu/MainMenu/MenuSounds.h"

#include "Interface/Control/Button.h"
#include "Interface/Control/CheckBox.h"
#include "Interface/Control/Dialog.h"
#include "Interface/Control/ListBox.h"
#include "Interface/Control/ListElement.h"
#include "Interface/Control/Slider.h"
#include "Interface/Control/StaticImage.h"
#include "Interface/Screen.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{

// The Customize page of Bo, the second of three profiles, opened from the Profiles list.
class MenuCustomizePageTest : public ProfileMenuFixture
{
protected:
    // The menu is built with the three profiles and left on the list, since OpenBo chooses from
    // there.
    void SetUp() override
    {
        ProfileMenuFixture::SetUp();
        MakeWith({"Ann", "Bo", "Cy"});
        m_Menu->ShowPage(PAGE_PROFILES);
    }
    SPlayerProfile& Bo() const { return *m_Profiles->GetProfile(1); }
    CCustomizePage& Page() const { return m_Menu->GetCustomizePage(); }
    // Picks the second row, index 1, and runs a frame before the page is looked at. The profiles
    // page has to be the visible one.
    void OpenBo()
    {
        Choose(1);
        Frame();
    }
    // A change the player made: the step set, then the slider's event as its input raises it.
    void UserMoves(Corvath::CSlider& slider, uint32_t step)
    {
        // Setting the step alone is a change by the program. The event with its byte at 1 is what
        // makes it the player's, and it is sent even if the step was already the same.
        slider.SetStep(step);
        uint8_t byUser = 1;
        slider.FireEvent(Corvath::kSliderCode, Corvath::kSliderChanged, &byUser);
    }
    size_t Played(uint32_t sound) const
    {
        return static_cast<size_t>(std::count(m_Sounds.begin(), m_Sounds.end(), sound));
    }
};

TEST_F(MenuCustomizePageTest, OpeningShowsTheProfileAndStoresNothing)
{
    struct SRow
    {
        const char* name;
        float sensitivity;
        // The steps are 0.05 apart and begin at 0.05, so 2.5 is step 49 (50 * 0.05) and 5.05 is
        // step 100. The value 2.52 lies between steps and is shown at 49.
        int32_t step;
    };
    const SRow rows[] = {{"new profile", 2.5f, 49},
                         {"between steps", 2.52f, 49},
                         {"slowest", 0.05f, 0},
                         {"fastest", 5.05f, 100}};
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        Bo().m_AimSensitivity = row.sensitivity;
        Bo().m_RelativeAim = true;
        Bo().m_LockGravity = false;
        // A copy taken before the page opens, to compare with what is left in the profile
        // afterwards.
        const SPlayerProfile before = Bo();
        m_Sounds.clear();
        // Opened three times over, so that even a small change on each opening would add up and be
        // noticed.
        for (int again = 0; again < 3; ++again)
        {
            m_Menu->ShowPage(PAGE_PROFILES);
            OpenBo();
        }
        EXPECT_EQ(Page().GetSensitivity()->GetStep(), row.step);
        // Compared exactly: 2.52 must stay 2.52 and not become the 2.5 of the step on which the
        // slider stands.
        EXPECT_EQ(Bo().m_AimSensitivity, before.m_AimSensitivity);
        EXPECT_EQ(Page().GetOption(CUSTOMIZE_RELATIVE_AIM)->GetState(), 1);
        EXPECT_EQ(Page().GetOption(CUSTOMIZE_LOCK_GRAVITY)->GetState(), 0);
        // Not set by the test, so this shows the value the profile came with.
        EXPECT_EQ(Page().GetOption(CUSTOMIZE_LOCK_ATTACK)->GetState(), 1);
        EXPECT_EQ(Text(Page().GetName()), "<0xFFAAAAAA>Bo");
        EXPECT_EQ(Played(MENU_SOUND_CHECK) + Played(MENU_SOUND_SLIDER), 0u) << "program changes made a sound";
    }
}

TEST_F(MenuCustomizePageTest, TheSensitivitySliderStoresItsEndsAndPlaysItsSound)
{
    OpenBo();
    struct SRow
    {
        uint32_t step;
        float sensitivity;
    };
    // Both ends and one step between: step 0 gives 0.05, step 100 gives 101 * 0.05 = 5.05.
    for (const SRow row : {SRow{0, 0.05f}, SRow{100, 5.05f}, SRow{49, 2.5f}})
    {
        SCOPED_TRACE(row.step);
        m_Sounds.clear();
        UserMoves(*Page().GetSensitivity(), row.step);
        EXPECT_NEAR(Bo().m_AimSensitivity, row.sensitivity, 1e-5f);
        EXPECT_EQ(Played(MENU_SOUND_SLIDER), 1u);
    }
}

TEST_F(MenuCustomizePageTest, ACheckBoxClickedStoresItsFlagWithItsSound)
{
    OpenBo();
    struct SRow
    {
        ECustomizeOption option;
        // A pointer to the member, so that one loop can read and compare a different flag of the
        // same profile for each row.
        bool SPlayerProfile::*flag;
    };
    const SRow rows[] = {
        {CUSTOMIZE_RELATIVE_MOVE, &SPlayerProfile::m_RelativeMove},
        {CUSTOMIZE_RELATIVE_AIM, &SPlayerProfile::m_RelativeAim},
        {CUSTOMIZE_LOCK_ATTACK, &SPlayerProfile::m_LockAttack},
        {CUSTOMIZE_LOCK_GRAVITY, &SPlayerProfile::m_LockGravity},
        {CUSTOMIZE_AUTO_HOTKEYS, &SPlayerProfile::m_AutoHotkeys},
        {CUSTOMIZE_FREE_CURSOR, &SPlayerProfile::m_FreeCursor},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.option);
        const bool before = Bo().*row.flag;
        m_Sounds.clear();
        LeftClickOn(*Page().GetOption(row.option));
        // Tested against the value before the click, so the row works whatever the flag's default
        // is.
        EXPECT_EQ(Bo().*row.flag, !before);
        EXPECT_EQ(Played(MENU_SOUND_CHECK), 1u);
        // The slider stays usable after each of these clicks, whichever flag has just changed.
        EXPECT_TRUE(Page().GetSensitivity()->IsEnabled());
    }
}

TEST_F(MenuCustomizePageTest, TheColourDialogShowsTheColourAndItsRedSliderRecoloursTheProfile)
{
    Bo().m_Colour1 = 0xFF3366CCu;
    OpenBo();
    Page().GetPrimaryButton()->FireEvent(Corvath::kButtonCode, 0);
    // An open dialog hangs on the page as its child; a closed one has no parent. The checks for
    // closing below look for that null.
    ASSERT_EQ(Page().GetColourDialog()->GetParent(), m_Menu->GetPage(PAGE_CUSTOMIZE));
    // The colour 0xFF3366CC taken apart: 0x33 is 51, 0x66 is 102 and 0xCC is 204. The top byte has
    // no slider and stays 0xFF.
    const uint32_t bytes[] = {51, 102, 204};
    for (size_t colour = 0; colour < 3; ++colour)
    {
        // The loop index serves as the enum value, so the enum's order must be red, green, blue,
        // as the bytes are listed.
        const auto which = static_cast<CCustomizePage::EColour>(colour);
        EXPECT_EQ(Page().GetColourSlider(which)->GetStep(), static_cast<int32_t>(bytes[colour]));
        EXPECT_EQ(Text(Page().GetColourValue(which)), "<0xFFAAAAAA>" + std::to_string(bytes[colour]));
    }
    // Filling the sliders must not write the colour back.
    EXPECT_EQ(Bo().m_Colour1, 0xFF3366CCu);

    UserMoves(*Page().GetColourSlider(CCustomizePage::COLOUR_RED), 255);
    // Only the red byte changes, from 33 to FF; green and blue keep their values.
    EXPECT_EQ(Bo().m_Colour1, 0xFFFF66CCu);
    EXPECT_EQ(Text(Page().GetColourValue(CCustomizePage::COLOUR_RED)), "<0xFFAAAAAA>255");
    // The row in the profiles list takes the new colour at once, without that page being shown
    // again.
    EXPECT_EQ(RowTexts()[1], "<0xFFFF66CC>Bo");

    // A secondary click is the dialog's Ok: the dialog goes, the page stays.
    RightClick();
    EXPECT_EQ(Page().GetColourDialog()->GetParent(), nullptr);
    EXPECT_EQ(m_Menu->GetVisiblePage(), PAGE_CUSTOMIZE);

    // The same dialog and sliders now work on the second colour. The change below must reach
    // m_Colour2 and leave the first as it was.
    Page().GetSecondaryButton()->FireEvent(Corvath::kButtonCode, 0);
    EXPECT_EQ(Page().GetColourSlider(CCustomizePage::COLOUR_GREEN)->GetStep(), 255);
    UserMoves(*Page().GetColourSlider(CCustomizePage::COLOUR_BLUE), 0);
    EXPECT_EQ(Bo().m_Colour2, 0xFFFFFF00u);
    EXPECT_EQ(Bo().m_Colour1, 0xFFFF66CCu);
    Page().GetColourOk()->FireEvent(Corvath::kButtonCode, 0);
    EXPECT_EQ(Page().GetColourDialog()->GetParent(), nullptr);
}

TEST_F(MenuCustomizePageTest, TheGlowSlidersStoreTheIdOfTheirStepAndTheLastStepHasNoGlow)
{
    // Id 12 is in the list of glows and belongs to step 1; 99 is not in the list.
    Bo().m_GlowSet1 = 12;
    Bo().m_GlowSet2 = 99;
    OpenBo();
    Page().GetGlowButton()->FireEvent(Corvath::kButtonCode, 0);
    ASSERT_NE(Page().GetGlowDialog()->GetParent(), nullptr);
    Corvath::CSlider& first = *Page().GetGlowSlider(CCustomizePage::GLOW_FIRST);
    Corvath::CSlider& second = *Page().GetGlowSlider(CCustomizePage::GLOW_SECOND);
    // Three glows, with ids 11, 12 and 13 on steps 0 to 2, and one more step for no glow, stored
    // as -1.
    EXPECT_EQ(first.GetStepCount(), 4);
    EXPECT_EQ(first.GetStep(), 1);
    // An id the list does not know stands at step 0, and opening keeps it.
    EXPECT_EQ(second.GetStep(), 0);
    EXPECT_EQ(Bo().m_GlowSet2, 99);

    struct SRow
    {
        uint32_t step;
        int32_t id;
    };
    for (const SRow row : {SRow{0, 11}, SRow{2, 13}, SRow{3, -1}})
    {
        SCOPED_TRACE(row.step);
        UserMoves(first, row.step);
        // In the first row this slider already stands at step 0, so the event alone has to replace
        // the unknown id 99 with 11.
        UserMoves(second, row.step);
        EXPECT_EQ(Bo().m_GlowSet1, row.id);
        EXPECT_EQ(Bo().m_GlowSet2, row.id);
    }
    RightClick();
    EXPECT_EQ(Page().GetGlowDialog()->GetParent(), nullptr);
}

TEST_F(MenuCustomizePageTest, TheGlowPicturesTurnOneRadianASecondTheSecondBackwards)
{
    OpenBo();
    Page().GetGlowButton()->FireEvent(Corvath::kButtonCode, 0);
    Frames(90);
    const auto time = static_cast<float>(m_Clock.m_Time);
    // The angles are compared with the time and its negative, which would be the same at zero.
    ASSERT_GT(time, 1.0f);
    EXPECT_FLOAT_EQ(Page().GetGlowPicture(CCustomizePage::GLOW_FIRST)->GetAngle(), time);
    EXPECT_FLOAT_EQ(Page().GetGlowPicture(CCustomizePage::GLOW_SECOND)->GetAngle(), -time);
    // Picture 2 of each carousel turns along with the large picture, while picture 1 stands still.
    EXPECT_FLOAT_EQ(Page().GetCarouselPicture(CCustomizePage::GLOW_FIRST, 2)->GetAngle(), time);
    EXPECT_FLOAT_EQ(Page().GetCarouselPicture(CCustomizePage::GLOW_SECOND, 2)->GetAngle(), -time);
    EXPECT_FLOAT_EQ(Page().GetCarouselPicture(CCustomizePage::GLOW_FIRST, 1)->GetAngle(), 0.0f);
}

TEST_F(MenuCustomizePageTest, TheAimSensitivityCaptionLightsWhileThePointerIsOverItsSlider)
{
    OpenBo();
    PointAt(*Page().GetSensitivity());
    EXPECT_EQ(Text(Page().GetSensitivityCaption()), "<0xFFFFFFFF>Aim Sensitivity");
    // Moving to another control takes the pointer off the slider, which must turn the caption grey
    // again.
    PointAt(*Page().GetBack());
    EXPECT_EQ(Text(Page().GetSensitivityCaption()), "<0xFFAAAAAA>Aim Sensitivity");
}

TEST_F(MenuCustomizePageTest, TheGameActionsBoxHoldsTheDockEditorOfTheOpenedProfile)
{
    // All ten entries differ and none of them is 10, so choosing action 10 below is certain to
    // change the dock.
    Bo().m_Dock = {0, 7, 1, 2, 3, 4, 5, 6, 8, 9};
    OpenBo();
    Corvath::IFrame* const box = Page().GetGameActionsBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(CaptionOf(box), "<0xFFAAAAAA>Game Actions");
    CCustomDock* const dock = Page().GetDock();
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(dock->GetParent(), box->GetClientFrame());
    EXPECT_EQ(dock->GetProfile(), &Bo());

    // An action chosen for a ring slot goes into that one entry of Bo's dock, with the assignment sound once
    // (the list row's own click sound beside it).
    const auto before = Bo().m_Dock;
    // Selects the slot that the next choice from the action list will fill.
    dock->GetRingButton(1)->Click();
    m_Sounds.clear();
    dock->GetActionList()->GetItem(10)->SetSelected(true);
    size_t changed = 0;
    for (size_t entry = 0; entry < before.size(); ++entry)
    {
        // Counts the entries that differ. Exactly one may change, so neither a swap nor a shift of
        // the others would pass.
        changed += Bo().m_Dock[entry] != before[entry] ? 1 : 0;
    }
    EXPECT_EQ(changed, 1u);
    EXPECT_NE(std::find(Bo().m_Dock.begin(), Bo().m_Dock.end(), 10), Bo().m_Dock.end());
    EXPECT_EQ(Played(kDockAssignedSound), 1u);

    // Ann's page edits Ann's dock.
    m_Menu->ShowPage(PAGE_PROFILES);
    Choose(0);
    Frame();
    // The dock editor fetched earlier is still the one in use: the page keeps it and points it at
    // the newly chosen profile.
    EXPECT_EQ(dock->GetProfile(), m_Profiles->GetProfile(0));
}

} // namespace
