// The mission's map, made from the tilesets and backdrops the mission is given or, by default, the core's,
// which come from the data pack the build made.

#include "Core/Core.h"
#include "Map/Map.h"

#include "DataSet.h"
#include "ListBackdropSource.h"
#include "MissionDoubles.h"
#include "RecordingGraphics.h"
#include "TextTilesetSource.h"

#include <gtest/gtest.h>

using namespace MissionTesting;

namespace
{

class MissionMapTest : public RecordingGraphics, protected SMissionFixture
{
protected:
    // Backdrop 1 is the one a new map starts with, so the tests find "Night" without choosing it;
    // 2 is there to fade to.
    void SetUp() override
    {
        RecordingGraphics::SetUp();
        DataSet::MountBuiltPack();
        m_Backdrops.Add(1, "Night");
        m_Backdrops.Add(2, "Dawn");
    }

    // The services point at members of the fixture, so a mission made with them must be gone
    // before the fixture is. The missions here are locals of the tests, which sees to that.
    SMissionServices OwnSources()
    {
        SMissionServices services = Services();
        services.m_Tilesets = &m_Tilesets;
        services.m_Backdrops = &m_Backdrops;
        return services;
    }

    TextTilesetSource m_Tilesets;
    ListBackdropSource m_Backdrops;
};

TEST_F(MissionMapTest, TheMapTakesTheMissionsBackdropsAndFadesBetweenThem)
{
    const auto mission = std::make_unique<CMission>(m_Game.Setup(), OwnSources());
    CMap* const map = mission->GetMap();
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->GetBackdropDesc(), nullptr);
    EXPECT_EQ(map->GetBackdropDesc()->m_Name, "Night");
    ASSERT_EQ(map->GetCurrentBackdrops().size(), 1u);
    EXPECT_FLOAT_EQ(map->GetCurrentBackdrops()[0]->GetScale(), 1000.0f);

    map->FadeToBackdrop(2);
    EXPECT_FLOAT_EQ(map->GetBackdropFade(), 0.0f);
    ASSERT_EQ(map->GetIncomingBackdrops().size(), 1u);
    // The incoming backdrop is made slightly smaller than the current one, 999 against 1000, so
    // the two do not have the same size while both exist. The fade itself still stands at 0, as no
    // time has passed.
    EXPECT_FLOAT_EQ(map->GetIncomingBackdrops()[0]->GetScale(), 999.0f);
}

TEST_F(MissionMapTest, WithoutTheCoreOrSourcesOfItsOwnTheMapHasNoTilesetsOrBackdrop)
{
    const auto mission = MakeMission();
    CMap& map = *mission->GetMap();
    EXPECT_FALSE(map.AddDefaultTileset());
    EXPECT_EQ(map.GetPrimaryTileset(), nullptr);
    EXPECT_TRUE(map.GetCurrentBackdrops().empty());
    EXPECT_EQ(map.GetBackdropIndex(), -1);
}

TEST_F(MissionMapTest, ByDefaultTheMapTakesTheCoresTilesetsAndBackdrops)
{
    CCore* const core = CCore::Instance();
    ASSERT_TRUE(core->LoadBackdrops());
    SGameSetup setup = m_Game.Setup();
    setup.m_Core = core;
    {
        // The block ends the mission before the core shuts down, because its map uses backdrops
        // and tilesets that belong to the core.
        const CMission mission(setup, Services());
        CMap& map = *mission.GetMap();
        ASSERT_NE(map.GetBackdropDesc(), nullptr);
        // Compares addresses: the map refers to the core's own entry and does not hold a copy.
        EXPECT_EQ(map.GetBackdropDesc(), core->FindBackdrop(1));
        EXPECT_EQ(map.GetCurrentBackdrops().size(), 1u);
        ASSERT_TRUE(map.AddDefaultTileset());
        EXPECT_EQ(map.GetPrimaryTileset(), core->GetTileset(CMap::kDefaultTileset).Get());
    }
    core->Shutdown();
}

TEST_F(MissionMapTest, AMissionGoingAwayIsNoLongerTheCoresCurrentMission)
{
    CCore* const core = CCore::Instance();
    SGameSetup setup = m_Game.Setup();
    setup.m_Core = core;
    {
        CMission current(setup, OwnSources());
        core->SetCurrentMission(&current);
        {
            // Made and destroyed at once without having been the current mission, so its
            // destructor has to compare itself with the core's pointer before clearing it.
            const CMission gone(setup, OwnSources());
        }
        EXPECT_EQ(core->GetCurrentMission(), &current) << "another mission's end leaves the pointer alone";
    }
    // The current mission has been destroyed by now; a pointer left in place would lead to a dead
    // object.
    EXPECT_EQ(core->GetCurrentMission(), nullptr);
    core->Shutdown();
}

} // namespace
