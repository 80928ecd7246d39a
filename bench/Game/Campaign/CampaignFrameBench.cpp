// One campaign frame over a map of 1,000 levels in a row, each with three mission slots of eight objectives
// and joined to the next by an enabled path: the clock and camera, the trigger tick, the particles and the
// markers of every level.
//
// The peer measured in the same run is the plain loop of the same marker work: the same objective flags
// counted over plain vectors and an on flag and colour written per level. Prints the CPU time per frame of
// both and their ratio.

#include "Campaign/Campaign.h"
#include "Campaign/CampaignLevel.h"
#include "Campaign/CampaignPath.h"

#include "System/SystemClock.h"

#include "StillTimeSource.h"
#include "TimeKeepingReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int kLevels = 1000;
constexpr int kSlots = 3;
constexpr int kObjectives = 8;
constexpr double kFrame = 1.0 / 60.0;
const char* const kCampaign = "CampaignFrame";
const char* const kPlain = "PlainMarkerLoop";

// Objective k of every slot is complete for every third k.
bool IsComplete(const int objective)
{
    return objective % 3 == 0;
}

class CampaignFrame
{
public:
    CampaignFrame()
    {
        SGameSetup setup;
        setup.m_Clock = &m_SystemClock;
        m_Campaign = std::make_unique<CCampaign>(setup, SCampaignServices{});
        SCampaignLevel* previous = nullptr;
        for (int i = 0; i < kLevels; ++i)
        {
            SCampaignLevel* const level = m_Campaign->CreateLevel();
            level->SetPosition(static_cast<float>(i) * 6.0f, 0.0f);
            for (int s = 0; s < kSlots; ++s)
            {
                SCampaignLevelMission* const slot = level->AddMission();
                for (int k = 0; k < kObjectives; ++k)
                {
                    auto objective = std::make_unique<SObjective>();
                    objective->m_Complete = IsComplete(k);
                    slot->m_Objectives.push_back(std::move(objective));
                }
            }
            if (previous != nullptr)
            {
                SCampaignPath* const path = m_Campaign->CreatePath();
                path->Connect(0, previous, 0);
                path->Connect(1, level, 2);
                path->SetState(SCampaignPath::kEnabled);
            }
            previous = level;
        }
        m_Campaign->SetStartLevel(m_Campaign->GetLevel(0));
        m_Campaign->Initialize();
    }

    void Step()
    {
        m_SystemClock.m_FrameDelta = kFrame;
        m_SystemClock.m_Elapsed += kFrame;
        benchmark::DoNotOptimize(m_Campaign->Update());
    }

private:
    StillTimeSource m_Source;
    Corvath::SystemClock m_SystemClock{m_Source};
    std::unique_ptr<CCampaign> m_Campaign;
};

class PlainMarkers
{
public:
    PlainMarkers()
    {
        m_Levels.resize(kLevels);
        for (SLevel& level : m_Levels)
        {
            level.m_Objectives.resize(kSlots * kObjectives);
            for (int k = 0; k < kSlots * kObjectives; ++k)
            {
                level.m_Objectives[static_cast<size_t>(k)] = {true, IsComplete(k % kObjectives)};
            }
        }
    }

    void Step()
    {
        for (SLevel& level : m_Levels)
        {
            int active = 0;
            int complete = 0;
            for (const SObjectiveFlags& objective : level.m_Objectives)
            {
                active += objective.m_Active ? 1 : 0;
                complete += objective.m_Active && objective.m_Complete ? 1 : 0;
            }
            level.m_On = level.m_Reachable && active > 0;
            level.m_Colour = complete == active ? 0xFF00FF00u : complete == 0 ? 0xFFFF0000u : 0xFFFFFF00u;
        }
        benchmark::DoNotOptimize(m_Levels.data());
    }

private:
    struct SObjectiveFlags
    {
        bool m_Active = true;
        bool m_Complete = false;
    };
    struct SLevel
    {
        std::vector<SObjectiveFlags> m_Objectives;
        bool m_Reachable = true;
        bool m_On = false;
        uint32_t m_Colour = 0;
    };

    std::vector<SLevel> m_Levels;
};

template <typename Work> void TimeFrames(benchmark::State& state)
{
    Work work;
    for (auto _ : state)
    {
        work.Step();
    }
}

void PrintRatio(const std::map<std::string, TimeKeepingReporter::Times>& times)
{
    const auto campaign = times.find(kCampaign);
    const auto plain = times.find(kPlain);
    if (campaign == times.end() || plain == times.end() || plain->second.cpu <= 0)
    {
        return;
    }
    std::printf("\n%d levels, CPU time per frame: campaign %.3f ms, plain marker loop %.3f ms\n", kLevels,
                campaign->second.cpu, plain->second.cpu);
    std::printf("campaign / plain loop: %.2f\n", campaign->second.cpu / plain->second.cpu);
}

} // namespace

BENCHMARK(TimeFrames<CampaignFrame>)->Name(kCampaign)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(TimeFrames<PlainMarkers>)->Name(kPlain)->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char** argv)
{
    return RunBenchmarksThenPrint(argc, argv, PrintRatio);
}
