/*
 * Tests buttons, check boxes and radio buttons by sending them pointer and controller events and
 * comparing the events they raise and the state they end in. Most cases are table rows run through
 * one test body. In the log "bttn 1" is a trigger and "bttn 0" a click, and a check box adds a
 * byte telling where its change came from. Make builds a control through the factory slot it
 * names, so a test that wants the textured kind has to replace the slot's creator first. Handlers
 * answer true when they used an event, and many checks are about that answer.
 */
#include "ControlFixture.h"
#include "FakeInputDevice.h"
#include "RenderOptionFakeTexture.h"

#include "Input/GameController.h"
#include "Interface/Control/Button.h"
#include "Interface/Control/CheckBox.h"
#include "Interface/Control/ControlEvents.h"
#include "Interface/Control/RadioButton.h"
#include "Interface/Control/StaticText.h"
#include "Interface/ControlCodes.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace Corvath;

// The number itself does not matter here, as long as the binding and the fake device use the same
// one.
constexpr int32_t kConfirmKey = 28;

class ButtonTest : public ControlFixture
{
};

// Holds confirm for one second and notes the frame of each event. The button triggers at the
// press, again after half a second and then every 0.15 s: frames 0, 50, 65, 80 and 95. The next
// repeat would be due at 110, but the key goes up at 100, which gives the single click instead.
TEST_F(ButtonTest, HeldConfirmTriggersAtThePressAndAtEachRepeatAndClicksOnceAtTheRelease)
{
    FakeInputDevice keys;
    CGameController controller;
    controller.AddDevice(&keys);
    controller.SetControlCount(kGuiActionCount);
    controller.AddBinding(ACTION_CONFIRM, 0, kConfirmKey);
    m_Interface->AddController(&controller);
    auto* const button = Make<CWireframeButton>(SLOT_BUTTON, nullptr, 0.0f, 0.0f, 2.0f, 1.0f);
    ASSERT_NE(button, nullptr);
    // Confirm goes to the focused frame, so the button needs the focus to receive it.
    m_Interface->SetFocus(button);
    Watch(button, kButtonCode, BUTTON_CLICKED);
    Watch(button, kButtonCode, BUTTON_TRIGGERED);

    // Frames of 10 ms; confirm is held from 0 s until 1 s.
    std::vector<std::pair<int, std::string>> seen; // hundredths of a second, event
    for (int frame = 0; frame <= 110; ++frame)
    {
        keys.Set(kConfirmKey, frame < 100 ? 1.0f : 0.0f);
        // Elapsed time and frame length move together, 0.01 s for each frame. The clock starts at
        // 20 s, so a button that compared with zero instead of the time of the press would repeat
        // too early.
        m_Clock.m_Elapsed = 20.0 + frame / 100.0;
        m_Clock.m_FrameDelta = 0.01;
        m_Interface->Update();
        // The log is emptied in each frame, which is what ties an event to the frame it came in.
        for (const std::string& event : TakeLog())
        {
            seen.emplace_back(frame, event);
        }
    }

    const std::vector<std::pair<int, std::string>> expected{{0, "bttn 1"},  {50, "bttn 1"}, {65, "bttn 1"},
                                                            {80, "bttn 1"}, {95, "bttn 1"}, {100, "bttn 0"}};
    // Stops the test on a different count, because the loop below indexes both lists.
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t index = 0; index < expected.size(); ++index)
    {
        // Allows one frame either way, since hundredths of a second are not exact in floating
        // point and a repeat may fall just before or after its frame.
        EXPECT_NEAR(seen[index].first, expected[index].first, 1) << index;
        EXPECT_EQ(seen[index].second, expected[index].second) << index;
    }
}

// A pointer path through a button: the sub-codes raised on it with their button index, and what it gives.
struct SPointerPath
{
    const char* name;
    std::vector<std::pair<uint32_t, int32_t>> events; // sub-code, button index (-1: the pointer leaves)
    // The button events expected over the whole path, in order.
    std::vector<std::string> raised;
    // Whether the first event of the path is consumed.
    bool pressConsumed;
};

class ButtonPointerTest : public ControlFixture, public testing::WithParamInterface<SPointerPath>
{
};

TEST_P(ButtonPointerTest, RaisesWhatThePathGives)
{
    auto* const button = Make<CWireframeButton>(SLOT_BUTTON, nullptr, 0.0f, 0.0f, 2.0f, 1.0f);
    ASSERT_NE(button, nullptr);
    Watch(button, kButtonCode, BUTTON_CLICKED);
    Watch(button, kButtonCode, BUTTON_TRIGGERED);
    Hover(button, true);
    std::vector<bool> consumed;
    // Plays the path. A step with a negative index moves the pointer off and stores no answer, so
    // the first stored answer belongs to the press.
    for (const auto& [subCode, index] : GetParam().events)
    {
        if (index < 0)
        {
            Hover(button, false);
            continue;
        }
        consumed.push_back(Pointer(button, subCode, index));
    }
    EXPECT_EQ(TakeLog(), GetParam().raised);
    // Guards the call to front(), which is undefined on an empty vector.
    ASSERT_FALSE(consumed.empty());
    EXPECT_EQ(consumed.front(), GetParam().pressConsumed);
    // Checked for each path: neither a release outside nor the secondary button may leave the
    // button looking pressed.
    EXPECT_FALSE(button->IsPressed());
}

// In the second path the pointer leaves before the release and no POINTER_CLICKED is sent, so the
// trigger from the press is all that comes. The third uses button index 1, which raises nothing
// and is not consumed.
INSTANTIATE_TEST_SUITE_P(
    Paths, ButtonPointerTest,
    testing::Values(
        SPointerPath{
            "PressAndRelease",
            {{POINTER_PRESSED, 0}, {POINTER_TRIGGERED, 0}, {POINTER_CLICKED, 0}, {POINTER_RELEASED, 0}},
            {"bttn 1", "bttn 0"},
            true},
        SPointerPath{"PressMoveOffRelease",
                     {{POINTER_PRESSED, 0}, {POINTER_TRIGGERED, 0}, {0, -1}, {POINTER_RELEASED, 0}},
                     {"bttn 1"},
                     true},
        SPointerPath{
            "SecondaryButton",
            {{POINTER_PRESSED, 1}, {POINTER_TRIGGERED, 1}, {POINTER_CLICKED, 1}, {POINTER_RELEASED, 1}},
            {},
            false}),
    [](const testing::TestParamInfo<SPointerPath>& info) { return std::string(info.param.name); });

// Focus and pointer share one highlight, and the last change wins: when the pointer leaves, the
// normal label comes back although the button still has the focus. The description's text goes to
// both labels, but SetText later changes the normal one alone, and the highlight has its own
// setter.
TEST_F(ButtonTest, TheLabelsSwapWithTheLatestFocusOrPointerChange)
{
    SButtonDesc desc;
    desc.m_Text = "Play";
    auto* const button = Make<CWireframeButton>(SLOT_BUTTON, &desc, 0.0f, 0.0f, 2.0f, 1.0f);
    ASSERT_NE(button, nullptr);
    const CLabelPair& labels = button->GetLabels();
    ASSERT_NE(labels.GetNormal(), nullptr);
    EXPECT_STREQ(labels.GetNormal()->GetText(), "Play");
    EXPECT_STREQ(labels.GetHighlight()->GetText(), "Play");

    // Looks at the highlight label only, so the normal label gets a check of its own further down.
    const auto shown = [&] { return labels.GetHighlight()->IsVisible() ? "highlight" : "normal"; };
    EXPECT_STREQ(shown(), "normal");
    m_Interface->SetFocus(button);
    EXPECT_STREQ(shown(), "highlight");
    Hover(button, true);
    Hover(button, false);
    EXPECT_STREQ(shown(), "normal") << "a focused button that the pointer leaves";
    EXPECT_TRUE(labels.GetNormal()->IsVisible());

    button->SetText("Quit");
    EXPECT_STREQ(labels.GetNormal()->GetText(), "Quit");
    EXPECT_STREQ(labels.GetHighlight()->GetText(), "Play");
    button->SetHighlightText("QUIT");
    EXPECT_STREQ(labels.GetHighlight()->GetText(), "QUIT");
}

// SetSize gives 4 by 3, and Grow by (1, -1) makes that 5 by 2. Both labels have to follow both
// calls; they exist even though the button was made without a description.
TEST_F(ButtonTest, LabelsFollowTheButtonsSize)
{
    auto* const button = Make<CWireframeButton>(SLOT_BUTTON, nullptr, 0.0f, 0.0f, 2.0f, 1.0f);
    ASSERT_NE(button, nullptr);
    button->SetSize(4.0f, 3.0f);
    button->Grow(1.0f, -1.0f);
    for (const CStaticText* const label :
         {button->GetLabels().GetNormal(), button->GetLabels().GetHighlight()})
    {
        EXPECT_EQ(label->GetWidth(), 5.0f);
        EXPECT_EQ(label->GetHeight(), 2.0f);
    }
}

// What a textured button shows: the first of disabled, pressed, hovered, focused that holds, else normal.
struct SDrawnStateCase
{
    bool enabled;
    bool pressed;
    bool hovered;
    bool focused;
    // The expected answer, one of the STATE_ values.
    uint32_t state;
};

class TexturedButtonStateTest : public ControlFixture, public testing::WithParamInterface<SDrawnStateCase>
{
};

// Brings the button into the wanted mix of states by real events and then asks which one it draws.
TEST_P(TexturedButtonStateTest, DrawsTheTextureOfTheFirstStateThatHolds)
{
    // Has to come before Make, which builds whatever the slot's creator returns; the cast to
    // CTexturedButton relies on it.
    Factory().SetCreator(SLOT_BUTTON, CreateTexturedButton);
    auto* const button = Make<CTexturedButton>(SLOT_BUTTON, nullptr, 0.0f, 0.0f, 2.0f, 1.0f);
    ASSERT_NE(button, nullptr);
    if (GetParam().focused)
    {
        m_Interface->SetFocus(button);
    }
    Hover(button, GetParam().hovered);
    if (GetParam().pressed)
    {
        Pointer(button, POINTER_PRESSED, 0);
    }
    // Comes last, so that focus, hover and press reached a button that was still enabled, and the
    // disabled row has to win over the other three.
    button->SetEnabled(GetParam().enabled);
    EXPECT_EQ(button->GetDrawnState(), GetParam().state);
}

// Each row switches on one more condition and keeps those before it, so each proves that the new
// one outranks the rest.
INSTANTIATE_TEST_SUITE_P(States, TexturedButtonStateTest,
                         testing::Values(SDrawnStateCase{true, false, false, false, STATE_NORMAL},
                                         SDrawnStateCase{true, false, false, true, STATE_FOCUSED},
                                         SDrawnStateCase{true, false, true, true, STATE_HOVER},
                                         SDrawnStateCase{true, true, true, true, STATE_PRESSED},
                                         SDrawnStateCase{false, true, true, true, STATE_DISABLED}));

// Each image setter of a textured button fills its own state and no other.
TEST_F(ButtonTest, EachTexturedImageSetterFillsItsOwnState)
{
    Factory().SetCreator(SLOT_BUTTON, CreateTexturedButton);
    struct SSetter
    {
        const char* m_Name;
        // The five setters share one signature, so a pointer to member lets a single loop run
        // them.
        void (CTexturedButton::*m_Set)(ITexture*);
        uint32_t m_State;
    };
    const SSetter setters[] = {{"normal", &CTexturedButton::SetNormalTexture, STATE_NORMAL},
                               {"focus", &CTexturedButton::SetFocusTexture, STATE_FOCUSED},
                               {"pressed", &CTexturedButton::SetPressedTexture, STATE_PRESSED},
                               {"disabled", &CTexturedButton::SetDisabledTexture, STATE_DISABLED},
                               {"hover", &CTexturedButton::SetHoverTexture, STATE_HOVER}};
    for (const SSetter& setter : setters)
    {
        SCOPED_TRACE(setter.m_Name);
        // A new button for each setter; on a shared one, textures from earlier rounds would still
        // be there and the null checks would fail.
        auto* const button = Make<CTexturedButton>(SLOT_BUTTON, nullptr, 0.0f, 0.0f, 2.0f, 1.0f);
        ASSERT_NE(button, nullptr);
        const auto texture = CountedPtr<ITexture>::Adopt(new RenderOptionFakeTexture());
        (button->*setter.m_Set)(texture.Get());
        // Looks at all the states, not just the one set, so a setter that fills a second slot is
        // caught too.
        for (uint32_t state = 0; state < kControlStateCount; ++state)
        {
            EXPECT_EQ(button->GetStateTexture(state), state == setter.m_State ? texture.Get() : nullptr)
                << state;
        }
        button->Delete();
    }
}

// Ways of changing a check box.
enum class ECheckBoxChange
{
    // This and Toggle are calls made by the program; the others arrive as pointer or controller
    // events. The event's byte tells the two apart.
    SetStateOne,
    Toggle,
    Click,
    SecondaryClick,
    Confirm,
    ReleaseWithoutPress,
    ConfirmWithFocusLostBetween,
};

struct SCheckBoxChange
{
    const char* name;
    // The state before the change: 0 unchecked, 1 checked, -1 indeterminate.
    int32_t start;
    ECheckBoxChange change;
    int32_t expectedState;
    // "chkb 0 byte 0" is a change made by the program, "chkb 0 byte 1" one made by the user.
    std::vector<std::string> raised;
};

class CheckBoxChangeTest : public ControlFixture, public testing::WithParamInterface<SCheckBoxChange>
{
protected:
    // Carries out one way of changing the box and checks on the spot whether its events were
    // consumed.
    void Change(CCheckBox& box, ECheckBoxChange change)
    {
        switch (change)
        {
        case ECheckBoxChange::SetStateOne:
            box.SetState(1);
            break;
        case ECheckBoxChange::Toggle:
            box.Toggle();
            break;
        case ECheckBoxChange::Click:
            EXPECT_TRUE(Pointer(&box, POINTER_CLICKED, 0));
            break;
        case ECheckBoxChange::SecondaryClick:
            EXPECT_FALSE(Pointer(&box, POINTER_CLICKED, 1));
            break;
        case ECheckBoxChange::Confirm:
            // The press only arms the box, and the release makes the change. Both are consumed.
            EXPECT_TRUE(Controller(&box, CONTROLLER_PRESSED, ACTION_CONFIRM));
            EXPECT_TRUE(Controller(&box, CONTROLLER_RELEASED, ACTION_CONFIRM));
            break;
        case ECheckBoxChange::ReleaseWithoutPress:
            EXPECT_FALSE(Controller(&box, CONTROLLER_RELEASED, ACTION_CONFIRM));
            break;
        case ECheckBoxChange::ConfirmWithFocusLostBetween:
            Controller(&box, CONTROLLER_PRESSED, ACTION_CONFIRM);
            // The box is given the focus first, so that taking it away is a real loss. That loss
            // disarms the box, and the release then finds nothing to finish.
            m_Interface->SetFocus(&box);
            m_Interface->SetFocus(nullptr);
            EXPECT_FALSE(Controller(&box, CONTROLLER_RELEASED, ACTION_CONFIRM));
            break;
        }
    }
};

TEST_P(CheckBoxChangeTest, RaisesTheChangeWithWhereItCameFrom)
{
    auto* const box = Make<CWireframeCheckBox>(SLOT_CHECK_BOX, nullptr, 0.0f, 0.0f, 3.0f, 1.0f);
    ASSERT_NE(box, nullptr);
    // Set before the watch begins, so the event of this first change stays out of the log.
    box->SetState(GetParam().start);
    Watch(box, kCheckBoxCode, 0);
    Change(*box, GetParam().change);
    EXPECT_EQ(box->GetState(), GetParam().expectedState);
    EXPECT_EQ(TakeLog(), GetParam().raised);
}

// A change leads from -1 or 1 to 0 and from 0 to 1. Setting the state the box already has raises
// no event, which keeps a handler that writes the state back from going round in circles.
INSTANTIATE_TEST_SUITE_P(
    Changes, CheckBoxChangeTest,
    testing::Values(
        SCheckBoxChange{"ProgramChecks", 0, ECheckBoxChange::SetStateOne, 1, {"chkb 0 byte 0"}},
        SCheckBoxChange{"ProgramSetsTheSameState", 1, ECheckBoxChange::SetStateOne, 1, {}},
        SCheckBoxChange{"ToggleOfIndeterminateUnchecks", -1, ECheckBoxChange::Toggle, 0, {"chkb 0 byte 0"}},
        SCheckBoxChange{"ClickChecks", 0, ECheckBoxChange::Click, 1, {"chkb 0 byte 1"}},
        SCheckBoxChange{"SecondaryClickIsIgnored", 0, ECheckBoxChange::SecondaryClick, 0, {}},
        SCheckBoxChange{"ConfirmUnchecks", 1, ECheckBoxChange::Confirm, 0, {"chkb 0 byte 1"}},
        SCheckBoxChange{"ReleaseWithoutPressDoesNothing", 0, ECheckBoxChange::ReleaseWithoutPress, 0, {}},
        SCheckBoxChange{"LosingTheFocusDisarms", 0, ECheckBoxChange::ConfirmWithFocusLostBetween, 0, {}}),
    [](const testing::TestParamInfo<SCheckBoxChange>& info) { return std::string(info.param.name); });

class RadioButtonTest : public ControlFixture
{
protected:
    void SetUp() override
    {
        // Three buttons below one another, at y 0, -1 and -2. They get the same parent, and that
        // is what makes them one group.
        for (size_t index = 0; index < m_Radios.size(); ++index)
        {
            m_Radios[index] = Make<CWireframeRadioButton>(SLOT_RADIO_BUTTON, nullptr, 0.0f,
                                                          -static_cast<float>(index), 3.0f, 1.0f);
            ASSERT_NE(m_Radios[index], nullptr);
            m_Radios[index]->SetName("radio" + std::to_string(index));
            m_Radios[index]->AddHandler(kRadioButtonCode, 0, &RadioButtonTest::Record, this);
        }
    }

    // Notes the sender and its state as "radio0=0". The state is read during the event, so it
    // shows that the new value is in place before the event is raised. It returns false and so
    // consumes nothing.
    static bool Record(IFrame* sender, SEvent, void*, void* user)
    {
        const auto* const radio = static_cast<const CRadioButton*>(sender);
        static_cast<RadioButtonTest*>(user)->m_Changes.push_back(radio->GetName() + "=" +
                                                                 std::to_string(radio->GetChecked()));
        return false;
    }

    std::array<CRadioButton*, 3> m_Radios{};
    std::vector<std::string> m_Changes;
};

// The old button is cleared before the new one is set, so a handler never sees two checked buttons
// in the group.
TEST_F(RadioButtonTest, CheckingOneUnchecksTheCheckedSiblingFirst)
{
    m_Radios[0]->SetChecked(1);
    // Drops the entry made by the setup, leaving just the changes of the click.
    m_Changes.clear();
    EXPECT_TRUE(Pointer(m_Radios[2], POINTER_CLICKED, 0));
    EXPECT_EQ(m_Changes, (std::vector<std::string>{"radio0=0", "radio2=1"}));
}

// Unlike a check box, a checked radio button is not cleared by a click, so the group keeps its
// choice.
TEST_F(RadioButtonTest, AClickOnACheckedButtonIsConsumedAndChangesNothing)
{
    m_Radios[1]->SetChecked(1);
    m_Changes.clear();
    EXPECT_TRUE(Pointer(m_Radios[1], POINTER_CLICKED, 0));
    EXPECT_EQ(m_Radios[1]->GetChecked(), 1);
    EXPECT_TRUE(m_Changes.empty());
}

// Confirm behaves differently from a click: it clears a checked button and leaves the group with
// none checked.
TEST_F(RadioButtonTest, ConfirmOnACheckedButtonUnchecksIt)
{
    m_Radios[1]->SetChecked(1);
    m_Changes.clear();
    EXPECT_TRUE(Controller(m_Radios[1], CONTROLLER_PRESSED, ACTION_CONFIRM));
    EXPECT_TRUE(Controller(m_Radios[1], CONTROLLER_RELEASED, ACTION_CONFIRM));
    EXPECT_EQ(m_Changes, (std::vector<std::string>{"radio1=0"}));
}

// The fourth button is a child of the first radio button, not its sibling, so checking it leaves
// the group alone and both stay checked.
TEST_F(RadioButtonTest, ButtonsOfAnotherParentAreNotInTheGroup)
{
    auto* const other =
        Make<CWireframeRadioButton>(SLOT_RADIO_BUTTON, nullptr, 0.0f, 0.0f, 3.0f, 1.0f, m_Radios[0]);
    ASSERT_NE(other, nullptr);
    m_Radios[1]->SetChecked(1);
    other->SetChecked(1);
    EXPECT_EQ(m_Radios[1]->GetChecked(), 1);
}

} // namespace
