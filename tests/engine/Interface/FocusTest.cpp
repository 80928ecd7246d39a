/*
 * Drives keyboard-style focus through small frame trees and checks where it lands and which focus
 * events are raised. Focus changes start in three ways: a direct Focus or MoveFocus call, a
 * controller event sent by Fire, or the removal of the frame that holds the focus. Results are
 * read back as a frame name from the interface, or as the event log that Watch fills and TakeLog
 * returns. Tests that loop over cases build a fresh tree for each one and delete it at the end, so
 * no candidate is left over for the next.
 */
#include "GuiFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{

using namespace Corvath;

class FocusTest : public GuiFixture
{
protected:
    // Sends the event with the frame as both source and first receiver, so it can bubble to the
    // parents as real input would. The result tells whether a handler consumed it.
    bool Fire(IFrame* frame, uint32_t action)
    {
        SControllerEvent event{action, nullptr};
        return IFrame::FireEvent(frame, frame, &event, kControlCode, CONTROLLER_TRIGGERED);
    }
    std::string FocusedName() const
    {
        // The interface is recognised by address before any name is read, so the answer stays
        // "(interface)" even when a test names it.
        const IFrame* const focused = m_Interface->GetFocusedFrame();
        return focused == nullptr ? "(none)"
                                  : (focused == m_Interface.get() ? "(interface)" : focused->GetName());
    }
};

TEST_F(FocusTest, FocusingAFrameFocusesItsAncestorsFirstAndEndsTheOldChain)
{
    IFrame* const left = MakeFrame("left", -2, 0, 1, 1, m_Interface.get());
    IFrame* const leaf = MakeFrame("leaf", 0, 0, 1, 1, left);
    IFrame* const right = MakeFrame("right", 2, 0, 1, 1, m_Interface.get());
    for (IFrame* const frame : {left, leaf, right})
    {
        Watch(frame, kFocusCode, FOCUS_GAINED);
        Watch(frame, kFocusCode, FOCUS_LOST);
    }
    leaf->Focus();
    // Sub-code 1 is a gain and 0 a loss. The third entry is the leaf's own event bubbling to left,
    // not a second gain of left.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"left focs 1", "leaf focs 1", "left focs 1 from leaf"}));
    EXPECT_TRUE(m_Interface->IsFocused());
    right->Focus();
    // The whole old chain is ended, outermost frame first, before the new frame gains the focus.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"left focs 0", "leaf focs 0", "left focs 0 from leaf",
                                                   "right focs 1"}));
    EXPECT_EQ(m_Interface->GetFocusedFrame(), right);
    EXPECT_FALSE(left->IsFocused());
    EXPECT_FALSE(leaf->IsFocused());
}

TEST_F(FocusTest, ADirectionalTieGoesToTheEarlierChild)
{
    for (const bool upperFirst : {true, false})
    {
        IFrame* const box = MakeFrame("box", 0, 0, 20, 20, m_Interface.get());
        IFrame* const from = MakeFrame("from", 0, 0, 1, 1, box);
        // Both candidates are 2 to the right and 1 off the axis, so they score the same. Swapping
        // their heights shows that child order decides the tie, not the upper or lower place.
        const float firstY = upperFirst ? 1.0f : -1.0f;
        MakeFrame("first", 2, firstY, 1, 1, box);
        MakeFrame("second", 2, -firstY, 1, 1, box);
        from->Focus();
        box->MoveFocus(from, FOCUS_RIGHT, nullptr);
        EXPECT_EQ(FocusedName(), "first") << (upperFirst ? "upper first" : "lower first");
        box->Delete();
    }
}

TEST_F(FocusTest, EachDirectionTakesOnlyCandidatesStrictlyOnItsSide)
{
    struct Case
    {
        uint32_t direction;
        std::string focused;
    };
    // From the centre: "level" lies straight right, "high" up and a little left, "low" down and far right.
    const Case cases[] = {
        {FOCUS_RIGHT, "level"},
        {FOCUS_UP, "high"},
        {FOCUS_DOWN, "low"},
        {FOCUS_LEFT, "high"},
    };
    for (const Case& c : cases)
    {
        IFrame* const box = MakeFrame("box", 0, 0, 20, 20, m_Interface.get());
        IFrame* const from = MakeFrame("from", 0, 0, 1, 1, box);
        // Level has y = 0 and so counts for neither up nor down. Going right, both level and low
        // qualify, and the nearer level wins; going left, only high at x = -0.5 remains.
        MakeFrame("level", 1, 0, 1, 1, box);
        MakeFrame("high", -0.5f, 4, 1, 1, box);
        MakeFrame("low", 6, -6, 1, 1, box);
        from->Focus();
        box->MoveFocus(from, c.direction, nullptr);
        EXPECT_EQ(FocusedName(), c.focused) << "direction " << c.direction;
        box->Delete();
    }
}

TEST_F(FocusTest, CandidatesMustBeFocusableVisibleEnabledAndShareAControllerBit)
{
    struct Case
    {
        const char* what;
        void (*spoil)(IFrame&);
    };
    const Case cases[] = {
        {"not focusable", [](IFrame& f) { f.SetFocusMode(FOCUS_NONE); }},
        {"hidden", [](IFrame& f) { f.SetVisible(false); }},
        {"disabled", [](IFrame& f) { f.SetEnabled(false); }},
        {"other controller", [](IFrame& f) { f.SetControllerMask(0x2); }},
    };
    for (const Case& c : cases)
    {
        IFrame* const box = MakeFrame("box", 0, 0, 20, 20, m_Interface.get());
        IFrame* const from = MakeFrame("from", 0, 0, 1, 1, box);
        from->SetControllerMask(0x1);
        // Unspoiled, the frame at 1 would beat the one at 5, so landing on "far" proves that the
        // near one was ruled out.
        c.spoil(*MakeFrame("near", 1, 0, 1, 1, box));
        MakeFrame("far", 5, 0, 1, 1, box);
        from->Focus();
        box->MoveFocus(from, FOCUS_RIGHT, nullptr);
        EXPECT_EQ(FocusedName(), "far") << c.what;
        box->Delete();
    }
}

TEST_F(FocusTest, MovingPastTheEdgeOfAContainerAsksItsParentWhichSkipsTheContainer)
{
    m_Interface->SetName("ui");
    IFrame* const box = MakeFrame("box", -3, 0, 4, 4, m_Interface.get());
    // The box hands the focus on to its children instead of taking it itself.
    box->SetFocusMode(FOCUS_CHILDREN);
    MakeFrame("inside left", -1, 0, 1, 1, box);
    IFrame* const from = MakeFrame("inside right", 1, 0, 1, 1, box);
    MakeFrame("outside", 3, 0, 1, 1, m_Interface.get());
    Watch(box, kFocusCode, FOCUS_MOVED_TO_CHILD);
    Watch(m_Interface.get(), kFocusCode, FOCUS_MOVED_TO_CHILD);
    from->Focus();
    // Nothing in the box lies right of this frame, so the search goes up to the interface. Only
    // the interface reports a move to a child; the watch on the box stays silent.
    EXPECT_TRUE(Fire(from, ACTION_RIGHT));
    EXPECT_EQ(FocusedName(), "outside");
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"ui focs 2"}));
    // Seen from outside at 3, the box's children stand at -2 and -4, so the right-hand one is
    // nearer.
    EXPECT_TRUE(Fire(m_Interface->GetFocusedFrame(), ACTION_LEFT));
    EXPECT_EQ(FocusedName(), "inside right") << "a container passing the focus on is searched, not scored";
}

TEST_F(FocusTest, ConfirmEntersBackLeavesAndOtherActionsAreNotConsumed)
{
    IFrame* const screen = MakeFrame("screen", 0, 0, 20, 20, m_Interface.get());
    IFrame* const group = MakeFrame("group", 0, 0, 10, 10, screen);
    IFrame* const pass = MakeFrame("pass", 0, 0, 4, 4, group);
    pass->SetFocusMode(FOCUS_CHILDREN);
    MakeFrame("inner", 0, 0, 1, 1, pass);
    group->Focus();
    // Confirm goes through pass, which hands the focus on, and ends at inner.
    EXPECT_TRUE(Fire(group, ACTION_CONFIRM));
    EXPECT_EQ(FocusedName(), "inner");
    EXPECT_TRUE(Fire(m_Interface->GetFocusedFrame(), ACTION_BACK));
    EXPECT_EQ(FocusedName(), "group") << "back skips the parent that passes the focus on";
    EXPECT_TRUE(Fire(group, ACTION_BACK));
    EXPECT_EQ(FocusedName(), "screen");
    // The event is still consumed although the focus has nowhere to go.
    EXPECT_TRUE(Fire(screen, ACTION_BACK));
    EXPECT_EQ(FocusedName(), "screen") << "the interface is never the target of back";
    EXPECT_FALSE(Fire(screen, 6));
}

TEST_F(FocusTest, DeletingAFocusedFrameMovesTheFocusBelowAboveRightLeftToTheAncestorOrTheInterface)
{
    struct Case
    {
        std::set<std::string> neighbours;
        bool focusableParent;
        std::string focused;
    };
    const Case cases[] = {
        {{"below", "above", "right", "left"}, false, "below"},
        {{"above", "right", "left"}, false, "above"},
        {{"right", "left"}, false, "right"},
        {{"left"}, false, "left"},
        {{}, true, "parent"},
        {{}, false, "(interface)"},
    };
    struct Place
    {
        const char* name;
        float x;
        float y;
    };
    // The four places are equally far from the doomed frame and are added in another order than
    // the expected preference, so neither distance nor child order can explain the result.
    const Place places[] = {{"left", -2, 0}, {"right", 2, 0}, {"above", 0, 2}, {"below", 0, -2}};
    for (const Case& c : cases)
    {
        IFrame* const parent = MakeFrame("parent", 0, 0, 10, 10, m_Interface.get());
        parent->SetFocusMode(c.focusableParent ? FOCUS_SELF : FOCUS_NONE);
        for (const Place& place : places)
        {
            if (c.neighbours.count(place.name) != 0)
            {
                MakeFrame(place.name, place.x, place.y, 1, 1, parent);
            }
        }
        IFrame* const doomed = MakeFrame("doomed", 0, 0, 1, 1, parent);
        // The focus sits on a child of the deleted frame, so the deletion has to notice a focused
        // descendant, not just the frame itself.
        MakeFrame("doomed child", 0, 0, 1, 1, doomed)->Focus();
        doomed->Delete();
        EXPECT_EQ(FocusedName(), c.focused);
        // The doomed frame has left the parent, while its neighbours stay.
        EXPECT_EQ(parent->GetChildCount(), c.neighbours.size());
        parent->Delete();
    }
}

TEST_F(FocusTest, LosingTheParentWhileFocusedClearsTheFlagAndRaisesFocusLost)
{
    IFrame* const parent = MakeFrame("parent", 0, 0, 10, 10, m_Interface.get());
    IFrame* const frame = MakeFrame("frame", 0, 0, 1, 1, parent);
    frame->Focus();
    // Watched only after Focus, so the log holds nothing but the effects of the removal.
    Watch(frame, kFocusCode, FOCUS_LOST);
    frame->RemoveFromParent();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"frame focs 0"}));
    EXPECT_FALSE(frame->IsFocused());
    // The parent can take the focus, and there is no sibling to go to first.
    EXPECT_EQ(FocusedName(), "parent");
}

} // namespace
