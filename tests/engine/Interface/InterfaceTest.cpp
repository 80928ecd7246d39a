/*
 * Drives an interface one update at a time with fake devices, and checks which events reach frames
 * and listeners, in what order, and where focus, hover and capture end up. A test usually builds
 * frames, registers watches, sets the mouse or the keys with MoveTo, Press or Release, and calls
 * Step, whose update turns that input into events. TakeLog returns what the watched frames
 * received and empties the log, while m_Heard keeps what listeners heard until a test clears it.
 * Frames are placed by their centre, relative to the centre of their parent, with y pointing up.
 */
#include "FakeInputDevice.h"
#include "GuiFixture.h"

#include "Interface/Menu.h"

#include "Input/GamePointer.h"
#include "Network/NetPacket.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace
{

using namespace Corvath;

constexpr int32_t kPrimaryKey = 1;
// Must stay one above kPrimaryKey, since SetUp binds button n to key kPrimaryKey + n.
constexpr int32_t kSecondaryKey = 2;
constexpr float kPixelsPerUnit = 360.0f; // half the viewport's height

// A frame that can be made modal, as dialogs and popups make themselves.
class CModalFrame : public IFrame
{
public:
    CModalFrame(CInterface* interface, float x, float y, float width, float height)
        : IFrame(interface, nullptr, x, y, width, height)
    {
        // Being modal takes effect once the frame is in the tree; RemoveFromParent ends it.
        m_Modal = true;
    }
};

// Counts the frames destroyed.
class CCountedFrame : public IFrame
{
public:
    // The counter is held by reference, so it must outlive the frame, including frames that are
    // left for the interface to delete.
    CCountedFrame(CInterface* interface, int& destroyed)
        : IFrame(interface, nullptr, 0, 0, 1, 1), m_Destroyed(destroyed)
    {
    }
    ~CCountedFrame() override { ++m_Destroyed; }

private:
    int& m_Destroyed;
};

// A context menu that writes down where it was opened.
class CMenuProbe : public IMenu
{
public:
    CMenuProbe(CInterface* interface, std::vector<std::string>& opened)
        : IMenu(interface, nullptr, 0, 0, 1, 1), m_Opened(opened)
    {
    }
    // Writes the frame, the point to two decimals and whether a pointer came along, as in "child
    // 0.25 0.50 with pointer". Text beyond the buffer is cut off, so frame names should stay
    // short.
    void OpenAt(IFrame* frame, float x, float y, CGamePointer* pointer) override
    {
        char text[64];
        std::snprintf(text, sizeof text, "%s %.2f %.2f%s", frame->GetName().c_str(), x, y,
                      pointer != nullptr ? " with pointer" : "");
        m_Opened.emplace_back(text);
    }
    // The base class demands this method; the tests add no nodes.
    void AddNode(IMenuNode* /*node*/, uint32_t /*slot*/) override {}

private:
    std::vector<std::string>& m_Opened;
};

// One pointer on a hand-moved mouse with its three buttons on keys 1 to 3, and a listener log of
// "kind code sub-code".
class InterfaceTest : public GuiFixture
{
protected:
    void SetUp() override
    {
        m_Interface->SetName("ui");
        m_Pointer.AddDevice(&m_Keys);
        m_Pointer.AddDevice(&m_Mouse);
        // The mouse is added as a device for its controls and named again here as the source of
        // the position.
        m_Pointer.SetPointerDevice(&m_Mouse);
        m_Pointer.SetControlCount(3);
        for (int32_t button = 0; button < 3; ++button)
        {
            m_Pointer.SetBinding(static_cast<uint32_t>(button), 0, kPrimaryKey + button);
        }
        m_Interface->AddPointer(&m_Pointer);
    }

    // Puts the pointer at a point in root coordinates for the next update.
    void MoveTo(float x, float y)
    {
        // Root coordinates have their origin in the middle of the viewport and y upwards, pixels
        // start at the top left with y downwards. The point (1, 0.5) becomes pixel (640 + 360, 360
        // - 180) = (1000, 180). This holds for the fixture's viewport at scale 1 only.
        const Vector3 target{640.0f + x * kPixelsPerUnit, 360.0f - y * kPixelsPerUnit, 0.0f};
        const Vector3 now = m_Mouse.GetPointer().m_Position;
        // The fake mouse takes relative motion, so the current position is subtracted from the
        // target.
        m_Mouse.MoveBy(Vector3{target.x - now.x, target.y - now.y, 0.0f});
        // Tells Step to leave this motion in place instead of replacing it with a zero one.
        m_Moved = true;
    }
    // One update of the interface; the mouse reports no motion unless it was moved since the last.
    void Step()
    {
        if (!m_Moved)
        {
            // Without this the mouse would go on reporting the motion of the last MoveTo, and
            // holding still would look like moving.
            m_Mouse.MoveBy(Vector3{0.0f, 0.0f, 0.0f});
        }
        m_Moved = false;
        m_Interface->Update();
    }
    // The pointer belongs to the test; the interface must not outlive its use of it.
    void TearDown() override
    {
        // The null check is for tests that destroy the interface themselves; the loop is for tests
        // that attached more than one pointer.
        while (m_Interface != nullptr && m_Interface->GetPointerCount() > 0)
        {
            m_Interface->RemovePointer();
        }
        GuiFixture::TearDown();
    }
    void Press(int32_t key) { m_Keys.Set(key, 1.0f); }
    void Release(int32_t key) { m_Keys.Set(key, 0.0f); }

    // The 7 has no meaning of its own: it is handed back with each call, and Heard checks that it
    // arrives unchanged.
    void Listen() { m_Interface->AddListener(&InterfaceTest::Heard, this, 7); }

    // A listener is a plain function, so the test object travels in the context pointer.
    static void Heard(CInterface*, uint32_t kind, const SEvent* event, void*, void* context, uint32_t value)
    {
        auto* const test = static_cast<InterfaceTest*>(context);
        EXPECT_EQ(value, 7u);
        test->m_Heard.push_back(std::to_string(kind) + " " + CodeText(event->m_Type) + " " +
                                std::to_string(event->m_SubCode));
    }

    FakeInputDevice m_Keys;
    FakePointerDevice m_Mouse;
    CGamePointer m_Pointer;
    bool m_Moved = false;
    std::vector<std::string> m_Heard;
};

// Height is twice the scale and width is height times the aspect: at scale 2 and 1280 x 720 that
// is 4 and 4 * 1.7778 = 7.1111. The rectangle is centred on the origin, so its bottom is minus
// half the height.
TEST_F(InterfaceTest, TheExtentIsTwiceTheScaleHighAndTheAspectWide)
{
    struct Case
    {
        float scale;
        int32_t width;
        int32_t height;
        float extentWidth;
        float extentHeight;
    };
    const Case cases[] = {
        {2.0f, 1280, 720, 7.1111f, 4.0f},
        {1.0f, 1280, 720, 3.5556f, 2.0f},
        {1.0f, 800, 600, 2.6667f, 2.0f},
        {10.0f, 600, 600, 20.0f, 20.0f},
    };
    for (const Case& c : cases)
    {
        m_Interface->SetViewport(0, 0, c.width, c.height);
        m_Interface->SetScale(c.scale);
        EXPECT_NEAR(m_Interface->GetWidth(), c.extentWidth, 1e-3f) << c.scale << " " << c.width;
        EXPECT_FLOAT_EQ(m_Interface->GetHeight(), c.extentHeight);
        EXPECT_NEAR(m_Interface->GetRect().m_Right, c.extentWidth / 2.0f, 1e-3f);
        EXPECT_FLOAT_EQ(m_Interface->GetRect().m_Bottom, -c.extentHeight / 2.0f);
    }
}

TEST_F(InterfaceTest, TheDigestIsTheMd5OfTheIdentifiersLittleEndianBytes)
{
    const std::array<uint8_t, 16> expected{0x56, 0xa5, 0x93, 0xd1, 0x42, 0xf5, 0x49, 0x4e,
                                           0x3d, 0xd7, 0xee, 0x95, 0x69, 0xfe, 0x73, 0x78};
    EXPECT_EQ(m_Interface->GetInterfaceDigest(), expected);
    // A frame that is not an interface has no identifier to digest and reports sixteen zero bytes.
    const IFrame* const frame = MakeFrame("plain", 0, 0, 1, 1, m_Interface.get());
    EXPECT_EQ(frame->GetInterfaceDigest(), (std::array<uint8_t, 16>{}));
}

TEST_F(InterfaceTest, AClickOnAButtonFocusesItAndRaisesPressTriggerThenClickAndRelease)
{
    IFrame* const button = MakeFrame("button", 0, 0, 1, 1, m_Interface.get());
    Watch(button, kFocusCode, FOCUS_GAINED, true);
    for (const uint32_t sub : {POINTER_PRESSED, POINTER_RELEASED, POINTER_TRIGGERED, POINTER_CLICKED})
    {
        Watch(button, kPointerCode, sub, true);
    }
    // Settles the hover before the press, so that the log afterwards holds only what the button
    // causes.
    Step();
    EXPECT_TRUE(TakeLog().empty());
    Press(kPrimaryKey);
    Step();
    // The focus moves before the press is delivered, so a handler of the press already finds its
    // frame focused.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"button focs 1", "button pntr 2", "button pntr 4"}));
    Step();
    EXPECT_TRUE(TakeLog().empty()) << "holding still raises nothing";
    Release(kPrimaryKey);
    Step();
    // The click comes before the release, and the focus stays where it was.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"button pntr 5", "button pntr 3"}));
    EXPECT_EQ(m_Interface->GetFocusedFrame(), button);
}

TEST_F(InterfaceTest, APressOverEmptySpaceFocusesTheInterfaceItself)
{
    // The button lies at x = 3, away from the pointer, which starts in the centre. It is watched
    // for the press as well, so a press sent to the old focus would show up in the log.
    IFrame* const button = MakeFrame("button", 3, 0, 1, 1, m_Interface.get());
    button->Focus();
    Watch(button, kPointerCode, POINTER_PRESSED);
    Watch(m_Interface.get(), kPointerCode, POINTER_PRESSED);
    Watch(button, kFocusCode, FOCUS_LOST, true);
    Press(kPrimaryKey);
    Step();
    // The old frame loses the focus first; then the press goes to the interface, as no frame is
    // under the pointer.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"button focs 0", "ui pntr 2"}));
    EXPECT_EQ(m_Interface->GetFocusedFrame(), m_Interface.get());
}

// The modal frame and the control are siblings at x = -3 and x = 3, so the click lands on the
// control without touching the modal frame. The focus must stay with the modal frame or with
// something inside it for as long as it is in the tree.
TEST_F(InterfaceTest, AModalFrameKeepsTheFocusAgainstClicksOutsideIt)
{
    IFrame* const screen = MakeFrame("screen", 0, 0, 10, 10, m_Interface.get());
    IFrame* const control = MakeFrame("control", 3, 0, 1, 1, screen);
    auto* const modal = new CModalFrame(m_Interface.get(), -3, 0, 2, 2);
    modal->SetName("modal");
    screen->AddChild(modal);
    IFrame* const inside = MakeFrame("inside", 0, 0, 1, 1, modal);
    modal->Focus();
    MoveTo(3, 0);
    Press(kPrimaryKey);
    Step();
    EXPECT_EQ(m_Interface->GetFocusedFrame(), modal);
    EXPECT_FALSE(control->IsFocused());
    control->Focus();
    EXPECT_EQ(m_Interface->GetFocusedFrame(), modal) << "asking from code is redirected too";
    inside->Focus();
    EXPECT_EQ(m_Interface->GetFocusedFrame(), inside) << "frames inside the modal frame take the focus";
    // Taking the frame out of the tree is enough to lift the restriction; it does not have to be
    // deleted.
    modal->RemoveFromParent();
    control->Focus();
    EXPECT_EQ(m_Interface->GetFocusedFrame(), control) << "once it is closed the screen is free again";
}

TEST_F(InterfaceTest, FocusRequestsForFramesOutsideTheTreeAreIgnored)
{
    IFrame* const button = MakeFrame("button", 0, 0, 1, 1, m_Interface.get());
    button->Focus();
    // Two ways of being outside: this frame belongs to the interface but has no parent, and the
    // stranger below sits in the tree of another interface. Neither request may take the focus
    // from the button.
    IFrame* const detached = MakeFrame("detached", 0, 0, 1, 1, nullptr);
    CInterface other(m_Clock, 2, kWidth, kHeight);
    IFrame* const stranger = new IFrame(&other, nullptr, 0, 0, 1, 1);
    other.AddChild(stranger);
    m_Interface->SetFocus(detached);
    m_Interface->SetFocus(stranger);
    EXPECT_EQ(m_Interface->GetFocusedFrame(), button);
    EXPECT_FALSE(detached->IsFocused());
    EXPECT_FALSE(stranger->IsFocused());
}

TEST_F(InterfaceTest, MovingBetweenGroupsLeavesTheOldChainDeepestFirstThenEntersTheNew)
{
    IFrame* const first = MakeFrame("first", -2, 0, 2, 2, m_Interface.get());
    IFrame* const firstButton = MakeFrame("first button", 0, 0, 1, 1, first);
    IFrame* const second = MakeFrame("second", 2, 0, 2, 2, m_Interface.get());
    IFrame* const secondButton = MakeFrame("second button", 0, 0, 1, 1, second);
    MoveTo(-2, 0);
    Step();
    EXPECT_EQ(m_Interface->GetHoveredFrames(), (std::vector<IFrame*>{first, firstButton}));
    // The watches start only after the first group is hovered, so its entering is not in the log.
    for (IFrame* const frame : {first, firstButton, second, secondButton})
    {
        Watch(frame, kPointerCode, POINTER_ENTERED, true);
        Watch(frame, kPointerCode, POINTER_LEFT, true);
    }
    MoveTo(2, 0);
    Step();
    // Leaving runs from the deepest frame outwards and entering from the outermost inwards, and
    // the old chain is finished before the new one starts.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"first button pntr 9", "first pntr 9", "second pntr 8",
                                                   "second button pntr 8"}));
    EXPECT_EQ(m_Interface->GetDeepestHovered(), secondButton);
    // The second button spans x from 1.5 to 2.5 and its group from 1 to 3, so 2.7 leaves the
    // button but stays in the group. The group gets no new entering event.
    MoveTo(2.7f, 0);
    Step();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"second button pntr 9"}));
    EXPECT_EQ(m_Interface->GetHoveredFrames(), (std::vector<IFrame*>{second}));
}

TEST_F(InterfaceTest, HiddenDisabledAndUnhittableFramesAreSkippedByTheHitTest)
{
    struct Case
    {
        const char* what;
        void (*change)(IFrame&);
        std::vector<std::string> hovered;
    };
    // Hiding or disabling a frame takes its child out as well, and the sibling beneath is hit. A
    // frame that is merely not hit-testable still lets its child be hit, and the hovered chain
    // then names the child's parent too.
    const Case cases[] = {
        {"as made", [](IFrame&) {}, {"top", "child"}},
        {"hidden", [](IFrame& f) { f.SetVisible(false); }, {"below"}},
        {"disabled", [](IFrame& f) { f.SetEnabled(false); }, {"below"}},
        {"not hit-testable", [](IFrame& f) { f.SetHitTestable(0); }, {"top", "child"}},
    };
    for (const Case& c : cases)
    {
        IFrame* const below = MakeFrame("below", 0, 0, 4, 4, m_Interface.get());
        IFrame* const top = MakeFrame("top", 0, 0, 2, 2, m_Interface.get());
        MakeFrame("child", 0, 0, 1, 1, top);
        c.change(*top);
        MoveTo(0.1f, 0.1f);
        Step();
        std::vector<std::string> hovered;
        for (const IFrame* const frame : m_Interface->GetHoveredFrames())
        {
            hovered.push_back(frame->GetName());
        }
        EXPECT_EQ(hovered, c.hovered) << c.what;
        // The next case builds the same frames again, so these must go. Deleting a hovered frame
        // has to take it off the hover list at once, without waiting for an update.
        below->Delete();
        top->Delete();
        EXPECT_TRUE(m_Interface->GetHoveredFrames().empty()) << c.what;
    }
}

TEST_F(InterfaceTest, ADragKeepsGoingToTheFrameThatHadTheFocusAndEndsOnce)
{
    IFrame* const slider = MakeFrame("slider", 0, 0, 1, 1, m_Interface.get());
    // The press gives the slider the focus, and with it the drag. The watches come later so that
    // the press is not logged.
    Press(kPrimaryKey);
    Step();
    ASSERT_EQ(m_Interface->GetFocusedFrame(), slider);
    Watch(slider, kPointerCode, POINTER_DRAGGING, true);
    Watch(slider, kPointerCode, POINTER_DRAG_ENDED, true);
    Watch(slider, kPointerCode, POINTER_CLICKED, true);
    // The slider reaches only to x = 0.5, so the last two moves are outside it and must still
    // arrive there.
    for (const float x : {0.25f, 1.0f, 2.0f})
    {
        MoveTo(x, 0);
        Step();
    }
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"slider pntr 7", "slider pntr 7", "slider pntr 7"}));
    EXPECT_EQ(m_Interface->GetCaptureFrame(), slider);
    // This is the index of the button in the pointer's controls, not its key; -1 means that
    // nothing is captured.
    EXPECT_EQ(m_Interface->GetCaptureButton(), 0);
    Release(kPrimaryKey);
    Step();
    // The second update shows that the end of the drag is not raised again.
    Step();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"slider pntr 8"})) << "no click after a drag";
    EXPECT_EQ(m_Interface->GetCaptureButton(), -1);
    EXPECT_EQ(m_Interface->GetCaptureFrame(), nullptr);
}

TEST_F(InterfaceTest, TheWheelGoesToTheDeepestHoveredFrameAndListenersHearItEither)
{
    // Without a frame under the pointer the wheel reaches no watched frame, not even the interface
    // itself, but listeners hear it in both cases.
    for (const bool overFrame : {true, false})
    {
        IFrame* const list = MakeFrame("list", overFrame ? 0.0f : 3.0f, 0, 1, 1, m_Interface.get());
        Watch(list, kPointerCode, POINTER_WHEEL, true);
        Watch(m_Interface.get(), kPointerCode, POINTER_WHEEL, true);
        // Establishes the hover before the wheel turns and before the listener is added.
        Step();
        Listen();
        m_Mouse.MoveBy(Vector3{0.0f, 0.0f, 1.0f});
        // The wheel is the z part of the motion. It is set on the mouse directly, so the flag has
        // to be raised by hand or Step would overwrite it with zero.
        m_Moved = true;
        Step();
        const std::vector<std::string> expected =
            overFrame ? std::vector<std::string>{"list pntr 1"} : std::vector<std::string>{};
        EXPECT_EQ(TakeLog(), expected) << overFrame;
        EXPECT_EQ(std::count(m_Heard.begin(), m_Heard.end(), "2 pntr 1"), 1) << overFrame;
        // Removal works with a null context and value 0 although Listen passed others. If the
        // listener stayed, the second round would count the wheel twice.
        m_Interface->RemoveListener(&InterfaceTest::Heard, nullptr, 0);
        m_Heard.clear();
        list->Delete();
    }
}

TEST_F(InterfaceTest, ListenersHearThePointerPassOnceAndTheEndOfEachUpdate)
{
    FakePointerDevice secondMouse;
    CGamePointer second;
    second.SetPointerDevice(&secondMouse);
    m_Interface->AddPointer(&second);
    Listen();
    Step();
    // Sub-code 4 marks the pointer pass and 5 the end of the update. The pass is reported once
    // although two pointers are attached.
    EXPECT_EQ(m_Heard, (std::vector<std::string>{"3 itf~ 4", "3 itf~ 5"}));
    m_Heard.clear();
    m_Interface->SetSuspended(true);
    Step();
    EXPECT_TRUE(m_Heard.empty()) << "a suspended interface does nothing";
    m_Interface->SetSuspended(false);
    m_Interface->SetPointerInputEnabled(false);
    Step();
    // With pointer input off the pass is left out, but the update still runs to its end.
    EXPECT_EQ(m_Heard, (std::vector<std::string>{"3 itf~ 5"}));
    m_Interface->RemovePointer();
}

// Stands in for the network layer's reporter: records which player each pointer pass is reported for.
std::vector<std::string> g_Reported;
// An update also raises other interface events, so only the pointer pass is recorded, which gives
// one entry per attached player and update. The context is the player's name as a C string.
void ReportPass(CInterface*, uint32_t kind, const SEvent* event, void*, void* context, uint32_t playerIndex)
{
    if (kind == LISTEN_INTERFACE && event->m_SubCode == 4)
    {
        g_Reported.push_back(std::string(static_cast<const char*>(context)) + " " +
                             std::to_string(playerIndex));
    }
}

TEST_F(InterfaceTest, TheNetworkReporterHearsEachAttachedPlayerUntilDetached)
{
    static const char kHost[] = "host";
    static const char kPeer[] = "peer";
    // The log and the reporter are shared by the whole process, so the test starts by resetting
    // both.
    g_Reported.clear();
    CInterface::SetNetworkReporter(nullptr);
    // Attaching without a reporter is dropped, not kept for later: no "host 0" appears once the
    // reporter is set.
    m_Interface->AttachNetwork(const_cast<char*>(kHost), 0);
    Step();
    EXPECT_TRUE(g_Reported.empty()) << "nothing attaches before the network layer names its reporter";

    CInterface::SetNetworkReporter(&ReportPass);
    m_Interface->AttachNetwork(const_cast<char*>(kHost), 1);
    m_Interface->AttachNetwork(const_cast<char*>(kPeer), 2);
    m_Interface->AttachNetwork(const_cast<char*>(kHost), 3);
    Step();
    EXPECT_EQ(g_Reported, (std::vector<std::string>{"host 1", "peer 2", "host 3"}));

    g_Reported.clear();
    // Host is attached twice, so the context alone does not decide; the player index picks the
    // third entry and leaves "host 1".
    m_Interface->DetachNetwork(const_cast<char*>(kHost), 3);
    Step();
    EXPECT_EQ(g_Reported, (std::vector<std::string>{"host 1", "peer 2"}));

    g_Reported.clear();
    m_Interface->DetachNetwork(nullptr, 0);
    Step();
    EXPECT_EQ(g_Reported, (std::vector<std::string>{"peer 2"}))
        << "a null context and player 0 take the first";
    // Detaches the remaining peer and clears the shared reporter, so that later tests do not call
    // ReportPass.
    m_Interface->DetachNetwork(nullptr, 0);
    CInterface::SetNetworkReporter(nullptr);
}

TEST_F(InterfaceTest, ControllerActionsReachTheFocusedFrameAndMoveTheFocus)
{
    FakeInputDevice pad;
    CGameController controller;
    controller.AddDevice(&pad);
    controller.SetControlCount(8);
    constexpr int32_t kRightButton = 5;
    controller.SetBinding(ACTION_RIGHT, 0, kRightButton);
    m_Interface->AddController(&controller);
    IFrame* const from = MakeFrame("from", 0, 0, 1, 1, m_Interface.get());
    MakeFrame("right", 2, 0, 1, 1, m_Interface.get());
    from->Focus();
    // These watches do not consume. They sit on the interface and see what the focused frame sends
    // up unhandled, with that frame named as the sender.
    for (const uint32_t sub : {CONTROLLER_PRESSED, CONTROLLER_RELEASED, CONTROLLER_TRIGGERED})
    {
        Watch(m_Interface.get(), kControlCode, sub);
    }
    Listen();
    pad.Set(kRightButton, 1.0f);
    Step();
    pad.Set(kRightButton, 0.0f);
    Step();
    // The press comes from the old frame and the release from the new one, because the trigger
    // between them moved the focus.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"ui ctrl 0 from from", "ui ctrl 1 from right"}))
        << "the frame's own handler consumed 'ctrl' 2 and moved the focus";
    EXPECT_EQ(m_Interface->GetFocusedFrame()->GetName(), "right");
    // Listeners hear the trigger even though the frame consumed it, so it never reached the
    // interface's watch.
    EXPECT_EQ(std::count(m_Heard.begin(), m_Heard.end(), "0 ctrl 2"), 1);

    m_Interface->SetControllerInputEnabled(false);
    pad.Set(kRightButton, 1.0f);
    Step();
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(InterfaceTest, RemovingTheLastPointerEndsEveryHoverDeepestFirst)
{
    IFrame* const group = MakeFrame("group", 0, 0, 2, 2, m_Interface.get());
    IFrame* const button = MakeFrame("button", 0, 0, 1, 1, group);
    Step();
    Watch(group, kPointerCode, POINTER_LEFT, true);
    Watch(button, kPointerCode, POINTER_LEFT, true);
    EXPECT_EQ(m_Interface->GetPointerCount(), 1u);
    // No update follows: removing the last pointer raises the leaving events within the call
    // itself.
    m_Interface->RemovePointer();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"button pntr 9", "group pntr 9"}));
    EXPECT_TRUE(m_Interface->GetHoveredFrames().empty());
    EXPECT_EQ(m_Interface->GetFirstPointer(), nullptr);
    EXPECT_FALSE(button->IsHovered());
}

TEST_F(InterfaceTest, ANewPointerGetsTheViewportAndStartsInTheCentre)
{
    m_Interface->SetViewport(0, 0, 800, 600);
    FakePointerDevice mouse;
    CGamePointer pointer;
    pointer.SetPointerDevice(&mouse);
    // Puts the mouse in a corner, so that finding it in the centre later proves that AddPointer
    // moved it.
    mouse.ResetPixelPosition(Vector3{5, 5, 0});
    m_Interface->AddPointer(&pointer);
    EXPECT_TRUE(pointer.IsAreaSet());
    EXPECT_TRUE(pointer.IsMarkedChanged());
    const SPointerBlock& block = mouse.GetPointer();
    // The area runs from the origin to the viewport's size in x and y, and from -100 to 100 in z,
    // the wheel's axis.
    EXPECT_EQ((std::array{block.m_Maximum.x, block.m_Maximum.y, block.m_Maximum.z}),
              (std::array{800.0f, 600.0f, 100.0f}));
    EXPECT_EQ((std::array{block.m_Minimum.x, block.m_Minimum.y, block.m_Minimum.z}),
              (std::array{0.0f, 0.0f, -100.0f}));
    EXPECT_FLOAT_EQ(block.m_Position.x, 400.0f);
    EXPECT_FLOAT_EQ(block.m_Position.y, 300.0f);
    m_Interface->RemovePointer();
}

TEST_F(InterfaceTest, MovingAChildToTheFrontMakesItTheLastHit)
{
    Listen();
    IFrame* const under = MakeFrame("under", 0, 0, 2, 2, m_Interface.get());
    IFrame* const over = MakeFrame("over", 0, 0, 2, 2, m_Interface.get());
    Step();
    EXPECT_EQ(m_Interface->GetDeepestHovered(), over);
    // Drops what adding the frames and the update reported, so that only the move is left to
    // check.
    m_Heard.clear();
    // First means index 0. Where siblings overlap, the one with the higher index wins the hit
    // test, so the moved frame now lies beneath the other.
    m_Interface->MoveChildToFirst(over);
    EXPECT_EQ(m_Heard, (std::vector<std::string>{"3 itf~ 2"}));
    EXPECT_EQ(m_Interface->GetChild(0), over);
    Step();
    EXPECT_EQ(m_Interface->GetDeepestHovered(), under);
}

TEST_F(InterfaceTest, TheInterfaceDeletesItsChildrenAndItsParentlessFramesAtItsEnd)
{
    int destroyed = 0;
    m_Interface->AddChild(new CCountedFrame(m_Interface.get(), destroyed));
    // Neither this frame nor the one made two lines below is given a parent; the interface must
    // still find them. The child of this one must be deleted once, not twice.
    auto* const loose = new CCountedFrame(m_Interface.get(), destroyed);
    loose->AddChild(new CCountedFrame(m_Interface.get(), destroyed));
    new CCountedFrame(m_Interface.get(), destroyed);
    // One of the frames holds the focus while the interface goes down, which the destruction has
    // to survive.
    m_Interface->GetChild(0)->Focus();
    m_Interface->RemovePointer();
    // The frames write to the local counter, so the interface has to end here and not in TearDown.
    m_Interface.reset();
    EXPECT_EQ(destroyed, 4);
}

TEST_F(InterfaceTest, ASecondaryReleaseOpensTheNearestContextMenuAtThePointInTheSendersCoordinates)
{
    struct Case
    {
        const char* what;
        int32_t key;
        bool menu;
        bool blocked;
        bool modalChild;
        std::vector<std::string> opened;
        bool consumed;
    };
    // A blocked menu and an open modal child both keep the menu shut but still consume the
    // release. With no menu, or with the primary button, the release travels on to the interface.
    const Case cases[] = {
        {"opens", kSecondaryKey, true, false, false, {"child 0.25 0.50 with pointer"}, true},
        {"blocked", kSecondaryKey, true, true, false, {}, true},
        {"a modal child open", kSecondaryKey, true, false, true, {}, true},
        {"no menu", kSecondaryKey, false, false, false, {}, false},
        {"primary button", kPrimaryKey, true, false, false, {}, false},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> opened;
        IFrame* const holder = MakeFrame("holder", 2, 0, 4, 4, m_Interface.get());
        MakeFrame("child", 1, 0, 1, 1, holder);
        // The menu is made in each case but attached only in some. It never becomes a child, so it
        // is deleted separately after the holder.
        auto* const menu = new CMenuProbe(m_Interface.get(), opened);
        if (c.menu)
        {
            holder->SetContextMenu(menu);
        }
        holder->SetContextMenuBlocked(c.blocked);
        if (c.modalChild)
        {
            // Sits at x = 1 in root coordinates, away from the pointer: its being open counts, not
            // its being hit.
            holder->AddChild(new CModalFrame(m_Interface.get(), -1, -1, 1, 1));
        }
        // Each case adds another watch to the same interface, so a release can be logged several
        // times in later cases. That is why only the emptiness of the log is compared.
        Watch(m_Interface.get(), kPointerCode, POINTER_RELEASED);
        // The child's centre is at x = 2 + 1 = 3, so this point is (0.25, 0.50) in the child's
        // coordinates, on its upper edge, which still counts as inside. The menu is the holder's,
        // but the point is given relative to the child.
        MoveTo(3.25f, 0.5f);
        Press(c.key);
        Step();
        Release(c.key);
        Step();
        EXPECT_EQ(opened, c.opened) << c.what;
        EXPECT_EQ(TakeLog().empty(), c.consumed) << c.what;
        holder->Delete();
        menu->Delete();
    }
}

TEST_F(InterfaceTest, PointerStatesAreACountThenEachPointersStateInOrder)
{
    FakePointerDevice secondMouse;
    CGamePointer second;
    second.SetPointerDevice(&secondMouse);
    m_Interface->AddPointer(&second);
    MoveTo(1.0f, 0.5f);
    // Moves 36 pixels left of the centre, which is -36 / 360 = -0.1 in normalized units.
    secondMouse.MoveBy(Vector3{-36.0f, 0.0f, 0.0f});
    Step();
    NetPacket packet;
    m_Interface->WritePointerStates(packet);

    // A new packet made from the bytes is read from its start, as a receiver would read it.
    NetPacket received(std::vector<uint8_t>(packet.GetBytes().begin(), packet.GetBytes().end()));
    uint32_t count = 0;
    ASSERT_TRUE(received.ReadUint32(count));
    EXPECT_EQ(count, 2u);
    CGamePointer firstCopy;
    CGamePointer secondCopy;
    ASSERT_TRUE(firstCopy.ReadState(received));
    ASSERT_TRUE(secondCopy.ReadState(received));
    // Reading both states has to use up the packet exactly, which shows that nothing follows the
    // last state.
    EXPECT_EQ(received.GetRemaining(), 0u);
    EXPECT_NEAR(firstCopy.GetPointer().m_Normalized.x, 1.0f, 1e-4f);
    EXPECT_NEAR(firstCopy.GetPointer().m_Normalized.y, 0.5f, 1e-4f);
    EXPECT_NEAR(secondCopy.GetPointer().m_Normalized.x, -0.1f, 1e-4f);
}

} // namespace
