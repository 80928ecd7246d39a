/*
 * Lists the built-in trigger conditions for missions and campaigns and creates a condition from
 * its id. A lookup searches the built-in table first and then the script-defined rows of the same
 * kind; CreateCondition builds from the row found and gives the new condition its game and id. An
 * id has a meaning only together with its kind, so every lookup must know whether it is for a
 * campaign.
 */
#include "Trigger/ConditionCatalog.h"

#include "Core/Game.h"
#include "Trigger/Conditions.h"
#include "Trigger/ScriptPartRegistry.h"

namespace
{

// Each row holds an id, a name, the menu label and the function that creates the condition.
// Category headers share kCategoryHeaderId and have no such function, so nothing can be created
// from them. Row order is menu order and says nothing about ids: 20 stands between 4 and 5. A new
// row needs an id not yet used in this table, because the first match wins.
const STriggerCatalogEntry<ICondition> kMissionConditions[] = {
    {kCategoryHeaderId, "Comment", "<0xFF606060>General", nullptr, nullptr},
    {0, "Never", "  Never", &CreatePart<ICondition, CConditionNever>, nullptr},
    {1, "Always", "  Always", &CreatePart<ICondition, CConditionAlways>, nullptr},
    {kCategoryHeaderId, "Comment", "<0xFF606060>Objectives", nullptr, nullptr},
    {12, "Objective Complete", "  Complete", &CreatePart<ICondition, CConditionCheckObjectiveComplete>,
     nullptr},
    {14, "Objective Active", "  Active", &CreatePart<ICondition, CConditionCheckObjectiveActive>, nullptr},
    {15, "Objective Secret", "  Secret", &CreatePart<ICondition, CConditionCheckObjectiveSecret>, nullptr},
    {kCategoryHeaderId, "Comment", "<0xFF606060>Timers", nullptr, nullptr},
    {2, "Game Time", "  Game Time", &CreatePart<ICondition, CConditionGameTime>, nullptr},
    {3, "Timer Expired", "  Expired", &CreatePart<ICondition, CConditionTimerDone>, nullptr},
    {kCategoryHeaderId, "Comment", "<0xFF606060>Objects", nullptr, nullptr},
    {4, "Entity Battery", "  Battery Comparison", &CreatePart<ICondition, CConditionBattery>, nullptr},
    {20, "Entity Shield Object", "  Shield Comparison Object",
     &CreatePart<ICondition, CConditionShieldObject>, nullptr},
    {5, "Entity Shield", "  Shield Comparison", &CreatePart<ICondition, CConditionShield>, nullptr},
    {205, "Entity Dead", "  Dead", &CreatePart<ICondition, CConditionDead>, nullptr},
    {206, "Entity Alive", "  Alive", &CreatePart<ICondition, CConditionAlive>, nullptr},
    {17, "Entity Region", "  At Region", &CreatePart<ICondition, CConditionEntityRegion>, nullptr},
    {8, "Entity State", "  State", &CreatePart<ICondition, CConditionEntityState>, nullptr},
    {9, "Entity Type", "  Type", &CreatePart<ICondition, CConditionEntityType>, nullptr},
    {16, "Entity Controlled", "  Is Controlled", &CreatePart<ICondition, CConditionEntityControlled>,
     nullptr},
    {23, "Entity Dynamic", "  Is Dynamic", &CreatePart<ICondition, CConditionEntityDynamic>, nullptr},
    {19, "Entity Activated", "  Is Activated", &CreatePart<ICondition, CConditionEntityActivated>, nullptr},
    {201, "Entity Orientation", "  Orientation Comparison",
     &CreatePart<ICondition, CConditionEntityOrientation>, nullptr},
    {kCategoryHeaderId, "Comment", "<0xFF606060>Cameras", nullptr, nullptr},
    {18, "Camera Region", "  At Region", &CreatePart<ICondition, CConditionCameraRegion>, nullptr},
    {11, "Camera End", "  At End", &CreatePart<ICondition, CConditionCameraAtPathEnd>, nullptr},
    {kCategoryHeaderId, "Comment", "<0xFF606060>Variables", nullptr, nullptr},
    {10, "Variable Comparison", "  Comparison", &CreatePart<ICondition, CConditionFloatComparison>, nullptr},
    {kCategoryHeaderId, "Comment", "<0xFF606060>Players", nullptr, nullptr},
    {13, "Players Alive", "  Alive", &CreatePart<ICondition, CConditionPlayersAlive>, nullptr},
    {200, "All Players at Region", "  All At Region", &CreatePart<ICondition, CConditionAllPlayersAtRegion>,
     nullptr},
    {202, "Any Player Moved", "  Any Player Moved", &CreatePart<ICondition, CConditionAnyPlayerMoved>,
     nullptr},
    {203, "Any Player Fired", "  Any Player Fired", &CreatePart<ICondition, CConditionAnyPlayerFired>,
     nullptr},
    {204, "Any Player Used Battery", "  Any Player Used Battery",
     &CreatePart<ICondition, CConditionAnyPlayerUsedBattery>, nullptr},
    {22, "Player Count", "  Player Count", &CreatePart<ICondition, CConditionPlayerCount>, nullptr},
    {21, "Difficulty Level", "  Difficulty Level", &CreatePart<ICondition, CConditionDifficultyLevel>,
     nullptr},
    {24, "Money", "  Money Comparison", &CreatePart<ICondition, CConditionMoneyComparison>, nullptr},
};

// A smaller set with its own numbers: id 2 is Objective Complete here but Game Time in a mission,
// while Difficulty Level is 21 in both. The condition classes are shared, so a change to one of
// them affects both kinds.
const STriggerCatalogEntry<ICondition> kCampaignConditions[] = {
    {kCategoryHeaderId, "Comment", "<0xFF606060>General", nullptr, nullptr},
    {0, "Never", "  Never", &CreatePart<ICondition, CConditionNever>, nullptr},
    {1, "Always", "  Always", &CreatePart<ICondition, CConditionAlways>, nullptr},
    {kCategoryHeaderId, "Comment", "<0xFF606060>Objectives", nullptr, nullptr},
    {2, "Objective Complete", "  Complete", &CreatePart<ICondition, CConditionCheckObjectiveComplete>,
     nullptr},
    {3, "Objective Active", "  Active", &CreatePart<ICondition, CConditionCheckObjectiveActive>, nullptr},
    {4, "Objective Secret", "  Secret", &CreatePart<ICondition, CConditionCheckObjectiveSecret>, nullptr},
    {kCategoryHeaderId, "Comment", "<0xFF606060>Players", nullptr, nullptr},
    {21, "Difficulty Level", "  Difficulty Level", &CreatePart<ICondition, CConditionDifficultyLevel>,
     nullptr},
};

} // namespace

// The span views a static table, so it stays valid while the program runs, and its length follows
// the rows.
std::span<const STriggerCatalogEntry<ICondition>> MissionConditionCatalog()
{
    return kMissionConditions;
}

std::span<const STriggerCatalogEntry<ICondition>> CampaignConditionCatalog()
{
    return kCampaignConditions;
}

// A built-in row hides a script-defined one with the same id.
const STriggerCatalogEntry<ICondition>* FindMissionConditionRow(const uint32_t id)
{
    if (const auto* const row = FindCatalogRow(MissionConditionCatalog(), id))
    {
        return row;
    }
    // False selects the mission rows, and the first id passed must belong to the same kind, as the
    // registry's ids are counted from it.
    return FindRegistryRow(ScriptConditionRows(false), id, kFirstScriptMissionConditionId);
}

const STriggerCatalogEntry<ICondition>* FindCampaignConditionRow(const uint32_t id)
{
    if (const auto* const row = FindCatalogRow(CampaignConditionCatalog(), id))
    {
        return row;
    }
    // The campaign counterpart: both the flag and the first id change together.
    return FindRegistryRow(ScriptConditionRows(true), id, kFirstScriptCampaignConditionId);
}

// Without a game the id is read as a mission's. To create a campaign condition before there is a
// game, call the overload that takes the kind.
ICondition* CreateCondition(const uint32_t typeId, CGame* const game)
{
    return CreateCondition(typeId, game != nullptr && game->IsCampaign(), game);
}

// The kind comes from the argument alone and is not compared with the game, which may be null.
ICondition* CreateCondition(const uint32_t typeId, const bool campaign, CGame* const game)
{
    // The lookup's result is passed on unchecked, so CreateFromRow has to accept a null row as
    // well as a header row.
    ICondition* const condition =
        CreateFromRow(campaign ? FindCampaignConditionRow(typeId) : FindMissionConditionRow(typeId));
    if (condition != nullptr)
    {
        // Both are set before the condition is handed out. The caller gets a plain pointer, and
        // nothing here keeps or frees the condition.
        condition->SetGame(game);
        condition->SetTypeId(typeId);
    }
    return condition;
}
