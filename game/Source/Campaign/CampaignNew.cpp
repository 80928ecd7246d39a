// The contents of a new campaign: one level to start on, the trigger that plays the music, the map's first
// layer, a copy of the component definitions and the first hull, engine, shield, battery and turret of them
// to start with.

#include "Campaign/Campaign.h"

#include "Campaign/CampaignLevel.h"
#include "Campaign/CampaignPath.h"
#include "Component/HullComponent.h"
#include "Core/Core.h"
#include "Core/ObjectSets.h"
#include "Map/Map.h"
#include "Map/MapLayer.h"
#include "Trigger/Trigger.h"
#include "Trigger/TriggerCondition.h"
#include "Trigger/TriggerEffect.h"
#include "Trigger/TriggerSet.h"

#include "Toolbox/Log.h"

#include <algorithm>
#include <iterator>

namespace
{

const Corvath::LogSource kLog{0x233, "Source/Campaign/CampaignNew"};

constexpr const char* kDefaultObjectSet = "Objects/Mendrel.pak";
constexpr int32_t kDefaultBackdrop = 1;
constexpr uint32_t kConditionAlways = 1;
constexpr uint32_t kEffectPlayEffect = 104;
// Sound set 1, entry 1001.
constexpr uint32_t kMusicSound = 0x10003e9;
// The kinds a new player starts with one of each: hull, engine, shield, battery, turret.
constexpr uint32_t kStartingKinds[] = {1, 2, 4, 8, 16};

} // namespace

// Each part is attempted even when an earlier one could not be made, so a false result still
// leaves a partly filled campaign. Only the music trigger and the start level decide the result; a
// missing layer or object set does not.
bool CCampaign::New()
{
    m_Name = "Campaign";
    m_Author = "Author";
    m_Description = "Description";
    // Everything below that touches m_Map works on the fresh map, so the replacement has to come
    // before the backdrop, the tileset and the layer.
    ReplaceMap();
    m_Map->SetBackdrop(kDefaultBackdrop);
    m_Map->AddDefaultTileset();
    if (CMapLayer* const layer = m_Map->CreateLayer())
    {
        layer->SetName("Layer 1");
        layer->SetValue(0.0f);
        layer->SetPrimary(true);
    }
    if (m_Services.m_ObjectSets != nullptr)
    {
        m_Services.m_ObjectSets->LoadSetByName(kDefaultObjectSet);
    }
    if (SCampaignLevel* const level = CreateLevel())
    {
        level->m_Name = "Level 1";
        SetStartLevel(level);
    }
    // The result is kept rather than returned at once, so that the components are copied even when
    // the trigger is incomplete.
    const bool triggerMade = AddNewCampaignTrigger();
    CopyStartingComponents();
    return triggerMade && m_StartLevel != nullptr;
}

// Builds the trigger from parts that the trigger set's factory makes. A part the factory cannot
// make is left out while the other is still added, and the result is true only when both were
// made.
bool CCampaign::AddNewCampaignTrigger()
{
    ITriggerPartFactory* const factory = m_TriggerSet->GetContext().factory;
    CTrigger* const trigger = m_TriggerSet->CreateTrigger();
    if (trigger == nullptr || factory == nullptr)
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "The new campaign has no music trigger");
        return false;
    }
    trigger->m_Name = "Music";
    trigger->m_Preserved = true;
    std::unique_ptr<ICondition> condition(factory->CreateCondition(kConditionAlways, this));
    std::unique_ptr<IEffect> effect(factory->CreateEffect(kEffectPlayEffect, this));
    // Taken before the moves below, because both pointers are null once the trigger owns the
    // parts.
    const bool complete = condition != nullptr && effect != nullptr;
    if (condition != nullptr)
    {
        trigger->AddCondition(std::move(condition));
    }
    if (effect != nullptr)
    {
        if (effect->GetOptionCount() > 0)
        {
            CTriggerOption& option = effect->GetOption(0);
            option.m_Set = true;
            option.m_UseConstant = false;
            // The sound's set and entry are packed into one number: 0x1000000 for set 1 plus
            // 0x3e9, which is 1001, for the entry.
            option.m_Id = kMusicSound;
            option.m_Switch = false;
        }
        trigger->AddEffect(std::move(effect));
    }
    return complete;
}

// Destroys the old map, so any pointer or reference to it or its layers is invalid afterwards.
CMap& CCampaign::ReplaceMap()
{
    delete m_Map;
    // Cleared so that m_Map does not keep pointing at the deleted map if making the new one
    // throws.
    m_Map = nullptr;
    m_Map = new CMap(*m_Tilesets, m_Services.m_Backdrops != nullptr ? m_Services.m_Backdrops : m_Core);
    return *m_Map;
}

// The definitions given through the services take precedence over the core's; null when there is
// neither, which both copying methods check for.
const ComponentList* CCampaign::GameDefinitions() const
{
    return m_Services.m_Components != nullptr ? m_Services.m_Components
           : m_Core != nullptr                ? &m_Core->GetComponents()
                                              : nullptr;
}

// Does nothing when the campaign already has components, so its own definitions are never
// overwritten or doubled. Unlike CopyStartingComponents, it marks each copy available and picks no
// starting components.
void CCampaign::CopyGameDefinitionsWhenNone()
{
    const ComponentList* const source = GameDefinitions();
    if (!m_Components.empty() || source == nullptr)
    {
        return;
    }
    for (const auto& definition : *source)
    {
        if (definition == nullptr)
        {
            continue;
        }
        std::unique_ptr<CComponent> copy = definition->Clone();
        copy->GetDesc().m_Available = true;
        if (auto* const hull = dynamic_cast<CHullComponent*>(copy.get()))
        {
            hull->SpreadStackedSockets();
        }
        m_Components.push_back(std::move(copy));
    }
}

void CCampaign::CopyStartingComponents()
{
    const ComponentList* const source = GameDefinitions();
    // m_StartingComponents holds plain pointers to objects that m_Components owns, so it is
    // emptied before those objects are destroyed.
    m_StartingComponents.clear();
    m_Components.clear();
    if (source == nullptr)
    {
        return;
    }
    for (const auto& definition : *source)
    {
        if (definition != nullptr)
        {
            m_Components.push_back(definition->Clone());
        }
    }
    // A bit mask of the kinds already picked, which works because each starting kind is a single
    // bit. The first hull (1) makes it 1; a second hull gives 1 & 1 and is skipped; an engine (2)
    // gives 2 & 1 = 0, is picked and makes it 3. The first component of a kind in definition order
    // therefore wins.
    uint32_t taken = 0;
    for (const auto& component : m_Components)
    {
        const uint32_t kind = component->GetKind();
        const bool starts =
            std::find(std::begin(kStartingKinds), std::end(kStartingKinds), kind) != std::end(kStartingKinds);
        if (starts && (taken & kind) == 0)
        {
            taken |= kind;
            m_StartingComponents.push_back(component.get());
        }
    }
}
