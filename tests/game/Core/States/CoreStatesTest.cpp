/*
 * Checks the wait state's count of updates and how the main menu state handles its menu and the
 * demonstration mission behind it. Menu, campaign and mission write into one journal, so a
 * comparison proves the order of calls and deletions across all three. The state owns what it is
 * given, and the tests steer the mission through a reference taken beforehand. The menu tests
 * cover a state with a menu alone, with menu and games, and with nothing at all.
 */
#include "MissionFrameLog.h"
#include "RecordingGame.h"
#include "RecordingMission.h"

#include "Core/States/MainMenuState.h"
#include "Core/States/StartupStates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

TEST(CoreStatesTest, TheWaitStateLetsThreeFramesPassAndIsDoneOnItsFourthUpdate)
{
    CNullState wait(nullptr);
    std::vector<bool> answers;
    // Goes one update past the change to true, to show that the answer stays true.
    for (int update = 0; update < 5; ++update)
    {
        answers.push_back(wait.Update());
    }
    EXPECT_EQ(answers, (std::vector<bool>{false, false, false, true, true}));
    EXPECT_TRUE(wait.IsDone());
    EXPECT_EQ(wait.Kind(), CORE_STATE_WAIT);
}

TEST(CoreStatesTest, AFinishedStateIsDoneAndItsNextUpdateLeavesIt)
{
    CNullState wait(nullptr);
    EXPECT_FALSE(wait.IsDone());
    wait.Finish();
    EXPECT_TRUE(wait.IsDone());
    // Finish cuts the wait short: without it the first update would answer false.
    EXPECT_TRUE(wait.Update());
}

// A main menu that writes each call into a journal.
class RecordingMainMenu : public IMainMenu
{
public:
    explicit RecordingMainMenu(std::vector<std::string>& journal) : m_Journal(journal) {}
    // Shows where the menu's deletion falls among those of the mission and the campaign. The
    // journal must outlive the menu for this.
    ~RecordingMainMenu() override { m_Journal.push_back("menu deleted"); }

    void Update() override { m_Journal.push_back("menu update"); }
    void Render(Corvath::IGraphics& /*graphics*/) override { m_Journal.push_back("menu render"); }
    void Resize(const int32_t width, const int32_t height) override
    {
        m_Journal.push_back("menu resize " + std::to_string(width) + "x" + std::to_string(height));
    }
    void RefreshMapList() override { m_Journal.push_back("menu maps"); }
    void RefreshCampaignLists() override { m_Journal.push_back("menu campaigns"); }
    void FillEditorLists() override { m_Journal.push_back("menu editor lists"); }
    void ReleasePointer() override { m_Journal.push_back("menu release pointer"); }
    void AttachPointer() override { m_Journal.push_back("menu attach pointer"); }
    void ShowCurrentPage() override { m_Journal.push_back("menu show page"); }

private:
    std::vector<std::string>& m_Journal;
};

class MainMenuStateTest : public MissionFrameLog, protected MissionTesting::SMissionFixture
{
protected:
    // The menu with a demonstration campaign and its mission; the mission's clock runs.
    GameTesting::RecordingMission& GiveMenuAndGames()
    {
        m_State.SetMainMenu(std::make_unique<RecordingMainMenu>(m_Journal));
        // The campaign goes in before the mission, because setting a campaign deletes the mission
        // the state already holds.
        m_State.SetDemonstrationCampaign(
            std::make_unique<GameTesting::RecordingGame>(m_Game.Setup(), m_Journal, "campaign"));
        auto mission = std::make_unique<GameTesting::RecordingMission>(m_Game.Setup(), Services(), m_Journal);
        // Taken before the mission moves into the state. It stays valid until the state is left or
        // given another campaign.
        GameTesting::RecordingMission& held = *mission;
        held.GetClock().Sync(0);
        m_State.SetDemonstrationMission(std::move(mission));
        return held;
    }

    // Declared before the state and so destroyed after it: a menu or game the state still holds
    // writes its deletion here.
    std::vector<std::string> m_Journal;
    CMainMenuState m_State{nullptr};
};

TEST_F(MainMenuStateTest, EachOperationOfTheStateReachesItsMenu)
{
    m_State.SetMainMenu(std::make_unique<RecordingMainMenu>(m_Journal));
    struct SCase
    {
        const char* operation;
        std::vector<std::string> calls;
    };
    // The order of the rows matters: one state runs through them all, and "leave" comes last
    // because it deletes the menu the others need.
    const SCase cases[] = {
        {"update", {"menu update"}},
        {"draw", {"menu render"}},
        {"resize", {"menu resize 1024x768"}},
        {"pause", {"menu release pointer"}},
        {"resume", {"menu campaigns", "menu maps", "menu attach pointer", "menu show page"}},
        {"leave", {"menu deleted"}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.operation);
        m_Journal.clear();
        const std::string operation = c.operation;
        if (operation == "update")
        {
            EXPECT_FALSE(m_State.Update()) << "the main menu is never done by itself";
        }
        else if (operation == "draw")
        {
            m_State.Draw(Graphics());
        }
        else if (operation == "resize")
        {
            // The menu is given only the size. The position 16, 8 goes to the demonstration
            // mission, as the next test shows.
            m_State.Resize(16, 8, 1024, 768);
        }
        else if (operation == "pause")
        {
            m_State.Pause();
        }
        else if (operation == "resume")
        {
            // The lists are refreshed before the page is shown, so the page that comes back has
            // the current campaigns and maps.
            m_State.Resume();
        }
        else
        {
            m_State.Leave();
        }
        EXPECT_EQ(m_Journal, c.calls);
    }
    EXPECT_EQ(m_State.GetMainMenu(), nullptr);
}

TEST_F(MainMenuStateTest, TheDemonstrationMissionPlaysBehindTheMenuAndStandsStillWhileTheMenuIsCovered)
{
    GameTesting::RecordingMission& mission = GiveMenuAndGames();
    Corvath::CGameClock& clock = mission.GetClock();
    // The menu is updated before the mission, the reverse of the drawing order.
    EXPECT_FALSE(m_State.Update());
    m_State.Resize(16, 8, 1024, 768);
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"menu update", "mission update", "menu resize 1024x768",
                                                   "mission resize 16 8 1024 768"}));

    m_State.Pause();
    EXPECT_FALSE(clock.IsRunning());
    // Five seconds pass on the test's system clock while the menu is covered. If Resume kept them,
    // the mission would have five seconds to catch up at once.
    m_Game.m_SystemClock.m_Elapsed += 5.0;
    m_State.Resume();
    EXPECT_TRUE(clock.IsRunning());
    EXPECT_EQ(clock.GetUnconsumedTime(), 0.0) << "the time the menu was covered is thrown away";

    m_Journal.clear();
    m_State.Leave();
    // The mission is deleted before its campaign, and the menu goes last.
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"mission deleted", "campaign deleted", "menu deleted"}));
    EXPECT_EQ(m_State.GetDemonstrationMission(), nullptr);
    EXPECT_EQ(m_State.GetDemonstrationCampaign(), nullptr);
}

TEST_F(MainMenuStateTest, TheDemonstrationMissionIsDrawnFirstAndTheMenuOverIt)
{
    GiveMenuAndGames();
    m_Journal.clear();
    DrawFrame(m_State, m_Journal);
    // Reading the front or back of an empty journal would be undefined, so the test stops here if
    // nothing was recorded.
    ASSERT_GE(m_Journal.size(), 2u);
    EXPECT_EQ(m_Journal.front(), "light 0") << "the mission's frame begins with its light";
    EXPECT_EQ(m_Journal.back(), "menu render");
    EXPECT_EQ(std::count(m_Journal.begin(), m_Journal.end(), "menu render"), 1);
    EXPECT_FALSE(m_Logging->m_Projections.empty()) << "the mission set its camera";

    // The first frame's drawing is kept to compare with the second's. It must not be null, or the
    // comparison would prove nothing.
    const CMissionDrawing* const drawing = m_State.GetDemonstrationDrawer().GetDrawing();
    ASSERT_NE(drawing, nullptr);
    DrawFrame(m_State, m_Journal);
    EXPECT_EQ(m_State.GetDemonstrationDrawer().GetDrawing(), drawing) << "one drawing serves every frame";
    m_State.Leave();
    // The drawing goes with the mission it was made for, so leaving must not keep it.
    EXPECT_EQ(m_State.GetDemonstrationDrawer().GetDrawing(), nullptr);
}

TEST_F(MainMenuStateTest, ANewCampaignTakesTheMissionOfTheOneBeforeWithIt)
{
    GiveMenuAndGames();
    m_Journal.clear();
    // Even a null campaign replaces the one held: the mission is deleted first, then the campaign,
    // and the menu stays, as its deletion is not in the journal.
    m_State.SetDemonstrationCampaign(nullptr);
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"mission deleted", "campaign deleted"}));
    EXPECT_EQ(m_State.GetDemonstrationMission(), nullptr);
}

TEST_F(MainMenuStateTest, BeforeTheIntroMadeItsMenuTheStateDoesNothing)
{
    m_State.Pause();
    m_State.Resize(0, 0, 800, 600);
    // A campaign or editor state with nothing to show is left at its first update. This one stays,
    // so the menu can still be given to it later.
    EXPECT_FALSE(m_State.Update());
    m_State.Draw(Graphics());
    m_State.Resume();
    m_State.Leave();
    EXPECT_TRUE(Calls().empty());
    // Even Leave does not mark the state as done.
    EXPECT_FALSE(m_State.IsDone());
}

} // namespace
