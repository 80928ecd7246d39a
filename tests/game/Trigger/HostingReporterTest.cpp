/*
 * Checks that the effects of a networked trigger run here when this process hosts the game, and
 * not otherwise. A helper builds such a trigger in the game's own set, one tick fires it, and the
 * effect's list of executions tells whether it ran. The hosting answer is steered through a
 * recording network given to the core.
 */
#include "Trigger/HostingReporter.h"
#include "Trigger/TriggerSet.h"

#include "Core/Core.h"
#include "Core/Game.h"

#include "FakeTriggerGame.h"
#include "GameStartDoubles.h"
#include "TestGame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using GameStartTesting::CRecordingNetwork;
using GameStartTesting::Journal;
using GameTesting::CTestGame;
using GameTesting::SGameFixture;

// A networked trigger of the game's own set without conditions, with one effect that records its runs.
struct SNetworkedTrigger
{
    explicit SNetworkedTrigger(CGame& game)
    {
        CTriggerSet& set = *game.GetTriggerSet();
        trigger = set.CreateTrigger();
        auto made = std::make_unique<FakeEffect>(29, std::vector<uint32_t>{});
        // Set before UpdateNetworking below, which marks the trigger as networked on account of
        // it.
        made->m_NeedsNetworking = true;
        // Taken before the move, which empties the unique_ptr; the trigger owns the effect from
        // then on.
        effect = made.get();
        trigger->AddEffect(std::move(made));
        set.Prepare();
        set.UpdateNetworking();
    }

    CTrigger* trigger = nullptr;
    FakeEffect* effect = nullptr;
};

TEST(HostingReporter, WithoutAHostedGameANetworkedTriggerEvaluatesAndWaitsButRunsNoEffect)
{
    // As in the main menu's demonstration mission: no game is hosted.
    SGameFixture fixture;
    CTestGame game(fixture.Setup());
    SNetworkedTrigger networked(game);
    ASSERT_TRUE(networked.trigger->m_Networked);

    game.GetTriggerSet()->Tick(1.0 / 30.0);
    EXPECT_TRUE(networked.effect->m_Executed.empty());
    // The wait starts with the firing in this tick, although no effect ran.
    EXPECT_FLOAT_EQ(networked.trigger->m_NetworkWait, CTrigger::kNetworkWait);
    EXPECT_FALSE(game.GetTriggerSet()->IsActive(networked.trigger)) << "it fired once and was spent";
}

TEST(HostingReporter, TheCoresHostingFlagDecides)
{
    EXPECT_FALSE(HostsGame(nullptr));
    struct SCase
    {
        const char* name;
        bool hosting;
        size_t runs;
    };
    // A campaign started here is hosted, also when it is played alone.
    const SCase cases[] = {{"hosting", true, 1}, {"a client", false, 0}};
    for (const SCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        Journal journal;
        auto network = std::make_unique<CRecordingNetwork>(journal);
        // Set while the pointer still holds the network; the move below leaves it empty.
        network->m_Hosting = row.hosting;
        CCore* const core = CCore::Instance();
        core->SetNetwork(std::move(network));
        SGameFixture fixture;
        SGameSetup setup = fixture.Setup();
        setup.m_Core = core;
        {
            // The inner braces end the game before the core it was set up with is shut down.
            CTestGame game(setup);
            SNetworkedTrigger networked(game);
            game.GetTriggerSet()->Tick(1.0 / 30.0);
            EXPECT_EQ(networked.effect->m_Executed.size(), row.runs);
        }
        core->Shutdown();
    }
}

} // namespace
