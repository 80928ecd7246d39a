/*
 * Turns the options of a condition or an effect into pointers to what they name, so that later
 * tests and actions need no search by id. ResolveOption tries each lookup on an option, and the
 * option's type lets at most one of them answer. CResolvedOptions keeps the answers by position,
 * so Resolve has to run before At can give anything. Paths, levels and components are looked up
 * through FindCampaign, also while a mission plays. Numbers are read late: ValueOf follows the
 * variable's pointer at the moment it is called.
 */
#include "Trigger/OptionResolution.h"

#include "Campaign/Campaign.h"
#include "Core/Core.h"
#include "Core/Game.h"
#include "Core/GameVariable.h"
#include "Core/SoundEffects/SoundEffectManager.h"
#include "GameRegion/GameRegion.h"
#include "Mission/Mission.h"
#include "ObjectManager/ObjectManager.h"

namespace
{

// The shared guard of most lookups: callers may use the game pointer only after this answered
// true.
bool Names(const CGame* game, const CTriggerOption& option, const uint32_t kind)
{
    return game != nullptr && option.m_Type == kind;
}

// The game's own lookups take signed ids while options store unsigned ones; the bits are kept, so
// 0xFFFFFFFF is looked up as -1.
int32_t SignedId(const CTriggerOption& option)
{
    return static_cast<int32_t>(option.m_Id);
}

} // namespace

SVariable* FindReadVariable(const CGame* game, const CTriggerOption& option)
{
    // The constant flag counts only for the Constant/Variable kind; a plain Variable option reads
    // its variable even with the flag set.
    const bool readsVariable = option.m_Type == kOptionVariable ||
                               (option.m_Type == kOptionConstantOrVariable && !option.m_UseConstant);
    if (game == nullptr || !readsVariable)
    {
        return nullptr;
    }
    return game->FindVariable(SignedId(option));
}

CHeldObject ResolveObject(const CGame* game, const CTriggerOption& option)
{
    // An empty result for the current object is what makes ObjectOf and ObjectOr fall back to the
    // target.
    if (!Names(game, option, kOptionObject) || option.m_Id == kCurrentObjectId)
    {
        return CHeldObject();
    }
    return CHeldObject(game->GetObject(option.m_Id));
}

CGameRegion* FindRegion(const CGame* game, const CTriggerOption& option)
{
    return Names(game, option, kOptionRegion) ? dynamic_cast<CGameRegion*>(game->FindRegion(SignedId(option)))
                                              : nullptr;
}

const SMatterDesc* FindObjectDesc(const CGame* game, const CTriggerOption& option)
{
    const CObjectManager* const manager =
        Names(game, option, kOptionObjectType) ? game->GetObjectManager() : nullptr;
    return manager != nullptr ? manager->FindDesc(option.m_Id) : nullptr;
}

SGameTimerEntry* FindTimer(const CGame* game, const CTriggerOption& option)
{
    return Names(game, option, kOptionTimer) ? game->FindTimer(SignedId(option)) : nullptr;
}

SObjective* FindObjective(const CGame* game, const CTriggerOption& option)
{
    return Names(game, option, kOptionObjective) ? game->FindObjective(SignedId(option)) : nullptr;
}

SGameElement* FindGameElement(const CGame* game, const CTriggerOption& option)
{
    return Names(game, option, kOptionGameElement) ? game->FindElement(SignedId(option)) : nullptr;
}

const SCameraPath* FindCameraPath(const CGame* game, const CTriggerOption& option)
{
    // The campaign test comes first, so a campaign never reaches the cast to a mission.
    if (!Names(game, option, kOptionCamera) || game->IsCampaign())
    {
        return nullptr;
    }
    const auto* const mission = dynamic_cast<const CMission*>(game);
    return mission != nullptr ? mission->FindCameraPath(SignedId(option)) : nullptr;
}

CSoundEffect* FindSoundEffect(const CTriggerOption& option)
{
    const CSoundEffectManager* const manager = CSoundEffectManager::Instance();
    return option.m_Type == kOptionSoundEffect && manager != nullptr ? manager->FindSoundEffect(option.m_Id)
                                                                     : nullptr;
}

CCampaign* FindCampaign(const CGame* const game)
{
    if (game == nullptr)
    {
        return nullptr;
    }
    if (game->IsCampaign())
    {
        // The lookups take a const game but hand out things that effects change, hence the cast
        // away from const.
        return dynamic_cast<CCampaign*>(const_cast<CGame*>(game));
    }
    const CCore* const core = game->GetCore();
    return core != nullptr ? dynamic_cast<CCampaign*>(core->GetCurrentCampaign()) : nullptr;
}

SCampaignPath* FindCampaignPath(const CGame* const game, const CTriggerOption& option)
{
    // The type is tested before the campaign is searched for, so options of other kinds cost one
    // comparison.
    CCampaign* const campaign = option.m_Type == kOptionPath ? FindCampaign(game) : nullptr;
    return campaign != nullptr ? campaign->FindPath(option.m_Id) : nullptr;
}

SCampaignLevel* FindCampaignLevel(const CGame* const game, const CTriggerOption& option)
{
    CCampaign* const campaign = option.m_Type == kOptionLevel ? FindCampaign(game) : nullptr;
    return campaign != nullptr ? campaign->FindLevel(option.m_Id) : nullptr;
}

CComponent* FindCampaignComponent(const CGame* const game, const CTriggerOption& option)
{
    CCampaign* const campaign = option.m_Type == kOptionComponent ? FindCampaign(game) : nullptr;
    return campaign != nullptr ? campaign->FindComponent(option.m_Id) : nullptr;
}

SResolvedOption ResolveOption(const CGame* game, const CTriggerOption& option)
{
    SResolvedOption resolved;
    resolved.object = ResolveObject(game, option);
    resolved.variable = FindReadVariable(game, option);
    resolved.region = FindRegion(game, option);
    resolved.timer = FindTimer(game, option);
    resolved.objective = FindObjective(game, option);
    resolved.element = FindGameElement(game, option);
    resolved.cameraPath = FindCameraPath(game, option);
    resolved.objectDesc = FindObjectDesc(game, option);
    // The one lookup without the game: a sound effect resolves even when the game is null.
    resolved.soundEffect = FindSoundEffect(option);
    resolved.path = FindCampaignPath(game, option);
    resolved.level = FindCampaignLevel(game, option);
    resolved.component = FindCampaignComponent(game, option);
    return resolved;
}

void CResolvedOptions::Resolve(const CGame* game, const std::vector<CTriggerOption>& options)
{
    // Clearing first lets Resolve run again without the old answers staying in front of the new
    // ones.
    m_Resolved.clear();
    for (const CTriggerOption& option : options)
    {
        // An option that names nothing still gets an entry, which keeps positions equal: for
        // {Object, Region}, At(1) is the region even when the object was not found.
        m_Resolved.push_back(ResolveOption(game, option));
    }
}

const SResolvedOption& CResolvedOptions::At(const size_t index) const
{
    // One empty answer shared by all callers, so the returned reference is valid for a bad index
    // too. A reference to a real entry lasts only until the next Resolve.
    static const SResolvedOption nothing;
    return index < m_Resolved.size() ? m_Resolved[index] : nothing;
}

float ValueOf(const CTriggerOption& option, const SVariable* variable)
{
    if (option.m_UseConstant)
    {
        return option.m_Constant;
    }
    return variable != nullptr ? variable->m_Value : 0.0f;
}

float StyledValue(const CTriggerOption& style, const float value)
{
    // With the switch on, 50 becomes 0.5; with it off, 50 stays 50.
    return style.m_Switch ? value / 100.0f : value;
}
