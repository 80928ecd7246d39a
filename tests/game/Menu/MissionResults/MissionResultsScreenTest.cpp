// The page a mission's end shows: what it says of the outcome and of each player, and what takes the
// players on from it.

#include "FakeInputDevice.h"

#include "Menu/MainMenu/MenuResultsPage.h"
#include "Menu/MissionResults/MissionResults.h"
#include "Menu/MissionResults/MissionResultsScreen.h"
#include "Mission/Mission.h"

#include "Graphics/Texture.h"
#include "Input/GameController.h"
#include "Input/GamePointer.h"
#include "Interface/Control/GroupBox.h"
#include "Interface/Control/StaticText.h"
#include "Interface/Interface.h"
#include "System/SystemClock.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <ostream>
#include <string>

namespace
{

constexpr double kStep = 1.0 / 60.0;
constexpr int32_t kReturn = 28;
constexpr int32_t kEscape = 1;
constexpr int32_t kZ = 44;
constexpr int32_t kPadDevice = 2;
constexpr int32_t kPadFire = 0;
constexpr uint32_t kFireAction = 8;

// The panel holds its box through a base type, so a cast is needed to reach the title. A box of
// another type or without a title gives an empty string, which fails the comparison instead of
// crashing.
const char* TitleOf(const SResultsPanel& panel)
{
    const auto* const box = dynamic_cast<const Corvath::CGroupBox*>(panel.m_Box);
    return box != nullptr && box->GetTitle() != nullptr ? box->GetTitle()->GetText() : "";
}

// Slots 1 and 3 stay empty on purpose: the gap shows that a panel belongs to its slot and that
// players are not packed together.
SMissionResults TwoPlayersLost()
{
    SMissionResults results;
    results.m_Result = CMission::kResultFailure;
    results.m_Players[0] = SPlayerResults{"Ada", 0xFF3080F0u, {"a1", "a2", "a3", "a4", "a5"}};
    results.m_Players[2] = SPlayerResults{"Cy", 0xFFF06030u, {"c1", "c2", "c3", "c4", "c5"}};
    return results;
}

class MissionResultsScreenTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Only the second player gets a binding, so the pad's fire shows that the page listens to
        // more than the first player.
        m_Players[1].SetControlCount(20);
        m_Players[1].AddBinding(kFireAction, kPadDevice, kPadFire);
        SMissionResultsServices services;
        services.clock = &m_Clock;
        // The order matters, because a binding names its device by number: kPadDevice is 2, the
        // pad's index in this list.
        services.devices = {&m_Keyboard, &m_Mouse, &m_Pad};
        for (size_t i = 0; i < m_Players.size(); ++i)
        {
            services.players[i] = &m_Players[i];
        }
        const MenuTextureLoader noImages = [](const std::string&)
        { return Corvath::CountedPtr<Corvath::ITexture>(); };
        // The screen works with pointers to the fixture's clock, devices and controllers; they are
        // declared before m_Screen and so outlive it.
        m_Screen = std::make_unique<CMissionResultsScreen>(std::move(services), noImages,
                                                           Corvath::CountedPtr<Corvath::CFont>());
        // Showing the page starts the span in which input is ignored, so a test that presses
        // straight away falls inside it.
        m_Screen->Show(TwoPlayersLost());
    }

    // Frames of 1/60 s; true once one of them reported that the players went on.
    bool Frames(const int count)
    {
        bool continued = false;
        for (int frame = 0; frame < count; ++frame)
        {
            // The clock's fields are written by hand and must agree with each other, as no time
            // source moves them here.
            m_Clock.m_Elapsed += kStep;
            m_Clock.m_Time = m_Clock.m_Elapsed;
            m_Clock.m_FrameDelta = kStep;
            // Update stands to the left of || so that it runs in every frame; the other way round,
            // it would be skipped once continued is true.
            continued = m_Screen->Update() || continued;
        }
        return continued;
    }

    // The control is held for two frames and released for two, so the screen sees both changes,
    // and going on in either half counts.
    bool Tap(FakeInputDevice& device, const int32_t code)
    {
        device.Set(code, 1.0f);
        const bool continued = Frames(2);
        device.Set(code, 0.0f);
        // Frames comes first for the same reason as in Frames itself: the release must be played
        // out even if the press already went on.
        return Frames(2) || continued;
    }

    bool ClickContinue()
    {
        float x = 0.0f;
        float y = 0.0f;
        // ToRoot changes x and y in place, turning the button's own origin into the interface's
        // coordinates. Dividing by the scale normalises them, and y changes sign because the
        // pointer counts it the other way.
        m_Screen->GetPage().m_Continue->ToRoot(x, y);
        const float scale = m_Screen->GetInterface().GetScale();
        m_Screen->GetPointer().SetNormalizedPosition(Corvath::Vector3{x / scale, -y / scale, 0.0f});
        // One frame with the pointer in place, so the page can notice it over the button before
        // the press.
        Frames(1);
        return Tap(m_Mouse, 0);
    }

    Corvath::SystemClock m_Clock;
    FakeInputDevice m_Keyboard{"Keyboard"};
    FakeInputDevice m_Mouse{"Mouse"};
    FakeInputDevice m_Pad{"Gamepad"};
    std::array<Corvath::CGameController, 4> m_Players;
    std::unique_ptr<CMissionResultsScreen> m_Screen;
};

TEST_F(MissionResultsScreenTest, TheOutcomeAndAPanelForEachPlayerWhoFlewShow)
{
    const SResultsPage& page = m_Screen->GetPage();
    EXPECT_STREQ(page.m_Status->GetText(), "<0xFFAAAAAA>Mission Status:");
    EXPECT_STREQ(page.m_Outcome->GetText(), "<0xFFFFFFFF>Failure");
    const std::array<bool, 4> shown{true, false, true, false};
    for (size_t slot = 0; slot < shown.size(); ++slot)
    {
        SCOPED_TRACE(slot);
        EXPECT_EQ(page.m_Panels[slot].m_Box->IsVisible(), shown[slot]);
    }
    EXPECT_STREQ(TitleOf(page.m_Panels[0]), "<0xFF3080F0>Ada");
    EXPECT_STREQ(TitleOf(page.m_Panels[2]), "<0xFFF06030>Cy");
    EXPECT_STREQ(page.m_Panels[2].m_Rows[0]->GetText(), "<0xFFAAAAAA>c1");
    EXPECT_STREQ(page.m_Panels[2].m_Rows[4]->GetText(), "<0xFFAAAAAA>c5");
}

TEST_F(MissionResultsScreenTest, ShownAgainAWinShowsSuccessAndTheSlotsOfThatEnd)
{
    SMissionResults won;
    won.m_Result = CMission::kResultSuccess;
    won.m_Players[1] = SPlayerResults{"Bo", 0xFF40C060u, {"b1", "b2", "b3", "b4", "b5"}};
    // This is the second Show on the same screen, so the panels of slots 0 and 2 from the first
    // must be hidden again, not just slot 1 filled.
    m_Screen->Show(won);
    const SResultsPage& page = m_Screen->GetPage();
    EXPECT_STREQ(page.m_Outcome->GetText(), "<0xFFFFFFFF>Success");
    EXPECT_FALSE(page.m_Panels[0].m_Box->IsVisible());
    EXPECT_TRUE(page.m_Panels[1].m_Box->IsVisible());
    EXPECT_FALSE(page.m_Panels[2].m_Box->IsVisible());
}

enum class EInput
{
    Return,
    Escape,
    PadFire,
    ClickOnContinue,
    KeyOfNoMenuAction,
};

struct SGoOnRow
{
    // Also used as the suffix of the test's name, so it must be unique and free of spaces.
    const char* m_Name;
    EInput m_Input;
    // Holds only once the page has settled; before that, none of the inputs may go on.
    bool m_GoesOn;
};

// GoogleTest finds this by the argument's type and uses it in its messages instead of printing the
// row's bytes.
void PrintTo(const SGoOnRow& row, std::ostream* out)
{
    *out << row.m_Name;
}

class MissionResultsGoOnTest : public MissionResultsScreenTest, public testing::WithParamInterface<SGoOnRow>
{
protected:
    bool Press(const EInput input)
    {
        switch (input)
        {
        case EInput::Return:
            return Tap(m_Keyboard, kReturn);
        case EInput::Escape:
            return Tap(m_Keyboard, kEscape);
        case EInput::PadFire:
            return Tap(m_Pad, kPadFire);
        case EInput::ClickOnContinue:
            return ClickContinue();
        case EInput::KeyOfNoMenuAction:
            return Tap(m_Keyboard, kZ);
        }
        // Reached only by a value outside the enumerators, since each case returns.
        return false;
    }
};

TEST_P(MissionResultsGoOnTest, OnceThePageHasSettled)
{
    // The cast cuts off a part of a frame, and the added frame carries the clock past the end of
    // the span. The assertion also shows that waiting alone does not go on.
    ASSERT_FALSE(Frames(static_cast<int>(CMissionResultsScreen::kIgnoredInputSeconds / kStep) + 1));
    EXPECT_EQ(Press(GetParam().m_Input), GetParam().m_GoesOn);
    // Update reports going on in a frame, while HasContinued still answers after the frames of the
    // release.
    EXPECT_EQ(m_Screen->HasContinued(), GetParam().m_GoesOn);
}

TEST_P(MissionResultsGoOnTest, NotWhileTheFightsFireMayStillBeHeld)
{
    // No frames pass before the press. The longest input, the click, takes five frames or about
    // 0.083 seconds, and the test relies on the ignored span outlasting it.
    EXPECT_FALSE(Press(GetParam().m_Input));
    EXPECT_FALSE(m_Screen->HasContinued());
}

INSTANTIATE_TEST_SUITE_P(Inputs, MissionResultsGoOnTest,
                         testing::Values(SGoOnRow{"Return", EInput::Return, true},
                                         SGoOnRow{"Escape", EInput::Escape, true},
                                         SGoOnRow{"APlayersPadFire", EInput::PadFire, true},
                                         SGoOnRow{"AClickOnContinue", EInput::ClickOnContinue, true},
                                         SGoOnRow{"AKeyOfNoMenuAction", EInput::KeyOfNoMenuAction, false}),
                         [](const testing::TestParamInfo<SGoOnRow>& info) { return info.param.m_Name; });

struct SOutcomeRow
{
    int32_t m_Result;
    const char* m_Text;
};

TEST(MissionOutcomeTextTest, EachResultHasItsWord)
{
    // The list lives as long as the loop, so the reference to each row stays valid.
    for (const SOutcomeRow& row :
         {SOutcomeRow{CMission::kResultSuccess, "Success"}, SOutcomeRow{CMission::kResultFailure, "Failure"},
          SOutcomeRow{CMission::kResultQuit, "Quit"}})
    {
        SCOPED_TRACE(row.m_Text);
        EXPECT_STREQ(MissionOutcomeText(row.m_Result), row.m_Text);
    }
}

} // namespace
