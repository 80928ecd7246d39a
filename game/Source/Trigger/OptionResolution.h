#pragma once

#include "Mission/HeldObject.h"
#include "Trigger/TriggerOption.h"

#include <vector>

class CCampaign;
class CComponent;
class CGame;
class CGameRegion;
class CSoundEffect;
struct SCameraPath;
struct SCampaignLevel;
struct SCampaignPath;
struct SGameElement;
struct SGameTimerEntry;
struct SMatterDesc;
struct SObjective;
struct SVariable;

// How conditions and effects turn their options into the game's things and values. Each lookup answers
// null for an option of another kind, without a game, and when nothing has the option's id.

// The variable an option reads: a Variable option's, or a Constant/Variable option's when it does not use
// its constant.
SVariable* FindReadVariable(const CGame* game, const CTriggerOption& option);

// The object an Object option names (the player ship ids name the ships of players 1 to 4), held; nothing
// for "<Current>", which leaves the choice to the target.
CHeldObject ResolveObject(const CGame* game, const CTriggerOption& option);

CGameRegion* FindRegion(const CGame* game, const CTriggerOption& option);
SGameTimerEntry* FindTimer(const CGame* game, const CTriggerOption& option);
SObjective* FindObjective(const CGame* game, const CTriggerOption& option);
SGameElement* FindGameElement(const CGame* game, const CTriggerOption& option);
// Only a mission has camera paths.
const SCameraPath* FindCameraPath(const CGame* game, const CTriggerOption& option);
// In the sound-effect manager that exists; the game does not matter.
CSoundEffect* FindSoundEffect(const CTriggerOption& option);
// The object definition an Object Type option names, in the game's object manager.
const SMatterDesc* FindObjectDesc(const CGame* game, const CTriggerOption& option);

// The campaign of a game: the game itself when it is one, else the core's current campaign (the one whose
// mission plays); null without either.
CCampaign* FindCampaign(const CGame* game);
// In the game's campaign (FindCampaign).
SCampaignPath* FindCampaignPath(const CGame* game, const CTriggerOption& option);
SCampaignLevel* FindCampaignLevel(const CGame* game, const CTriggerOption& option);
CComponent* FindCampaignComponent(const CGame* game, const CTriggerOption& option);

// What one option names, resolved when play starts: the field of its kind, at most one, is set.
struct SResolvedOption
{
    CHeldObject object;
    SVariable* variable = nullptr;
    CGameRegion* region = nullptr;
    SGameTimerEntry* timer = nullptr;
    SObjective* objective = nullptr;
    SGameElement* element = nullptr;
    const SCameraPath* cameraPath = nullptr;
    CSoundEffect* soundEffect = nullptr;
    const SMatterDesc* objectDesc = nullptr;
    SCampaignPath* path = nullptr;
    SCampaignLevel* level = nullptr;
    CComponent* component = nullptr;
};

SResolvedOption ResolveOption(const CGame* game, const CTriggerOption& option);

// What the options of a condition or an effect name, by position.
class CResolvedOptions
{
public:
    void Resolve(const CGame* game, const std::vector<CTriggerOption>& options);
    // Nothing resolved for a position past the options or before Resolve.
    const SResolvedOption& At(size_t index) const;

private:
    std::vector<SResolvedOption> m_Resolved;
};

// A Constant/Variable option's value: the constant, else the variable's current value, else 0.
float ValueOf(const CTriggerOption& option, const SVariable* variable);

// A value read under a Style option: as it is for "Value", a fraction (divided by 100) for "Percent".
float StyledValue(const CTriggerOption& style, float value);
