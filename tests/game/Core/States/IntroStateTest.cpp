// The start-up's steps 2 to 9: the main menu's demonstration campaign and mission, from a source double.

#include "MissionDoubles.h"
#include "RecordingGame.h"
#include "RecordingMission.h"

#include "Core/Core.h"
#include "Core/States/DemonstrationLoading.h"
#include "Core/States/DemonstrationSource.h"
#include "Core/States/MainMenuState.h"

#include "Toolbox/RandGen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using GameTesting::RecordingMission;

namespace
{

// A campaign whose file loads, or not, as the test says.
class LoadingCampaign : public GameTesting::RecordingGame
{
public:
    // The base gets the journal and the name "campaign"; this class keeps a reference of its own
    // to the same list, so Load's entries fall in order among the base's.
    LoadingCampaign(const SGameSetup& setup, std::vector<std::string>& journal, const bool loads)
        : RecordingGame(setup, journal, "campaign"), m_Journal(journal), m_Loads(loads)
    {
    }

    bool Load(const bool allowCreate) override
    {
        // The entry tells the flag apart: the tests expect plain "campaign load", so a loading
        // that allowed creating a file would fail them.
        m_Journal.push_back(allowCreate ? "campaign load or create" : "campaign load");
        return m_Loads;
    }

private:
    std::vector<std::string>& m_Journal;
    const bool m_Loads;
};

// What the campaigns and the catalogue would give, noted in the journal.
struct SDemonstration
{
    // The defaults describe a demonstration where every stage succeeds, so a case names just what
    // it changes: {.missions = 0} still has a campaign that loads.
    bool hasCampaign = true;
    bool campaignLoads = true;
    uint32_t missions = 5;
    bool missionLoads = true;
    bool missionInitialises = true;
    bool missionStarts = true;
};

// Hands out the doubles the flags ask for and notes each call, so the order of the loading's
// requests can be compared as one list.
class RecordingSource : public IDemonstrationSource
{
public:
    RecordingSource(MissionTesting::SMissionFixture& fixture, std::vector<std::string>& journal,
                    const SDemonstration& demonstration)
        : m_Fixture(fixture), m_Journal(journal), m_Demonstration(demonstration)
    {
    }

    std::unique_ptr<CGame> MakeCampaign() override
    {
        m_Journal.push_back("make campaign");
        if (!m_Demonstration.hasCampaign)
        {
            return nullptr;
        }
        auto campaign = std::make_unique<LoadingCampaign>(m_Fixture.m_Game.Setup(), m_Journal,
                                                          m_Demonstration.campaignLoads);
        // Kept before ownership goes to the caller. It may outlive the campaign, as when loading
        // fails, so it serves for comparing addresses and is never dereferenced.
        m_Made = campaign.get();
        return campaign;
    }
    void GiveMainMenuEntry(CGame& /*campaign*/) override { m_Journal.push_back("give the main-menu entry"); }
    // A const method can write here because m_Journal is a reference: constness does not reach the
    // list behind it.
    uint32_t GetMissionCount(const CGame& /*campaign*/) const override
    {
        m_Journal.push_back("count missions");
        return m_Demonstration.missions;
    }
    std::unique_ptr<CMission> MakeMission(CGame& campaign, const uint32_t index) override
    {
        EXPECT_EQ(&campaign, m_Made) << "the mission is made for the campaign made before";
        m_Journal.push_back("make mission " + std::to_string(index));
        auto mission =
            std::make_unique<RecordingMission>(m_Fixture.m_Game.Setup(), m_Fixture.Services(), m_Journal);
        // Set before the mission is handed over, since the loading calls its load, initialise and
        // start afterwards.
        mission->m_Loads = m_Demonstration.missionLoads;
        mission->m_Initialises = m_Demonstration.missionInitialises;
        mission->m_Starts = m_Demonstration.missionStarts;
        return mission;
    }

private:
    const CGame* m_Made = nullptr;
    MissionTesting::SMissionFixture& m_Fixture;
    std::vector<std::string>& m_Journal;
    const SDemonstration m_Demonstration;
};

class IntroStateTest : public ::testing::Test, protected MissionTesting::SMissionFixture
{
protected:
    void TearDown() override
    {
        // Members go in reverse order, so m_Journal would be gone before m_Menu. Resetting the
        // menu here lets its mission and campaign note their deletion in a list that still exists,
        // and before the core shuts down.
        m_Menu.reset();
        m_Core->Shutdown();
    }

    // Steps 2 to 9 with the source (or none), the generator at the seed.
    void RunSteps(IDemonstrationSource* const source, const uint32_t seed)
    {
        m_Generator.SetSeed(seed);
        CDemonstrationLoading loading(m_Core, *m_Menu, source, m_Generator);
        // Steps 0, 1 and 10 to 12 are passed as well; the exact journals show that they ask
        // nothing of the source.
        for (int32_t step = 0; step <= 12; ++step)
        {
            loading.PerformStep(step);
        }
    }

    CCore* m_Core = CCore::Instance();
    std::unique_ptr<CMainMenuState> m_Menu = std::make_unique<CMainMenuState>(m_Core);
    RandGen m_Generator;
    std::vector<std::string> m_Journal;
};

TEST_F(IntroStateTest, TheDemonstrationMissionIsPickedWithOneStepOfTheGeneratorAndStartedRunning)
{
    // Seed 0 steps to 2531011, which modulo 5 picks mission 1; 0xFFFFFFFF wraps to 2316998, modulo
    // 7 mission 5. With one mission the pick is 0 whatever the seed.
    const struct
    {
        uint32_t seed;
        uint32_t missions;
    } cases[] = {{0, 5}, {12345, 5}, {0xFFFFFFFFu, 7}, {99, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE("seed " + std::to_string(c.seed) + ", " + std::to_string(c.missions) + " missions");
        // Leave comes before the clear: the previous round's demonstration may note its deletion,
        // and those entries would otherwise head this round's list.
        m_Menu->Leave();
        m_Journal.clear();
        RandGen reference;
        // A second generator works out the expected state, leaving the one under test untouched
        // until the steps run.
        reference.SetSeed(c.seed);
        const uint32_t afterOneStep = reference.Next();
        const uint32_t picked = afterOneStep % c.missions;

        RecordingSource source(*this, m_Journal, {.missions = c.missions});
        RunSteps(&source, c.seed);

        EXPECT_EQ(m_Generator.GetSeed(), afterOneStep) << "the generator advanced exactly once";
        EXPECT_EQ(m_Journal,
                  (std::vector<std::string>{"make campaign", "give the main-menu entry", "campaign load",
                                            "count missions", "make mission " + std::to_string(picked),
                                            "mission load", "mission initialise", "mission start"}));
        CMission* const mission = m_Menu->GetDemonstrationMission();
        ASSERT_NE(mission, nullptr);
        EXPECT_EQ(mission->GetMode(), CMission::EMode::Running) << "no ready and go phases";
        EXPECT_EQ(m_Core->GetCurrentMission(), mission);
        EXPECT_EQ(m_Core->GetCurrentCampaign(), m_Menu->GetDemonstrationCampaign());
        // Needed beside the comparison above, which two null pointers would also pass.
        EXPECT_NE(m_Core->GetCurrentCampaign(), nullptr);
    }
}

TEST_F(IntroStateTest, WithoutAMissionTheStepsAfterThePickSkipAndTheGeneratorStaysWhereItWas)
{
    const struct
    {
        const char* what;
        bool withSource;
        SDemonstration demonstration;
        std::vector<std::string> calls;
        bool campaignKept;
    } cases[] = {
        {"no source", false, {}, {}, false},
        {"no campaign", true, {.hasCampaign = false}, {"make campaign"}, false},
        {"a campaign without missions",
         true,
         {.missions = 0},
         {"make campaign", "give the main-menu entry", "campaign load", "count missions"},
         true},
        {"a campaign that does not load",
         true,
         {.campaignLoads = false},
         {"make campaign", "give the main-menu entry", "campaign load", "campaign deleted"},
         false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_Menu->Leave();
        m_Journal.clear();
        // Made in the "no source" case too, but not passed on, so its journal must stay empty.
        RecordingSource source(*this, m_Journal, c.demonstration);
        RunSteps(c.withSource ? &source : nullptr, 777);

        // An unmoved seed shows that nothing was drawn; with 0 missions there would be no valid
        // remainder to take.
        EXPECT_EQ(m_Generator.GetSeed(), 777u);
        EXPECT_EQ(m_Journal, c.calls);
        EXPECT_EQ(m_Menu->GetDemonstrationMission(), nullptr);
        EXPECT_EQ(m_Menu->GetDemonstrationCampaign() != nullptr, c.campaignKept);
        EXPECT_EQ(m_Core->GetCurrentMission(), nullptr);
        EXPECT_EQ(m_Core->GetCurrentCampaign(), m_Menu->GetDemonstrationCampaign());
    }
}

TEST_F(IntroStateTest, AMissionThatDoesNotLoadInitialiseOrStartIsDeletedAndTheMenuShowsNone)
{
    const struct
    {
        const char* what;
        SDemonstration demonstration;
        std::vector<std::string> lastCalls;
    } cases[] = {
        {"does not load", {.missionLoads = false}, {"mission load", "mission deleted"}},
        {"cannot be initialised",
         {.missionInitialises = false},
         {"mission load", "mission initialise", "mission deleted"}},
        {"does not start",
         {.missionStarts = false},
         {"mission load", "mission initialise", "mission start", "mission deleted"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_Menu->Leave();
        m_Journal.clear();
        RecordingSource source(*this, m_Journal, c.demonstration);
        RunSteps(&source, 1);

        // Five entries up to "make mission" come first in each case, so the tail starts at index
        // 5: a mission that does not load gives 7 entries, the last 2 compared.
        const std::vector<std::string> tail(m_Journal.end() - static_cast<std::ptrdiff_t>(c.lastCalls.size()),
                                            m_Journal.end());
        EXPECT_EQ(tail, c.lastCalls);
        EXPECT_EQ(m_Menu->GetDemonstrationMission(), nullptr);
        EXPECT_EQ(m_Core->GetCurrentMission(), nullptr);
        EXPECT_NE(m_Core->GetCurrentCampaign(), nullptr) << "the campaign stays";
    }
}

TEST_F(IntroStateTest, TheMainMenuComingBackMakesItsDemonstrationTheCoresGamesAgain)
{
    // Empty braces take the defaults, so the steps end with a started mission.
    RecordingSource source(*this, m_Journal, {});
    RunSteps(&source, 3);
    // Clears the core's pointers as if another state had taken over; the menu still owns its
    // demonstration, and Resume must put both back.
    m_Core->SetCurrentMission(nullptr);
    m_Core->SetCurrentCampaign(nullptr);
    m_Menu->Resume();
    EXPECT_EQ(m_Core->GetCurrentMission(), m_Menu->GetDemonstrationMission());
    EXPECT_EQ(m_Core->GetCurrentCampaign(), m_Menu->GetDemonstrationCampaign());
    m_Menu->Leave();
    EXPECT_EQ(m_Core->GetCurrentMission(), nullptr) << "the core shows no game that is gone";
    EXPECT_EQ(m_Core->GetCurrentCampaign(), nullptr);
}

} // namespace
