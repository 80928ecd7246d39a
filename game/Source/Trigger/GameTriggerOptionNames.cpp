/*
 * Finds the display name behind an option's id by sending each kind to the place that holds such
 * things. FindName answers for sound effects and backdrops from their own sources and leaves the
 * other kinds to FindGameThingName, which needs a game. Mission slots have a separate lookup
 * because their value involves both a level and a mission. Whatever is not found becomes nullopt.
 */
#include "Trigger/GameTriggerOptionNames.h"

#include "AdventureCamera/CameraSettings.h"
#include "Campaign/Campaign.h"
#include "Campaign/CampaignLevel.h"
#include "Campaign/CampaignPath.h"
#include "Component/Component.h"
#include "Core/Core.h"
#include "Core/Game.h"
#include "Core/SoundEffects/SoundEffect.h"
#include "Core/SoundEffects/SoundEffectManager.h"
#include "GameObject/GameObject.h"
#include "GameObject/MatterDesc.h"
#include "GameRegion/GameRegion.h"
#include "Map/SkyBoxDesc.h"
#include "Mission/MissionRecords.h"
#include "Trigger/OptionResolution.h"
#include "Trigger/Trigger.h"
#include "Trigger/TriggerOption.h"
#include "Trigger/TriggerSet.h"

namespace
{

// Null becomes nullopt, not an empty text, so a thing with an empty name still counts as found.
template <typename Thing> std::optional<std::string> NameOf(const Thing* thing)
{
    return thing != nullptr ? std::optional<std::string>(thing->m_Name) : std::nullopt;
}

template <typename Thing> std::optional<std::string> GetNameOf(const Thing* thing)
{
    return thing != nullptr ? std::optional<std::string>(thing->GetName()) : std::nullopt;
}

} // namespace

CGameTriggerOptionNames::CGameTriggerOptionNames(const CGame* game)
    : CGameTriggerOptionNames(game, CSoundEffectManager::Instance(),
                              game != nullptr ? game->GetCore() : nullptr)
{
}

std::optional<std::string> CGameTriggerOptionNames::FindName(const uint32_t kind, const uint32_t id) const
{
    switch (kind)
    {
    case kOptionSoundEffect:
        // This kind and backdrops do not touch m_Game, so they can be named even when the game is
        // null.
        return m_SoundEffects != nullptr ? GetNameOf(m_SoundEffects->FindSoundEffect(id)) : std::nullopt;
    case kOptionBackdrop:
        return m_Backdrops != nullptr ? NameOf(m_Backdrops->FindBackdrop(id)) : std::nullopt;
    default:
        return m_Game != nullptr ? FindGameThingName(kind, id) : std::nullopt;
    }
}

// Uses m_Game without a check; FindName calls it only when there is a game.
std::optional<std::string> CGameTriggerOptionNames::FindGameThingName(const uint32_t kind,
                                                                      const uint32_t id) const
{
    // The resolving functions take an option, not a bare id, so a temporary one carries the id to
    // them.
    CTriggerOption option(kind);
    option.m_Id = id;
    switch (kind)
    {
    case kOptionVariable:
    case kOptionConstantOrVariable:
        // For kOptionConstantOrVariable the id is taken as a variable's; whether the option holds
        // a constant is not checked here.
        return NameOf(m_Game->FindVariable(static_cast<int32_t>(id)));
    case kOptionGameElement:
        return NameOf(FindGameElement(m_Game, option));
    case kOptionObjective:
        return NameOf(FindObjective(m_Game, option));
    case kOptionCamera:
    {
        const SCameraPath* const path = FindCameraPath(m_Game, option);
        return path != nullptr ? std::optional(path->name) : std::nullopt;
    }
    case kOptionRegion:
        return GetNameOf(FindRegion(m_Game, option));
    case kOptionTimer:
    {
        const SGameTimerEntry* const timer = FindTimer(m_Game, option);
        // An entry can exist without a timer, so both pointers are checked before the name is
        // read.
        return timer != nullptr && timer->m_Timer != nullptr ? std::optional(timer->m_Timer->GetName())
                                                             : std::nullopt;
    }
    case kOptionTrigger:
    {
        const CTriggerSet* const triggers = m_Game->GetTriggerSet();
        return triggers != nullptr ? NameOf(triggers->FindTrigger(static_cast<int32_t>(id))) : std::nullopt;
    }
    case kOptionObject:
        return GetNameOf(m_Game->GetObject(id));
    case kOptionObjectType:
    {
        const SMatterDesc* const desc = FindObjectDesc(m_Game, option);
        return desc != nullptr ? std::optional(desc->m_Name) : std::nullopt;
    }
    case kOptionPath:
        return NameOf(FindCampaignPath(m_Game, option));
    case kOptionLevel:
        return NameOf(FindCampaignLevel(m_Game, option));
    case kOptionComponent:
    {
        const CComponent* const component = FindCampaignComponent(m_Game, option);
        return component != nullptr ? std::optional(component->GetDesc().m_Name) : std::nullopt;
    }
    case kOptionForce:
        // The test is made on the unsigned id, so a huge value is refused before the cast could
        // turn it negative.
        if (id < static_cast<uint32_t>(CGame::kForceCount))
        {
            return m_Game->GetForceName(static_cast<int32_t>(id));
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

std::optional<SMissionSlotName> CGameTriggerOptionNames::FindMissionSlot(const uint32_t value) const
{
    const CCampaign* const campaign = FindCampaign(m_Game);
    // The upper 16 bits are the level's id: 196610 is 3 * 65536 + 2, so level 3 is searched.
    const SCampaignLevel* const level = campaign != nullptr ? campaign->FindLevel(value >> 16) : nullptr;
    if (level == nullptr)
    {
        return std::nullopt;
    }
    for (size_t position = 0; position < level->GetMissionCount(); ++position)
    {
        // The whole value is compared, not its lower 16 bits, so the position returned is the
        // mission's place in the level's list, counted from 0, and need not equal those bits.
        if (level->GetMission(position)->m_Id == value)
        {
            return SMissionSlotName{level->m_Name, static_cast<int32_t>(position)};
        }
    }
    return std::nullopt;
}
