// A new profile made from the hub's profile screen: the pause while its name is typed, and what each answer
// does.

#include "HubRig.h"

#include "Menu/CampaignMenu/HubButtons.h"

#include "Input/GamePointer.h"
#include "Interface/Control/EditableText.h"
#include "Interface/Interface.h"

#include <string>
#include <vector>

namespace
{
using HubTesting::HubRig;
using HubTesting::TextOf;

// SetUp leaves the name popup open, so each test starts inside the pause. The base is a parameter
// so that plain and parameterised tests share this set-up, and inherited members need "this->"
// because the base depends on it.
template <typename Base> class HubNewProfileRigOf : public Base
{
protected:
    static constexpr int32_t kTypist = 1;

    // Ana plays in slot 0, the players of controllers 1 and 2 are on the profile screens of slots 1 and 2,
    // and the one in slot 1 presses "@".
    void SetUp() override
    {
        Base::SetUp();
        this->JoinAs(0, "Ana");
        this->Tap(1, Base::kStart);
        this->Tap(2, Base::kStart);
        // The two taps must have seated players without a profile in these slots, or there would
        // be no profile screen to press the button on.
        for (const int32_t slot : {kTypist, 2})
        {
            ASSERT_NE(this->Menu(slot).GetPlayer(), nullptr);
            ASSERT_EQ(this->Menu(slot).GetProfile(), nullptr);
        }
        // A notice left over from the joins is closed first, so that one found open later belongs
        // to the pause.
        this->m_Hub->CloseNotice();
        this->Click(this->Menu(kTypist).GetNewProfileButton());
    }

    Corvath::CPopup& NamePopup() const { return *this->Menu(kTypist).GetPopup(HUB_POPUP_CREATE_PROFILE); }
    std::vector<std::string> ListedNames(const int32_t slot) const
    {
        std::vector<std::string> names;
        for (const Corvath::CListElement* const entry : this->Menu(slot).GetProfileList()->GetItems())
        {
            // Entries without a user pointer stand for no profile and are left out, which lets the
            // number of names be compared with the profile count.
            if (const auto* const profile = static_cast<const SPlayerProfile*>(entry->GetUserPointer()))
            {
                names.push_back(profile->m_Name);
            }
        }
        return names;
    }
    // The full opposite of the pause: joining is on again, and all four menus take input and show
    // the usual join text, not just the typist's.
    void ExpectTheHubGoesOn() const
    {
        EXPECT_TRUE(this->m_Hub->IsJoiningEnabled());
        // Another notice may rightly be open by now; only the pause's own text counts as a
        // failure.
        EXPECT_FALSE(this->m_Hub->IsNoticeOpen() && this->m_Hub->GetNoticeText() == "Profile Creation Pause");
        for (int32_t slot = 0; slot < 4; ++slot)
        {
            SCOPED_TRACE(slot);
            EXPECT_TRUE(this->Menu(slot).AcceptsInput());
            EXPECT_EQ(TextOf(this->Menu(slot).GetJoinText()), "<0xFFAAAAAA>Press Start to Join");
        }
    }
};

using HubNewProfileTest = HubNewProfileRigOf<HubRig>;

TEST_F(HubNewProfileTest, TheButtonIsOutOfSightAndItsPopupPausesTheHubUntilAnswered)
{
    EXPECT_FALSE(Menu(kTypist).GetNewProfileButton()->IsVisible());
    ASSERT_TRUE(Menu(kTypist).IsPopupOpen(HUB_POPUP_CREATE_PROFILE));
    EXPECT_EQ(NamePopup().GetParent(), Menu(kTypist).GetScreen(HUB_PROFILE));
    ASSERT_NE(NamePopup().GetInputField(), nullptr);
    EXPECT_TRUE(NamePopup().IsInputShown());
    EXPECT_EQ(NamePopup().GetInputField()->GetContents(), u"");
    EXPECT_EQ(NamePopup().GetInputField()->GetMaxLength(), 31);
    EXPECT_FALSE(m_Hub->IsJoiningEnabled());
    // Only the typing player's menu takes input, and no pointer is on it while the name is typed.
    for (int32_t slot = 0; slot < 4; ++slot)
    {
        SCOPED_TRACE(slot);
        EXPECT_EQ(Menu(slot).AcceptsInput(), slot == kTypist);
        EXPECT_EQ(TextOf(Menu(slot).GetJoinText()), "<0xFFAAAAAA>Waiting on Profile Creation");
    }
    // The pause outlasts the notices' time, a key of no scheme is a letter of the name, and nobody joins.
    for (int frame = 0; frame < 3; ++frame)
    {
        // Three passes at a frame time of 2.0 make 6.0 in all, and the notice must still be open
        // after them.
        m_Fixture.SetFrameTime(2.0);
        m_Campaign->GetClock().Update();
        Frame();
    }
    m_Keys.Set(200, 1.0f);
    Frame();
    m_Keys.Set(200, 0.0f);
    Tap(3, kStart);
    EXPECT_TRUE(m_Hub->IsNoticeOpen());
    EXPECT_EQ(m_Hub->GetNoticeText(), "Profile Creation Pause");
    EXPECT_EQ(Menu(kTypist).GetInterface().GetPointerCount(), 0u);
    EXPECT_EQ(Menu(3).GetPlayer(), nullptr);
    // The ignored Start did not use up controller 3: it holds no slot and no open request, so it
    // can join once the pause is over.
    EXPECT_TRUE(m_Hub->CanJoin(3));
}

// One answer to the popup. The profiles field is the total expected afterwards; the rig starts
// with three, so 4 means that one was made.
struct SAnswer
{
    const char* name;
    const char16_t* typed;
    int32_t button;
    size_t profiles;
    const char* notice;
};

// The test parameter has to come in at the bottom of the rig, so the rig is built on TestWithParam
// instead of being combined with it here.
class HubNewProfileAnswerTest
    : public HubNewProfileRigOf<HubTesting::HubRigOf<testing::TestWithParam<SAnswer>>>
{
};

TEST_P(HubNewProfileAnswerTest, EachAnswerEndsThePauseAndOnlyANewNameMakesAProfile)
{
    const SAnswer& row = GetParam();
    // The name is put straight into the field, and before the answer, because answering closes the
    // popup.
    NamePopup().SetEditText(row.typed);
    Answer(NamePopup(), row.button);
    EXPECT_FALSE(Menu(kTypist).IsPopupOpen(HUB_POPUP_CREATE_PROFILE));
    EXPECT_EQ(m_Profiles->GetProfileCount(), row.profiles);
    ExpectTheHubGoesOn();
    const Corvath::CPopup& notice = *Menu(kTypist).GetPopup(HUB_POPUP_NOTICE);
    // The popup's message is read only while it is open; a closed one counts as no text.
    EXPECT_EQ(Menu(kTypist).IsPopupOpen(HUB_POPUP_NOTICE) ? notice.GetMessage() : "", row.notice);
    // The menu's own pointer is back, and stays.
    for (int frame = 0; frame < 2; ++frame)
    {
        // The pause took the pointer off this menu. The first pass checks that it is back at once,
        // the second that it is still there after a frame. The count is asserted first so that
        // there is a pointer to compare.
        ASSERT_EQ(Menu(kTypist).GetInterface().GetPointerCount(), 1u);
        EXPECT_EQ(Menu(kTypist).GetInterface().GetFirstPointer(), Menu(kTypist).GetPointer());
        Frame();
    }
    // Every profile screen lists the profiles there are now.
    for (const int32_t slot : {kTypist, 2})
    {
        // Slot 2 had its list open all along, so a profile made in slot 1 must reach it too: after
        // "Dee" both list four names.
        SCOPED_TRACE(slot);
        EXPECT_EQ(ListedNames(slot).size(), row.profiles);
    }
}

// "Dee" is new and brings three profiles to four. "Ana" is already the profile in slot 0, so the
// count stays at three and a notice says why. "Eve" is a usable name, but cancelling drops it.
INSTANTIATE_TEST_SUITE_P(Answers, HubNewProfileAnswerTest,
                         testing::Values(SAnswer{"ANewName", u"Dee", kHubOkChoice, 4, ""},
                                         SAnswer{"ANameInUse", u"Ana", kHubOkChoice, 3,
                                                 "<0xFFAAAAAA>Profile already exists!"},
                                         SAnswer{"NothingTyped", u"", kHubOkChoice, 3, ""},
                                         SAnswer{"Cancelled", u"Eve", kHubCancelChoice, 3, ""}),
                         [](const testing::TestParamInfo<SAnswer>& info) { return info.param.name; });

TEST_F(HubNewProfileTest, ThePauseEndsWhenTheTypingPlayerLeaves)
{
    // With the typist gone nobody is left to answer the popup, so removing the player has to close
    // it and lift the pause for the others.
    m_Hub->RemovePlayer(kTypist, true);
    EXPECT_EQ(Menu(kTypist).GetPlayer(), nullptr);
    EXPECT_FALSE(Menu(kTypist).IsPopupOpen(HUB_POPUP_CREATE_PROFILE));
    EXPECT_EQ(m_Profiles->GetProfileCount(), 3u);
    ExpectTheHubGoesOn();
    // The controller that left may join again.
    Tap(1, kStart);
    EXPECT_NE(Menu(kTypist).GetPlayer(), nullptr);
}

TEST_F(HubNewProfileTest, ASecondaryReleaseOnThePopupCancelsIt)
{
    // The event goes straight to the popup, with no press before it: the release alone cancels,
    // and the popup reports it as handled.
    Corvath::SPointerEvent release{};
    release.m_Button = 1;
    EXPECT_TRUE(NamePopup().FireEvent(Corvath::kPointerCode, Corvath::POINTER_RELEASED, &release));
    EXPECT_FALSE(Menu(kTypist).IsPopupOpen(HUB_POPUP_CREATE_PROFILE));
    EXPECT_EQ(m_Profiles->GetProfileCount(), 3u);
    ExpectTheHubGoesOn();
}

} // namespace
