/*
 * Steps a stack of journal-writing fake states frame by frame and checks the order in which they
 * are paused, entered, finished, left, deleted and resumed. A push or a pop leaves a switch
 * pending; Step then lets the curtain close, makes the switch on the next frame and opens the
 * curtain again. While a switch waits for the curtain no state is updated. Each test or case
 * starts from a fresh StackFixture, so no stack, curtain or journal carries over.
 */
#include "FakeCoreState.h"

#include "Core/Overlays/Curtain.h"
#include "Core/States/CoreStateStack.h"

#include "Vandek/GameConfig.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{

// Seconds per frame. At this length the curtain closes on the third frame and the switch comes on
// the fourth.
constexpr float kFrame = 0.1f;

// A stack with the main menu (kind 4) entered at the bottom and an open curtain; the journal starts empty.
struct StackFixture
{
    // Declared before the stack and so destroyed after it, because the states the stack deletes
    // write here.
    std::vector<std::string> journal;
    SVolumeSetting master;
    CCurtain curtain{master};
    CCoreStateStack stack;

    StackFixture()
    {
        // Unlike a push, this makes the menu current without leaving a switch pending.
        stack.PlaceAtBottom(Make("menu", CORE_STATE_MAIN_MENU));
        curtain.Open();
        // One update of the whole fade time opens the curtain fully, so a later switch has to
        // close it from the start.
        curtain.Update(CCurtain::kFadeSeconds);
        journal.clear();
    }

    // With updatesUntilDone at 2, the second update reports the state done.
    std::unique_ptr<FakeCoreState> Make(const char* name, int32_t kind, int updatesUntilDone = -1)
    {
        return std::make_unique<FakeCoreState>(journal, name, kind, updatesUntilDone);
    }

    // Frames until the switch is made (at most 20); the count, or -1 when none was made.
    int FramesUntilSwitch()
    {
        // A switch needs four frames from an open curtain, so the limit of 20 is reached only when
        // none is coming.
        for (int frame = 1; frame <= 20; ++frame)
        {
            if (stack.Step(curtain, kFrame) == CCoreStateStack::SWITCHED)
            {
                return frame;
            }
        }
        return -1;
    }

    // Brings the stack to "menu, campaign (5), mission (8)" with the mission current.
    void PlayMission()
    {
        stack.Push(Make("campaign", CORE_STATE_CAMPAIGN));
        stack.Push(Make("mission", CORE_STATE_MISSION));
        FramesUntilSwitch();
        // The switch has set the curtain opening. Finishing that here lets the next switch start
        // from a fully open curtain again.
        curtain.Update(CCurtain::kFadeSeconds);
        journal.clear();
    }
};

struct SwitchCase
{
    const char* what;
    // Runs on a fixture of its own and must end with a switch pending, which the test then carries
    // out.
    std::function<void(StackFixture&)> act;
    std::vector<std::string> journal; // from the action to the end of the switch
    const char* current;              // the current state's kind name afterwards, or "" for none
    int32_t currentKind;
};

TEST(CoreStateStack, SwitchesMadeBehindTheCurtain)
{
    const SwitchCase cases[] = {
        {"two pushes in one frame make one switch",
         [](StackFixture& f)
         {
             f.stack.Push(f.Make("splash", CORE_STATE_SPLASH));
             f.stack.Push(f.Make("wait", CORE_STATE_WAIT));
         },
         {"menu pause", "splash enter", "splash pause", "wait enter"},
         "wait",
         CORE_STATE_WAIT},
        {"popping to a kind on the stack finishes those above it, and the one below resumes",
         [](StackFixture& f)
         {
             f.PlayMission();
             // Mission and campaign are both finished, from the top down, before either is left.
             // Then each is left and deleted before the next one down, and the menu resumes last.
             f.stack.PopTo(CORE_STATE_MAIN_MENU);
         },
         {"mission finish", "campaign finish", "mission leave", "mission deleted", "campaign leave",
          "campaign deleted", "menu resume"},
         "menu",
         CORE_STATE_MAIN_MENU},
        {"popping to a kind that is not on the stack finishes every state",
         [](StackFixture& f)
         {
             f.PlayMission();
             // No state matches, so the menu at the bottom goes as well and the stack ends up
             // empty.
             f.stack.PopTo(CORE_STATE_EDITOR);
         },
         {"mission finish", "campaign finish", "menu finish", "mission leave", "mission deleted",
          "campaign leave", "campaign deleted", "menu leave", "menu deleted"},
         "",
         0},
        {"a state whose update reports it done is popped and the one below resumes",
         [](StackFixture& f)
         {
             // Done on its second update. The two steps at the end of this action give it those
             // updates, and the second leaves the pop pending without a call to PopTo. The journal
             // shows no "finish", as the state ended by itself.
             f.stack.Push(f.Make("splash", CORE_STATE_SPLASH, 2));
             f.FramesUntilSwitch();
             f.curtain.Update(CCurtain::kFadeSeconds);
             f.stack.Step(f.curtain, kFrame);
             f.stack.Step(f.curtain, kFrame);
         },
         {"menu pause", "splash enter", "splash update", "splash update", "splash leave", "splash deleted",
          "menu resume"},
         "menu",
         CORE_STATE_MAIN_MENU},
    };
    for (const SwitchCase& c : cases)
    {
        StackFixture f;
        c.act(f);
        ASSERT_TRUE(f.stack.IsSwitchPending()) << c.what;
        EXPECT_NE(f.FramesUntilSwitch(), -1) << c.what;
        EXPECT_EQ(f.journal, c.journal) << c.what;
        EXPECT_FALSE(f.stack.IsSwitchPending()) << c.what;
        // An empty name marks a case that leaves no state, and its kind is then not looked at.
        if (*c.current == '\0')
        {
            EXPECT_EQ(f.stack.Current(), nullptr) << c.what;
            EXPECT_TRUE(f.stack.IsEmpty()) << c.what;
        }
        else
        {
            ASSERT_NE(f.stack.Current(), nullptr) << c.what;
            EXPECT_EQ(f.stack.Current()->Kind(), c.currentKind) << c.what;
            EXPECT_EQ(f.stack.Current(), f.stack.Top()) << c.what;
        }
    }
}

TEST(CoreStateStack, PoppingToTheCurrentKindFinishesNothingAndSwitchesNothing)
{
    StackFixture f;
    f.PlayMission();
    // The mission is already on top, so nothing lies above it to finish.
    f.stack.PopTo(CORE_STATE_MISSION);
    EXPECT_FALSE(f.stack.IsSwitchPending());
    EXPECT_TRUE(f.journal.empty());
}

TEST(CoreStateStack, ASwitchWaitsForAFullyClosedCurtainAndNothingIsUpdatedMeanwhile)
{
    const struct
    {
        float frameSeconds;
        int framesUntilSwitch; // the closing frames, then the frame of the switch
    } cases[] = {
        {0.1f, 4},  // 0.1, 0.2, 0.3: closed on the third
        {0.05f, 6}, // closed on the fifth
        {0.25f, 2}, // one frame closes it
        {1.0f, 2},  // a long frame closes it at once
    };
    for (const auto& c : cases)
    {
        StackFixture f;
        f.stack.Push(f.Make("splash", CORE_STATE_SPLASH));
        int frames = 0;
        CCoreStateStack::EFrameStep step = CCoreStateStack::UPDATED;
        // The slowest case needs 6 frames; the bound of 50 ends the loop if the switch never
        // comes.
        while (frames < 50 && step != CCoreStateStack::SWITCHED)
        {
            ++frames;
            step = f.stack.Step(f.curtain, c.frameSeconds);
            // Each step before the switch must report that it waits, never that it updated a
            // state.
            if (step != CCoreStateStack::SWITCHED)
            {
                EXPECT_EQ(step, CCoreStateStack::WAITING_FOR_CURTAIN) << c.frameSeconds;
            }
        }
        EXPECT_EQ(frames, c.framesUntilSwitch) << c.frameSeconds;
        EXPECT_EQ(f.journal, (std::vector<std::string>{"menu pause", "splash enter"}))
            << "no update before the switch";
        EXPECT_EQ(f.curtain.GetState(), CCurtain::OPENING) << "the switch opens the curtain again";

        // The frame after the switch updates the new current state.
        f.journal.clear();
        // Only a pending switch holds updates back: the new state is updated although the curtain
        // was set opening just one frame earlier.
        EXPECT_EQ(f.stack.Step(f.curtain, c.frameSeconds), CCoreStateStack::UPDATED);
        EXPECT_EQ(f.journal, (std::vector<std::string>{"splash update"}));
    }
}

TEST(CoreStateStack, APushOntoAClosedCurtainSwitchesOnTheFirstFrame)
{
    StackFixture f;
    // A new curtain starts closed, so there are no closing frames to wait for.
    CCurtain closed{f.master};
    f.stack.Push(f.Make("wait", CORE_STATE_WAIT));
    EXPECT_EQ(f.stack.Step(closed, kFrame), CCoreStateStack::SWITCHED);
    EXPECT_EQ(f.stack.Current()->Kind(), CORE_STATE_WAIT);
}

TEST(CoreStateStack, ANullPushIsIgnored)
{
    StackFixture f;
    f.stack.Push(nullptr);
    EXPECT_FALSE(f.stack.IsSwitchPending());
    // Only the menu placed by the fixture is left on the stack.
    EXPECT_EQ(f.stack.States().size(), 1u);
}

} // namespace
