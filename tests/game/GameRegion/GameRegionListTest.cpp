/*
 * Checks that regions made by a game belong to its simulation, that their numbers are reused, and
 * that removing one takes its body out of the world.
 */
#include "TestGame.h"

#include "GameRegion/GameRegion.h"
#include "Physics/Body.h"
#include "Physics/Simulation.h"

#include <gtest/gtest.h>

namespace
{

TEST(GameRegionListTest, AGamesRegionsAreGameRegionsInItsWorldWithTheLowestFreeIds)
{
    GameTesting::SGameFixture fixture;
    GameTesting::CTestGame game(fixture.Setup());
    auto* const first = dynamic_cast<CGameRegion*>(game.CreateRegion());
    auto* const second = dynamic_cast<CGameRegion*>(game.CreateRegion());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetName(), "Region 1");
    EXPECT_EQ(second->GetName(), "Region 2");
    EXPECT_EQ(first->GetWorld(), &game.GetSimulation());

    first->SetPoints({{-1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}});
    first->AddToWorld();
    EXPECT_TRUE(first->GetBody()->IsInSimulation());
    // RemoveRegion hands over ownership and reset destroys the region, so first must not be used
    // after this.
    game.RemoveRegion(first).reset();
    EXPECT_EQ(
        game.GetSimulation().GetStaticBodies().Count() + game.GetSimulation().GetDynamicBodies().Count(), 0u)
        << "a deleted region leaves the world";
    // Region 2 still exists, so 1 is the lowest free number.
    EXPECT_EQ(dynamic_cast<CGameRegion*>(game.CreateRegion())->GetName(), "Region 1");
}

} // namespace
