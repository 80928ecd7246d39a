// The contents of a new mission: one segment with one layer, the default tileset and object set, a camera
// path for the level, and the triggers that play the music, run the camera and end the mission in success
// 1.5 s after the camera path is done or in failure 1.5 s after no player is left.

#include "Core/ObjectSets.h"
#include "Map/Map.h"
#include "Mission/Mission.h"
#include "System/GameTimer.h"
#include "Trigger/Trigger.h"
#include "Trigger/TriggerCondition.h"
#include "Trigger/TriggerEffect.h"
#include "Trigger/TriggerSet.h"

namespace
{

constexpr const char* kDefaultObjectSet = "Objects/Mendrel.pak";
constexpr double kEndDelay = 1.5;
constexpr uint32_t kMusicSound = 16876418;

// Catalog ids of the parts the new mission's triggers use.
enum ENewMissionPart : uint32_t
{
    kConditionAlways = 1,
    kConditionTimerExpired = 3,
    kConditionCameraEnd = 11,
    kConditionPlayersAlive = 13,
    kEffectTransitionToCamera = 4,
    kEffectStartTimer = 24,
    kEffectMissionSuccess = 29,
    kEffectMissionFailure = 30,
    kEffectPlayEffect = 104,
};

// Option 0 of a part, set to an id or, for a switch, to false; a part without options takes none.
struct SPartChoice
{
    uint32_t m_Type;
    bool m_HasOption = false;
    uint32_t m_Id = 0;
};

struct SNewTrigger
{
    const char* m_Name;
    SPartChoice m_Condition;
    SPartChoice m_Effect;
    bool m_Preserved = false;
};

template <typename Part> void SetFirstOption(Part& part, const SPartChoice& choice)
{
    if (!choice.m_HasOption || part.GetOptionCount() == 0)
    {
        return;
    }
    CTriggerOption& option = part.GetOption(0);
    option.m_Set = true;
    option.m_UseConstant = false;
    option.m_Id = choice.m_Id;
    option.m_Switch = false;
}

} // namespace

bool CMission::New()
{
    m_Info.m_Name = "Mission";
    m_Info.m_Author = "Author";
    m_Info.m_Description = "Description";
    m_Info.m_Campaign = nullptr;
    m_Objectives.clear();

    m_Map->AddDefaultTileset();
    if (m_Services.m_ObjectSets != nullptr)
    {
        m_Services.m_ObjectSets->LoadSetByName(kDefaultObjectSet);
    }
    if (CMapSegment* const segment = m_Map->CreateSegment(&m_Simulation))
    {
        segment->SetRect(-24, -12, 48, 36);
        segment->SetName("Segment 1");
    }
    if (CMapLayer* const layer = m_Map->CreateLayer())
    {
        layer->SetName("Layer 1");
        layer->SetValue(0.0f);
        layer->SetPrimary(true);
    }
    for (const char* const name : {"Victory Timer", "Defeat Timer"})
    {
        if (SGameTimerEntry* const entry = CreateTimer())
        {
            entry->m_Timer->SetName(name);
            entry->m_Timer->SetDuration(kEndDelay);
        }
    }
    if (SCameraPath* const path = CreateCameraPath())
    {
        path->name = "Level Camera";
        path->nodes.resize(2);
        path->nodes[1].position[1] = 12.0f;
    }
    return AddNewMissionTriggers();
}

bool CMission::AddNewMissionTriggers()
{
    const SNewTrigger triggers[] = {
        {"Music", {kConditionAlways}, {kEffectPlayEffect, true, kMusicSound}, true},
        {"Camera", {kConditionAlways}, {kEffectTransitionToCamera, true, 1}},
        {"Victory Timer", {kConditionCameraEnd, true, 1}, {kEffectStartTimer, true, 1}},
        {"Victory", {kConditionTimerExpired, true, 1}, {kEffectMissionSuccess}},
        {"Defeat Timer", {kConditionPlayersAlive, true, 0}, {kEffectStartTimer, true, 2}},
        {"Defeat", {kConditionTimerExpired, true, 2}, {kEffectMissionFailure}},
    };
    ITriggerPartFactory* const factory = m_TriggerSet->GetContext().factory;
    bool complete = factory != nullptr;
    for (const SNewTrigger& made : triggers)
    {
        CTrigger* const trigger = m_TriggerSet->CreateTrigger();
        if (trigger == nullptr || factory == nullptr)
        {
            return false;
        }
        trigger->m_Name = made.m_Name;
        trigger->m_Preserved = made.m_Preserved;
        std::unique_ptr<ICondition> condition(factory->CreateCondition(made.m_Condition.m_Type, this));
        std::unique_ptr<IEffect> effect(factory->CreateEffect(made.m_Effect.m_Type, this));
        complete = complete && condition != nullptr && effect != nullptr;
        if (condition != nullptr)
        {
            SetFirstOption(*condition, made.m_Condition);
            trigger->AddCondition(std::move(condition));
        }
        if (effect != nullptr)
        {
            SetFirstOption(*effect, made.m_Effect);
            trigger->AddEffect(std::move(effect));
        }
    }
    return complete;
}
