/*
 * Checks the basic behaviour of a frame: its rectangle and coordinates, its flags and events, its
 * place in the tree, and name search, saving and loading. Most tests run a table of cases,
 * building a frame for each case, applying one change and comparing the result. Events are
 * observed through Watch, which logs them under a label, and TakeLog, which returns what was
 * logged. Two helper frames open up what a plain frame leaves to its derived classes: one sets
 * child origin, offset, overlay and modal state, the other records the visits of Save and Load.
 */
#include "GuiFixture.h"

#include "Interface/FrameDesc.h"

#include "Network/NetPacket.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace Corvath;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class FrameTest : public GuiFixture
{
};

// A frame whose child origin and offset a test sets, as containers do.
class COriginFrame : public IFrame
{
public:
    // Without a description the frame starts enabled, visible and anchored at its centre.
    COriginFrame(CInterface* interface, float x, float y, float width, float height)
        : IFrame(interface, nullptr, x, y, width, height)
    {
    }
    void SetChildOrigin(uint32_t origin, float offsetX, float offsetY)
    {
        // The offset is added to the origin point, so it shifts the children without moving the
        // frame itself.
        m_ChildOrigin = origin;
        m_ChildOffsetX = offsetX;
        m_ChildOffsetY = offsetY;
    }
    void SetOverlay(bool overlay) { m_Overlay = overlay; }
    // Set this before the frame is added, since AddChild looks at it to decide whether the parent
    // can take the frame.
    void SetModal(bool modal) { m_Modal = modal; }
};

// A frame that saves and loads by appending its name to a shared list and answering a set result.
class CRecordingFrame : public IFrame
{
public:
    // The list is held by reference and must outlive the frame.
    CRecordingFrame(CInterface* interface, std::string name, bool result, std::vector<std::string>& visits)
        : IFrame(interface, nullptr, 0, 0, 1, 1), m_Result(result), m_Visits(visits)
    {
        SetName(name);
    }
    bool Save(NetPacket& writer) override
    {
        // The visit is recorded before the result is looked at, so a frame that fails still counts
        // as visited.
        m_Visits.push_back("save " + GetName());
        // With a false result the base class is not called at all, so the failure comes from this
        // frame alone.
        return m_Result && IFrame::Save(writer);
    }
    bool Load(NetPacket& reader) override
    {
        m_Visits.push_back("load " + GetName());
        // Mirrors Save, so both directions can be checked against the same expected order.
        return m_Result && IFrame::Load(reader);
    }

private:
    bool m_Result;
    std::vector<std::string>& m_Visits;
};

TEST_F(FrameTest, TheAnchorSaysWhichPointOfTheRectangleThePositionIs)
{
    struct Case
    {
        uint32_t anchor;
        SFrameRect rect;
    };
    // Rectangles are given as left, bottom, right, top, with y pointing up. The position is (0, 0)
    // and the size 2 x 1, so a north anchor puts the top edge at 0 and the bottom at -1, and an
    // east anchor puts the right edge at 0 and the left at -2.
    const Case cases[] = {
        {ANCHOR_CENTRE, {-1.0f, -0.5f, 1.0f, 0.5f}},     {ANCHOR_NORTH, {-1.0f, -1.0f, 1.0f, 0.0f}},
        {ANCHOR_NORTH_EAST, {-2.0f, -1.0f, 0.0f, 0.0f}}, {ANCHOR_EAST, {-2.0f, -0.5f, 0.0f, 0.5f}},
        {ANCHOR_SOUTH_EAST, {-2.0f, 0.0f, 0.0f, 1.0f}},  {ANCHOR_SOUTH, {-1.0f, 0.0f, 1.0f, 1.0f}},
        {ANCHOR_SOUTH_WEST, {0.0f, 0.0f, 2.0f, 1.0f}},   {ANCHOR_WEST, {0.0f, -0.5f, 2.0f, 0.5f}},
        {ANCHOR_NORTH_WEST, {0.0f, -1.0f, 2.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        SFrameDesc desc;
        desc.m_Anchor = c.anchor;
        // The frame is never placed in the tree, so its rectangle depends on position, size and
        // anchor alone.
        const IFrame* const frame = new IFrame(m_Interface.get(), &desc, 0.0f, 0.0f, 2.0f, 1.0f);
        EXPECT_EQ(frame->GetRect(), c.rect) << "anchor " << c.anchor;
    }
}

TEST_F(FrameTest, ADescriptionGivesTheFlagsAndAFrameWithoutOneIsEnabledAndVisible)
{
    SFrameDesc hidden;
    // Both flags are cleared because a frame without a description starts with both set; a
    // description that was ignored would show.
    hidden.m_Visible = 0;
    hidden.m_Enabled = 0;
    const IFrame* const described = new IFrame(m_Interface.get(), &hidden, 0, 0, 1, 1);
    EXPECT_FALSE(described->IsVisible());
    EXPECT_FALSE(described->IsEnabled());
    const IFrame* const plain = new IFrame(m_Interface.get(), nullptr, 0, 0, 1, 1);
    EXPECT_TRUE(plain->IsVisible());
    EXPECT_TRUE(plain->IsEnabled());
    EXPECT_EQ(plain->GetType(), kFrameCode);
    // Lives on the stack and is therefore destroyed at the end of the test, while the interface
    // still exists.
    const IControl control(m_Interface.get(), nullptr, 0, 0, 1, 1);
    EXPECT_EQ(control.GetType(), kControlCode);
}

TEST_F(FrameTest, EachChangeRaisesItsFrameEventOnceAndSizesNeverGoNegative)
{
    struct Case
    {
        const char* what;
        void (*change)(IFrame&);
        std::vector<std::string> events;
        float width;
        float height;
        float x;
    };
    // Each case starts from a 2 x 1 frame at (5, 0). Grow(-5, 1) would give a width of -3 and is
    // held at 0, while the height still grows to 2. Scale and anchor changes raise none of the
    // four watched events.
    const Case cases[] = {
        {"SetSize(-3, 2)", [](IFrame& f) { f.SetSize(-3, 2); }, {"f frme 2"}, 0, 2, 5},
        {"Grow(-5, 1)", [](IFrame& f) { f.Grow(-5, 1); }, {"f frme 2"}, 0, 2, 5},
        {"Grow(1, 1)", [](IFrame& f) { f.Grow(1, 1); }, {"f frme 2"}, 3, 2, 5},
        {"SetPosition(7, 0)", [](IFrame& f) { f.SetPosition(7, 0); }, {"f frme 1"}, 2, 1, 7},
        {"Move(-1, 0)", [](IFrame& f) { f.Move(-1, 0); }, {"f frme 1"}, 2, 1, 4},
        {"SetVisible(false)", [](IFrame& f) { f.SetVisible(false); }, {"f frme 3"}, 2, 1, 5},
        {"SetEnabled(false)", [](IFrame& f) { f.SetEnabled(false); }, {"f frme 4"}, 2, 1, 5},
        {"SetScale(3)", [](IFrame& f) { f.SetScale(3); }, {}, 2, 1, 5},
        {"SetAnchor(south)", [](IFrame& f) { f.SetAnchor(ANCHOR_SOUTH); }, {}, 2, 1, 5},
    };
    for (const Case& c : cases)
    {
        IFrame* const frame = MakeFrame("f", 5, 0, 2, 1, m_Interface.get());
        // Watching all four sub-codes also catches an event of the wrong kind, not just a missing
        // one. The watches come after creation, so setup is not logged.
        for (const uint32_t sub : {FRAME_MOVED, FRAME_RESIZED, FRAME_VISIBILITY_SET, FRAME_ENABLED_SET})
        {
            Watch(frame, kFrameCode, sub);
        }
        c.change(*frame);
        EXPECT_EQ(TakeLog(), c.events) << c.what;
        EXPECT_EQ(frame->GetWidth(), c.width) << c.what;
        EXPECT_EQ(frame->GetHeight(), c.height) << c.what;
        EXPECT_EQ(frame->GetX(), c.x) << c.what;
        // The rectangle has to follow the stored width. In the SetScale(3) case it stays 2 wide,
        // so a frame's own scale does not enter its rectangle.
        EXPECT_EQ(frame->GetRect().m_Right - frame->GetRect().m_Left, c.width) << c.what;
        frame->Delete();
    }
}

TEST_F(FrameTest, HandlersRunNewestFirstAndATrueResultStopsTheBubbling)
{
    const uint32_t kEvent = MakeFourCC('t', 'e', 's', 't');
    struct Case
    {
        const char* what;
        bool olderConsumes;
        bool newerConsumes;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"none consumes",
         false,
         false,
         {"newer test 1 from button", "older test 1 from button", "outer test 1 from button"}},
        {"the newer consumes", false, true, {"newer test 1 from button"}},
        {"the older consumes", true, false, {"newer test 1 from button", "older test 1 from button"}},
    };
    for (const Case& c : cases)
    {
        IFrame* const outer = MakeFrame("outer", 0, 0, 4, 4, m_Interface.get());
        // The inner frame holds the competing handlers, and the button only starts the event. An
        // entry from outer therefore means that the event got past inner.
        IFrame* const inner = MakeFrame("inner", 0, 0, 2, 2, outer);
        IFrame* const button = MakeFrame("button", 0, 0, 1, 1, inner);
        Watch(inner, kEvent, 1, c.olderConsumes, "older");
        Watch(inner, kEvent, 1, c.newerConsumes, "newer");
        // This handler would consume the event, but it is registered for sub-code 2. It must
        // neither show up in the log nor stop an event with sub-code 1.
        Watch(inner, kEvent, 2, true, "other sub-code");
        Watch(outer, kEvent, 1);
        // The button has no handler, so the event climbs to inner, where newer runs before older,
        // and then to outer if both return false. The result is true as soon as one handler
        // returns true.
        const bool consumed = IFrame::FireEvent(button, button, nullptr, kEvent, 1);
        EXPECT_EQ(consumed, c.olderConsumes || c.newerConsumes) << c.what;
        EXPECT_EQ(TakeLog(), c.log) << c.what;
        // Deleting outer takes inner and button with it, so the next case starts with fresh
        // handlers.
        outer->Delete();
    }
}

TEST_F(FrameTest, RemovingAHandlerTakesTheFirstPairWithThatCallbackWhateverItsUserPointer)
{
    IFrame* const frame = MakeFrame("f", 0, 0, 1, 1, m_Interface.get());
    const uint32_t kEvent = MakeFourCC('t', 'e', 's', 't');
    // Static because a lambda without captures, as needed for a plain function pointer, can't
    // reach a local variable. It is set to 0 separately because a static keeps its value when the
    // test runs again in the same process.
    static int calls = 0;
    calls = 0;
    const FrameHandler count = [](IFrame*, SEvent, void*, void* user)
    {
        calls += *static_cast<int*>(user);
        // Returning false lets the next handler run, so one event reaches both pairs and adds 1 +
        // 10.
        return false;
    };
    int one = 1;
    int ten = 10;
    frame->AddHandler(kEvent, 0, count, &one);
    frame->AddHandler(kEvent, 0, count, &ten);
    // A null callback with a valid user pointer must not be called or counted: the sum stays 11.
    frame->AddHandler(kEvent, 0, nullptr, &ten);
    frame->FireEvent(kEvent, 0);
    EXPECT_EQ(calls, 11);
    // The user pointer isn't part of the call, so it can't choose between the two pairs. The older
    // one, adding 1, goes, and the next event brings 11 to 21; had the newer gone, the sum would
    // be 12.
    frame->RemoveHandler(kEvent, 0, count);
    frame->FireEvent(kEvent, 0);
    EXPECT_EQ(calls, 21) << "the pair registered first went";
    frame->RemoveHandler(kEvent, 0, count);
    // By now no pair with this callback is left, and removing it once more must do no harm.
    frame->RemoveHandler(kEvent, 0, count);
    EXPECT_FALSE(frame->FireEvent(kEvent, 0));
    EXPECT_EQ(calls, 21);
}

TEST_F(FrameTest, HitTestCountsTheEdgesAsInsideAndAFrameThatCannotBeHitSendsToItsChildren)
{
    // Centred at (1, 1) with a size of 2 x 2, the frame covers 0 to 2 in both directions. The
    // cases take corners exactly on the edge and points just beyond it.
    IFrame* const frame = MakeFrame("f", 1, 1, 2, 2, m_Interface.get());
    struct Case
    {
        float x;
        float y;
        EHitResult result;
    };
    const Case cases[] = {
        {1, 1, HIT_INSIDE},       {0, 0, HIT_INSIDE},        {2, 2, HIT_INSIDE},  {0, 2, HIT_INSIDE},
        {2.001f, 1, HIT_OUTSIDE}, {1, -0.001f, HIT_OUTSIDE}, {5, 5, HIT_OUTSIDE},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(frame->HitTest(c.x, c.y), c.result) << c.x << ", " << c.y;
    }
    // From here even (5, 5), far outside the rectangle, answers HIT_CHILDREN: the position is no
    // longer looked at, since children may lie outside their parent.
    frame->SetHitTestable(0);
    for (const Case& c : cases)
    {
        EXPECT_EQ(frame->HitTest(c.x, c.y), HIT_CHILDREN) << c.x << ", " << c.y;
    }
}

TEST_F(FrameTest, ChildCoordinatesFollowAnchorChildOriginAndOffset)
{
    struct Case
    {
        const char* what;
        uint32_t anchor;
        uint32_t origin;
        float offsetX;
        float offsetY;
        float rootX; // of the child point (0.5, 0.25)
        float rootY;
    };
    // The parent is 4 x 2 at (10, 20).
    const Case cases[] = {
        {"centre", ANCHOR_CENTRE, ANCHOR_CENTRE, 0, 0, 10.5f, 20.25f},
        {"anchored south-west", ANCHOR_SOUTH_WEST, ANCHOR_CENTRE, 0, 0, 12.5f, 21.25f},
        {"origin north-west", ANCHOR_CENTRE, ANCHOR_NORTH_WEST, 0, 0, 8.5f, 21.25f},
        {"origin east, scrolled", ANCHOR_CENTRE, ANCHOR_EAST, -1, 3, 11.5f, 23.25f},
        {"anchored north, origin south", ANCHOR_NORTH, ANCHOR_SOUTH, 0, 0, 10.5f, 18.25f},
    };
    for (const Case& c : cases)
    {
        auto* const parent = new COriginFrame(m_Interface.get(), 10, 20, 4, 2);
        m_Interface->AddChild(parent);
        // The anchor is changed after construction, so the coordinates must be worked out from its
        // current value.
        parent->SetAnchor(c.anchor);
        parent->SetChildOrigin(c.origin, c.offsetX, c.offsetY);
        IFrame* const child = MakeFrame("child", 0, 0, 1, 1, parent);
        float x = 0.5f;
        float y = 0.25f;
        parent->ToRoot(x, y);
        EXPECT_FLOAT_EQ(x, c.rootX) << c.what;
        EXPECT_FLOAT_EQ(y, c.rootY) << c.what;
        // ToLocal of a frame gives its own child coordinates.
        IFrame* const grandchild = MakeFrame("grandchild", 0, 0, 1, 1, child);
        // The assignments reset both variables and pass them on by reference, so afterwards they
        // hold the root position of the child's own origin.
        child->ToRoot(x = 0.0f, y = 0.0f);
        float backX = x;
        float backY = y;
        // ToLocal must undo ToRoot through both levels. The check uses a fixed tolerance because
        // the expected value is 0, where a comparison by float steps would allow almost no
        // rounding.
        child->ToLocal(backX, backY);
        EXPECT_NEAR(backX, 0.0f, 1e-5f) << c.what;
        EXPECT_NEAR(backY, 0.0f, 1e-5f) << c.what;
        EXPECT_EQ(grandchild->GetParent(), child);
        parent->Delete();
    }
}

TEST_F(FrameTest, TheClipRectangleIsWidenedAndCutByTheParentUnlessTheFrameIsAnOverlay)
{
    auto* const parent = new COriginFrame(m_Interface.get(), 10, 0, 4, 2);
    m_Interface->AddChild(parent);
    // The parent covers 8 to 12 across and -1 to 1 up. The child is centred at 12 and covers 11 to
    // 13 and -2 to 2, so it sticks out on every side but the left.
    auto* const child = new COriginFrame(m_Interface.get(), 2, 0, 2, 4);
    parent->AddChild(child);
    const SFrameRect parentClip{8.0f, -1.0f, 12.0f, 1.0f};
    SFrameRect clip;
    child->GetClipRect(clip, parentClip);
    // Only the left edge lies inside the parent's clip and keeps its widening; the other three are
    // replaced by the parent's edges. Near 11 a float step is about 1e-6, so the check can still
    // tell the 1e-5 apart.
    EXPECT_FLOAT_EQ(clip.m_Left, 11.0f - 1e-5f);
    EXPECT_FLOAT_EQ(clip.m_Bottom, -1.0f);
    EXPECT_FLOAT_EQ(clip.m_Right, 12.0f);
    EXPECT_FLOAT_EQ(clip.m_Top, 1.0f);
    child->SetOverlay(true);
    // As an overlay the same frame keeps its full rectangle, widened by 1e-5 on each side, and the
    // parent's clip has no effect.
    child->GetClipRect(clip, parentClip);
    EXPECT_FLOAT_EQ(clip.m_Left, 11.0f - 1e-5f);
    EXPECT_FLOAT_EQ(clip.m_Bottom, -2.0f - 1e-5f);
    EXPECT_FLOAT_EQ(clip.m_Right, 13.0f + 1e-5f);
    EXPECT_FLOAT_EQ(clip.m_Top, 2.0f + 1e-5f);
    child->SetOverlay(false);
    // The child begins at 11 and this clip ends at 5, so nothing is left after the cut.
    child->GetClipRect(clip, SFrameRect{0.0f, 0.0f, 5.0f, 5.0f});
    EXPECT_TRUE(clip.IsEmpty());
}

TEST_F(FrameTest, AddingAChildMovesItFromItsOldParentAndAgainToTheEnd)
{
    IFrame* const a = MakeFrame("a", 0, 0, 1, 1, m_Interface.get());
    IFrame* const b = MakeFrame("b", 0, 0, 1, 1, m_Interface.get());
    IFrame* const first = MakeFrame("first", 0, 0, 1, 1, a);
    IFrame* const second = MakeFrame("second", 0, 0, 1, 1, a);
    // The watches are set after the tree is built, so the log starts with the moves below.
    for (IFrame* const parent : {a, b})
    {
        Watch(parent, kFrameCode, FRAME_CHILD_ADDED);
        Watch(parent, kFrameCode, FRAME_CHILD_REMOVED);
    }
    // Adding a child to the parent it already has is a real removal, sub-code 6, followed by an
    // addition, sub-code 5. That is why it ends up last.
    a->AddChild(first);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"a frme 6", "a frme 5"}));
    EXPECT_EQ(a->GetChild(0), second);
    EXPECT_EQ(a->GetChild(1), first);
    // An index past the end gives null.
    EXPECT_EQ(a->GetChild(2), nullptr);
    b->AddChild(second);
    // The old parent reports the loss before the new one reports the gain.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"a frme 6", "b frme 5"}));
    EXPECT_EQ(second->GetParent(), b);
    EXPECT_EQ(a->GetChildCount(), 1u);
}

TEST_F(FrameTest, AddChildRefusesNullAnotherInterfacesFrameASecondModalChildAndItsOwnAncestor)
{
    // Stays alive until the end of the test, as the stranger frame was created with it.
    CInterface other(m_Clock, 2, kWidth, kHeight);
    IFrame* const stranger = new IFrame(&other, nullptr, 0, 0, 1, 1);
    IFrame* const parent = MakeFrame("parent", 0, 0, 1, 1, m_Interface.get());
    auto* const modal = new COriginFrame(m_Interface.get(), 0, 0, 1, 1);
    // Both frames are made modal before they are added, because a parent takes one modal child at
    // a time.
    modal->SetModal(true);
    auto* const secondModal = new COriginFrame(m_Interface.get(), 0, 0, 1, 1);
    secondModal->SetModal(true);
    parent->AddChild(nullptr);
    parent->AddChild(stranger);
    parent->AddChild(modal);
    parent->AddChild(secondModal);
    // Of the four calls only the one with the first modal frame succeeds. The refused frames are
    // left without a parent.
    EXPECT_EQ(parent->GetChildCount(), 1u);
    EXPECT_EQ(parent->GetModalChild(), modal);
    EXPECT_EQ(stranger->GetParent(), nullptr);
    EXPECT_EQ(secondModal->GetParent(), nullptr);
    // The modal frame is a child of parent, so this call would close a loop in the tree. It is
    // refused and the parent stays where it was.
    modal->AddChild(parent);
    EXPECT_EQ(parent->GetParent(), m_Interface.get()) << "a frame never becomes its own descendant";
    // Removal frees the modal place, so the frame refused before is accepted now.
    parent->RemoveChild(modal);
    EXPECT_EQ(parent->GetModalChild(), nullptr);
    parent->AddChild(secondModal);
    EXPECT_EQ(parent->GetModalChild(), secondModal);
}

TEST_F(FrameTest, FramesStartParentlessAndTheInterfaceKeepsThemUntilPlaced)
{
    IFrame* const frame = new IFrame(m_Interface.get(), nullptr, 0, 0, 1, 1);
    // Compares addresses only and never reads through the pointer, so it can also be asked about a
    // frame that has been deleted.
    const auto isParentless = [this](const IFrame* f)
    {
        const std::vector<IFrame*>& set = m_Interface->GetParentlessFrames();
        return std::find(set.begin(), set.end(), f) != set.end();
    };
    EXPECT_TRUE(isParentless(frame));
    m_Interface->AddChild(frame);
    EXPECT_FALSE(isParentless(frame));
    // Taking a frame out of the tree does not destroy it; it goes back to the interface's list and
    // can be used as a parent right away.
    frame->RemoveFromParent();
    EXPECT_TRUE(isParentless(frame));
    IFrame* const child = MakeFrame("child", 0, 0, 1, 1, frame);
    frame->Delete();
    EXPECT_FALSE(isParentless(frame));
    // A child goes with its deleted parent instead of being handed to the interface as a
    // parentless frame.
    EXPECT_FALSE(isParentless(child));
    EXPECT_TRUE(m_Interface->GetParentlessFrames().empty());
}

TEST_F(FrameTest, FindByNameIgnoresCaseAndSearchesDepthFirstInChildOrder)
{
    IFrame* const a = MakeFrame("", 0, 0, 1, 1, m_Interface.get());
    // This match is one level deeper than "TARGET" but lies under the earlier child, so a
    // depth-first search finds it first and a search level by level would not.
    IFrame* const deep = MakeFrame("Target", 0, 0, 1, 1, MakeFrame("a1", 0, 0, 1, 1, a));
    MakeFrame("TARGET", 0, 0, 1, 1, a);
    EXPECT_EQ(m_Interface->FindByName("target"), deep);
    EXPECT_EQ(a->FindByName("A1"), a->GetChild(0));
    // There is a frame with an empty name in the tree, and it must still not be returned.
    EXPECT_EQ(m_Interface->FindByName(""), nullptr) << "an empty name names nothing";
    EXPECT_EQ(m_Interface->FindByName("none"), nullptr);
}

TEST_F(FrameTest, SaveAndLoadPassThroughTheChildrenInOrderAndStopAtTheFirstFalse)
{
    struct Case
    {
        const char* what;
        std::vector<bool> results;
        bool result;
        size_t visited;
    };
    const std::vector<std::string> names{"c0", "c1", "c2"};
    // In "the second fails" c0 and c1 are visited and c2 is not, which makes 2; without children
    // there is nothing to fail and the result is true.
    const Case cases[] = {
        {"all succeed", {true, true, true}, true, 3},
        {"the second fails", {true, false, true}, false, 2},
        {"the first fails", {false, true, true}, false, 1},
        {"no children", {}, true, 0},
    };
    for (const Case& c : cases)
    {
        // Declared ahead of the frames that refer to it and alive until after they are deleted at
        // the end of the round.
        std::vector<std::string> visits;
        IFrame* const parent = MakeFrame("parent", 0, 0, 1, 1, m_Interface.get());
        std::vector<std::string> expectedSaves;
        std::vector<std::string> expectedLoads;
        for (size_t i = 0; i < c.results.size(); ++i)
        {
            const std::string& name = names[i];
            parent->AddChild(new CRecordingFrame(m_Interface.get(), name, c.results[i], visits));
            // Only the frames up to and including the first failure are expected in the log.
            if (i < c.visited)
            {
                expectedSaves.push_back("save " + name);
                expectedLoads.push_back("load " + name);
            }
        }
        NetPacket packet;
        EXPECT_EQ(parent->Save(packet), c.result) << c.what;
        EXPECT_EQ(visits, expectedSaves) << c.what;
        // Emptied so that the load order is checked without the entries from saving.
        visits.clear();
        EXPECT_EQ(parent->Load(packet), c.result) << c.what;
        EXPECT_EQ(visits, expectedLoads) << c.what;
        parent->Delete();
    }
}

} // namespace
