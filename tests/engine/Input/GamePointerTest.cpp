/*
 * Checks how a game pointer is moved, converted between pixel and normalised coordinates, and sent
 * over the network. Without a pointer device, six direction controls move it from keys or mouse
 * motion; with one, it copies the device's position. Each update turns the pixel position into the
 * normalised one, and the set and reset calls convert in either direction with y pointing down
 * instead of up. The buttons are ordinary controls of the base controller, extended here by travel
 * and dragging. The last tests write states to bytes, read them into a second pointer, and feed in
 * malformed ones that must be refused whole.
 */
#include "FakeInputDevice.h"

#include "Input/GamePointer.h"
#include "Network/NetPacket.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace Corvath;

// At the keys' speed of 300 pixels a second, a fully held key moves the pointer 5 pixels in one
// such frame.
constexpr float kFrame = 1.0f / 60.0f;

// A pointer with no pointer device over a keyboard-like device 0 and a mouse-like device 1, bounded to
// an 800 x 600 screen.
class GamePointerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Pointer.AddDevice(&m_Keys);
        m_Pointer.AddDevice(&m_Mouse);
        // The maximum comes first, then the minimum. The centre is (400, 300) and half the shorter
        // side is 300, the unit of the normalised coordinates in most tests below.
        m_Pointer.SetBounds({800, 600, 100}, {0, 0, -100});
    }

    void Update()
    {
        m_Now += kFrame;
        m_Pointer.Update(m_Now, kFrame);
    }

    const SPointerBlock& Block() const { return m_Pointer.GetPointer(); }

    FakeInputDevice m_Keys;
    FakeInputDevice m_Mouse;
    CGamePointer m_Pointer;
    float m_Now = 0.0f;
};

// The step is value x 300 x frame time, here 1.0 x 300 / 60 = 5, so the pointer passes 105, 110
// and 115. The tolerances allow for the rounding of 1/60 that adds up over the frames.
TEST_F(GamePointerTest, AHeldKeyMovesThePointer300PixelsASecond)
{
    m_Pointer.AddBinding(CGamePointer::POINTER_RIGHT, 0, 205);
    m_Keys.Set(205, 1.0f);
    m_Pointer.ResetPixelPosition({100, 100, 0});
    for (int frame = 1; frame <= 3; ++frame)
    {
        Update();
        EXPECT_NEAR(Block().m_Position.x, 100 + 5.0f * static_cast<float>(frame), 1e-3f) << frame;
        EXPECT_NEAR(Block().m_Delta.x, 5.0f, 1e-4f);
        EXPECT_FLOAT_EQ(Block().m_Position.y, 100.0f);
    }
    EXPECT_FLOAT_EQ(m_Pointer.GetDirectionControl(CGamePointer::POINTER_RIGHT)->m_Value, 1.0f);
}

// A slow frame must not turn one tap into a jump across the screen.
TEST_F(GamePointerTest, AKeyMovesThePointerNoFurtherInOneFrameThanInASixtiethOfASecond)
{
    // Uncapped, half a second would give 150 pixels. The time counted for a key is limited to 1/60
    // s, which leaves 5. Down increases y.
    m_Pointer.AddBinding(CGamePointer::POINTER_DOWN, 0, 208);
    m_Keys.Set(208, 1.0f);
    m_Pointer.ResetPixelPosition({100, 100, 0});
    m_Pointer.Update(1.0f, 0.5f);
    EXPECT_NEAR(Block().m_Delta.y, 5.0f, 1e-4f);
    EXPECT_NEAR(Block().m_Position.y, 105.0f, 1e-3f);
}

TEST_F(GamePointerTest, MouseMotionMovesByItsValueTimesTheSensitivityWhateverTheFrameTime)
{
    // Mouse motion is already a distance, so no frame time enters: 3 x 2 = 6 pixels, negative
    // because up lowers y. On x and y that motion bypasses the direction control, whose value
    // stays 0.
    m_Pointer.SetSensitivity(2.0f);
    m_Pointer.SetBinding(CGamePointer::POINTER_UP, 7); // the mouse moving up
    m_Pointer.SetBinding(CGamePointer::POINTER_RAISE_Z, 8);
    m_Mouse.Set(7, 3.0f);
    m_Mouse.Set(8, 0.5f);
    m_Pointer.ResetPixelPosition({400, 300, 0});
    m_Pointer.Update(1.0f, 0.5f);
    EXPECT_FLOAT_EQ(Block().m_Delta.y, -6.0f);
    // On z the mouse goes through the control's value, without sensitivity or time.
    EXPECT_FLOAT_EQ(Block().m_Delta.z, 0.5f);
    EXPECT_FLOAT_EQ(m_Pointer.GetDirectionControl(CGamePointer::POINTER_UP)->m_Value, 0.0f);
    EXPECT_FLOAT_EQ(m_Pointer.GetDirectionControl(CGamePointer::POINTER_RAISE_Z)->m_Value, 0.5f);
}

// A code above 1023 carries into the device as it does for the buttons: 1028 becomes device 1,
// code 4. A code of -1 is dropped here, however, while a button would keep it as an unbound slot.
// Direction 6 is past the last one, so nothing is stored.
TEST_F(GamePointerTest, DirectionBindingsFollowTheControllerRules)
{
    m_Pointer.AddBinding(CGamePointer::POINTER_LEFT, 0, 1024 + 4);
    m_Pointer.AddBinding(CGamePointer::POINTER_LEFT, 0, -1);
    m_Pointer.AddBinding(6, 0, 5);
    EXPECT_EQ(m_Pointer.GetDirectionControl(CGamePointer::POINTER_LEFT)->m_Bindings,
              (std::vector<SBinding>{{1, 4}}));
    EXPECT_EQ(m_Pointer.GetDirectionControl(6), nullptr);
    // The form with two arguments takes no device number: it always binds to device 1, the mouse,
    // and replaces what was there.
    m_Pointer.SetBinding(CGamePointer::POINTER_LEFT, 5);
    EXPECT_EQ(m_Pointer.GetDirectionControl(CGamePointer::POINTER_LEFT)->m_Bindings,
              (std::vector<SBinding>{{1, 5}}));
    m_Pointer.ClearAllBindings();
    EXPECT_TRUE(m_Pointer.GetDirectionControl(CGamePointer::POINTER_LEFT)->m_Bindings.empty());

    // The buttons keep the controller's own binding operations.
    m_Pointer.SetControlCount(1);
    // Three arguments select the controller's SetBinding, so the 0 is a button here and not a
    // direction.
    m_Pointer.SetBinding(0, 1, 0);
    EXPECT_EQ(m_Pointer.GetControl(0)->m_Bindings, (std::vector<SBinding>{{1, 0}}));
}

// One frame would take x from 3 to -2 and y from 598 to 603. Both are pulled back to the edge, and
// the maximum itself is a permitted position. The clamp also follows bounds that are set after it
// was enabled.
TEST_F(GamePointerTest, AClampedPointerStaysInsideItsBounds)
{
    m_Pointer.EnableClamp();
    m_Pointer.SetBounds({800, 600, 0}, {0, 0, 0});
    m_Pointer.AddBinding(CGamePointer::POINTER_LEFT, 0, 203);
    m_Pointer.AddBinding(CGamePointer::POINTER_DOWN, 0, 208);
    m_Keys.Set(203, 1.0f);
    m_Keys.Set(208, 1.0f);
    m_Pointer.ResetPixelPosition({3, 598, 0});
    Update();
    EXPECT_FLOAT_EQ(Block().m_Position.x, 0.0f);
    EXPECT_FLOAT_EQ(Block().m_Position.y, 600.0f);
}

struct MappingCase
{
    const char* name;
    Vector3 position;
    Vector3 normalized;
};

class UpdateMappingTest : public GamePointerTest, public ::testing::WithParamInterface<MappingCase>
{
};

// The update mapping has y up, in units of half the shorter side, from the centre of the bounds.
TEST_P(UpdateMappingTest, GivesTheNormalisedPosition)
{
    m_Pointer.ResetPixelPosition(GetParam().position);
    Update();
    EXPECT_FLOAT_EQ(Block().m_Normalized.x, GetParam().normalized.x);
    EXPECT_FLOAT_EQ(Block().m_Normalized.y, GetParam().normalized.y);
    EXPECT_FLOAT_EQ(Block().m_Normalized.z, GetParam().normalized.z);
}

// With the centre at (400, 300) and a unit of 300, the right edge is (800 - 400) / 300 = 4/3 and
// the top edge (300 - 0) / 300 = 1. The wheel's z passes through unscaled.
INSTANTIATE_TEST_SUITE_P(Positions, UpdateMappingTest,
                         ::testing::Values(MappingCase{"Centre", {400, 300, 0}, {0, 0, 0}},
                                           MappingCase{"TopEdge", {400, 0, 0}, {0, 1, 0}},
                                           MappingCase{"RightEdge", {800, 300, 0}, {4.0f / 3.0f, 0, 0}},
                                           MappingCase{"Wheel", {400, 300, 2.5f}, {0, 0, 2.5f}}),
                         [](const ::testing::TestParamInfo<MappingCase>& info)
                         { return std::string(info.param.name); });

// The reset takes y down, so 0.5 becomes 300 + 0.5 x 300 = 450 pixels, and it moves the previous
// position along. The update then maps 450 with y up to -0.5. The delta of -1 is thus the step
// from 0.5 to -0.5 between the two conventions; the pointer has not moved.
TEST_F(GamePointerTest, ResettingTheNormalisedPositionUsesYDown)
{
    m_Pointer.ResetNormalizedPosition({0, 0.5f, 0});
    EXPECT_FLOAT_EQ(Block().m_Position.x, 400.0f);
    EXPECT_FLOAT_EQ(Block().m_Position.y, 450.0f);
    EXPECT_FLOAT_EQ(Block().m_PreviousPosition.y, 450.0f);
    Update();
    EXPECT_FLOAT_EQ(Block().m_Normalized.y, -0.5f);
    EXPECT_FLOAT_EQ(Block().m_NormalizedDelta.y, -1.0f);
}

// From the centre, -1 on both axes leads to 400 - 300 = 100 and 300 - 300 = 0. Unlike a reset, a
// set leaves the previous values alone, so the jump counts as a movement.
TEST_F(GamePointerTest, SettingTheNormalisedPositionKeepsThePreviousOne)
{
    m_Pointer.ResetNormalizedPosition({0, 0, 0});
    m_Pointer.SetNormalizedPosition({-1, -1, 0});
    EXPECT_FLOAT_EQ(Block().m_Position.x, 100.0f);
    EXPECT_FLOAT_EQ(Block().m_Position.y, 0.0f);
    EXPECT_FLOAT_EQ(Block().m_PreviousNormalized.x, 0.0f);
    EXPECT_FLOAT_EQ(Block().m_PreviousPosition.x, 400.0f);
}

struct DegenerateBoundsCase
{
    const char* name;
    Vector3 maximum;
};

class DegenerateBoundsTest : public GamePointerTest,
                             public ::testing::WithParamInterface<DegenerateBoundsCase>
{
};

// Bounds without an area, or one pixel thin (half the shorter side truncates to 0), leave the
// normalised position as it was, and a normalised position leaves the pixels.
TEST_P(DegenerateBoundsTest, LeaveTheMappingsTargetsAlone)
{
    // The normalised position has to be set while the bounds are still valid; it gives the later
    // checks a recognisable 0.25 to find unchanged.
    m_Pointer.ResetNormalizedPosition({0.25f, 0.5f, 0});
    m_Pointer.SetBounds(GetParam().maximum, {0, 0, 0});
    m_Pointer.ResetPixelPosition({10, 20, 0});
    EXPECT_FLOAT_EQ(Block().m_Normalized.x, 0.25f);
    // The normalised position itself takes the new value and only the pixels stay behind. That is
    // why the update below, which does move the pixels, must still find 1.0 and a delta of 0.
    m_Pointer.SetNormalizedPosition({1, 1, 0});
    EXPECT_FLOAT_EQ(Block().m_Position.x, 10.0f);
    m_Pointer.AddBinding(CGamePointer::POINTER_RIGHT, 0, 205);
    m_Keys.Set(205, 1.0f);
    Update();
    EXPECT_FLOAT_EQ(Block().m_Normalized.x, 1.0f);
    EXPECT_FLOAT_EQ(Block().m_NormalizedDelta.x, 0.0f);
}

// Each case would otherwise divide by zero: a width of 0, or a height whose half, 0.25 or 0.5,
// truncates to 0.
INSTANTIATE_TEST_SUITE_P(Bounds, DegenerateBoundsTest,
                         ::testing::Values(DegenerateBoundsCase{"ZeroWidth", {0, 600, 0}},
                                           DegenerateBoundsCase{"ZeroHeight", {800, 0.5f, 0}},
                                           DegenerateBoundsCase{"OnePixelHigh", {800, 1, 0}}),
                         [](const ::testing::TestParamInfo<DegenerateBoundsCase>& info)
                         { return std::string(info.param.name); });

// Travel grows by the distance moved in each update with the button held, the one of the press
// included: 2, then 4 pixels, and only the second is beyond 3. After the release the drag lives
// for one more update, so that code running after it can still tell the end of a drag from a
// click.
TEST_F(GamePointerTest, AButtonHeldWhileThePointerMovesMoreThan3PixelsDrags)
{
    m_Pointer.SetControlCount(1);
    m_Pointer.SetBinding(0, 1, 0);
    m_Pointer.AddBinding(CGamePointer::POINTER_RIGHT, 0, 205);
    const SGameControl& button = *m_Pointer.GetControl(0);

    m_Mouse.Set(0, 1000.0f);
    m_Keys.Set(205, 0.4f); // 2 pixels a frame
    Update();
    EXPECT_FLOAT_EQ(button.m_Travel, 2.0f);
    EXPECT_FALSE(button.m_Dragged);
    Update();
    EXPECT_FLOAT_EQ(button.m_Travel, 4.0f);
    EXPECT_TRUE(button.m_Dragged);

    m_Mouse.Set(0, 0.0f);
    Update();
    EXPECT_TRUE(button.m_Dragged) << "the update of the release keeps the drag for the interface";
    Update();
    EXPECT_FALSE(button.m_Dragged);
    EXPECT_FLOAT_EQ(button.m_Travel, 0.0f);
}

// The distance is added once for each valid binding, held or not: key 57 is never pressed, yet 2
// pixels count as 4 and one frame is enough to drag.
TEST_F(GamePointerTest, AButtonWithTwoValidBindingsGathersTravelTwiceAsFast)
{
    m_Pointer.SetControlCount(1);
    m_Pointer.SetBinding(0, 1, 0);
    // The base class has to be named, since the pointer's own AddBinding hides it and would take
    // the 0 as a direction.
    m_Pointer.CGameController::AddBinding(0, 0, 57);
    m_Pointer.CGameController::AddBinding(0, -1, 58); // no device: not counted
    m_Pointer.AddBinding(CGamePointer::POINTER_RIGHT, 0, 205);
    m_Mouse.Set(0, 1000.0f);
    m_Keys.Set(205, 0.4f); // 2 pixels a frame
    Update();
    EXPECT_FLOAT_EQ(m_Pointer.GetControl(0)->m_Travel, 4.0f);
    EXPECT_TRUE(m_Pointer.GetControl(0)->m_Dragged);
}

TEST_F(GamePointerTest, WithADeviceThePointerFollowsTheDevice)
{
    FakePointerDevice mouse;
    // The device is set before the bounds and the clamp, which the pointer passes on to it.
    m_Pointer.SetPointerDevice(&mouse);
    m_Pointer.SetBounds({800, 600, 0}, {0, 0, 0});
    m_Pointer.EnableClamp();
    EXPECT_TRUE(mouse.GetPointer().m_Clamped);
    EXPECT_FLOAT_EQ(mouse.GetPointer().m_Maximum.x, 800.0f);

    m_Pointer.ResetNormalizedPosition({0, 0, 0});
    EXPECT_FLOAT_EQ(mouse.GetPointer().m_Position.x, 400.0f);
    EXPECT_FLOAT_EQ(Block().m_Position.x, 400.0f);

    m_Pointer.AddBinding(CGamePointer::POINTER_RIGHT, 0, 205);
    m_Keys.Set(205, 1.0f); // not read while a device moves the pointer
    // The device adds the motion to its own position: (400, 300) becomes (430, 240), and (300 -
    // 240) / 300 gives the normalised 0.2.
    mouse.MoveBy({30, -60, 1});
    Update();
    EXPECT_FLOAT_EQ(Block().m_Position.x, 430.0f);
    EXPECT_FLOAT_EQ(Block().m_Position.y, 240.0f);
    EXPECT_FLOAT_EQ(Block().m_Delta.y, -60.0f);
    EXPECT_FLOAT_EQ(Block().m_Normalized.y, 0.2f);
    EXPECT_FLOAT_EQ(m_Pointer.GetDirectionControl(CGamePointer::POINTER_RIGHT)->m_Value, 0.0f);

    m_Pointer.SetNormalizedPosition({1, 0, 0});
    EXPECT_FLOAT_EQ(Block().m_Position.x, 700.0f);
    m_Pointer.ResetPixelPosition({100, 300, 0});
    EXPECT_FLOAT_EQ(Block().m_Normalized.x, -1.0f);
}

using Bytes = std::vector<uint8_t>;

Bytes Written(const CGamePointer& pointer, bool force)
{
    NetPacket packet;
    pointer.WriteState(packet, force);
    return Bytes(packet.GetBytes().begin(), packet.GetBytes().end());
}

TEST_F(GamePointerTest, AnIdlePointerAddsAnEmptyMaskAndNoFlags)
{
    m_Pointer.SetControlCount(7);
    m_Pointer.ResetPixelPosition({400, 300, 0});
    // One byte for the number of controls, four for the mask of controls that follow, then the
    // direction mask and the axis flags. A reset leaves no delta, so no axis is flagged.
    EXPECT_EQ(Written(m_Pointer, false), (Bytes{7, 0, 0, 0, 0, 0, 0}));
}

TEST_F(GamePointerTest, AMarkedPointerSendsEveryAxisUntilItsNextUpdate)
{
    m_Pointer.SetControlCount(7);
    m_Pointer.ResetPixelPosition({400, 300, 0});
    m_Pointer.MarkChanged();
    const Bytes marked = Written(m_Pointer, false);
    ASSERT_EQ(marked.size(), 7u + 6 * 8) << "idle controls stay out; every axis goes with its delta";
    // Byte 6 holds the flags. Bits 1 to 6 stand for the six axes, three in pixels and three
    // normalised, and each flagged axis adds a value and a delta of 4 bytes each.
    EXPECT_EQ(marked[6], 0x7E);
    Update();
    EXPECT_FALSE(m_Pointer.IsMarkedChanged());
    EXPECT_EQ(Written(m_Pointer, false), (Bytes{7, 0, 0, 0, 0, 0, 0}));
}

TEST_F(GamePointerTest, AStateCarriesTheChangedAxesAndTheirDeltas)
{
    m_Pointer.SetControlCount(2);
    m_Pointer.AddBinding(CGamePointer::POINTER_RIGHT, 0, 205);
    m_Keys.Set(205, 1.0f);
    m_Pointer.ResetPixelPosition({400, 300, 0});
    Update();
    const Bytes bytes = Written(m_Pointer, false);
    // Controller 5 bytes, direction mask and one record, flags: position x and normalised x.
    ASSERT_EQ(bytes.size(), 5u + 1 + 19 + 1 + 2 * 8);
    // Byte 5 is the direction mask. The 19 bytes of its one record follow, which puts the flags at
    // 5 + 1 + 19 = 25; 0x12 sets bit 1 for x in pixels and bit 4 for normalised x.
    EXPECT_EQ(bytes[5], 1u << CGamePointer::POINTER_RIGHT);
    EXPECT_EQ(bytes[25], 0x12);

    CGamePointer receiver;
    // A start away from the sender's position shows what reading keeps: the old x of 1 becomes the
    // previous position, and y, which was not sent, stays at 2.
    receiver.ResetPixelPosition({1, 2, 3});
    NetPacket packet(bytes);
    ASSERT_TRUE(receiver.ReadState(packet));
    EXPECT_EQ(packet.GetRemaining(), 0u);
    EXPECT_EQ(receiver.GetControlCount(), 2u);
    EXPECT_NEAR(receiver.GetPointer().m_Position.x, 405.0f, 1e-3f);
    EXPECT_NEAR(receiver.GetPointer().m_Delta.x, 5.0f, 1e-4f);
    EXPECT_FLOAT_EQ(receiver.GetPointer().m_PreviousPosition.x, 1.0f);
    EXPECT_FLOAT_EQ(receiver.GetPointer().m_Position.y, 2.0f) << "an axis without a flag keeps its value";
    EXPECT_FLOAT_EQ(receiver.GetPointer().m_Delta.y, 0.0f);
    EXPECT_NEAR(receiver.GetPointer().m_Normalized.x, 5.0f / 300.0f, 1e-6f);
    EXPECT_FLOAT_EQ(receiver.GetDirectionControl(CGamePointer::POINTER_RIGHT)->m_Value, 1.0f);

    // Forcing writes every record and axis, changed or not: 5 + 38 + 1 + 114 + 1 + 48 = 207 bytes.
    const Bytes forced = Written(m_Pointer, true);
    EXPECT_EQ(forced.size(), 5u + 2 * 19 + 1 + 6 * 19 + 1 + 6 * 8);
}

struct RefusedPointerCase
{
    const char* name;
    Bytes pointerPart; // after an idle controller state of one control
};

class RefusedPointerStateTest : public ::testing::TestWithParam<RefusedPointerCase>
{
};

// The controller part in front is valid by itself, so these cases show that reading is all or
// nothing: a bad pointer part also keeps the control count at 0 and puts the packet's cursor back
// to the start.
TEST_P(RefusedPointerStateTest, ChangesNothing)
{
    CGamePointer pointer;
    pointer.ResetPixelPosition({10, 20, 30});
    // One control, then a mask with bit 0 set, so one 19-byte record has to follow. Its first four
    // bytes are the value, 1.0f in little-endian order.
    Bytes bytes{1, 1, 0, 0, 0};
    bytes.resize(bytes.size() + 19, 0);
    bytes[5] = 0x00;
    bytes[6] = 0x00;
    bytes[7] = 0x80;
    bytes[8] = 0x3F; // control 0 at 1.0
    bytes.insert(bytes.end(), GetParam().pointerPart.begin(), GetParam().pointerPart.end());
    NetPacket packet(bytes);

    EXPECT_FALSE(pointer.ReadState(packet));
    EXPECT_EQ(packet.GetCursor(), 0u);
    EXPECT_EQ(pointer.GetControlCount(), 0u);
    EXPECT_FLOAT_EQ(pointer.GetPointer().m_Position.x, 10.0f);
}

Bytes Zeros(size_t count)
{
    return Bytes(count, 0);
}

Bytes Concatenated(Bytes first, const Bytes& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Some cases are too short: 18 bytes for a record of 19, or 4 bytes for a pair of 8. The others
// have a bit without a meaning, bit 6 of the directions or bits 0 and 7 of the flags. Those with
// 0x40 and 0x80 carry enough zeros behind them that the length cannot be the reason for the
// refusal.
INSTANTIATE_TEST_SUITE_P(
    PointerParts, RefusedPointerStateTest,
    ::testing::Values(RefusedPointerCase{"NoPointerPart", {}}, RefusedPointerCase{"NoFlags", {0}},
                      RefusedPointerCase{"SeventhDirection", Concatenated({0x40}, Zeros(20))},
                      RefusedPointerCase{"DirectionRecordCut", Concatenated({0x01}, Zeros(18))},
                      RefusedPointerCase{"FlagWithoutItsPair", {0, 0x02, 0, 0, 0, 0}},
                      RefusedPointerCase{"FlagThatMeansNothing", {0, 0x01}},
                      RefusedPointerCase{"HighFlagThatMeansNothing", Concatenated({0, 0x80}, Zeros(8))}),
    [](const ::testing::TestParamInfo<RefusedPointerCase>& info) { return std::string(info.param.name); });

} // namespace
