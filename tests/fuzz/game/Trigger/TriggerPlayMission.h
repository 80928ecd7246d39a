#pragma once

#include "GameRegion/GameRegion.h"
#include "Mission/Mission.h"
#include "Trigger/Trigger.h"
#include "Trigger/TriggerSet.h"

#include "File/FsFile.h"
#include "Physics/CollisionEvent.h"
#include "System/GameTimer.h"

#include "MemoryIoFile.h"
#include "MissionDoubles.h"
#include "TestMatterObject.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

// The small mission that trigger records are played in: objects of three forces (one of them in the
// region each round), a region, a timer that runs out during play, two variables, an objective and a camera
// path.
// Enough triggers to make them meet each other's variables and targets, few enough to keep a run short.
inline constexpr int kMaxPlayedRecords = 8;
inline constexpr double kPlayStep = 1.0 / 30.0;

struct STriggerPlayMission : MissionTesting::SMissionFixture
{
    STriggerPlayMission()
    {
        for (size_t i = 0; i < objects.size(); ++i)
        {
            objects[i] = MakeTestObject();
            objects[i]->SetID(CGame::kFirstObjectId + static_cast<uint32_t>(i));
            objects[i]->SetForces(1u << i);
            SObjectStats stats;
            stats.m_Shield = 10.0f;
            stats.m_Battery = 10.0f;
            objects[i]->SetStats(stats);
            objects[i]->SetShield(static_cast<float>(i) * 5.0f, false);
            mission->AddObject(objects[i].get());
        }
        region = dynamic_cast<CGameRegion*>(mission->CreateRegion());
        region->SetPoints({{-1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}});
        mission->CreateVariable()->m_Value = 1.0f;
        mission->CreateVariable();
        mission->CreateObjective();
        mission->CreateCameraPath();
        mission->GetClock().Sync(0);
        Corvath::CGameTimer& timer = *mission->CreateTimer()->m_Timer;
        timer.SetDuration(kPlayStep * 1.5);
        timer.Start();
    }

    // Reads records one after another from the bytes until one is refused.
    void ReadTriggers(const std::string& bytes)
    {
        CTriggerSet& set = *mission->GetTriggerSet();
        auto* const file = new Corvath::FsFile(MemoryIoFile::Create(std::make_shared<std::string>(bytes)));
        for (int i = 0; i < kMaxPlayedRecords; ++i)
        {
            auto trigger = std::make_unique<CTrigger>(set.GetContext());
            if (!trigger->Read(*file) || set.FindTrigger(trigger->m_Id) != nullptr)
            {
                break;
            }
            set.InsertTrigger(std::move(trigger));
        }
        file->Close();
    }

    void PlayRounds(int rounds)
    {
        CTriggerSet& set = *mission->GetTriggerSet();
        set.Prepare();
        set.UpdateNetworking();
        for (int round = 0; round < rounds; ++round)
        {
            region->ClearBodies();
            region->OnEvent(
                Corvath::CCollisionEvent(region->GetBody(), objects[round % 3]->GetBody(), nullptr));
            m_Game.m_SystemClock.m_FrameDelta = kPlayStep;
            mission->GetClock().Update();
            set.Tick(kPlayStep);
        }
    }

    std::unique_ptr<CMission> mission = MakeMission();
    std::array<ObjectHolder<CTestMatterObject>, 3> objects;
    CGameRegion* region = nullptr;
};
