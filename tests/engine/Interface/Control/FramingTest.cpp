/*
 * Checks how frames share out their area: a group box between title and content, a title bar along
 * one side of its parent, a dialog between title bar and client. Tests create frames through the
 * fixture's factory, then resize, reparent or drag them and compare the resulting places with
 * worked numbers. Places count from the parent's centre with y pointing up, so the top edge of a
 * frame 6 high is at 3. Where events matter, Watch is called on the frame before the action and
 * TakeLog read after it.
 */
#include "ControlFixture.h"

#include "Interface/Container.h"
#include "Interface/Control/Dialog.h"
#include "Interface/Control/GroupBox.h"
#include "Interface/Control/StaticText.h"
#include "Interface/Control/TitleBar.h"
#include "Interface/ControlCodes.h"
#include "Interface/DialogDesc.h"
#include "Interface/GroupBoxDesc.h"
#include "Interface/TitleBarDesc.h"
#include "Toolbox/RandGen.h"

#include <string>
#include <vector>

namespace
{

using namespace Corvath;

class FramingTest : public ControlFixture
{
protected:
    // The description lives only for this call. Callers pass equal width and height, so one number
    // gives the bar's thickness on whichever side it lies.
    CTitleBar* MakeBar(IFrame* parent, int32_t side, float width, float height)
    {
        STitleBarDesc desc;
        desc.m_Side = side;
        return Make<CTitleBar>(SLOT_TITLE_BAR, &desc, 0.0f, 0.0f, width, height, parent);
    }
};

// The null check is fatal but ends only this helper; the calling test goes on with its next
// statement.
void ExpectPlace(const IFrame* frame, float x, float y, float width, float height)
{
    ASSERT_NE(frame, nullptr);
    EXPECT_FLOAT_EQ(frame->GetX(), x);
    EXPECT_FLOAT_EQ(frame->GetY(), y);
    EXPECT_FLOAT_EQ(frame->GetWidth(), width);
    EXPECT_FLOAT_EQ(frame->GetHeight(), height);
}

TEST_F(FramingTest, AGroupBoxInsetsItsContentAndKeepsItsTitleOnTheTopEdge)
{
    auto* const box = Make<CGroupBox>(SLOT_GROUP_BOX, nullptr, 0.0f, 0.0f, 10.0f, 6.0f);
    // The title's centre lies half an edge below the top: with an edge of 1 that is 3 - 0.5. The
    // content loses the edge on both sides, 10 - 2 by 6 - 2.
    ExpectPlace(box->GetTitle(), 0.0f, 2.5f, 7.0f, 1.0f);
    ExpectPlace(box->GetContent(), 0.0f, 0.0f, 8.0f, 4.0f);

    box->SetSize(12.0f, 8.0f);
    // A larger box moves the title up to 4 - 0.5 but leaves its width at 7; only the content
    // widens.
    ExpectPlace(box->GetTitle(), 0.0f, 3.5f, 7.0f, 1.0f);
    ExpectPlace(box->GetContent(), 0.0f, 0.0f, 10.0f, 6.0f);

    box->SetEdge(2.0f);
    // Setting the edge lays nothing out, so the content keeps the size that fits the old edge.
    ExpectPlace(box->GetContent(), 0.0f, 0.0f, 10.0f, 6.0f);
    // Growing by nothing still runs the layout and brings in the edge of 2: content 12 - 4 by 8 -
    // 4, title at 4 - 1.
    box->Grow(0.0f, 0.0f);
    ExpectPlace(box->GetContent(), 0.0f, 0.0f, 8.0f, 4.0f);
    ExpectPlace(box->GetTitle(), 0.0f, 3.0f, 7.0f, 1.0f);
}

TEST_F(FramingTest, AGroupBoxTakesItsEdgeFromItsDescription)
{
    SGroupBoxDesc desc;
    desc.m_Edge = 0.5f;
    auto* const box = Make<CGroupBox>(SLOT_GROUP_BOX, &desc, 0.0f, 0.0f, 10.0f, 6.0f);
    EXPECT_FLOAT_EQ(box->GetEdge(), 0.5f);
    ExpectPlace(box->GetContent(), 0.0f, 0.0f, 9.0f, 5.0f);
    ExpectPlace(box->GetTitle(), 0.0f, 2.75f, 7.0f, 1.0f);
}

TEST_F(FramingTest, ChildrenOfAGroupBoxGoIntoItsContentAndTheTextIntoItsTitle)
{
    auto* const box = Make<CGroupBox>(SLOT_GROUP_BOX, nullptr, 0.0f, 0.0f, 10.0f, 6.0f);
    IFrame* const child = Factory().CreateContainer(box, 0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_EQ(child->GetParent(), box->GetContent());
    box->SetText("Sound");
    EXPECT_EQ(std::string(box->GetTitle()->GetText()), "Sound");
}

TEST_F(FramingTest, AGroupBoxWithoutItsPartsSlotsStillTakesChildren)
{
    // The creators have to go before the box is made. It then gets no title, its client frame is
    // the box itself, and setting text or size must cope with the missing parts.
    Factory().SetCreator(SLOT_STATIC_TEXT, nullptr);
    Factory().SetCreator(SLOT_CONTAINER, nullptr);
    auto* const box = Make<CGroupBox>(SLOT_GROUP_BOX, nullptr, 0.0f, 0.0f, 10.0f, 6.0f);
    EXPECT_EQ(box->GetTitle(), nullptr);
    EXPECT_EQ(box->GetClientFrame(), box);
    box->SetText("nothing to show it");
    box->SetSize(4.0f, 4.0f);
}

struct SSideCase
{
    int32_t side;
    float x, y, width, height;                 // in a 20 x 10 parent
    float xWide, yWide, widthWide, heightWide; // once the parent is 30 x 12
};

TEST_F(FramingTest, ATitleBarLiesAlongItsSideAndFollowsItsParentsSize)
{
    const float t = 1.5f;
    // A bar's centre lies half its thickness inside the parent's edge: 5 - 0.75 = 4.25 for the
    // top, and 6 - 0.75 = 5.25 once the parent is 12 high. Its length is that of the parent's
    // side.
    const SSideCase cases[] = {
        {SIDE_TOP, 0.0f, 5.0f - t / 2, 20.0f, t, 0.0f, 6.0f - t / 2, 30.0f, t},
        {SIDE_BOTTOM, 0.0f, t / 2 - 5.0f, 20.0f, t, 0.0f, t / 2 - 6.0f, 30.0f, t},
        {SIDE_LEFT, t / 2 - 10.0f, 0.0f, t, 10.0f, t / 2 - 15.0f, 0.0f, t, 12.0f},
        {SIDE_RIGHT, 10.0f - t / 2, 0.0f, t, 10.0f, 15.0f - t / 2, 0.0f, t, 12.0f},
    };
    for (const SSideCase& c : cases)
    {
        SCOPED_TRACE(c.side);
        IFrame* const parent = Factory().CreateContainer(m_Interface.get(), 0.0f, 0.0f, 20.0f, 10.0f);
        CTitleBar* const bar = MakeBar(parent, c.side, t, t);
        EXPECT_EQ(bar->GetParent(), parent);
        ExpectPlace(bar, c.x, c.y, c.width, c.height);
        parent->SetSize(30.0f, 12.0f);
        ExpectPlace(bar, c.xWide, c.yWide, c.widthWide, c.heightWide);
    }
}

TEST_F(FramingTest, ATitleBarMovedToAnotherParentStopsFollowingTheOldOne)
{
    IFrame* const first = Factory().CreateContainer(m_Interface.get(), 0.0f, 0.0f, 20.0f, 10.0f);
    IFrame* const second = Factory().CreateContainer(m_Interface.get(), 0.0f, 0.0f, 8.0f, 4.0f);
    CTitleBar* const bar = MakeBar(first, SIDE_TOP, 1.0f, 1.0f);
    second->AddChild(bar);
    // The new parent lays the bar out at once, at 2 - 0.5 and 8 wide.
    ExpectPlace(bar, 0.0f, 1.5f, 8.0f, 1.0f);
    first->SetSize(40.0f, 10.0f);
    ExpectPlace(bar, 0.0f, 1.5f, 8.0f, 1.0f);
    // Neither parent may still reach the bar once it is deleted. The resizes that follow carry no
    // expectations; they only have to run without touching the dead frame.
    bar->Delete();
    first->SetSize(30.0f, 10.0f);
    second->SetSize(30.0f, 10.0f);
}

TEST_F(FramingTest, AnUnknownSideIsStoredAndRaisedButLaysNothingOut)
{
    IFrame* const parent = Factory().CreateContainer(m_Interface.get(), 0.0f, 0.0f, 20.0f, 10.0f);
    CTitleBar* const bar = MakeBar(parent, SIDE_TOP, 1.0f, 1.0f);
    Watch(bar, kTitleBarCode, kTitleBarSideSet);
    // An unknown side replaces the stored value and raises the event, while the bar stays where
    // SIDE_TOP had put it, at 5 - 0.5.
    bar->SetSide(7);
    EXPECT_EQ(bar->GetSide(), 7);
    ExpectPlace(bar, 0.0f, 4.5f, 20.0f, 1.0f);
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"tbar 0"});
}

TEST_F(FramingTest, AWireframeDialogHasATitleBarOnTopAndItsClientBelow)
{
    auto* const dialog =
        dynamic_cast<CDialog*>(Factory().CreateDialog(nullptr, m_Interface.get(), 20.0f, 10.0f));
    ASSERT_NE(dialog, nullptr);
    ExpectPlace(dialog->GetTitleBar(), 0.0f, 4.5f, 20.0f, 1.0f);
    // The bar takes 1 from the height of 10, and the client's centre sinks by half of that.
    ExpectPlace(dialog->GetClientFrame(), 0.0f, -0.5f, 20.0f, 9.0f);
    EXPECT_EQ(dialog->GetTitleBar()->GetFocusMode(), FOCUS_NONE);

    dialog->SetSize(30.0f, 10.0f);
    ExpectPlace(dialog->GetTitleBar(), 0.0f, 4.5f, 30.0f, 1.0f);

    // A thicker bar adds to the dialog's height instead of eating into the client: 9 + 2 = 11. The
    // bar's centre stays at 4.5 because 5.5 - 1 happens to give the same number.
    dialog->SetTitleBarSize(30.0f, 2.0f);
    EXPECT_FLOAT_EQ(dialog->GetHeight(), 11.0f);
    ExpectPlace(dialog->GetTitleBar(), 0.0f, 4.5f, 30.0f, 2.0f);
    ExpectPlace(dialog->GetClientFrame(), 0.0f, -1.0f, 30.0f, 9.0f);
}

TEST_F(FramingTest, ChildrenOfADialogGoIntoItsClient)
{
    IFrame* const dialog = Factory().CreateDialog(nullptr, m_Interface.get(), 20.0f, 10.0f);
    IFrame* const child = Factory().CreateContainer(dialog, 0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_NE(child->GetParent(), dialog);
    EXPECT_EQ(child->GetParent(), dialog->GetClientFrame());
}

TEST_F(FramingTest, OpeningAModalDialogWhereOneIsOpenDoesNothing)
{
    IFrame* const screen = Factory().CreateContainer(m_Interface.get(), 0.0f, 0.0f, 40.0f, 30.0f);
    SDialogDesc modal;
    modal.m_Modal = 1;
    auto* const first = dynamic_cast<CDialog*>(Factory().CreateDialog(&modal, nullptr, 10.0f, 5.0f));
    auto* const second = dynamic_cast<CDialog*>(Factory().CreateDialog(&modal, nullptr, 10.0f, 5.0f));
    ASSERT_TRUE(first != nullptr && second != nullptr);
    EXPECT_TRUE(first->IsModal());
    Watch(first, kDialogCode, kDialogOpened);
    Watch(second, kDialogCode, kDialogOpened);

    CDialog::Open(screen, first);
    EXPECT_EQ(first->GetParent(), screen);
    EXPECT_TRUE(first->IsFocused());
    CDialog::Open(screen, second);
    EXPECT_EQ(second->GetParent(), nullptr);
    EXPECT_FALSE(second->IsFocused());
    CDialog::Open(nullptr, second);
    // Neither the refused opening nor the one without a parent raises an event, so the single
    // entry is the first dialog's.
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"dial 0"});
}

TEST_F(FramingTest, DraggingTheTitleBarMovesOnlyAMovableDialog)
{
    auto* const dialog =
        dynamic_cast<CDialog*>(Factory().CreateDialog(nullptr, m_Interface.get(), 20.0f, 10.0f));
    SPointerEvent drag;
    drag.m_Scale = 2.0f;
    drag.m_MotionX = 0.5f;
    drag.m_MotionY = -0.25f;
    // The motion is multiplied by the scale, 0.5 * 2 and -0.25 * 2, and it is the dialog that
    // moves although the bar receives the event.
    EXPECT_TRUE(IFrame::FireEvent(dialog->GetTitleBar(), dialog->GetTitleBar(), &drag, kPointerCode,
                                  POINTER_DRAGGING));
    EXPECT_FLOAT_EQ(dialog->GetX(), 1.0f);
    EXPECT_FLOAT_EQ(dialog->GetY(), -0.5f);
    dialog->SetMovable(false);
    // The drag still counts as handled when the dialog may not move; only the unchanged position
    // shows the difference.
    EXPECT_TRUE(IFrame::FireEvent(dialog->GetTitleBar(), dialog->GetTitleBar(), &drag, kPointerCode,
                                  POINTER_DRAGGING));
    EXPECT_FLOAT_EQ(dialog->GetX(), 1.0f);
}

TEST_F(FramingTest, TwoWireframeDialogsGetDifferentOpaquePanelColours)
{
    // A fixed seed makes draws from the global generator repeatable, so the comparison of the
    // colours cannot change from run to run.
    GlobalRandGen().SetSeed(7);
    auto* const first = dynamic_cast<CWireframeDialog*>(Factory().CreateDialog(nullptr, nullptr, 4.0f, 4.0f));
    auto* const second =
        dynamic_cast<CWireframeDialog*>(Factory().CreateDialog(nullptr, nullptr, 4.0f, 4.0f));
    ASSERT_TRUE(first != nullptr && second != nullptr);
    EXPECT_NE(first->GetPanelColour(), second->GetPanelColour());
    EXPECT_EQ(first->GetPanelColour() >> 24, 0xFFu);
    EXPECT_EQ(second->GetPanelColour() >> 24, 0xFFu);
}

} // namespace
