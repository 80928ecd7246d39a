/*
 * Checks how a slider turns values, steps, pointer places and controller input into one value from
 * 0 to 1. A count of n steps includes both ends, so neighbouring steps are 1 / (n - 1) apart. The
 * fixture's handler writes down the byte sent with each change: 0 when the program changed the
 * value, 1 when the user did. Since a call that changes nothing sends nothing, the recorded list
 * shows both how often the value changed and who changed it.
 */
#include "ControlFixture.h"

#include "Input/GameControl.h"
#include "Input/GameController.h"
#include "Interface/Control/Slider.h"
#include "Interface/ControlCodes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace
{

using namespace Corvath;

class SliderTest : public ControlFixture
{
protected:
    // Builds a slider that starts at value 0. The handler is added last, so changes made during
    // setup are not recorded.
    CSlider* MakeSlider(const bool continuous, const int32_t steps = 10)
    {
        CSlider* const slider = Make<CSlider>(SLOT_SLIDER, nullptr, 0.0f, 0.0f, 4.0f, 1.0f);
        slider->SetContinuous(continuous);
        slider->SetStepCount(steps);
        slider->AddHandler(kSliderCode, kSliderChanged, &SliderTest::RecordChange, this);
        return slider;
    }

    // One entry per 'sldr' 0: the byte it carried.
    std::vector<int> m_Changes;

    // Static, because it is registered as a plain function; the test object comes back through the
    // user pointer. The parameter must point to the single byte that a change event carries.
    static bool RecordChange(IFrame*, SEvent, void* parameter, void* user)
    {
        static_cast<SliderTest*>(user)->m_Changes.push_back(*static_cast<const uint8_t*>(parameter));
        return false;
    }
};

// A step count, one way of setting the slider, and the step and value that must result.
struct SStepCase
{
    const char* name;
    int32_t steps;
    float setValue; // < 0: use setStep instead
    uint32_t setStep;
    int32_t step;
    float value;
};

TEST_F(SliderTest, ASteppedSliderRoundsHalvesUpAndClampsSteps)
{
    // Ten steps lie at 0/9 to 9/9. The value 0.5 is halfway between 4/9 and 5/9 and goes to step
    // 5; 0.44 lies just below 4/9 and goes to step 4. With one step, or a count of 0, there is no
    // distance between steps and the value stays 0.
    const SStepCase cases[] = {
        {"a half rounds up", 10, 0.5f, 0, 5, 5.0f / 9.0f},
        {"0.44 rounds down", 10, 0.44f, 0, 4, 4.0f / 9.0f},
        {"beyond 1 is the last step", 10, 3.0f, 0, 9, 1.0f},
        {"below 0 is the first step", 10, -2.0f, 0, 0, 0.0f},
        {"a step beyond the count is the last", 10, -1.0f, 12, 9, 1.0f},
        {"one step only", 1, 0.7f, 0, 0, 0.0f},
        {"a count of 0 is one step", 0, 0.9f, 0, 0, 0.0f},
    };
    for (const SStepCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CSlider* const slider = MakeSlider(false, c.steps);
        // Starts a ten-step slider away from both ends, so that an expected step of 0 must come
        // from the call under test.
        slider->SetStep(3);
        // The second condition lets a negative value be tested as well: -2 with step 0 goes to
        // SetValue, while -1 with step 12 goes to SetStep.
        if (c.setValue >= 0.0f || c.setStep == 0)
        {
            slider->SetValue(c.setValue);
        }
        else
        {
            slider->SetStep(c.setStep);
        }
        EXPECT_EQ(slider->GetStep(), c.step);
        EXPECT_FLOAT_EQ(slider->GetValue(), c.value);
    }
}

TEST_F(SliderTest, AContinuousSliderReportsTheNearestStep)
{
    CSlider* const slider = MakeSlider(true);
    slider->SetValue(0.5f);
    // The value is kept as set and not moved to 5/9; the step is worked out from it.
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.5f);
    EXPECT_EQ(slider->GetStep(), 5);
    // Steps still work on a continuous slider and put it exactly on 3/9, from where one step down
    // is 2/9.
    slider->SetStep(3);
    EXPECT_FLOAT_EQ(slider->GetValue(), 3.0f / 9.0f);
    slider->Decrease(1);
    EXPECT_FLOAT_EQ(slider->GetValue(), 2.0f / 9.0f);
}

TEST_F(SliderTest, OnlyRealChangesAreReportedAndProgramChangesCarryZero)
{
    CSlider* const slider = MakeSlider(false);
    slider->SetValue(0.5f);
    slider->SetValue(0.5f);
    slider->SetStep(9);
    slider->Increase(1);
    slider->SetStep(1);
    slider->Decrease(3);
    slider->Decrease(1);
    EXPECT_EQ(slider->GetStep(), 0);
    // Four of the seven calls change something: 0.5 goes to step 5, then to 9, to 1 and to 0. The
    // repeated value, the step above the end and the step below 0 leave no entry.
    EXPECT_EQ(m_Changes, (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(SliderTest, AClickSetsTheValueFromThePointersPlaceAcrossTheWidth)
{
    struct SClickCase
    {
        float localX;
        float value;
    };
    // Across a width of 4 the value is (x + 2) / 4, so x 1 gives 0.75, and a place beyond the edge
    // is clamped. Neighbouring rows differ in value, because a click that changes nothing would
    // not be reported.
    const SClickCase cases[] = {{2.0f, 1.0f}, {-2.0f, 0.0f}, {0.0f, 0.5f}, {1.0f, 0.75f}, {9.0f, 1.0f}};
    CSlider* const slider = MakeSlider(true);
    // A slider that is not hovered ignores the pointer, so this has to come before the clicks.
    Hover(slider, true);
    for (const SClickCase& c : cases)
    {
        SCOPED_TRACE(c.localX);
        float x = c.localX;
        float y = 0.0f;
        // The cases are given in the slider's own coordinates, but the pointer event takes root
        // coordinates.
        slider->ToRoot(x, y);
        EXPECT_TRUE(Pointer(slider, POINTER_PRESSED, 0, x, y));
        EXPECT_FLOAT_EQ(slider->GetValue(), c.value);
    }
    EXPECT_EQ(m_Changes, (std::vector<int>{1, 1, 1, 1, 1}));
}

TEST_F(SliderTest, ThePointerMovesOnlyAHoveredSliderWithThePrimaryButton)
{
    CSlider* const slider = MakeSlider(true);
    // The pointer is at the slider's right end, where an accepted event would set the value to 1.
    // The drag fails for want of hovering, the press below for the wrong button.
    EXPECT_FALSE(Pointer(slider, POINTER_DRAGGING, 0, 2.0f, 0.0f));
    Hover(slider, true);
    EXPECT_FALSE(Pointer(slider, POINTER_PRESSED, 1, 2.0f, 0.0f));
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.0f);
    EXPECT_TRUE(m_Changes.empty());
}

TEST_F(SliderTest, HeldRightInAdjustingModeSpeedsUpWithTheTriggerCount)
{
    CGameController controller;
    // The controls must exist before the loop writes to the one for ACTION_RIGHT.
    controller.SetControlCount(kGuiActionCount);
    // With 100 steps the 16 moved in the loop stay clear of the end, so no clamping hides the
    // speed.
    CSlider* const slider = MakeSlider(false, 100);
    SControllerEvent confirm{ACTION_CONFIRM, &controller};
    IFrame::FireEvent(slider, slider, &confirm, kControlCode, CONTROLLER_TRIGGERED);
    ASSERT_TRUE(slider->IsAdjusting());

    // Triggers 1 to 3 move one step, 4 to 8 two, 9 three.
    const int32_t expectedSteps[] = {1, 2, 3, 5, 7, 9, 11, 13, 16};
    for (int32_t trigger = 1; trigger <= 9; ++trigger)
    {
        // The trigger count is set by hand in place of a button being held; the slider reads it
        // through the event's controller.
        controller.GetControl(ACTION_RIGHT)->m_TriggerCount = trigger;
        SControllerEvent right{ACTION_RIGHT, &controller};
        EXPECT_TRUE(IFrame::FireEvent(slider, slider, &right, kControlCode, CONTROLLER_TRIGGERED));
        EXPECT_EQ(slider->GetStep(), expectedSteps[trigger - 1]) << "trigger " << trigger;
    }
    // One report for each trigger however many steps it moved, carrying 1 because the controller
    // is user input.
    EXPECT_EQ(m_Changes, std::vector<int>(9, 1));
}

TEST_F(SliderTest, DirectionsMoveTheSliderOnlyInAdjustingModeOrWithAlwaysAdjust)
{
    CSlider* const slider = MakeSlider(false);
    slider->SetStep(5);
    // Drops the report of the SetStep above, so the final check sees the controller's changes
    // alone.
    m_Changes.clear();
    // Without a controller there is no trigger count, and a direction moves a single step.
    SControllerEvent event{ACTION_RIGHT, nullptr};
    slider->FireEvent(kControlCode, CONTROLLER_TRIGGERED, &event);
    EXPECT_EQ(slider->GetStep(), 5);

    event.m_Action = ACTION_CONFIRM;
    slider->FireEvent(kControlCode, CONTROLLER_TRIGGERED, &event);
    EXPECT_TRUE(slider->IsAdjusting());
    event.m_Action = ACTION_LEFT;
    slider->FireEvent(kControlCode, CONTROLLER_TRIGGERED, &event);
    EXPECT_EQ(slider->GetStep(), 4);
    // Back leaves adjusting mode and is consumed; it does not undo the move, so the slider stays
    // at step 4.
    event.m_Action = ACTION_BACK;
    EXPECT_TRUE(slider->FireEvent(kControlCode, CONTROLLER_TRIGGERED, &event));
    EXPECT_FALSE(slider->IsAdjusting());

    // With this set, directions work outside adjusting mode, and confirm no longer enters it.
    slider->SetAlwaysAdjust(true);
    event.m_Action = ACTION_RIGHT;
    slider->FireEvent(kControlCode, CONTROLLER_TRIGGERED, &event);
    EXPECT_EQ(slider->GetStep(), 5);
    event.m_Action = ACTION_CONFIRM;
    slider->FireEvent(kControlCode, CONTROLLER_TRIGGERED, &event);
    EXPECT_FALSE(slider->IsAdjusting());
    // One entry for the move left and one for the move right; confirm and back change no value.
    EXPECT_EQ(m_Changes, (std::vector<int>{1, 1}));
}

// The kind of slider to create and the mode it runs in.
struct SStepMoveCase
{
    const char* name;
    bool textured;
    bool continuous;
};

// Both kinds step by one step, stop at the ends, and report only real changes, as program changes.
TEST_F(SliderTest, StepDownAndStepUpMoveBothKindsOfSliderByOneStep)
{
    const SStepMoveCase cases[] = {{"wireframe, continuous", false, true},
                                   {"wireframe, stepped", false, false},
                                   {"textured, continuous", true, true},
                                   {"textured, stepped", true, false}};
    for (const SStepMoveCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both factories share one signature, so the case can pick one and the rest of the loop is
        // the same.
        const auto create = c.textured ? CreateTexturedSlider : CreateWireframeSlider;
        auto* const slider = dynamic_cast<CSlider*>(
            create(m_Interface.get(), m_Interface.get(), 0.0f, 0.0f, 8.0f, 2.0f, nullptr));
        ASSERT_NE(slider, nullptr);
        slider->SetContinuous(c.continuous);
        slider->SetStepCount(11); // ten steps of 0.1
        slider->SetValue(0.1f);
        slider->AddHandler(kSliderCode, kSliderChanged, &SliderTest::RecordChange, this);
        // The list is shared by all cases, so the previous case's entries must go.
        m_Changes.clear();
        // StepUp and StepDown are called on the concrete slider type, so the case chooses the
        // cast.
        const auto stepUp = [&]
        {
            c.textured ? dynamic_cast<CTexturedSlider*>(slider)->StepUp()
                       : dynamic_cast<CWireframeSlider*>(slider)->StepUp();
        };
        const auto stepDown = [&]
        {
            c.textured ? dynamic_cast<CTexturedSlider*>(slider)->StepDown()
                       : dynamic_cast<CWireframeSlider*>(slider)->StepDown();
        };
        stepUp();
        // Compared with a tolerance because steps of 0.1 are not exact in floating point.
        EXPECT_NEAR(slider->GetValue(), 0.2f, 1e-5f);
        stepDown();
        stepDown();
        EXPECT_NEAR(slider->GetValue(), 0.0f, 1e-5f);
        stepDown();
        EXPECT_NEAR(slider->GetValue(), 0.0f, 1e-5f) << "no step below the end";
        if (c.textured)
        {
            EXPECT_FLOAT_EQ(dynamic_cast<CTexturedSlider*>(slider)->GetKnobX(), -3.5f);
        }
        // The value goes 0.1, 0.2, 0.1, 0, and the last step down changes nothing: three reports
        // for four calls.
        EXPECT_EQ(m_Changes, (std::vector<int>{0, 0, 0}));
    }
}

TEST_F(SliderTest, ATexturedKnobStaysInsideTheTrackFromEndToEnd)
{
    auto* const slider = dynamic_cast<CTexturedSlider*>(
        CreateTexturedSlider(m_Interface.get(), m_Interface.get(), 0.0f, 0.0f, 8.0f, 2.0f, nullptr));
    ASSERT_NE(slider, nullptr);
    // Pairs of value and knob centre. The slider spans -4 to 4 and the knob's centre stops 0.5
    // short of each end, so it travels 7: x is (value - 0.5) x 7, which for 0.25 gives -1.75.
    const float cases[][2] = {{0.0f, -3.5f}, {1.0f, 3.5f}, {0.5f, 0.0f}, {0.25f, -1.75f}};
    for (const auto& c : cases)
    {
        slider->SetValue(c[0]);
        EXPECT_FLOAT_EQ(slider->GetKnobX(), c[1]) << c[0];
    }
}

} // namespace
