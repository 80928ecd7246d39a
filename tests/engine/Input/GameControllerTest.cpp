/*
 * Drives a game controller with two fake devices and checks what it makes of their readings:
 * control values, press and release edges, timed repeats, tap counts and edits of the binding
 * lists. Readings are stored in a fake device first and reach a control at the next Update, so a
 * check of an edge or a change needs two updates, the first one providing the previous value. Time
 * is whatever the test passes in, which makes the repeat and tap timings independent of the clock.
 * The last test covers the networked controller, whose values are written straight into its
 * controls.
 */
#include "FakeInputDevice.h"

#include "Input/GameController.h"
#include "Input/NetworkController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

using namespace Corvath;

// A controller over a keyboard-like device 0 and a mouse-like device 1.
class GameControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The order of these calls fixes the device numbers that the bindings use: the first
        // device added is 0, the second is 1.
        m_Controller.AddDevice(&m_Keys);
        m_Controller.AddDevice(&m_Mouse);
        m_Controller.SetControlCount(4);
    }

    // Updates at now with the key the control is bound to held at this value.
    void HoldAt(float value, float now)
    {
        // The frame time stays 0.01 even when now jumps by a second; the repeat and tap tests
        // depend on now alone.
        m_Keys.Set(30, value);
        m_Controller.Update(now, 0.01f);
    }

    // Declared before the controller, which is handed their addresses, so they are destroyed after
    // it.
    FakeInputDevice m_Keys;
    FakeInputDevice m_Mouse;
    CGameController m_Controller;
};

// The bindings of a control compete and are not summed: 0.6 and 0.9 give 0.9, not 1.5. There is no
// upper limit either, so the mouse's 1000 comes through unscaled. The maximum starts from 0, which
// is why -0.5 reads as 0.
TEST_F(GameControllerTest, TheStrongestBindingGivesTheValue)
{
    m_Controller.SetBinding(0, 0, 30);
    m_Controller.AddBinding(0, 0, 31);
    m_Keys.Set(30, 0.6f);
    m_Keys.Set(31, 0.9f);
    m_Controller.SetBinding(1, 1, 0);
    m_Mouse.Set(0, 1000.0f);
    m_Controller.SetBinding(2, 0, 32);
    m_Keys.Set(32, -0.5f);

    m_Controller.Update(1.0f, 0.01f);
    EXPECT_FLOAT_EQ(m_Controller.GetValue(0), 0.9f);
    EXPECT_FLOAT_EQ(m_Controller.GetValue(1), 1000.0f);
    EXPECT_FLOAT_EQ(m_Controller.GetValue(2), 0.0f) << "a negative input never lowers a control below 0";
    EXPECT_FLOAT_EQ(m_Controller.GetValue(3), 0.0f) << "a control without bindings";
    EXPECT_FLOAT_EQ(m_Controller.GetValue(4), 0.0f) << "out of range";
}

// The list is written directly because AddBinding would not store a code of -3. Key 0 is held at
// 1.0 so that a bad device or code mistaken for device 0, code 0 would show up as a value of 1.
TEST_F(GameControllerTest, BindingsToDevicesThatAreNotThereAreSkipped)
{
    m_Keys.Set(0, 1.0f);
    SGameControl* const control = m_Controller.GetControl(0);
    control->m_Bindings = {{2, 0}, {-1, 0}, {0, -3}};
    m_Controller.Update(1.0f, 0.01f);
    EXPECT_FLOAT_EQ(m_Controller.GetValue(0), 0.0f);
}

struct BindingCase
{
    const char* name;
    uint32_t control;
    int32_t device;
    int32_t code;
    std::vector<SBinding> expected; // of control 0
};

class AddBindingTest : public GameControllerTest, public ::testing::WithParamInterface<BindingCase>
{
};

TEST_P(AddBindingTest, StoresWhatTheConfigurationMeans)
{
    m_Controller.AddBinding(GetParam().control, GetParam().device, GetParam().code);
    EXPECT_EQ(m_Controller.GetControl(0)->m_Bindings, GetParam().expected);
}

// A code of 1024 or more spills into the device number: 1029 on device 0 becomes device 1, code 5,
// and 2055 on device 1 becomes device 3, code 7, although the fixture has only two devices. A
// device or code of -1 marks an unbound slot and is stored as it is, while other negative numbers
// add nothing. A carry out of 0x7FFFFFFF would overflow the device number, so that binding is
// dropped too.
INSTANTIATE_TEST_SUITE_P(Bindings, AddBindingTest,
                         ::testing::Values(BindingCase{"Plain", 0, 0, 30, {{0, 30}}},
                                           BindingCase{"CodeCarriesIntoTheDevice", 0, 0, 1024 + 5, {{1, 5}}},
                                           BindingCase{"CodeCarriesTwoDevices", 0, 1, 2 * 1024 + 7, {{3, 7}}},
                                           BindingCase{"UnboundDeviceKeepsItsPlace", 0, -1, 30, {{-1, 30}}},
                                           BindingCase{"UnboundCodeKeepsItsPlace", 0, 0, -1, {{0, -1}}},
                                           BindingCase{"UnboundSlot", 0, -1, -1, {{-1, -1}}},
                                           BindingCase{"OtherNegativeDevice", 0, -2, 30, {}},
                                           BindingCase{"OtherNegativeCode", 0, 0, -5, {}},
                                           BindingCase{"OutOfRange", 9, 0, 30, {}},
                                           BindingCase{"CarryPastTheLargestDevice", 0, 0x7FFFFFFF, 1024, {}}),
                         [](const ::testing::TestParamInfo<BindingCase>& info)
                         { return std::string(info.param.name); });

// SetBinding empties the list before it stores its one entry, AddBinding appends even a duplicate,
// and RemoveBinding takes out just the first match: codes 1, 2, 1, 3 become 2, 1, 3. Removing a
// binding that is not listed changes nothing.
TEST_F(GameControllerTest, SetAndRemoveBindingKeepTheOrderOfTheRest)
{
    m_Controller.SetBinding(0, 0, 1);
    m_Controller.AddBinding(0, 0, 2);
    m_Controller.AddBinding(0, 0, 1);
    m_Controller.AddBinding(0, 0, 3);
    m_Controller.RemoveBinding(0, 0, 1);
    EXPECT_EQ(m_Controller.GetControl(0)->m_Bindings, (std::vector<SBinding>{{0, 2}, {0, 1}, {0, 3}}));
    m_Controller.RemoveBinding(0, 0, 9);
    EXPECT_EQ(m_Controller.GetControl(0)->m_Bindings.size(), 3u);

    m_Controller.SetBinding(0, -1, -1);
    EXPECT_EQ(m_Controller.GetControl(0)->m_Bindings, (std::vector<SBinding>{{-1, -1}}))
        << "an unbound slot is kept";
}

TEST_F(GameControllerTest, ControlsAndDevicesOutOfRangeAreNull)
{
    EXPECT_EQ(m_Controller.GetControl(4), nullptr);
    EXPECT_EQ(m_Controller.GetDevice(2), nullptr);
    EXPECT_EQ(m_Controller.GetDevice(1), &m_Mouse);
    m_Controller.AddDevice(&m_Keys);
    EXPECT_EQ(m_Controller.GetDeviceCount(), 2u) << "a device already listed is not added again";

    // Control 3 is the last of four, so a count of 3 destroys it and a count of 4 creates a new
    // one with default settings, among them the repeat delay of 0.5 s.
    m_Controller.SetBinding(3, 0, 30);
    m_Controller.SetControlCount(3);
    m_Controller.SetControlCount(4);
    EXPECT_TRUE(m_Controller.GetControl(3)->m_Bindings.empty()) << "shrinking drops the bindings";
    EXPECT_FLOAT_EQ(m_Controller.GetControl(3)->m_RepeatDelay, 0.5f);
}

struct EdgeCase
{
    const char* name;
    float previous;
    float value;
    float transition;
};

class EdgeTest : public GameControllerTest, public ::testing::WithParamInterface<EdgeCase>
{
};

// The transition compares both values with the 0.8 threshold: 1 when only the new one reaches it,
// -1 when only the previous one did, otherwise 0. So 0.8 to 1.0 is no new press although the value
// changed, and 1.0 to 0.79 is already a release.
TEST_P(EdgeTest, PressedMeansAtLeast08)
{
    m_Controller.SetBinding(0, 0, 30);
    HoldAt(GetParam().previous, 1.0f);
    HoldAt(GetParam().value, 1.01f);
    EXPECT_FLOAT_EQ(m_Controller.GetTransition(0), GetParam().transition);
    EXPECT_FLOAT_EQ(m_Controller.GetPreviousValue(0), GetParam().previous);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, EdgeTest,
    ::testing::Values(EdgeCase{"PressAtExactly08", 0.0f, 0.8f, 1.0f},
                      EdgeCase{"NoPressAt079", 0.0f, 0.79f, 0.0f}, EdgeCase{"Release", 1.0f, 0.79f, -1.0f},
                      EdgeCase{"Held", 0.8f, 1.0f, 0.0f}, EdgeCase{"Idle", 0.1f, 0.2f, 0.0f}),
    [](const ::testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

TEST_F(GameControllerTest, TheChangeIsTheValueMinusThePreviousOne)
{
    m_Controller.SetBinding(0, 0, 30);
    struct Step
    {
        float value;
        float change;
    };
    // The change keeps its sign and ignores the press threshold. Before the first step the
    // previous value is 0, hence 0.5 there. These numbers are exact in binary, so the differences
    // carry no rounding.
    const Step steps[] = {{0.5f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.0f}, {0.25f, -0.75f}, {0.0f, -0.25f}};
    float now = 1.0f;
    for (const Step& step : steps)
    {
        HoldAt(step.value, now += 0.01f);
        EXPECT_FLOAT_EQ(m_Controller.GetChange(0), step.change) << step.value;
    }
}

TEST_F(GameControllerTest, OutOfRangeTransitionsAndTriggersAreZero)
{
    EXPECT_FLOAT_EQ(m_Controller.GetChange(7), 0.0f);
    EXPECT_FLOAT_EQ(m_Controller.GetTransition(7), 0.0f);
    EXPECT_FLOAT_EQ(m_Controller.IsControlTriggered(7), 0.0f);
    EXPECT_FLOAT_EQ(m_Controller.GetPreviousValue(7), 0.0f);
}

// Held from 10.0 with updates every 0.01 s: fires at the press, then first after 10.5, 10.65, 10.8.
TEST_F(GameControllerTest, AHeldControlRepeatsOnAFixedCadence)
{
    m_Controller.SetBinding(0, 0, 30);
    std::vector<double> firings;
    std::vector<int32_t> counts;
    // The last update is at 10.85, before the next repeat would be due at 10.95, so exactly four
    // firings are expected.
    for (int step = 0; step <= 85; ++step)
    {
        // Computed from the step number and not summed up, so rounding errors do not pile up over
        // the 86 updates.
        const auto now = static_cast<float>(10.0 + step * 0.01);
        HoldAt(1.0f, now);
        if (m_Controller.IsControlTriggered(0) == 1.0f)
        {
            firings.push_back(now);
            counts.push_back(m_Controller.GetControl(0)->m_TriggerCount);
        }
    }
    ASSERT_EQ(firings.size(), 4u);
    EXPECT_DOUBLE_EQ(firings[0], 10.0f);
    // The press waits 0.5 s for its first repeat, then 0.15 s for each further one. Due times
    // advance from the previous due time, not from the update that noticed it, so a late update
    // does not shift the later repeats.
    const double thresholds[] = {10.5, 10.65, 10.8};
    for (size_t i = 0; i < 3; ++i)
    {
        // A repeat fires at the first update past its due time, at most one 0.01 s step late. The
        // 1e-5 absorbs the rounding of times held as float.
        EXPECT_GT(firings[i + 1], thresholds[i] - 1e-5) << i;
        EXPECT_LE(firings[i + 1], thresholds[i] + 0.01 + 1e-5) << i;
    }
    EXPECT_EQ(counts, (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_TRUE(m_Controller.GetControl(0)->m_Repeating);

    // A release clears the whole repeat state, so the next press starts again with the full delay.
    HoldAt(0.0f, 10.9f);
    const SGameControl& released = *m_Controller.GetControl(0);
    EXPECT_FALSE(released.m_Triggered);
    EXPECT_FALSE(released.m_Repeating);
    EXPECT_EQ(released.m_TriggerCount, 0);
    EXPECT_FLOAT_EQ(released.m_LastTriggerTime, 0.0f);
}

// One update fires at most one repeat, even when several are due. The press at 10.0 has already
// counted as 1, so the counts begin at 2. After the repeat due at 10.95 the next one falls at
// 11.10, later than 11.0, and the last two updates give 0.
TEST_F(GameControllerTest, ALongFrameIsCaughtUpOneRepeatPerUpdate)
{
    m_Controller.SetBinding(0, 0, 30);
    HoldAt(1.0f, 10.0f);
    std::vector<int32_t> counts;
    for (int update = 0; update < 6; ++update)
    {
        HoldAt(1.0f, 11.0f);
        counts.push_back(
            m_Controller.IsControlTriggered(0) == 1.0f ? m_Controller.GetControl(0)->m_TriggerCount : 0);
    }
    // Repeats are due at 10.5, 10.65, 10.8 and 10.95 only; then the cadence has caught up with 11.0.
    EXPECT_EQ(counts, (std::vector<int32_t>{2, 3, 4, 5, 0, 0}));
}

// A press held for 0.1 s counts at its release, and a second one 0.1 s later raises the count to
// 2. The press at 6.0 comes 0.7 s after the last release and resets the count; being held for a
// full second, it adds nothing when it ends.
TEST_F(GameControllerTest, QuickReleasesAreCounted)
{
    m_Controller.SetBinding(0, 0, 30);
    const SGameControl& control = *m_Controller.GetControl(0);
    HoldAt(1.0f, 5.0f);
    HoldAt(0.0f, 5.1f);
    EXPECT_EQ(control.m_MultiPressCount, 1) << "a tap";
    HoldAt(1.0f, 5.2f);
    HoldAt(0.0f, 5.3f);
    EXPECT_EQ(control.m_MultiPressCount, 2) << "a double tap";
    HoldAt(1.0f, 6.0f);
    EXPECT_EQ(control.m_MultiPressCount, 0) << "a press after a pause starts again";
    HoldAt(0.0f, 7.0f);
    EXPECT_EQ(control.m_MultiPressCount, 0) << "a slow release does not count";
}

// Both devices report an active input and the mouse wins because it comes later in the list. The
// result says only that an active input was found: it is true for the unknown mode 7 and for
// control 9, where no binding changes.
TEST_F(GameControllerTest, BindActiveInputTakesTheLastDeviceWithOne)
{
    EXPECT_FALSE(m_Controller.BindActiveInput(0, CGameController::BIND_REPLACE));

    m_Keys.SetActiveInput(30);
    m_Mouse.SetActiveInput(2);
    m_Controller.SetBinding(0, 0, 5);
    EXPECT_TRUE(m_Controller.BindActiveInput(0, CGameController::BIND_ADD));
    EXPECT_EQ(m_Controller.GetControl(0)->m_Bindings, (std::vector<SBinding>{{0, 5}, {1, 2}}));
    EXPECT_TRUE(m_Controller.BindActiveInput(0, CGameController::BIND_REMOVE));
    EXPECT_EQ(m_Controller.GetControl(0)->m_Bindings, (std::vector<SBinding>{{0, 5}}));
    EXPECT_TRUE(m_Controller.BindActiveInput(0, CGameController::BIND_REPLACE));
    EXPECT_EQ(m_Controller.GetControl(0)->m_Bindings, (std::vector<SBinding>{{1, 2}}));
    EXPECT_TRUE(m_Controller.BindActiveInput(0, 7));
    EXPECT_EQ(m_Controller.GetControl(0)->m_Bindings, (std::vector<SBinding>{{1, 2}}));

    EXPECT_TRUE(m_Controller.BindActiveInput(9, CGameController::BIND_ADD)) << "out of range";
}

TEST(NetworkControllerTest, IsRemoteAndClearsItsEdges)
{
    CNetworkController controller;
    controller.SetControlCount(2);
    // Writing the value without an update leaves the previous value at 0, which makes a press
    // edge. ClearEdges copies the value into the previous one, so the control stays held at 1.0
    // but its transition is 0.
    controller.GetControl(1)->m_Value = 1.0f;
    EXPECT_FALSE(controller.IsLocal());
    EXPECT_FLOAT_EQ(controller.GetTransition(1), 1.0f);
    EXPECT_TRUE(controller.ClearEdges());
    EXPECT_FLOAT_EQ(controller.GetTransition(1), 0.0f);
    EXPECT_FLOAT_EQ(controller.GetPreviousValue(1), 1.0f);
    EXPECT_TRUE(CGameController().IsLocal());
}

} // namespace
