/*
 * Tests containers, screens and windows, the frames that hold other frames. A container tracks the
 * bounds of its direct children and raises its own event when one moves or changes size; screens
 * show one at a time and remember their focus; windows place children in a client frame. Events
 * climb from a frame to its parents, and the log names the watched frame, the event and sub-code,
 * and the original sender when that is another frame, as in "outer cntr 0 from box". TakeLog hands
 * over the entries so far, so each check sees only what happened since the last one.
 */
#include "GuiFixture.h"

#include "Interface/Container.h"
#include "Interface/ContainerDesc.h"
#include "Interface/ControlCodes.h"
#include "Interface/Screen.h"
#include "Interface/Window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace Corvath;

class ContainerTest : public GuiFixture
{
protected:
    // Goes through the factory, so the container is built the way the interface builds it. The
    // parent may be null, which gives a container outside the frame tree.
    CContainer* MakeContainer(const std::string& name, float x, float y, float width, float height,
                              IFrame* parent)
    {
        CContainer* const container = m_Interface->GetFactory()->CreateContainer(parent, x, y, width, height);
        container->SetName(name);
        return container;
    }

    CScreen* MakeScreen(const std::string& name)
    {
        CScreen* const screen = m_Interface->GetFactory()->CreateScreen(nullptr);
        screen->SetName(name);
        return screen;
    }
};

// A child by its centre and size: x 0 with width 2 reaches from -1 to 1.
struct Child
{
    float x, y, width, height;
    bool visible;
};

struct BoundsCase
{
    const char* what;
    std::vector<Child> children;
    // In the order lowest x, lowest y, highest x, highest y.
    SFrameRect bounds;
};

// The bounds start as the first child's position, even when it is hidden, and then grow by the
// full rectangle of each visible child. In the hidden-first case the point (5, 5) joined with the
// square from -1 to 1 gives (-1, -1, 5, 5). Starting at the first child and not at zero keeps the
// origin out when nothing lies there: the last row gives x 9 to 11 and y -7 to -1.
TEST_F(ContainerTest, ContentBoundsStartAtTheFirstChildAndTakeInEveryVisibleChild)
{
    const std::vector<BoundsCase> cases = {
        {"no children", {}, {0, 0, 0, 0}},
        {"two side by side", {{0, 0, 2, 2, true}, {3, 0, 2, 2, true}}, {-1, -1, 4, 1}},
        {"the second hidden", {{0, 0, 2, 2, true}, {3, 0, 2, 2, false}}, {-1, -1, 1, 1}},
        {"a hidden first child still counts its position",
         {{5, 5, 2, 2, false}, {0, 0, 2, 2, true}},
         {-1, -1, 5, 5}},
        {"one child far from the origin", {{10, -4, 2, 6, true}}, {9, -7, 11, -1}},
    };
    for (const BoundsCase& row : cases)
    {
        // A new container for each row, so no bounds or children carry over from the one before.
        CContainer* const container = MakeContainer("box", 0, 0, 20, 20, m_Interface.get());
        for (const Child& child : row.children)
        {
            IFrame* const frame = MakeFrame("child", child.x, child.y, child.width, child.height, container);
            frame->SetVisible(child.visible);
        }
        container->ComputeContentBounds();
        EXPECT_EQ(container->GetContentBounds(), row.bounds) << row.what;
        container->Delete();
    }
}

// Sub-code 1 is a move and 2 a change of size. The container raises its content event first, and
// the child's own frame event then carries on to the parents, so one move gives four entries for
// the two watched frames.
TEST_F(ContainerTest, MovingOrResizingAChildMarksTheContentAndTheFrameEventGoesOnUpwards)
{
    IFrame* const outer = MakeFrame("outer", 0, 0, 10, 10, m_Interface.get());
    CContainer* const box = MakeContainer("box", 0, 0, 8, 8, outer);
    IFrame* const child = MakeFrame("child", 0, 0, 2, 2, box);
    IFrame* const grandchild = MakeFrame("grandchild", 0, 0, 1, 1, child);
    for (IFrame* const frame : std::vector<IFrame*>{box, outer})
    {
        Watch(frame, kContainerCode, kContentChanged);
        Watch(frame, kFrameCode, FRAME_MOVED);
        Watch(frame, kFrameCode, FRAME_RESIZED);
    }

    child->Move(1, 0);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"box cntr 0", "outer cntr 0 from box",
                                                   "box frme 1 from child", "outer frme 1 from child"}));
    EXPECT_TRUE(box->IsContentChanged());
    // The flag stays set until it is cleared, so it has to be reset before a later step can show
    // whether it was set again.
    box->ClearContentChanged();

    child->Grow(1, 1);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"box cntr 0", "outer cntr 0 from box",
                                                   "box frme 2 from child", "outer frme 2 from child"}));

    // Cleared so that the check after the grandchild's move means something. That move still
    // passes through box as a frame event, but it is not a change of a direct child.
    box->ClearContentChanged();
    grandchild->Move(0, 1);
    EXPECT_EQ(TakeLog(),
              (std::vector<std::string>{"box frme 1 from grandchild", "outer frme 1 from grandchild"}))
        << "only the container's own children change its content";
    EXPECT_FALSE(box->IsContentChanged());

    // Moves child from box to outer. The entries this may cause are thrown away, so the next check
    // sees the move alone, with box no longer on its way up.
    outer->AddChild(child);
    TakeLog();
    child->Move(1, 0);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"outer frme 1 from child"}))
        << "a former child is not watched";
    EXPECT_FALSE(box->IsContentChanged());
}

// Starts with bounds of (-1, -1, 4, 1) and the focus on the frame to be removed. The test makes no
// further call to ComputeContentBounds, so the smaller bounds come from RemoveChild itself, which
// also has to pass the focus on, or it would rest on a frame outside the tree.
TEST_F(ContainerTest, RemovingAChildRecomputesTheBoundsFocusesTheContainerAndRaisesChildRemoved)
{
    CContainer* const box = MakeContainer("box", 0, 0, 20, 20, m_Interface.get());
    IFrame* const left = MakeFrame("left", 0, 0, 2, 2, box);
    IFrame* const right = MakeFrame("right", 3, 0, 2, 2, box);
    box->ComputeContentBounds();
    right->Focus();
    Watch(box, kFrameCode, FRAME_CHILD_REMOVED);

    box->RemoveChild(right);

    EXPECT_EQ(box->GetContentBounds(), (SFrameRect{-1, -1, 1, 1}));
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"box frme 6"}));
    // RemoveChild detaches the frame but does not destroy it: right can still be asked for its
    // state.
    EXPECT_EQ(right->GetParent(), nullptr);
    EXPECT_FALSE(right->IsFocused());
    EXPECT_TRUE(box->IsFocused());
    EXPECT_EQ(m_Interface->GetFocusedFrame(), box);

    box->RemoveChild(right);
    EXPECT_TRUE(TakeLog().empty()) << "a frame that is not a child changes nothing";
    EXPECT_EQ(box->GetChild(0), left);
}

// The container is 4 by 2 around the origin, so it reaches to x 2 and y 1, edges included. Points
// inside give HIT_CHILDREN, which sends the search on to the children, and 2.01 is already
// outside.
TEST_F(ContainerTest, AContainerIsNeverHitItselfAndTakesItsOriginFromAContainerDescription)
{
    const CContainer* const box = MakeContainer("box", 0, 0, 4, 2, nullptr);
    struct Point
    {
        float x, y;
        EHitResult hit;
    };
    const std::vector<Point> points = {{0, 0, HIT_CHILDREN},
                                       {2, 1, HIT_CHILDREN},
                                       {-2, -1, HIT_CHILDREN},
                                       {2.01f, 0, HIT_OUTSIDE},
                                       {0, -1.5f, HIT_OUTSIDE}};
    for (const Point& point : points)
    {
        EXPECT_EQ(box->HitTest(point.x, point.y), point.hit) << point.x << "," << point.y;
    }

    SContainerDesc described;
    described.m_Visible = 0;
    described.m_ChildOrigin = ANCHOR_NORTH_WEST;
    described.m_ChildOffsetX = 0.5f;
    described.m_ChildOffsetY = -2.0f;
    SFrameDesc plain;
    plain.m_Visible = 0;
    // Marks the record as another kind. The creator must then leave the container fields alone,
    // since an SFrameDesc does not have them, and keep the defaults: origin in the centre and
    // offset 0. Visibility belongs to the base record and is still taken over.
    plain.m_Kind = kScrollBoxCode;
    const FrameCreator create = m_Interface->GetFactory()->GetCreator(SLOT_CONTAINER);
    const IFrame* const fromContainerDesc = create(m_Interface.get(), nullptr, 0, 0, 4, 4, &described);
    const IFrame* const fromOtherKind = create(m_Interface.get(), nullptr, 0, 0, 4, 4, &plain);

    EXPECT_EQ(fromContainerDesc->GetChildOrigin(), ANCHOR_NORTH_WEST);
    EXPECT_EQ(fromContainerDesc->GetChildOffsetX(), 0.5f);
    EXPECT_EQ(fromContainerDesc->GetChildOffsetY(), -2.0f);
    EXPECT_FALSE(fromContainerDesc->IsVisible());
    EXPECT_EQ(fromOtherKind->GetChildOrigin(), ANCHOR_CENTRE);
    EXPECT_EQ(fromOtherKind->GetChildOffsetX(), 0.0f);
    EXPECT_FALSE(fromOtherKind->IsVisible()) << "the base fields come from any record";
    EXPECT_EQ(fromOtherKind->GetFocusMode(), FOCUS_CHILDREN);
}

// The container listens to its children, so its destructor has to take those handlers off again.
// One left behind would be called on the child's next move with a container that no longer exists.
// The single log entry comes from the test's own watch.
TEST_F(ContainerTest, ChildrenOutliveTheirContainerWithoutItsHooks)
{
    CContainer* const box = MakeContainer("box", 0, 0, 8, 8, m_Interface.get());
    IFrame* const child = MakeFrame("child", 0, 0, 2, 2, box);
    delete box; // not through Delete: the child stays, parentless
    EXPECT_EQ(child->GetParent(), nullptr);
    Watch(child, kFrameCode, FRAME_MOVED);
    child->Move(1, 1);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"child frme 1"}));
}

// The flag of Show decides where the focus goes: true brings back the frame that had it when the
// screen was hidden; false picks the default focus or, without one, the first focusable child.
// Hiding comes before showing in the log, where sub-code 1 is hidden and 0 is shown.
TEST_F(ContainerTest, ShowingAScreenHidesTheOthersAndRestoresTheFocusItHadWhenHidden)
{
    CScreen* const first = MakeScreen("first");
    CScreen* const second = MakeScreen("second");
    IFrame* const firstTop = MakeFrame("firstTop", 0, 1, 1, 1, first);
    IFrame* const firstBottom = MakeFrame("firstBottom", 0, -1, 1, 1, first);
    IFrame* const secondDefault = MakeFrame("secondDefault", 0, 0, 1, 1, second);
    MakeFrame("secondOther", 0, 2, 1, 1, second)->SetFocusMode(FOCUS_SELF);
    second->SetDefaultFocus(secondDefault);
    for (IFrame* const screen : {static_cast<IFrame*>(first), static_cast<IFrame*>(second)})
    {
        Watch(screen, kScreenCode, SCREEN_SHOWN);
        Watch(screen, kScreenCode, SCREEN_HIDDEN);
    }

    first->Show(false);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"first scrn 0"}));
    EXPECT_EQ(m_Interface->GetFocusedFrame(), firstTop) << "no default: the first focusable child";
    // Moves the focus away from the frame that Show(false) picks, so that a restored focus can be
    // told from a fresh one.
    firstBottom->Focus();

    second->Show(false);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"first scrn 1", "second scrn 0"}));
    EXPECT_FALSE(first->IsVisible());
    EXPECT_TRUE(second->IsVisible());
    EXPECT_EQ(m_Interface->GetFocusedFrame(), secondDefault);

    first->Show(true);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"second scrn 1", "first scrn 0"}));
    EXPECT_EQ(m_Interface->GetFocusedFrame(), firstBottom) << "restored";

    first->Show(false);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"first scrn 1", "first scrn 0"}))
        << "a shown screen hides first";
    EXPECT_EQ(m_Interface->GetFocusedFrame(), firstTop) << "without restore";
}

// The screen holds on to the focused frame while hidden, so deleting that frame has to clear the
// memory. Show(true) then finds nothing to restore and falls back to the first focusable child,
// kept.
TEST_F(ContainerTest, AScreenForgetsARememberedFocusThatWasDeleted)
{
    CScreen* const first = MakeScreen("first");
    CScreen* const second = MakeScreen("second");
    IFrame* const kept = MakeFrame("kept", 0, 1, 1, 1, first);
    IFrame* const doomed = MakeFrame("doomed", 0, -1, 1, 1, first);
    first->Show(false);
    doomed->Focus();
    second->Show(false);
    EXPECT_EQ(first->GetRememberedFocus(), doomed);

    doomed->Delete();
    first->Show(true);

    EXPECT_EQ(m_Interface->GetFocusedFrame(), kept);
}

// A window whose client area is a container, as dialogs make it.
class CPanel : public IWindow
{
public:
    // The client frame gets the window as its parent from the factory, while the title bar is
    // built without one and attached by AddChild. Both are children of the window itself, not of
    // the client.
    CPanel(CInterface* interface) : IWindow(interface, nullptr, 0, 0, 6, 6)
    {
        m_ClientFrame = interface->GetFactory()->CreateContainer(this, 0, 0, 6, 6);
        m_TitleBar = new IFrame(interface, nullptr, 0, 3, 6, 1);
        AddChild(m_TitleBar);
    }
};

// Confirm on a focused frame hands the focus to the first child that accepts it: inert comes first
// but has FOCUS_NONE, so entry gets it. When there is nothing to enter, as on entry itself, the
// event is not consumed and remains free for others.
TEST_F(ContainerTest, AWindowPlacesChildrenInItsClientAndConfirmEntersTheFocusedFrame)
{
    auto* const window = new CPanel(m_Interface.get());
    m_Interface->AddChild(window);
    IFrame* const client = window->GetClientFrame();
    // A window without a client frame returns itself, so this makes sure that a separate client is
    // under test.
    ASSERT_NE(client, window);
    IFrame* const group = MakeFrame("group", 0, 0, 4, 4, client);
    IFrame* const inert = MakeFrame("inert", 0, 0, 1, 1, group);
    inert->SetFocusMode(FOCUS_NONE);
    IFrame* const entry = MakeFrame("entry", 0, 1, 1, 1, group);
    group->Focus();

    SControllerEvent confirm{ACTION_CONFIRM, nullptr};
    SControllerEvent up{ACTION_UP, nullptr};
    EXPECT_FALSE(IFrame::FireEvent(window, window, &up, kControlCode, CONTROLLER_RELEASED));
    EXPECT_TRUE(IFrame::FireEvent(group, group, &confirm, kControlCode, CONTROLLER_RELEASED));
    EXPECT_EQ(m_Interface->GetFocusedFrame(), entry);
    EXPECT_FALSE(IFrame::FireEvent(entry, entry, &confirm, kControlCode, CONTROLLER_RELEASED))
        << "nothing inside to enter";

    window->SetTitleBarSize(3, 2);
    EXPECT_EQ(window->GetTitleBar()->GetWidth(), 3.0f);
    EXPECT_EQ(window->GetTitleBar()->GetHeight(), 2.0f);

    // The two pointers end differently after a deletion: the client falls back to the window, so
    // callers still have a frame to add to, while the title bar becomes null.
    client->Delete();
    EXPECT_EQ(window->GetClientFrame(), window) << "a deleted client is forgotten";
    window->GetTitleBar()->Delete();
    EXPECT_EQ(window->GetTitleBar(), nullptr);
}

// The movement is the pointer's motion times the scale: 0.25 * 2 = 0.5 in x and -0.5 * 2 = -1 in
// y. A window that cannot be moved still consumes the drag and stays at 0.5.
TEST_F(ContainerTest, DraggingTheTitleMovesAMovableWindowAndIsConsumedEither)
{
    auto* const window = new CPanel(m_Interface.get());
    m_Interface->AddChild(window);
    IFrame* const title = window->GetTitleBar();
    // CPanel does not connect the title bar by itself, so the test registers the drag handler with
    // the window as user data.
    title->AddHandler(kPointerCode, POINTER_DRAGGING, &IWindow::OnTitleDrag, window);
    SPointerEvent drag;
    drag.m_Scale = 2.0f;
    drag.m_MotionX = 0.25f;
    drag.m_MotionY = -0.5f;

    EXPECT_TRUE(title->FireEvent(kPointerCode, POINTER_DRAGGING, &drag));
    EXPECT_EQ(window->GetX(), 0.5f);
    EXPECT_EQ(window->GetY(), -1.0f);

    window->SetMovable(false);
    EXPECT_TRUE(title->FireEvent(kPointerCode, POINTER_DRAGGING, &drag));
    EXPECT_EQ(window->GetX(), 0.5f);
}

} // namespace
