/*
 * Checks the answers CCoreMissionHost gives by asking the core: whether the mission's state is
 * current, whether a pause was pressed, and the switching off of post-processing. The fixture
 * fetches a core before each case, and a case that needs a state replaces that core with one
 * holding a FakeCoreState of the chosen kind.
 */
#include "FakeCoreState.h"

#include "Core/Core.h"
#include "Core/CoreMissionHost.h"
#include "Core/States/CoreState.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace
{

// A core with one current state of a kind, shut down (and so deleted) at the end of each case.
class CoreMissionHostTest : public ::testing::Test
{
protected:
    void TearDown() override { m_Core->Shutdown(); }

    CCore& CoreWithCurrentState(const int32_t kind)
    {
        // The core fetched at construction, or by the previous round, is ended first, so that the
        // new state is placed in an empty core. A host made for the old core must not be used
        // after this.
        m_Core->Shutdown();
        m_Core = CCore::Instance();
        m_Core->PlaceBottomState(std::make_unique<FakeCoreState>(m_Journal, "state", kind));
        return *m_Core;
    }

    std::vector<std::string> m_Journal;
    CCore* m_Core = CCore::Instance();
};

TEST_F(CoreMissionHostTest, OnlyTheMissionAndItsLoadingStateAreTheMissionsState)
{
    struct SCase
    {
        const char* m_Name;
        int32_t m_Kind;
        bool m_Current;
    };
    const std::array<SCase, 6> cases{{
        {"mission", CORE_STATE_MISSION, true},
        {"mission loading", CORE_STATE_MISSION_LOADING, true},
        {"main menu with its demonstration", CORE_STATE_MAIN_MENU, false},
        {"campaign hub", CORE_STATE_CAMPAIGN, false},
        {"campaign loading", CORE_STATE_CAMPAIGN_LOADING, false},
        {"editor with a game", CORE_STATE_EDITOR_WITH_GAME, false},
    }};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        CCoreMissionHost host(CoreWithCurrentState(c.m_Kind));
        EXPECT_EQ(host.IsMissionStateCurrent(), c.m_Current);
    }
}

TEST_F(CoreMissionHostTest, NoStateAtAllIsNotTheMissionsState)
{
    const CCoreMissionHost host(*m_Core);
    EXPECT_FALSE(host.IsMissionStateCurrent());
}

TEST_F(CoreMissionHostTest, ClearingTurnsTheCoresOwnOutlinePassesOff)
{
    CCoreMissionHost host(*m_Core);
    // A new core starts with post-processing on. Without this check, the false below could pass on
    // a core where it was never on.
    ASSERT_TRUE(m_Core->IsPostProcessing());
    host.ClearPostProcessing();
    EXPECT_FALSE(m_Core->IsPostProcessing());
}

TEST_F(CoreMissionHostTest, AControllerOutsideTheFourPressesNoPause)
{
    const CCoreMissionHost host(*m_Core);
    // The indices are one below the valid range, the first one past it, and one far beyond it.
    for (const int32_t controller : {-1, CCore::kPlayerControllers, 1000})
    {
        SCOPED_TRACE(controller);
        EXPECT_FALSE(host.WasPausePressed(controller));
    }
}

} // namespace
