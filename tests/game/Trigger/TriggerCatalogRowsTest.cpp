// Every row of the four catalogs: its id, name, menu label and class, and the option kinds and format that
// its class is made with.

#include "Trigger/ConditionCatalog.h"
#include "Trigger/Conditions.h"
#include "Trigger/EffectCatalog.h"
#include "Trigger/Effects.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace
{

// The mark a format holds for one option: a %s in parentheses between the bytes 8B and 8F. In the
// tables below a format holds as many of these as its row lists option kinds, so a new option
// needs a change in both places. A hex escape takes in every hex digit that follows it; here the
// parenthesis and the end of the literal stop the two escapes, and a letter from A to F placed
// right after one would change the byte.
const std::string kPlace = "\x8B(%s)\x8F";

// What one catalog row must look like, in a form that serves conditions and effects alike, since
// the class is held as a type_index and not as a template argument. A type_index has no default
// constructor, so each row must name a type, even a header that makes no object.
struct SExpectedRow
{
    // Belongs to its own catalog and says nothing across catalogs: effect 19 is CEffectSwapAI for
    // missions but CEffectSetCampaignComponentAvailable for campaigns. Ids follow no order within
    // a table, so the position of a row cannot be worked out from its id.
    uint32_t id;
    // Tells apart rows whose labels are the same: "Entity Region" and "Camera Region" both carry
    // the label "  At Region".
    std::string name;
    // Compared character for character, so leading spaces count. Entries start with two spaces,
    // and headers start with a tag in angle brackets instead.
    std::string label;
    // The exact class the row's factory must make. A class derived from it would not compare
    // equal.
    std::type_index type;
    // The m_Type of the options in the order the part holds them. The order matters to callers
    // that fill options by position: CEffectAddShield takes the amount first and the object last,
    // while CEffectSetShield takes them the other way round.
    std::vector<uint32_t> kinds;
    // The sentence with its marks still unfilled. The n-th mark goes with the n-th kind: "Subtract
    // ... from ..." lists the value first and then the variable.
    std::string format;
};

// A category line between the entries. Headers share one id and the name "Comment", so the label
// is the only thing that tells two of them apart.
SExpectedRow Header(const char* label)
{
    // typeid(void), the empty kinds and the empty format just fill the fields. ExpectRows goes on
    // to the next row before it would read them.
    return {kCategoryHeaderId, "Comment", label, typeid(void), {}, ""};
}

// An entry that can be made. Class cannot be deduced from the arguments and has to be written out
// at each call; typeid needs it to be a complete type, which is why the headers with the condition
// and effect classes are included. No object of the class is made here.
template <typename Class>
SExpectedRow Row(uint32_t id, const char* name, const char* label, std::vector<uint32_t> kinds,
                 std::string format)
{
    // The values fill the struct by position, so their order must match the order of its fields.
    // Name and label are both text: swapping them would still compile and would show up only as
    // failed rows.
    return {id, name, label, typeid(Class), std::move(kinds), std::move(format)};
}

// Compares a catalog with its expected table row by row, then makes one part from each entry and
// examines it. Part is the common base, condition or effect, and is deduced from the first
// argument; deduction does not convert, so a catalog function has to return this very span type
// and not, say, a vector. Because the function uses ASSERT macros, its return type has to stay
// void.
template <typename Part>
void ExpectRows(std::span<const STriggerCatalogEntry<Part>> rows, const std::vector<SExpectedRow>& expected)
{
    // Stops here when the sizes differ, because the loop indexes both lists with one counter and
    // would run past the end of a shorter expected list. The price is that one added or missing
    // row is reported as two sizes, without saying which row it is.
    ASSERT_EQ(rows.size(), expected.size());
    // Rows are matched by position, so the order of a catalog is part of what is tested. Two
    // entries that trade places fail at both positions, even though each is right in itself.
    for (size_t i = 0; i < rows.size(); ++i)
    {
        // Prefixed to every failure in this pass. The count starts at 0 and includes headers, so
        // in the mission conditions "row 4 Objective Complete" is the fifth row, after two headers
        // and two entries. For a header the name is just "Comment" and the number has to do.
        SCOPED_TRACE("row " + std::to_string(i) + " " + expected[i].name);
        // This and the next comparisons do not stop the test, so a row with several wrong fields
        // reports them together.
        EXPECT_EQ(rows[i].m_Id, expected[i].id);
        EXPECT_EQ(rows[i].m_Name, expected[i].name);
        EXPECT_EQ(rows[i].m_Label, expected[i].label);
        // Asked of headers and entries alike: no row in these four catalogs may use the second way
        // of making a part. A row that sets it fails here even when everything else agrees.
        EXPECT_EQ(rows[i].m_CreateFromRow, nullptr);
        // Decided by the expected row, not the real one. If the catalog has an entry where a
        // header belongs, the id comparison above has already failed, and the check below then
        // reports its factory as well.
        if (expected[i].id == kCategoryHeaderId)
        {
            // A header has nothing to make. Callers can tell it from an entry by its id or by this
            // null factory.
            EXPECT_EQ(rows[i].m_Create, nullptr);
            continue;
        }
        // Fatal, unlike the comparisons above, because the next line calls through this pointer. A
        // missing factory therefore ends the whole table, and later rows are not looked at until
        // it is set.
        ASSERT_NE(rows[i].m_Create, nullptr);
        // The factory answers a raw pointer and the caller owns it; the unique_ptr deletes the
        // part at the end of each pass. It takes no arguments, so what is examined below is the
        // state a part has straight after it is made, with no mission or game attached by this
        // test.
        const std::unique_ptr<Part> part(rows[i].m_Create());
        // typeid gives the class of the object itself, not of the base, when its operand is an
        // expression of a polymorphic type. A plain reference keeps that operand free of a call to
        // the smart pointer's operator, which some compilers warn about.
        const Part& made = *part;
        // Catches a row whose texts are right but whose factory makes a neighbouring class, such
        // as the timer rows, which differ by little more than one word.
        EXPECT_EQ(std::type_index(typeid(made)), expected[i].type);
        // Collected into a list first, so that one comparison covers both the number and the order
        // of the options and a failure prints the two lists whole.
        std::vector<uint32_t> kinds;
        // The count comes from the part and not from the expected row, so an option too many is
        // found as well as one too few, and GetOption is asked for no index beyond the count.
        for (uint32_t option = 0; option < part->GetOptionCount(); ++option)
        {
            // Only the kind is taken. The values an option starts with are not part of this test.
            kinds.push_back(part->GetOption(option).m_Type);
        }
        // Does not stop the pass, so the format is still compared when the kinds differ. The two
        // tend to change together, and seeing both tells whether an option was added or just
        // moved.
        EXPECT_EQ(kinds, expected[i].kinds);
        // Compared with the marks in place, before any option text is filled in. A change of
        // wording, spacing or punctuation fails here, as does a mark written without its
        // surrounding bytes.
        EXPECT_EQ(part->GetFormat(), expected[i].format);
    }
}

// Holds 37 rows: 30 entries under 7 headers, the last being "row 36 Money". A new condition needs
// a Row here at the same position as in the catalog, otherwise the size check fails before a
// single row is compared.
TEST(TriggerCatalogRows, MissionConditions)
{
    // Each format starts from an empty std::string because two literals cannot be joined with +;
    // with a string on the left, literals and kPlace can follow in any order. CConditionGameTime,
    // for example, becomes "Game Time ", a mark, a space, a mark and " Seconds", and its two marks
    // stand for the comparison and the value. Rows without options, such as "Never", use the same
    // form although a bare literal would do.
    ExpectRows(
        MissionConditionCatalog(),
        {
            Header("<0xFF606060>General"),
            Row<CConditionNever>(0, "Never", "  Never", {}, std::string() + "Never"),
            Row<CConditionAlways>(1, "Always", "  Always", {}, std::string() + "Always"),
            Header("<0xFF606060>Objectives"),
            Row<CConditionCheckObjectiveComplete>(12, "Objective Complete", "  Complete",
                                                  {kOptionObjective, kOptionSwitch},
                                                  std::string() + kPlace + " Complete: " + kPlace),
            Row<CConditionCheckObjectiveActive>(14, "Objective Active", "  Active",
                                                {kOptionObjective, kOptionSwitch},
                                                std::string() + kPlace + " Active: " + kPlace),
            Row<CConditionCheckObjectiveSecret>(15, "Objective Secret", "  Secret",
                                                {kOptionObjective, kOptionSwitch},
                                                std::string() + kPlace + " Secret: " + kPlace),
            Header("<0xFF606060>Timers"),
            Row<CConditionGameTime>(2, "Game Time", "  Game Time",
                                    {kOptionComparison, kOptionConstantOrVariable},
                                    std::string() + "Game Time " + kPlace + " " + kPlace + " Seconds"),
            Row<CConditionTimerDone>(3, "Timer Expired", "  Expired", {kOptionTimer},
                                     std::string() + kPlace + " is Expired"),
            Header("<0xFF606060>Objects"),
            Row<CConditionBattery>(
                4, "Entity Battery", "  Battery Comparison",
                {kOptionObject, kOptionStyle, kOptionComparison, kOptionConstantOrVariable},
                std::string() + kPlace + "'s Battery [" + kPlace + "] " + kPlace + " " + kPlace),
            Row<CConditionShieldObject>(20, "Entity Shield Object", "  Shield Comparison Object",
                                        {kOptionObject, kOptionStyle, kOptionComparison, kOptionObject},
                                        std::string() + kPlace + "'s Shield [" + kPlace + "] " + kPlace +
                                            " " + kPlace),
            Row<CConditionShield>(5, "Entity Shield", "  Shield Comparison",
                                  {kOptionObject, kOptionStyle, kOptionComparison, kOptionConstantOrVariable},
                                  std::string() + kPlace + "'s Shield [" + kPlace + "] " + kPlace + " " +
                                      kPlace),
            Row<CConditionDead>(205, "Entity Dead", "  Dead", {kOptionObject},
                                std::string() + kPlace + " is Dead"),
            Row<CConditionAlive>(206, "Entity Alive", "  Alive", {kOptionObject},
                                 std::string() + kPlace + " is Alive"),
            Row<CConditionEntityRegion>(17, "Entity Region", "  At Region", {kOptionObject, kOptionRegion},
                                        std::string() + kPlace + " at " + kPlace),
            Row<CConditionEntityState>(8, "Entity State", "  State", {kOptionObject, kOptionState},
                                       std::string() + kPlace + " State is " + kPlace),
            Row<CConditionEntityType>(9, "Entity Type", "  Type", {kOptionObject, kOptionObjectType},
                                      std::string() + kPlace + " is Type " + kPlace),
            Row<CConditionEntityControlled>(16, "Entity Controlled", "  Is Controlled",
                                            {kOptionObject, kOptionSwitch},
                                            std::string() + kPlace + " is Controlled: " + kPlace),
            Row<CConditionEntityDynamic>(23, "Entity Dynamic", "  Is Dynamic", {kOptionObject, kOptionSwitch},
                                         std::string() + kPlace + " is Dynamic: " + kPlace),
            Row<CConditionEntityActivated>(19, "Entity Activated", "  Is Activated",
                                           {kOptionObject, kOptionSwitch},
                                           std::string() + kPlace + " is Activated: " + kPlace),
            Row<CConditionEntityOrientation>(
                201, "Entity Orientation", "  Orientation Comparison",
                {kOptionObject, kOptionConstantOrVariable, kOptionConstantOrVariable},
                std::string() + kPlace + "'s orientation is between " + kPlace + " " + kPlace),
            Header("<0xFF606060>Cameras"),
            Row<CConditionCameraRegion>(18, "Camera Region", "  At Region", {kOptionRegion},
                                        std::string() + "Camera is at " + kPlace),
            Row<CConditionCameraAtPathEnd>(11, "Camera End", "  At End", {kOptionCamera},
                                           std::string() + "Camera At " + kPlace + " End"),
            Header("<0xFF606060>Variables"),
            Row<CConditionFloatComparison>(10, "Variable Comparison", "  Comparison",
                                           {kOptionVariable, kOptionComparison, kOptionConstantOrVariable},
                                           std::string() + kPlace + " " + kPlace + " " + kPlace),
            Header("<0xFF606060>Players"),
            Row<CConditionPlayersAlive>(13, "Players Alive", "  Alive", {kOptionSwitch},
                                        std::string() + "Players Alive: " + kPlace),
            Row<CConditionAllPlayersAtRegion>(200, "All Players at Region", "  All At Region",
                                              {kOptionRegion}, std::string() + "All Players at " + kPlace),
            Row<CConditionAnyPlayerMoved>(202, "Any Player Moved", "  Any Player Moved", {},
                                          std::string() + "Any Player Moved"),
            Row<CConditionAnyPlayerFired>(203, "Any Player Fired", "  Any Player Fired", {},
                                          std::string() + "Any Player Fired"),
            Row<CConditionAnyPlayerUsedBattery>(204, "Any Player Used Battery", "  Any Player Used Battery",
                                                {}, std::string() + "Any Player Used Battery"),
            Row<CConditionPlayerCount>(22, "Player Count", "  Player Count",
                                       {kOptionComparison, kOptionConstantOrVariable},
                                       std::string() + "Player Count is " + kPlace + " " + kPlace),
            Row<CConditionDifficultyLevel>(21, "Difficulty Level", "  Difficulty Level", {kOptionDifficulty},
                                           std::string() + "Difficulty Level is " + kPlace),
            Row<CConditionMoneyComparison>(24, "Money", "  Money Comparison",
                                           {kOptionObject, kOptionComparison, kOptionConstantOrVariable},
                                           std::string() + kPlace + "'s Money " + kPlace + " " + kPlace),
        });
}

// Holds 9 rows: 6 entries under 3 headers. Every class here is also in the mission table, so a
// change to the options or format of one of them has to be made in both tests.
TEST(TriggerCatalogRows, CampaignConditions)
{
    // The three objective conditions have ids of their own here, 2, 3 and 4, where the mission
    // catalog gives the same classes 12, 14 and 15. The other entries, 0, 1 and 21, keep their
    // mission ids. An id read against the wrong catalog can therefore name another condition: 2 is
    // CConditionGameTime for missions and CConditionCheckObjectiveComplete here.
    ExpectRows(
        CampaignConditionCatalog(),
        {
            Header("<0xFF606060>General"),
            Row<CConditionNever>(0, "Never", "  Never", {}, std::string() + "Never"),
            Row<CConditionAlways>(1, "Always", "  Always", {}, std::string() + "Always"),
            Header("<0xFF606060>Objectives"),
            Row<CConditionCheckObjectiveComplete>(2, "Objective Complete", "  Complete",
                                                  {kOptionObjective, kOptionSwitch},
                                                  std::string() + kPlace + " Complete: " + kPlace),
            Row<CConditionCheckObjectiveActive>(3, "Objective Active", "  Active",
                                                {kOptionObjective, kOptionSwitch},
                                                std::string() + kPlace + " Active: " + kPlace),
            Row<CConditionCheckObjectiveSecret>(4, "Objective Secret", "  Secret",
                                                {kOptionObjective, kOptionSwitch},
                                                std::string() + kPlace + " Secret: " + kPlace),
            Header("<0xFF606060>Players"),
            Row<CConditionDifficultyLevel>(21, "Difficulty Level", "  Difficulty Level", {kOptionDifficulty},
                                           std::string() + "Difficulty Level is " + kPlace),
        });
}

// The largest table, with 85 rows: 71 entries under 14 headers. As rows are found by position, an
// entry inserted near the top moves all that follow, so the place of a new Row matters as much as
// its contents.
TEST(TriggerCatalogRows, MissionEffects)
{
    // Option order follows the sentence and not a fixed scheme. CEffectSetShield reads "Set
    // object's Shield [style] to value" and lists object, style, value; CEffectAddShield reads
    // "Add value [style] to object's Shield" and lists value, style, object. Ghosts follow the
    // same pattern: Set Ghost takes the object first, Add and Subtract Ghost take it last. Text in
    // square brackets, such as [RED] after a mark of the light effects, is plain wording and not a
    // further option.
    ExpectRows(
        MissionEffectCatalog(),
        {
            Header("<0xFF606060>Triggers"),
            Row<CEffectNothing>(1, "Nothing", "  Nothing", {}, std::string() + "Nothing"),
            Header("<0xFF606060>Objects"),
            Row<CEffectSetShieldObject>(6, "Set Object Shield to Object", "  Set Shield to Object",
                                        {kOptionObject, kOptionStyle, kOptionObject},
                                        std::string() + "Set " + kPlace + "'s Shield [" + kPlace + "] to " +
                                            kPlace),
            Row<CEffectSetShield>(99, "Set Object Shield", "  Set Shield",
                                  {kOptionObject, kOptionStyle, kOptionConstantOrVariable},
                                  std::string() + "Set " + kPlace + "'s Shield [" + kPlace + "] to " +
                                      kPlace),
            Row<CEffectAddShield>(8, "Add Object Shield", "  Add Shield",
                                  {kOptionConstantOrVariable, kOptionStyle, kOptionObject},
                                  std::string() + "Add " + kPlace + " [" + kPlace + "] to " + kPlace +
                                      "'s Shield"),
            Row<CEffectSetBattery>(5, "Set Object Battery", "  Set Battery",
                                   {kOptionObject, kOptionStyle, kOptionConstantOrVariable},
                                   std::string() + "Set " + kPlace + "'s Battery [" + kPlace + "] to " +
                                       kPlace),
            Row<CEffectAddBattery>(7, "Add Object Battery", "  Add Battery",
                                   {kOptionConstantOrVariable, kOptionStyle, kOptionObject},
                                   std::string() + "Add " + kPlace + " [" + kPlace + "] to " + kPlace +
                                       "'s Battery"),
            Row<CEffectSetMaxShield>(110, "Set Object Max Shield", "  Set Max Shield",
                                     {kOptionObject, kOptionConstantOrVariable},
                                     std::string() + "Set " + kPlace + "'s Max Shield to " + kPlace),
            Row<CEffectMultiplyMaxShield>(111, "Multiply Object Max Shield", "  Multiply Max Shield",
                                          {kOptionObject, kOptionConstantOrVariable},
                                          std::string() + "Multiply " + kPlace + "'s Max Shield by " +
                                              kPlace),
            Row<CEffectSetInvincibility>(9, "Set Object Shield State", "  Set Infinite Shield",
                                         {kOptionObject, kOptionSwitch},
                                         std::string() + "Set " + kPlace + " Infinite Shield: " + kPlace),
            Row<CEffectSetBatteryState>(10, "Set Object Battery State", "  Set Infinite Battery",
                                        {kOptionObject, kOptionSwitch},
                                        std::string() + "Set " + kPlace + " Infinite Battery: " + kPlace),
            Row<CEffectSetVisibility>(11, "Set Object Visibility", "  Set Visibility",
                                      {kOptionObject, kOptionSwitch},
                                      std::string() + "Set " + kPlace + " Visibility: " + kPlace),
            Row<CEffectSetEntityGravity>(83, "Set Object Gravity", "  Set Gravity",
                                         {kOptionObject, kOptionSwitch},
                                         std::string() + "Set " + kPlace + " Gravity: " + kPlace),
            Row<CEffectCreateDuplicateUnitAt>(90, "Duplicate Object", "  Duplicate at Region",
                                              {kOptionObject, kOptionRegion},
                                              std::string() + "Duplicate " + kPlace + " at " + kPlace),
            Row<CEffectCreateDuplicateUnitsInRegion>(
                108, "Duplicate Objects in Region", "  Duplicate in Region at Region",
                {kOptionRegion, kOptionRegion},
                std::string() + "Duplicate all Objects in " + kPlace + " at " + kPlace),
            Row<CEffectKillUnit>(14, "Kill Object", "  Kill", {kOptionObject},
                                 std::string() + "Kill " + kPlace),
            Row<CEffectRemoveUnit>(16, "Remove Object", "  Remove", {kOptionObject},
                                   std::string() + "Remove " + kPlace),
            Row<CEffectSetEntityState>(15, "Set Object State", "  Set State",
                                       {kOptionStateChange, kOptionObject},
                                       std::string() + kPlace + " State of " + kPlace),
            Row<CEffectSetEntityDynamic>(96, "Set Object Dynamic", "  Set Dynamic",
                                         {kOptionObject, kOptionSwitch},
                                         std::string() + "Set " + kPlace + " Dynamic: " + kPlace),
            Row<CEffectMoveObjectToRegion>(17, "Move Object to Region", "  Move to Region",
                                           {kOptionObject, kOptionRegion},
                                           std::string() + "Move " + kPlace + " to " + kPlace),
            Row<CEffectMoveObjectByValue>(
                81, "Move Object by Value", "  Move by Value",
                {kOptionObject, kOptionConstantOrVariable, kOptionConstantOrVariable},
                std::string() + "Move " + kPlace + " by " + kPlace + ", " + kPlace),
            Row<CEffectSwapAI>(19, "Change Object AI", "  Change AI", {kOptionObject, kOptionAI},
                               std::string() + "Change AI Function of " + kPlace + " to " + kPlace),
            Row<CEffectChangeEntityForce>(35, "Change Object Force", "  Set Force",
                                          {kOptionObject, kOptionForces},
                                          std::string() + "Set " + kPlace + "'s Force to " + kPlace),
            Row<CEffectChangeEntityGhost>(36, "Change Object Ghost", "  Set Ghost",
                                          {kOptionObject, kOptionGhost},
                                          std::string() + "Set " + kPlace + "'s Ghost to " + kPlace),
            Row<CEffectAddEntityGhost>(97, "Add Object Ghost", "  Add Ghost", {kOptionGhost, kOptionObject},
                                       std::string() + "Add " + kPlace + " to " + kPlace + "'s Ghost"),
            Row<CEffectSubtractEntityGhost>(
                98, "Subtract Object Ghost", "  Subtract Ghost", {kOptionGhost, kOptionObject},
                std::string() + "Subtract " + kPlace + " from " + kPlace + "'s Ghost"),
            Row<CEffectSetAIActivation>(38, "Set Auto Activate AI", "  Set AI Activation",
                                        {kOptionObject, kOptionSwitch},
                                        std::string() + "Set " + kPlace + " AI Auto Activation: " + kPlace),
            Row<CEffectSetActivateManualAI>(39, "Activate Manual AI", "  Activate Manual AI",
                                            {kOptionObject, kOptionSwitch},
                                            std::string() + "Activate " + kPlace + ": " + kPlace),
            Row<CEffectSetAllowLockOn>(93, "Allow Lock On Object", "  Set Allow Lock On",
                                       {kOptionObject, kOptionSwitch},
                                       std::string() + "Allow Lock On for " + kPlace + ": " + kPlace),
            Row<CEffectApplyImpulseToEntity>(
                79, "Apply Impulse to Entity", "  Apply Impulse",
                {kOptionConstantOrVariable, kOptionConstantOrVariable, kOptionObject},
                std::string() + "Apply " + kPlace + ", " + kPlace + " Impulse to " + kPlace),
            Header("<0xFF606060>Players"),
            Row<CEffectSwitchPlayerWeapon>(109, "Switch Players Weapon", "  Switch Weapon",
                                           {kOptionConstantOrVariable, kOptionComponent, kOptionObject},
                                           std::string() + "Replace Weapon at Slot " + kPlace + " with " +
                                               kPlace + " for " + kPlace),
            Row<CEffectAllowPlayersToMove>(69, "Allow Players to Move", "  Allow Moving", {kOptionSwitch},
                                           std::string() + "Allow Players to Move: " + kPlace),
            Row<CEffectAllowPlayersToTurn>(70, "Allow Players to Turn", "  Allow Turning", {kOptionSwitch},
                                           std::string() + "Allow Players to Turn: " + kPlace),
            Row<CEffectAllowPlayersToGravity>(71, "Allow Players to Use Gravity", "  Allow Gravity Beam",
                                              {kOptionSwitch},
                                              std::string() + "Allow Players to use Gravity Beam: " + kPlace),
            Row<CEffectAllowPlayersToAbility>(72, "Allow Players to Use Abilities", "  Allow Abilities",
                                              {kOptionSwitch},
                                              std::string() + "Allow Players to use Abilities: " + kPlace),
            Row<CEffectAllowPlayersToAttack>(73, "Allow Players to Attack", "  Allow Attacking",
                                             {kOptionSwitch},
                                             std::string() + "Allow Players to Attack: " + kPlace),
            Row<CEffectAllowPlayersToAxialUpdate>(74, "Enable Player Axial Update", "  Enable Axial Update",
                                                  {kOptionSwitch},
                                                  std::string() + "Allow Players to Axial Update: " + kPlace),
            Row<CEffectSetProjectileDamage>(121, "Set Projectile Damage", "  Set Projectile Damage",
                                            {kOptionConstantOrVariable},
                                            std::string() + "Set Projectile Damage Multiplier to " + kPlace),
            Row<CEffectRemoveProjectilesAt>(112, "Remove Projectiles", "  Remove Projectiles at Region",
                                            {kOptionRegion},
                                            std::string() + "Remove all Projectiles at " + kPlace),
            Header("<0xFF606060>Regions"),
            Row<CEffectMoveRegionToEntity>(18, "Move Region to Object", "  Move to Object",
                                           {kOptionRegion, kOptionObject},
                                           std::string() + "Move " + kPlace + " to " + kPlace),
            Row<CEffectMoveRegionToRegion>(68, "Move Region to Region", "  Move to Region",
                                           {kOptionRegion, kOptionRegion},
                                           std::string() + "Move " + kPlace + " to " + kPlace),
            Header("<0xFF606060>Sounds"),
            Row<CEffectPlayEffect>(104, "Play Effect", "  Play Effect", {kOptionSoundEffect},
                                   std::string() + "Play Effect " + kPlace),
            Row<CEffectStopMusic>(101, "Stop Music", "  Stop Music", {}, std::string() + "Stop Music"),
            Header("<0xFF606060>Timers"),
            Row<CEffectSetTimer>(21, "Set Timer", "  Set", {kOptionTimer, kOptionConstantOrVariable},
                                 std::string() + "Set " + kPlace + " to " + kPlace),
            Row<CEffectPauseTimer>(22, "Pause Timer", "  Pause", {kOptionTimer},
                                   std::string() + "Pause " + kPlace),
            Row<CEffectStopTimer>(23, "Stop Timer", "  Stop", {kOptionTimer},
                                  std::string() + "Stop " + kPlace),
            Row<CEffectStartTimer>(24, "Start Timer", "  Start", {kOptionTimer},
                                   std::string() + "Start " + kPlace),
            Row<CEffectResetTimer>(25, "Reset Timer", "  Reset", {kOptionTimer},
                                   std::string() + "Reset " + kPlace),
            Header("<0xFF606060>Variables"),
            Row<CEffectSetVariableToMoney>(105, "Set Variable to Money", "  Set Value to Money",
                                           {kOptionVariable, kOptionObject},
                                           std::string() + "Set " + kPlace + " to " + kPlace + "'s Money"),
            Row<CEffectSetVariableToValue>(28, "Set Variable", "  Set Value",
                                           {kOptionVariable, kOptionConstantOrVariable},
                                           std::string() + "Set " + kPlace + " to " + kPlace),
            Row<CEffectAddValueToVariable>(40, "Add Variable", "  Add Value",
                                           {kOptionConstantOrVariable, kOptionVariable},
                                           std::string() + "Add " + kPlace + " to " + kPlace),
            Row<CEffectSubtractValueFromVariable>(107, "Subtract Variable", "  Subtract Value",
                                                  {kOptionConstantOrVariable, kOptionVariable},
                                                  std::string() + "Subtract " + kPlace + " from " + kPlace),
            Row<CEffectRandomizeVariableValue>(
                67, "Randomize Variable", "  Randomize Value",
                {kOptionVariable, kOptionConstantOrVariable, kOptionConstantOrVariable},
                std::string() + "Randomize " + kPlace + " between " + kPlace + " and " + kPlace),
            Header("<0xFF606060>Complete"),
            Row<CEffectMissionVictory>(29, "Mission Success", "  Mission Success", {},
                                       std::string() + "Mission Success"),
            Row<CEffectMissionDefeat>(30, "Mission Failure", "  Mission Failure", {},
                                      std::string() + "Mission Failure"),
            Header("<0xFF606060>Money"),
            Row<CEffectGiveMoneyTo>(31, "Give Money", "  Give to Object",
                                    {kOptionConstantOrVariable, kOptionObject},
                                    std::string() + "Give " + kPlace + " Money to " + kPlace),
            Row<CEffectTakeMoneyFrom>(106, "Take Money", "  Take from Object",
                                      {kOptionConstantOrVariable, kOptionObject},
                                      std::string() + "Take " + kPlace + " Money from " + kPlace),
            Header("<0xFF606060>Objectives"),
            Row<CEffectChangeObjectiveCompleteState>(
                37, "Objective Complete", "  Set Complete", {kOptionObjective, kOptionSwitch},
                std::string() + "Set " + kPlace + " Complete: " + kPlace),
            Row<CEffectChangeObjectiveActiveState>(65, "Objective Active", "  Set Active",
                                                   {kOptionObjective, kOptionSwitch},
                                                   std::string() + "Set " + kPlace + " Active: " + kPlace),
            Row<CEffectChangeObjectiveSecretState>(66, "Objective Secret", "  Set Secret",
                                                   {kOptionObjective, kOptionSwitch},
                                                   std::string() + "Set " + kPlace + " Secret: " + kPlace),
            Header("<0xFF606060>Light"),
            Row<CEffectAmbientLightColor>(
                91, "Ambient Light Color", "  Set Ambient",
                {kOptionConstantOrVariable, kOptionConstantOrVariable, kOptionConstantOrVariable},
                std::string() + "Set Ambient Light to " + kPlace + "[RED], " + kPlace + "[GREEN], " + kPlace +
                    "[BLUE]"),
            Row<CEffectDirectionalLightColor>(
                92, "Directional Light Color", "  Set Directional",
                {kOptionConstantOrVariable, kOptionConstantOrVariable, kOptionConstantOrVariable},
                std::string() + "Set Directional Light to " + kPlace + "[RED], " + kPlace + "[GREEN], " +
                    kPlace + "[BLUE]"),
            Header("<0xFF606060>Cameras"),
            Row<CEffectTransitionCameraPath>(4, "Transition To Camera", "  Transition To", {kOptionCamera},
                                             std::string() + "Transition Current Camera to " + kPlace),
            Row<CEffectTeleportToCameraPath>(87, "Teleport To Camera", "  Teleport To", {kOptionCamera},
                                             std::string() + "Teleport Current Camera to " + kPlace),
            Row<CEffectPauseCameraPath>(94, "Pause Camera", "  Pause", {},
                                        std::string() + "Pause Current Camera"),
            Row<CEffectResumeCameraPath>(95, "Resume Camera", "  Resume", {},
                                         std::string() + "Resume Current Camera"),
            Row<CEffectSetCameraPath>(103, "Set Camera Path", "  Set Path",
                                      {kOptionCamera, kOptionSwitch, kOptionSwitch},
                                      std::string() + "Set Camera Path to " + kPlace + ": Snap location " +
                                          kPlace + ", Snap orientation " + kPlace),
            Header("<0xFF606060>Game Elements"),
            Row<CEffectSetElementVisible>(86, "Element Visible", "  Set Element Visible",
                                          {kOptionGameElement, kOptionSwitch},
                                          std::string() + "Set " + kPlace + " Visible: " + kPlace),
            Row<CEffectSetElementsVisible>(122, "Elements Visible", "  Set All Elements Visible",
                                           {kOptionSwitch},
                                           std::string() + "Set all Game Elements Visible: " + kPlace),
            Row<CEffectDisplayMessage>(120, "Display Message", "  Display Message",
                                       {kOptionText, kOptionConstantOrVariable},
                                       std::string() + "Display " + kPlace + " for " + kPlace + " seconds"),
            Header("<0xFF606060>Backdrop"),
            Row<CEffectSetBackdrop>(130, "Set Backdrop", "  Set Backdrop", {kOptionBackdrop},
                                    std::string() + "Set Backdrop to " + kPlace),
            Row<CEffectFadeBackdrop>(131, "Fade Backdrop", "  Fade Backdrop", {kOptionBackdrop},
                                     std::string() + "Fade Backdrop to " + kPlace),
        });
}

// Holds 15 rows: 9 entries under 6 headers. Levels, Paths and Components are groups the mission
// table does not have; the classes of the other groups appear in both, and their rows must be kept
// alike.
TEST(TriggerCatalogRows, CampaignEffects)
{
    // The shared effects keep their mission ids: 1, 37, 65, 66, 101 and 104. The entries of the
    // campaign's own groups do not avoid mission ids, as 19 shows, which is Change AI there and
    // Set Available here. The labels "  Change State" of levels and paths are the same text, so
    // the name and the option kinds tell those two rows apart.
    ExpectRows(
        CampaignEffectCatalog(),
        {
            Header("<0xFF606060>General"),
            Row<CEffectNothing>(1, "Nothing", "  Nothing", {}, std::string() + "Nothing"),
            Header("<0xFF606060>Levels"),
            Row<CEffectChangeLevelState>(27, "Level State", "  Change State",
                                         {kOptionLevel, kOptionLevelState},
                                         std::string() + "Change State of " + kPlace + " to " + kPlace),
            Header("<0xFF606060>Paths"),
            Row<CEffectChangePathState>(2, "Path State", "  Change State", {kOptionPath, kOptionPathState},
                                        std::string() + "Change State of " + kPlace + " to " + kPlace),
            Header("<0xFF606060>Objectives"),
            Row<CEffectChangeObjectiveCompleteState>(
                37, "Objective Complete", "  Set Complete", {kOptionObjective, kOptionSwitch},
                std::string() + "Set " + kPlace + " Complete: " + kPlace),
            Row<CEffectChangeObjectiveActiveState>(65, "Objective Active", "  Set Active",
                                                   {kOptionObjective, kOptionSwitch},
                                                   std::string() + "Set " + kPlace + " Active: " + kPlace),
            Row<CEffectChangeObjectiveSecretState>(66, "Objective Secret", "  Set Secret",
                                                   {kOptionObjective, kOptionSwitch},
                                                   std::string() + "Set " + kPlace + " Secret: " + kPlace),
            Header("<0xFF606060>Sounds"),
            Row<CEffectPlayEffect>(104, "Play Effect", "  Play Effect", {kOptionSoundEffect},
                                   std::string() + "Play Effect " + kPlace),
            Row<CEffectStopMusic>(101, "Stop Music", "  Stop Music", {}, std::string() + "Stop Music"),
            Header("<0xFF606060>Components"),
            Row<CEffectSetCampaignComponentAvailable>(
                19, "Set Component Available", "  Set Available", {kOptionComponent, kOptionSwitch},
                std::string() + "Set " + kPlace + " Available: " + kPlace),
        });
}

} // namespace
