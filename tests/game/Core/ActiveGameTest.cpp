/*
 * Checks which camera and which game clock the core reports as active for the kind of state that
 * is current. A case rebuilds the core with a FakeCoreState of the wanted kind, or with a real
 * editor state, gives it a mission or a campaign, and compares the returned addresses with those
 * of the expected game, or with null where the state shows none. The core is reached through one
 * shared instance, so a new set-up begins by shutting the former one down.
 */
#include "FakeCoreState.h"
#include "RecordingEditor.h"
#include "TestGame.h"

#include "Core/Core.h"
#include "Core/States/CoreState.h"
#include "Core/States/EditorState.h"
#include "Mission/Mission.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

// A core with nothing but one current state, shut down (and so deleted) at the end of each case.
class ActiveGameTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (m_Core != nullptr)
        {
            m_Core->Shutdown();
        }
    }

    // An empty kind leaves the new core without a state, which serves both the case of no state at
    // all and the editor test, which places a state of its own.
    CCore& CoreWithCurrentState(const std::optional<int32_t> kind)
    {
        if (m_Core != nullptr)
        {
            // Shutdown deletes the old core, so m_Core is stale from here until Instance() is
            // asked again. The old state writes "deleted" into m_Journal on its way out.
            m_Core->Shutdown();
        }
        m_Core = CCore::Instance();
        if (kind)
        {
            m_Core->PlaceBottomState(std::make_unique<FakeCoreState>(m_Journal, "state", *kind));
        }
        return *m_Core;
    }

    std::vector<std::string> m_Journal;
    GameTesting::SGameFixture m_Game;
    CCore* m_Core = nullptr;
};

TEST_F(ActiveGameTest, TheMainMenuAndTheMissionStateShowTheCurrentMissionsCameraAndClock)
{
    CMission mission(m_Game.Setup(), SMissionServices{});
    const struct
    {
        const char* what;
        std::optional<int32_t> kind;
        bool withMission;
        bool active;
    } cases[] = {
        {"the main menu's demonstration", CORE_STATE_MAIN_MENU, true, true},
        {"the mission being played", CORE_STATE_MISSION, true, true},
        {"the mission state before its mission is set", CORE_STATE_MISSION, false, false},
        {"the main menu without a demonstration", CORE_STATE_MAIN_MENU, false, false},
        {"the mission's loading screen", CORE_STATE_MISSION_LOADING, true, false},
        {"the campaign state", CORE_STATE_CAMPAIGN, true, false},
        {"a state of an editor's kind that hosts none", CORE_STATE_EDITOR, true, false},
        {"a state of the other editor kind that hosts none", CORE_STATE_EDITOR_WITH_GAME, true, false},
        {"the start-up wait", CORE_STATE_WAIT, true, false},
        {"no state at all", std::nullopt, true, false},
    };
    for (const auto& c : cases)
    {
        CCore& core = CoreWithCurrentState(c.kind);
        core.SetCurrentMission(c.withMission ? &mission : nullptr);
        // Addresses are compared, so an equal copy of the camera or clock would not pass.
        EXPECT_EQ(core.GetActiveCamera(), c.active ? &mission.GetCamera() : nullptr) << c.what;
        EXPECT_EQ(core.GetActiveGameClock(), c.active ? &mission.GetClock() : nullptr) << c.what;
        // The mission is a local and is gone before TearDown shuts the last core down, so the core
        // must not keep its address.
        core.SetCurrentMission(nullptr);
    }
}

TEST_F(ActiveGameTest, TheCampaignStateShowsTheCurrentCampaignsCameraAndClock)
{
    GameTesting::CTestGame campaign(m_Game.Setup());
    const struct
    {
        const char* what;
        int32_t kind;
        bool withCampaign;
        bool active;
    } cases[] = {
        {"the campaign being played", CORE_STATE_CAMPAIGN, true, true},
        {"the campaign state before its campaign is made", CORE_STATE_CAMPAIGN, false, false},
        {"the campaign's loading screen", CORE_STATE_CAMPAIGN_LOADING, true, false},
        {"a mission above the campaign", CORE_STATE_MISSION, true, false},
        {"the main menu, which shows its mission", CORE_STATE_MAIN_MENU, true, false},
    };
    for (const auto& c : cases)
    {
        CCore& core = CoreWithCurrentState(c.kind);
        core.SetCurrentCampaign(c.withCampaign ? &campaign : nullptr);
        EXPECT_EQ(core.GetActiveCamera(), c.active ? &campaign.GetCamera() : nullptr) << c.what;
        EXPECT_EQ(core.GetActiveGameClock(), c.active ? &campaign.GetClock() : nullptr) << c.what;
        core.SetCurrentCampaign(nullptr);
    }
}

TEST_F(ActiveGameTest, AnEditorStateShowsTheEditedGamesCameraAndTheClockItsEditorReports)
{
    GameTesting::CTestGame edited(m_Game.Setup());
    CMission mission(m_Game.Setup(), SMissionServices{});
    // This clock differs from the edited game's own, so the check passes only if the core asks the
    // editor for its clock rather than the game.
    Corvath::CGameClock reportedClock(m_Game.m_SystemClock);
    for (const bool withGame : {false, true})
    {
        SCOPED_TRACE(withGame ? "the editor beside its game" : "the editor alone");
        CCore& core = CoreWithCurrentState(std::nullopt);
        // The editor is made anew in each round because the state takes ownership of it.
        auto editor = std::make_unique<GameTesting::RecordingEditor>(edited, m_Journal);
        editor->m_Clock = &reportedClock;
        if (withGame)
        {
            core.PlaceBottomState(
                std::make_unique<CEditorWithGameState>(&core, &edited, std::move(editor), false));
        }
        else
        {
            core.PlaceBottomState(std::make_unique<CEditorState>(&core, std::move(editor)));
        }
        // With a mission set as well, a core that fell back to the current mission would return
        // the wrong camera and fail.
        core.SetCurrentMission(&mission);
        EXPECT_EQ(core.GetActiveCamera(), &edited.GetCamera())
            << "the edited game's, not the current mission's";
        EXPECT_EQ(core.GetActiveGameClock(), &reportedClock);
        core.SetCurrentMission(nullptr);
    }
}

} // namespace
