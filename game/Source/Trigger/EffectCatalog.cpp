/*
 * Turns an effect id into a table row and the row into an effect, with one fixed table for
 * missions and another for campaigns. An id is looked up in the table of the game's kind first and
 * then among the rows that scripts define; both sources give the same row type, so one path makes
 * the object. CreateEffect picks the finder by kind, makes the effect from the row and then hands
 * it the game and the id. The order of rows matters for the editor's menu, while lookup goes by
 * id.
 */
#include "Trigger/EffectCatalog.h"

#include "Core/Game.h"
#include "Trigger/Effects.h"
#include "Trigger/ScriptPartRegistry.h"

namespace
{

// A row holds the id, the name, the menu label, the function that makes the effect and a last
// field that is null throughout this table. Category headers have no function, so they make
// nothing, and their labels lack the two leading spaces of the effect labels below them. The
// headers share kCategoryHeaderId, but effect ids must stay unique: lookup takes the first match,
// so a later row with a repeated id could not be reached. Ids follow no order (6, 99, 8 under
// Objects), so a new row can go wherever the menu needs it, with an unused id.
const STriggerCatalogEntry<IEffect> kMissionEffects[] = {
    {kCategoryHeaderId, "Comment", "<0xFF606060>Triggers", nullptr, nullptr},
    {1, "Nothing", "  Nothing", &CreatePart<IEffect, CEffectNothing>, nullptr},
    {kCategoryHeaderId, "Comment", "<0xFF606060>Objects", nullptr, nullptr},
    {6, "Set Object Shield to Object", "  Set Shield to Object", &CreatePart<IEffect, CEffectSetShieldObject>,
     nullptr},
    {99, "Set Object Shield", "  Set Shield", &CreatePart<IEffect, CEffectSetShield>, nullptr},
    {8, "Add Object Shield", "  Add Shield", &CreatePart<IEffect, CEffectAddShield>, nullptr},
    {5, "Set Object Battery", "  Set Battery", &CreatePart<IEffect, CEffectSetBattery>, nullptr},
    {7, "Add Object Battery", "  Add Battery", &CreatePart<IEffect, CEffectAddBattery>, nullptr},
    {110, "Set Object Max Shield", "  Set Max Shield", &CreatePart<IEffect, CEffectSetMaxShield>, nullptr},
    {111, "Multiply Object Max Shield", "  Multiply Max Shield",
     &CreatePart<IEffect, CEffectMultiplyMaxShield>, nullptr},
    {9, "Set Object Shield State", "  Set Infinite Shield", &CreatePart<IEffect, CEffectSetInvincibility>,
     nullptr},
    {10, "Set Object Battery State", "  Set Infinite Battery", &CreatePart<IEffect, CEffectSetBatteryState>,
     nullptr},
    {11, "Set Object Visibility", "  Set Visibility", &CreatePart<IEffect, CEffectSetVisibility>, nullptr},
    {83, "Set Object Gravity", "  Set Gravity", &CreatePart<IEffect, CEffectSetEntityGravity>, nullptr},
    {90, "Duplicate Object", "  Duplicate at Region", &CreatePart<IEffect, CEffectCreateDuplicateUnitAt>,
     nullptr},
    {108, "Duplicate Objects in Region", "  Duplicate in Region at Region",
     &CreatePart<IEffect, CEffectCreateDuplicateUnitsInRegion>, nullptr},
    {14, "Kill Object", "  Kill", &CreatePart<IEffect, CEffectKillUnit>, nullptr},
    {16, "Remove Object", "  Remove", &CreatePart<IEffect, CEffectRemoveUnit>, nullptr},
    {15, "Set Object State", "  Set State", &CreatePart<IEffect, CEffectSetEntityState>, nullptr},
    {96, "Set Object Dynamic", "  Set Dynamic", &CreatePart<IEffect, CEffectSetEntityDynamic>, nullptr},
    {17, "Move Object to Region", "  Move to Region", &CreatePart<IEffect, CEffectMoveObjectToRegion>,
     nullptr},
    {81, "Move Object by Value", "  Move by Value", &CreatePart<IEffect, CEffectMoveObjectByValue>, nullptr},
    {19, "Change Object AI", "  Change AI", &CreatePart<IEffect, CEffectSwapAI>, nullptr},
    {35, "Change Object Force", "  Set Force", &CreatePart<IEffect, CEffectChangeEntityForce>, nullptr},
    {36, "Change Object Ghost", "  Set Ghost", &CreatePart<IEffect, CEffectChangeEntityGhost>, nullptr},
    {97, "Add Object Ghost", "  Add Ghost", &CreatePart<IEffect, CEffectAddEntityGhost>, nullptr},
    {98, "Subtract Object Ghost", "  Subtract Ghost", &CreatePart<IEffect, CEffectSubtractEntityGhost>,
     nullptr},
    {38, "Set Auto Activate AI", "  Set AI Activation", &CreatePart<IEffect, CEffectSetAIActivation>,
     nullptr},
    {39, "Activate Manual AI", "  Activate Manual AI", &CreatePart<IEffect, CEffectSetActivateManualAI>,
     nullptr},
    {93, "Allow Lock On Object", "  Set Allow Lock On", &CreatePart<IEffect, CEffectSetAllowLockOn>, nullptr},
    {79, "Apply Impulse to Entity", "  Apply Impulse", &CreatePart<IEffect, CEffectApplyImpulseToEntity>,
     nullptr},
    {kCategoryHeaderId, "Comment", "<0xFF606060>Players", nullptr, nullptr},
    {109, "Switch Players Weapon", "  Switch Weapon", &CreatePart<IEffect, CEffectSwitchPlayerWeapon>,
     nullptr},
    {69, "Allow Players to Move", "  Allow Moving", &CreatePart<IEffect, CEffectAllowPlayersToMove>, nullptr},
    {70, "Allow Players to Turn", "  Allow Turning", &CreatePart<IEffect, CEffectAllowPlayersToTurn>,
     nullptr},
    {71, "Allow Players to Use Gravity", "  Allow Gravity Beam",
     &CreatePart<IEffect, CEffectAllowPlayersToGravity>, nullptr},
    {72, "Allow Players to Use Abilities", "  Allow Abilities",
     &CreatePart<IEffect, CEffectAllowPlayersToAbility>, nullptr},
    {73, "Allow Players to Attack", "  Allow Attacking", &CreatePart<IEffect, CEffectAllowPlayersToAttack>,
     nullptr},
    {74, "Enable Player Axial Update", "  Enable Axial Update",
     &CreatePart<IEffect, CEffectAllowPlayersToAxialUpdate>, nullptr},
    {121, "Set Projectile Damage", "  Set Projectile Damage",
     &CreatePart<IEffect, CEffectSetProjectileDamage>, nullptr},
    {112, "Remove Projectiles", "  Remove Projectiles at Region",
     &CreatePart<IEffect, CEffectRemoveProjectilesAt>, nullptr},
    {kCategoryHeaderId, "Comment", "<0xFF606060>Regions", nullptr, nullptr},
    {18, "Move Region to Object", "  Move to Object", &CreatePart<IEffect, CEffectMoveRegionToEntity>,
     nullptr},
    {68, "Move Region to Region", "  Move to Region", &CreatePart<IEffect, CEffectMoveRegionToRegion>,
     nullptr},
    {kCategoryHeaderId, "Comment", "<0xFF606060>Sounds", nullptr, nullptr},
    {104, "Play Effect", "  Play Effect", &CreatePart<IEffect, CEffectPlayEffect>, nullptr},
    {101, "Stop Music", "  Stop Music", &CreatePart<IEffect, CEffectStopMusic>, nullptr},
    {kCategoryHeaderId, "Comment", "<0xFF606060>Timers", nullptr, nullptr},
    {21, "Set Timer", "  Set", &CreatePart<IEffect, CEffectSetTimer>, nullptr},
    {22, "Pause Timer", "  Pause", &CreatePart<IEffect, CEffectPauseTimer>, nullptr},
    {23, "Stop Timer", "  Stop", &CreatePart<IEffect, CEffectStopTimer>, nullptr},
    {24, "Start Timer", "  Start", &CreatePart<IEffect, CEffectStartTimer>, nullptr},
    {25, "Reset Timer", "  Reset", &CreatePart<IEffect, CEffectResetTimer>, nullptr},
    {kCategoryHeaderId, "Comment", "<0xFF606060>Variables", nullptr, nullptr},
    {105, "Set Variable to Money", "  Set Value to Money", &CreatePart<IEffect, CEffectSetVariableToMoney>,
     nullptr},
    {28, "Set Variable", "  Set Value", &CreatePart<IEffect, CEffectSetVariableToValue>, nullptr},
    {40, "Add Variable", "  Add Value", &CreatePart<IEffect, CEffectAddValueToVariable>, nullptr},
    {107, "Subtract Variable", "  Subtract Value", &CreatePart<IEffect, CEffectSubtractValueFromVariable>,
     nullptr},
    {67, "Randomize Variable", "  Randomize Value", &CreatePart<IEffect, CEffectRandomizeVariableValue>,
     nullptr},
    {kCategoryHeaderId, "Comment", "<0xFF606060>Complete", nullptr, nullptr},
    {29, "Mission Success", "  Mission Success", &CreatePart<IEffect, CEffectMissionVictory>, nullptr},
    {30, "Mission Failure", "  Mission Failure", &CreatePart<IEffect, CEffectMissionDefeat>, nullptr},
    {kCategoryHeaderId, "Comment", "<0xFF606060>Money", nullptr, nullptr},
    {31, "Give Money", "  Give to Object", &CreatePart<IEffect, CEffectGiveMoneyTo>, nullptr},
    {106, "Take Money", "  Take from Object", &CreatePart<IEffect, CEffectTakeMoneyFrom>, nullptr},
    {kCategoryHeaderId, "Comment", "<0xFF606060>Objectives", nullptr, nullptr},
    {37, "Objective Complete", "  Set Complete", &CreatePart<IEffect, CEffectChangeObjectiveCompleteState>,
     nullptr},
    {65, "Objective Active", "  Set Active", &CreatePart<IEffect, CEffectChangeObjectiveActiveState>,
     nullptr},
    {66, "Objective Secret", "  Set Secret", &CreatePart<IEffect, CEffectChangeObjectiveSecretState>,
     nullptr},
    {kCategoryHeaderId, "Comment", "<0xFF606060>Light", nullptr, nullptr},
    {91, "Ambient Light Color", "  Set Ambient", &CreatePart<IEffect, CEffectAmbientLightColor>, nullptr},
    {92, "Directional Light Color", "  Set Directional", &CreatePart<IEffect, CEffectDirectionalLightColor>,
     nullptr},
    {kCategoryHeaderId, "Comment", "<0xFF606060>Cameras", nullptr, nullptr},
    {4, "Transition To Camera", "  Transition To", &CreatePart<IEffect, CEffectTransitionCameraPath>,
     nullptr},
    {87, "Teleport To Camera", "  Teleport To", &CreatePart<IEffect, CEffectTeleportToCameraPath>, nullptr},
    {94, "Pause Camera", "  Pause", &CreatePart<IEffect, CEffectPauseCameraPath>, nullptr},
    {95, "Resume Camera", "  Resume", &CreatePart<IEffect, CEffectResumeCameraPath>, nullptr},
    {103, "Set Camera Path", "  Set Path", &CreatePart<IEffect, CEffectSetCameraPath>, nullptr},
    {kCategoryHeaderId, "Comment", "<0xFF606060>Game Elements", nullptr, nullptr},
    {86, "Element Visible", "  Set Element Visible", &CreatePart<IEffect, CEffectSetElementVisible>, nullptr},
    {122, "Elements Visible", "  Set All Elements Visible", &CreatePart<IEffect, CEffectSetElementsVisible>,
     nullptr},
    {120, "Display Message", "  Display Message", &CreatePart<IEffect, CEffectDisplayMessage>, nullptr},
    {kCategoryHeaderId, "Comment", "<0xFF606060>Backdrop", nullptr, nullptr},
    {130, "Set Backdrop", "  Set Backdrop", &CreatePart<IEffect, CEffectSetBackdrop>, nullptr},
    {131, "Fade Backdrop", "  Fade Backdrop", &CreatePart<IEffect, CEffectFadeBackdrop>, nullptr},
};

// Campaign ids are read apart from mission ids, so one number may mean two things: 19 makes
// CEffectSetCampaignComponentAvailable here but CEffectSwapAI in kMissionEffects. The effects
// found in both tables, with ids 1, 37, 65, 66, 101 and 104, have the same id in each, and a
// change to one of those rows has to be made in both places. An effect listed for missions alone,
// such as 21, is not among these rows even though its class exists.
const STriggerCatalogEntry<IEffect> kCampaignEffects[] = {
    {kCategoryHeaderId, "Comment", "<0xFF606060>General", nullptr, nullptr},
    {1, "Nothing", "  Nothing", &CreatePart<IEffect, CEffectNothing>, nullptr},
    {kCategoryHeaderId, "Comment", "<0xFF606060>Levels", nullptr, nullptr},
    {27, "Level State", "  Change State", &CreatePart<IEffect, CEffectChangeLevelState>, nullptr},
    {kCategoryHeaderId, "Comment", "<0xFF606060>Paths", nullptr, nullptr},
    {2, "Path State", "  Change State", &CreatePart<IEffect, CEffectChangePathState>, nullptr},
    {kCategoryHeaderId, "Comment", "<0xFF606060>Objectives", nullptr, nullptr},
    {37, "Objective Complete", "  Set Complete", &CreatePart<IEffect, CEffectChangeObjectiveCompleteState>,
     nullptr},
    {65, "Objective Active", "  Set Active", &CreatePart<IEffect, CEffectChangeObjectiveActiveState>,
     nullptr},
    {66, "Objective Secret", "  Set Secret", &CreatePart<IEffect, CEffectChangeObjectiveSecretState>,
     nullptr},
    {kCategoryHeaderId, "Comment", "<0xFF606060>Sounds", nullptr, nullptr},
    {104, "Play Effect", "  Play Effect", &CreatePart<IEffect, CEffectPlayEffect>, nullptr},
    {101, "Stop Music", "  Stop Music", &CreatePart<IEffect, CEffectStopMusic>, nullptr},
    {kCategoryHeaderId, "Comment", "<0xFF606060>Components", nullptr, nullptr},
    {19, "Set Component Available", "  Set Available",
     &CreatePart<IEffect, CEffectSetCampaignComponentAvailable>, nullptr},
};

} // namespace

// The span views a constant array that lives for the whole run, so pointers to its rows may be
// kept. Category headers are included, and a caller that wants effects alone has to skip them.
std::span<const STriggerCatalogEntry<IEffect>> MissionEffectCatalog()
{
    return kMissionEffects;
}

// Holds the fixed rows only. The rows of scripts come from ScriptEffectRows and are not merged in,
// so a list of all campaign effects needs both.
std::span<const STriggerCatalogEntry<IEffect>> CampaignEffectCatalog()
{
    return kCampaignEffects;
}

// The fixed table is asked first, so a script row cannot replace a built-in effect of the same id.
// Id 21 ends at the "Set Timer" row without a look at the scripts, and an id absent from the table
// goes on to them.
const STriggerCatalogEntry<IEffect>* FindMissionEffectRow(const uint32_t id)
{
    if (const auto* const row = FindCatalogRow(MissionEffectCatalog(), id))
    {
        return row;
    }
    // The false asks for the mission rows of scripts and has to agree with the first id passed
    // beside it, since a row's place in that list is counted from that id. An id that fits neither
    // source gives null.
    return FindRegistryRow(ScriptEffectRows(false), id, kFirstScriptMissionEffectId);
}

// Follows the same two steps as the mission lookup, over the campaign's own rows. Id 21, a
// built-in effect for missions, is not in this table and is therefore looked for among the
// campaign's script rows.
const STriggerCatalogEntry<IEffect>* FindCampaignEffectRow(const uint32_t id)
{
    if (const auto* const row = FindCatalogRow(CampaignEffectCatalog(), id))
    {
        return row;
    }
    // Both the flag and the first id change to the campaign's here; with one of each kind, the id
    // would be counted from the wrong start.
    return FindRegistryRow(ScriptEffectRows(true), id, kFirstScriptCampaignEffectId);
}

// Takes the kind from the game itself. Without a game the test stops before IsCampaign is called
// and the id is read as a mission effect's, so id 19 with a null game makes CEffectSwapAI.
IEffect* CreateEffect(const uint32_t typeId, CGame* const game)
{
    return CreateEffect(typeId, game != nullptr && game->IsCampaign(), game);
}

// The flag alone picks the table and is not compared with the game, so a caller can make an effect
// of either kind without a game. The result is a raw pointer that nothing here keeps, so the
// caller has to take charge of it.
IEffect* CreateEffect(const uint32_t typeId, const bool campaign, CGame* const game)
{
    // An unknown id gives a null row and a header gives a row without a maker; both come out as a
    // null effect, which the check below lets through to the caller.
    IEffect* const effect =
        CreateFromRow(campaign ? FindCampaignEffectRow(typeId) : FindMissionEffectRow(typeId));
    if (effect != nullptr)
    {
        // Set before the effect is handed out, because effects find their mission through the game
        // they hold; a null game is passed on as it is.
        effect->SetGame(game);
        // CreatePart names just the class, so the new effect learns here which id it was made for.
        effect->SetTypeId(typeId);
    }
    return effect;
}
