// A suspended interface that follows another computer's copy of it through the pointer states that copy
// writes.

#include "FakeInputDevice.h"
#include "GuiFixture.h"

#include "Input/GamePointer.h"
#include "Network/NetPacket.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace
{

using namespace Corvath;

constexpr int32_t kPrimaryKey = 1;
constexpr float kPixelsPerUnit = 360.0f; // half the viewport's height

// The fixture's interface is the player's own, driven by a hand-moved mouse with its primary button on key
// 1; the mirror is the other computer's copy of it, suspended, with a pointer that reads nothing itself.
// Both hold a button at the centre and one to its right.
class InterfaceRemoteTest : public GuiFixture
{
protected:
    void SetUp() override
    {
        m_Pointer.AddDevice(&m_Keys);
        m_Pointer.SetPointerDevice(&m_Mouse);
        m_Pointer.SetControlCount(1);
        m_Pointer.SetBinding(0, 0, kPrimaryKey);
        m_Interface->AddPointer(&m_Pointer);
        m_Mirror.AddPointer(&m_MirrorPointer);
        m_Mirror.SetSuspended(true);
        for (const auto& [name, x] : {std::pair{"centre", 0.0f}, std::pair{"right", 1.5f}})
        {
            MakeFrame(name, x, 0, 1, 1, m_Interface.get());
            auto* const copy = new IFrame(&m_Mirror, nullptr, x, 0, 1, 1);
            copy->SetName(name);
            m_Mirror.AddChild(copy);
            Watch(copy, kPointerCode, POINTER_CLICKED, true, std::string("mirror ") + name);
        }
    }
    void TearDown() override
    {
        m_Interface->RemovePointer();
        m_Mirror.RemovePointer();
        GuiFixture::TearDown();
    }

    // One update of the player's interface; the mirror takes what it wrote.
    bool Step()
    {
        m_Mouse.MoveBy(m_Motion);
        m_Motion = Vector3{0.0f, 0.0f, 0.0f};
        m_Interface->Update();
        NetPacket written;
        m_Interface->WritePointerStates(written);
        NetPacket received(std::vector<uint8_t>(written.GetBytes().begin(), written.GetBytes().end()));
        return m_Mirror.ApplyRemotePointers(received);
    }
    void MoveTo(float x, float y)
    {
        const Vector3 now = m_Mouse.GetPointer().m_Position;
        m_Motion = Vector3{640.0f + x * kPixelsPerUnit - now.x, 360.0f - y * kPixelsPerUnit - now.y, 0.0f};
    }
    std::string MirrorHovered() const
    {
        const IFrame* const frame = m_Mirror.GetDeepestHovered();
        return frame != nullptr ? frame->GetName() : "(nothing)";
    }

    FakeInputDevice m_Keys;
    FakePointerDevice m_Mouse;
    CGamePointer m_Pointer;
    Vector3 m_Motion;
    CInterface m_Mirror{m_Clock, 0x1001u, kWidth, kHeight};
    CGamePointer m_MirrorPointer;
};

TEST_F(InterfaceRemoteTest, TheMirrorHoversAndClicksWhereThePlayersPointerDoes)
{
    MoveTo(1.5f, 0.0f);
    ASSERT_TRUE(Step());
    EXPECT_EQ(MirrorHovered(), "right");
    EXPECT_NEAR(m_MirrorPointer.GetPointer().m_Normalized.x, 1.5f, 1e-4f);
    m_Keys.Set(kPrimaryKey, 1.0f);
    ASSERT_TRUE(Step());
    m_Keys.Set(kPrimaryKey, 0.0f);
    ASSERT_TRUE(Step());
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"mirror right pntr 5"});
    EXPECT_EQ(m_Mirror.GetFocusedFrame()->GetName(), "right");

    MoveTo(0.0f, 0.0f);
    ASSERT_TRUE(Step());
    EXPECT_EQ(MirrorHovered(), "centre");
    // Holding still sends the idle state: nothing is clicked again.
    ASSERT_TRUE(Step());
    EXPECT_TRUE(TakeLog().empty());
}

// Bytes that are not the states whole change nothing: the mirror keeps its hover and its pointer.
TEST_F(InterfaceRemoteTest, StatesThatDoNotReadWholeChangeNothing)
{
    MoveTo(1.5f, 0.0f);
    ASSERT_TRUE(Step());
    const float kNan = std::numeric_limits<float>::quiet_NaN();
    const auto stateOf = [](const std::function<void(CGamePointer&)>& set, uint32_t count)
    {
        CGamePointer pointer;
        set(pointer);
        NetPacket packet;
        packet.WriteUint32(count);
        for (uint32_t i = 0; i < count; ++i)
        {
            pointer.WriteState(packet, true);
        }
        return std::vector<uint8_t>(packet.GetBytes().begin(), packet.GetBytes().end());
    };
    const auto atCentre = [](CGamePointer& p) { p.SetNormalizedPosition(Vector3{0.0f, 0.0f, 0.0f}); };
    std::vector<uint8_t> cut = stateOf(atCentre, 1);
    cut.pop_back();
    std::vector<uint8_t> longer = stateOf(atCentre, 1);
    longer.push_back(0);
    struct SRow
    {
        const char* m_Name;
        std::vector<uint8_t> m_Bytes;
    };
    const SRow rows[] = {
        {"nothing", {}},
        {"a count cut short", {1, 0}},
        {"more pointers than the mirror has", stateOf(atCentre, 2)},
        {"a state cut short", cut},
        {"a byte after the states", longer},
        {"a position that is not a number", stateOf(
                                                [&](CGamePointer& p) {
                                                    p.SetNormalizedPosition(Vector3{kNan, 0.0f, 0.0f});
                                                },
                                                1)},
        {"an endless motion", stateOf(
                                  [](CGamePointer& p) {
                                      p.SetNormalizedPosition(Vector3{INFINITY, 0.0f, 0.0f});
                                  },
                                  1)},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        NetPacket packet(row.m_Bytes);
        EXPECT_FALSE(m_Mirror.ApplyRemotePointers(packet));
        EXPECT_EQ(packet.GetCursor(), 0u);
        EXPECT_EQ(MirrorHovered(), "right");
        EXPECT_NEAR(m_MirrorPointer.GetPointer().m_Normalized.x, 1.5f, 1e-4f);
    }
    // The same state whole moves it.
    NetPacket whole(stateOf(atCentre, 1));
    EXPECT_TRUE(m_Mirror.ApplyRemotePointers(whole));
    EXPECT_EQ(MirrorHovered(), "centre");
}

} // namespace
